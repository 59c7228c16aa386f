# The Windows DLLs, built from the Linux build: the 32-bit and the 64-bit
# cross-build with MinGW-w64 (cmake/toolchain-mingw-*.cmake) as external
# builds in <build>/win32 and <build>/win64, and their tests under Wine added
# to this build's ctest. They are built when both MinGW-w64 compilers and
# Wine are found; -DLEXIVOR_BUILD_WINDOWS=ON (as make test passes) asks for
# them, and then a missing tool stops the configuration.
# The Visual Basic declarations are the export table's.
if(LEXIVOR_BUILD_TESTS)
  add_test(NAME vb_declares_match_export_table
    COMMAND ${CMAKE_COMMAND} -DCHECK=ON -P ${PROJECT_SOURCE_DIR}/cmake/write_vb_declares.cmake)
endif()

set(lxv_windows_missing "")
foreach(arch IN ITEMS win32 win64)
  if(arch STREQUAL "win32")
    set(triplet i686-w64-mingw32)
  else()
    set(triplet x86_64-w64-mingw32)
  endif()
  find_program(LXV_${arch}_CXX ${triplet}-g++)
  find_program(LXV_${arch}_OBJDUMP ${triplet}-objdump)
  if(NOT LXV_${arch}_CXX OR NOT LXV_${arch}_OBJDUMP)
    list(APPEND lxv_windows_missing ${triplet}-g++)
  endif()
endforeach()
find_program(LXV_WINE wine)
find_program(LXV_WINESERVER wineserver)
find_program(LXV_WINEBOOT wineboot)
foreach(tool IN ITEMS WINE WINESERVER WINEBOOT)
  if(NOT LXV_${tool})
    string(TOLOWER ${tool} name)
    list(APPEND lxv_windows_missing ${name})
  endif()
endforeach()
lxv_part(LEXIVOR_BUILD_WINDOWS "Windows DLLs" "${lxv_windows_missing}"
         "sh tools/install-deps.sh windows installs them")
if(NOT LEXIVOR_BUILD_WINDOWS)
  return()
endif()
include(ExternalProject)

# Every Wine test shares one private prefix in this build directory, made
# once and started by a setup fixture and stopped by a cleanup fixture.
# Wine's server keeps its socket in a folder under TMPDIR that outlives it:
# the build's own, emptied when the prefix stops.
set(lxv_wine_env
  "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix"
  "TMPDIR=${PROJECT_BINARY_DIR}/wine-tmp"
  "WINEDEBUG=-all"
  "WINEDLLOVERRIDES=mscoree,mshtml=\\;winedbg.exe=d"
  "DISPLAY=")
set(lxv_wine_fixture OFF)

# The suites of the test program (tests/windows/*_suite.cpp); one ctest entry
# each, so that they run side by side.
set(LXV_WINE_SUITES exports version cases colours threads keys platform drawing lifetime vb)
set(LXV_WINE_SESSION_SUITES colours keys platform)

set(lxv_windows_targets "")
foreach(arch IN ITEMS win32 win64)
  if(arch STREQUAL "win32")
    set(triplet i686-w64-mingw32)
    set(cpu i686)
  else()
    set(triplet x86_64-w64-mingw32)
    set(cpu x86_64)
  endif()
  set(dir "${PROJECT_BINARY_DIR}/${arch}")
  ExternalProject_Add(lexivor_${arch}
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${dir}"
    PREFIX "${PROJECT_BINARY_DIR}/external"
    CMAKE_ARGS
      "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchain-mingw-${cpu}.cmake"
      "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}"
      "-DLEXIVOR_WERROR=${LEXIVOR_WERROR}"
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    LOG_CONFIGURE ON
    LOG_OUTPUT_ON_FAILURE ON)
  list(APPEND lxv_windows_targets lexivor_${arch})
  if(NOT LEXIVOR_BUILD_TESTS)
    continue()
  endif()

  # What the DLL file itself says: names, ordinals, imports.
  add_test(NAME lexivor_${arch}_dll_tables
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${LXV_${arch}_OBJDUMP} -DDLL=${dir}/bin/LEXIVOR.DLL
            -DWINDOWS_VERSION=${LXV_WINDOWS_VERSION_${arch}}
            -P ${PROJECT_SOURCE_DIR}/tests/windows/check_dll.cmake)
  set_tests_properties(lexivor_${arch}_dll_tables PROPERTIES
    PASS_REGULAR_EXPRESSION "LEXIVOR.DLL tables checked")

  set(lxv_wine_fixture ON)
  foreach(suite IN LISTS LXV_WINE_SUITES)
    add_test(NAME lexivor_${arch}_wine_${suite}
      COMMAND ${LXV_WINE} ${dir}/bin/lexivor_wine_tests.exe ${suite})
    set_tests_properties(lexivor_${arch}_wine_${suite} PROPERTIES
      PASS_REGULAR_EXPRESSION "lexivor wine tests passed: ${suite} ")
    # Injected input and system colours belong to the whole Wine session that
    # both DLLs' tests share, so these suites never run at the same time.
    if(suite IN_LIST LXV_WINE_SESSION_SUITES)
      set_tests_properties(lexivor_${arch}_wine_${suite} PROPERTIES
        RESOURCE_LOCK lexivor_wine_session)
    endif()
  endforeach()
  add_test(NAME lexivor_${arch}_wine_import_library
    COMMAND ${LXV_WINE} ${dir}/bin/lexivor_import_library_test.exe)
  set_tests_properties(lexivor_${arch}_wine_import_library PROPERTIES
    PASS_REGULAR_EXPRESSION "import library test passed")
  set(wine_tests "")
  foreach(suite IN LISTS LXV_WINE_SUITES)
    list(APPEND wine_tests lexivor_${arch}_wine_${suite})
  endforeach()
  list(APPEND wine_tests lexivor_${arch}_wine_import_library)
  set_tests_properties(${wine_tests} PROPERTIES
    FIXTURES_REQUIRED lexivor_wine WORKING_DIRECTORY "${dir}/bin"
    ENVIRONMENT "${lxv_wine_env}" TIMEOUT 120)
