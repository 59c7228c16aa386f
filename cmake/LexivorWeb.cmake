# The web face: the core as WebAssembly (web/wasm, cross-built with clang-14
# for wasm32-wasi as an external build in <build>/web/wasm), the npm package
# `lexivor` made from it in <build>/web/package and packed into
# <build>/web/lexivor-<version>.tgz, the playground page beside it, and their
# Node tests. Built when the toolchain, Node and npm are found;
# -DLEXIVOR_BUILD_WEB=ON (as make test and make wasm pass) asks for it, and
# then a missing tool stops the configuration (cmake/LexivorFaces.cmake).
set(lxv_web_missing "")
find_program(LXV_WASM_CXX clang++-14)
find_program(LXV_WASM_LD wasm-ld PATHS /usr/lib/llvm-14/bin NO_DEFAULT_PATH)
find_file(LXV_WASI_LIBC libc.a PATHS /usr/lib/wasm32-wasi NO_DEFAULT_PATH)
find_file(LXV_WASM_LIBCXX libc++.a PATHS /usr/lib/llvm-14/lib/wasm32-wasi NO_DEFAULT_PATH)
file(GLOB lxv_wasm_builtins /usr/lib/llvm-14/lib/clang/*/lib/wasi/libclang_rt.builtins-wasm32.a)
find_program(LXV_NODE node)
find_program(LXV_NPM npm)
foreach(need IN ITEMS "LXV_WASM_CXX;clang-14" "LXV_WASM_LD;lld-14" "LXV_WASI_LIBC;wasi-libc"
                      "LXV_WASM_LIBCXX;libc++-14-dev-wasm32" "LXV_NODE;nodejs" "LXV_NPM;npm")
  list(GET need 0 var)
  list(GET need 1 package)
  if(NOT ${var})
    list(APPEND lxv_web_missing ${package})
  endif()
endforeach()
if(NOT lxv_wasm_builtins)
  list(APPEND lxv_web_missing libclang-rt-14-dev-wasm32)
endif()
if(LXV_NODE AND NOT lxv_web_missing)
  execute_process(COMMAND ${LXV_NODE} -p "process.versions.node.split('.')[0]"
    OUTPUT_VARIABLE lxv_node_major OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(lxv_node_major LESS 18)
    list(APPEND lxv_web_missing "nodejs 18 or later")
  endif()
endif()
lxv_part(LEXIVOR_BUILD_WEB "WebAssembly module and npm package" "${lxv_web_missing}"
         "sh tools/install-deps.sh web llvm installs them")
if(NOT LEXIVOR_BUILD_WEB)
  return()
endif()
include(ExternalProject)

set(lxv_web "${PROJECT_BINARY_DIR}/web")
set(lxv_web_src "${PROJECT_SOURCE_DIR}/web")
set(lxv_package "${lxv_web}/package")
# npm versions have three numbers: 1.50 is 1.50.0.
set(LXV_NPM_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0")
set(LXV_NPM_TARBALL "${lxv_web}/lexivor-${LXV_NPM_VERSION}.tgz")
math(EXPR lxv_web_version_number "${PROJECT_VERSION_MAJOR} * 100 + ${PROJECT_VERSION_MINOR}")

ExternalProject_Add(lexivor_wasm
  SOURCE_DIR "${lxv_web_src}/wasm"
  BINARY_DIR "${lxv_web}/wasm"
  PREFIX "${PROJECT_BINARY_DIR}/external"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchain-wasm32-wasi.cmake"
    "-DCMAKE_BUILD_TYPE=Release"
    "-DLXV_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "-DLXV_VERSION_NUMBER=${lxv_web_version_number}"
    "-DLEXIVOR_WERROR=${LEXIVOR_WERROR}"
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${lxv_web}/wasm/lexivor.wasm"
  INSTALL_COMMAND ""
  LOG_CONFIGURE ON
  LOG_OUTPUT_ON_FAILURE ON)

# The package folder: both entry points, the declarations, the module, the
# package's README and the licence.
configure_file("${lxv_web_src}/package.json.in" "${lxv_web}/package.json" @ONLY)
set(lxv_js_sources "${lxv_web_src}/src/core.js" "${lxv_web_src}/src/esm-tail.js"
                   "${lxv_web_src}/src/cjs-tail.js" "${lxv_web_src}/assemble.cmake")
set(lxv_package_files "${lxv_package}/lexivor.mjs" "${lxv_package}/lexivor.cjs"
  "${lxv_package}/lexivor.d.mts" "${lxv_package}/lexivor.d.cts" "${lxv_package}/lexivor.wasm" "${lxv_package}/package.json"
  "${lxv_package}/README.md" "${lxv_package}/LICENSE")
add_custom_command(OUTPUT ${lxv_package_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${lxv_package}"
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${lxv_web_src}/src -DKIND=esm -DOUT=${lxv_package}/lexivor.mjs
          -P ${lxv_web_src}/assemble.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${lxv_web_src}/src -DKIND=cjs -DOUT=${lxv_package}/lexivor.cjs
          -P ${lxv_web_src}/assemble.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${lxv_web_src}/src -DKIND=d.mts
          -DOUT=${lxv_package}/lexivor.d.mts -P ${lxv_web_src}/assemble.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${lxv_web_src}/src -DKIND=d.cts
          -DOUT=${lxv_package}/lexivor.d.cts -P ${lxv_web_src}/assemble.cmake
  COMMAND ${CMAKE_COMMAND} -E copy "${lxv_web}/wasm/lexivor.wasm" "${lxv_package}/"
  COMMAND ${CMAKE_COMMAND} -E copy "${lxv_web}/package.json" "${lxv_package}/"
  COMMAND ${CMAKE_COMMAND} -E copy "${lxv_web_src}/README.md" "${lxv_package}/"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/LICENSE" "${lxv_package}/"
  DEPENDS ${lxv_js_sources} "${lxv_web_src}/src/lexivor.d.ts" "${lxv_web}/wasm/lexivor.wasm"
          "${lxv_web}/package.json" "${lxv_web_src}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
          lexivor_wasm
  COMMENT "Making the npm package folder web/package")
# The tarball as npm publishes it; npm's cache and logs stay in the build.
add_custom_command(OUTPUT "${LXV_NPM_TARBALL}"
  COMMAND ${CMAKE_COMMAND} -E env "npm_config_cache=${lxv_web}/npm-cache"
          npm_config_update_notifier=false
          ${LXV_NPM} pack --silent --pack-destination "${lxv_web}" > "${lxv_web}/npm-pack.log"
  WORKING_DIRECTORY "${lxv_package}"
  DEPENDS ${lxv_package_files}
  COMMENT "Packing the npm package web/lexivor-${LXV_NPM_VERSION}.tgz")
# The playground page, beside the package folder it loads the module from.
add_custom_command(OUTPUT "${lxv_web}/playground/index.html" "${lxv_web}/playground/serve.mjs"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${lxv_web}/playground"
  COMMAND ${CMAKE_COMMAND} -E copy "${lxv_web_src}/playground/index.html"
          "${lxv_web_src}/playground/serve.mjs" "${lxv_web}/playground/"
  DEPENDS "${lxv_web_src}/playground/index.html" "${lxv_web_src}/playground/serve.mjs")
add_custom_target(lexivor_web ALL
  DEPENDS "${LXV_NPM_TARBALL}" "${lxv_web}/playground/index.html")
set_property(DIRECTORY APPEND PROPERTY ADDITIONAL_CLEAN_FILES "${lxv_package}")

if(NOT LEXIVOR_BUILD_TESTS)
  return()
endif()

# The native library's answers that the Node tests compare with, beside the
# shared case tables (tests/cases_json.cpp, target lexivor_cases).
add_executable(lexivor_web_native "${lxv_web_src}/tests/native_json.cpp")
target_link_libraries(lexivor_web_native PRIVATE lexivor_static)
target_include_directories(lexivor_web_native PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_compile_options(lexivor_web_native PRIVATE ${LXV_WARNINGS})
add_custom_command(OUTPUT "${lxv_web}/native.json"
  COMMAND lexivor_web_native > "${lxv_web}/native.json"
  DEPENDS lexivor_web_native
  COMMENT "Writing the native answers for the Node tests")
add_custom_target(lexivor_web_native_json ALL DEPENDS "${lxv_web}/native.json")

set(lxv_node_env
  "LXV_WEB_PACKAGE=${lxv_package}"
  "LXV_WEB_CASES=${PROJECT_BINARY_DIR}/tests/cases.json"
  "LXV_WEB_NATIVE=${lxv_web}/native.json"
  "LXV_WEB_TARBALL=${LXV_NPM_TARBALL}"
  "LXV_WEB_ROOT=${lxv_web}"
  "LXV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
foreach(suite IN ITEMS cases encoding arguments package)
  add_test(NAME web_${suite}
    COMMAND ${CMAKE_COMMAND} -E env ${lxv_node_env}
            ${LXV_NODE} --test "${lxv_web_src}/tests/${suite}.test.mjs")
  set_tests_properties(web_${suite} PROPERTIES TIMEOUT 300)
endforeach()

# The declarations as TypeScript reads them, where Debian's tsc is there.
find_program(LXV_TSC tsc)
if(LXV_TSC)
  add_test(NAME web_types
    COMMAND ${CMAKE_COMMAND} -E env ${lxv_node_env} "LXV_TSC=${LXV_TSC}"
            ${LXV_NODE} --test "${lxv_web_src}/tests/types.test.mjs")
else()
  message(STATUS "tsc not found: the package's declarations are not checked "
                 "(sh tools/install-deps.sh web installs it)")
endif()

# The playground in headless Chromium, driven by puppeteer-core from npm: the
# versions of web/tests/browser/package-lock.json, installed into the build by
# npm ci.
find_program(LXV_CHROMIUM chromium)
if(NOT LXV_CHROMIUM)
  message(STATUS "chromium not found: the playground is not tested "
                 "(sh tools/install-deps.sh web installs it)")
  return()
endif()
set(lxv_browser_deps "${lxv_web}/browser-deps")
add_test(NAME web_browser_install_puppeteer
  COMMAND sh "${lxv_web_src}/tests/browser/install.sh" "${lxv_web_src}/tests/browser"
          "${lxv_browser_deps}" "${LXV_NPM}")
set_tests_properties(web_browser_install_puppeteer PROPERTIES
  FIXTURES_SETUP lexivor_puppeteer TIMEOUT 600)
add_test(NAME web_playground_in_chromium
  COMMAND ${CMAKE_COMMAND} -E env ${lxv_node_env} "LXV_BROWSER_DEPS=${lxv_browser_deps}"
          "LXV_CHROMIUM=${LXV_CHROMIUM}"
          ${LXV_NODE} --test "${lxv_web_src}/tests/browser/playground.test.mjs")
set_tests_properties(web_playground_in_chromium PROPERTIES
  FIXTURES_REQUIRED lexivor_puppeteer TIMEOUT 300)
