# Build for WebAssembly with Debian's clang-14 and WASI C library (wasi-libc,
# libc++-14-dev-wasm32, libclang-rt-14-dev-wasm32, lld-14): a module with no
# imports, loaded by WebAssembly.instantiate with no glue.
#   cmake -S web/wasm -B build-wasm -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
# The C++ library of the target lives beside the compiler's own.
set(CMAKE_CXX_STANDARD_LIBRARIES "-L/usr/lib/llvm-14/lib/wasm32-wasi -lc++")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Executables cannot run while CMake checks the compiler.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