endforeach()

add_custom_target(windows DEPENDS ${lxv_windows_targets})

# The Windows package (cmake/windows_package.cmake): both DLLs, their import
# libraries, lexivor.h, the Visual Basic files and their guide, in
# <build>/lexivor-windows-<version>.zip.
set(lxv_package_command ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
    -DBUILD=${PROJECT_BINARY_DIR} -DVERSION=${PROJECT_VERSION})
list(LENGTH lxv_windows_targets lxv_windows_count)
if(lxv_windows_count EQUAL 2)
  add_custom_target(windows-package
    COMMAND ${lxv_package_command} -DOUT=${PROJECT_BINARY_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/windows_package.cmake VERBATIM)
  add_dependencies(windows-package ${lxv_windows_targets})
  if(LEXIVOR_BUILD_TESTS)
    add_test(NAME windows_package_has_every_file
      COMMAND ${lxv_package_command} -DOUT=${PROJECT_BINARY_DIR}/package-test -DCHECK=ON
              -DOBJDUMP_win32=${LXV_win32_OBJDUMP} -DOBJDUMP_win64=${LXV_win64_OBJDUMP}
              -P ${PROJECT_SOURCE_DIR}/cmake/windows_package.cmake)
    set_tests_properties(windows_package_has_every_file PROPERTIES
      PASS_REGULAR_EXPRESSION "windows package checked" FIXTURES_SETUP lexivor_package)
    # LexivorLoad's way, by each DLL's own bitness, on the package just made;
    # and a program linked against each LEXIVOR.lib as Microsoft's tools link.
    set(lxv_package_dir "${PROJECT_BINARY_DIR}/package-test/lexivor-windows-${PROJECT_VERSION}")
    find_program(LXV_CLANG NAMES clang-14 clang)
    find_program(LXV_LLD_LINK NAMES lld-link-14 lld-link)
    if(NOT LXV_CLANG OR NOT LXV_LLD_LINK)
      message(STATUS "The import libraries for Microsoft's linker are not tested "
                     "(clang-14 or lld-link not found; make test installs them)")
    endif()
    foreach(arch IN ITEMS win32:x86 win64:x64)
      string(REPLACE ":" ";" arch "${arch}")
      list(GET arch 1 folder)
      list(GET arch 0 arch)
      add_test(NAME lexivor_${arch}_wine_vb_load
        COMMAND ${LXV_WINE} ${PROJECT_BINARY_DIR}/${arch}/bin/lexivor_vb_load_test.exe
                "${lxv_package_dir}")
      set_tests_properties(lexivor_${arch}_wine_vb_load PROPERTIES
        PASS_REGULAR_EXPRESSION "vb load test passed"
        FIXTURES_REQUIRED "lexivor_wine;lexivor_package"
        WORKING_DIRECTORY "${PROJECT_BINARY_DIR}/${arch}/bin"
        ENVIRONMENT "${lxv_wine_env}" TIMEOUT 120)
      if(NOT LXV_CLANG OR NOT LXV_LLD_LINK)
        continue()
      endif()
      add_test(NAME lexivor_${arch}_wine_msvc_import_library
        COMMAND sh ${PROJECT_SOURCE_DIR}/tests/windows/msvc_link_test.sh ${folder}
                "${lxv_package_dir}" "${PROJECT_SOURCE_DIR}/include"
                "${PROJECT_BINARY_DIR}/msvc-link-${folder}" ${LXV_CLANG} ${LXV_LLD_LINK})
      set_tests_properties(lexivor_${arch}_wine_msvc_import_library PROPERTIES
        PASS_REGULAR_EXPRESSION "msvc link test passed"
        FIXTURES_REQUIRED "lexivor_wine;lexivor_package"
        ENVIRONMENT "${lxv_wine_env}" TIMEOUT 120)
    endforeach()
  endif()
else()
  add_custom_target(windows-package
    COMMAND ${CMAKE_COMMAND} -E echo "make windows-package: both MinGW-w64 compilers (g++-mingw-w64-i686, g++-mingw-w64-x86-64) are needed; run make deps"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()

if(lxv_wine_fixture)
  set(script "${PROJECT_SOURCE_DIR}/tests/windows/wine_prefix.sh")
  add_test(NAME lexivor_wine_prefix_up COMMAND sh ${script} up)
  add_test(NAME lexivor_wine_prefix_down COMMAND sh ${script} down)
  set_tests_properties(lexivor_wine_prefix_up PROPERTIES FIXTURES_SETUP lexivor_wine
    TIMEOUT 300)
  set_tests_properties(lexivor_wine_prefix_down PROPERTIES FIXTURES_CLEANUP lexivor_wine)
  set_tests_properties(lexivor_wine_prefix_up lexivor_wine_prefix_down PROPERTIES
    ENVIRONMENT "${lxv_wine_env}" WORKING_DIRECTORY "${PROJECT_BINARY_DIR}")
endif()
