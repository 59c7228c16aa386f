# The Debian package (CPack's DEB generator): everything an install puts in
# place (the library, its headers, CMake and pkg-config files, the tool with
# its manual page and bash completion) and the documents, under the install
# prefix. tools/package-deb.sh makes it from a build for the prefix /usr,
# where the library folder is Debian's multiarch one.
install(FILES README.md CHANGELOG.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexivor)
set(CPACK_PACKAGE_VENDOR "the LEXIVOR developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Path splitting, word counting, tokens, reversal, name case, a shift cipher,\n"
    "ordinal suffixes, Roman numerals, money amounts in words, styled and\n"
    "justified text drawing, colour names and keyboard lock/shift state: a\n"
    "shared and a static library with C and C++ headers, CMake and pkg-config\n"
    "files, and the command-line tool lexivor.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the LEXIVOR developers <lexivor@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
# Depends comes from the shared objects and programs themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The drawing finds its faces through fontconfig, and its measurements are
# those of the faces metric-compatible with Arial, Times New Roman and
# Courier New, which it depends on.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)

if(LEXIVOR_BUILD_TESTS)
  # The package lists that tools/install-deps.sh installs from.
  add_test(NAME package_lists_are_one_purpose_each
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/package/package_lists_test.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(package_lists_are_one_purpose_each PROPERTIES
    PASS_REGULAR_EXPRESSION "package lists checked")
  # With only the build's list installed, the build leaves out the Windows
  # DLLs and the tests.
  add_test(NAME build_configures_with_only_its_packages
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/package/build_only_test.sh ${PROJECT_SOURCE_DIR}
            ${PROJECT_BINARY_DIR}/tests/build-only)
  set_tests_properties(build_configures_with_only_its_packages PROPERTIES
    PASS_REGULAR_EXPRESSION "build-only configuration checked")
  # The .deb as make package makes it, unpacked and used. Its release build
  # in <build>/deb is the one make package brings up to date; the sanitizer
  # builds leave it out.
  if(NOT LEXIVOR_SANITIZE)
    find_program(LXV_SCDOC scdoc)
    set(lxv_man OFF)
    if(LXV_SCDOC)
      set(lxv_man ON)
    endif()
    add_test(NAME debian_package_installs_and_builds_a_consumer
      COMMAND sh ${PROJECT_SOURCE_DIR}/tests/package/deb_test.sh ${PROJECT_SOURCE_DIR}
              ${PROJECT_BINARY_DIR}/deb ${PROJECT_BINARY_DIR}/tests/deb-work
              ${PROJECT_VERSION} ${lxv_man})
    set_tests_properties(debian_package_installs_and_builds_a_consumer PROPERTIES
      TIMEOUT 600 PASS_REGULAR_EXPRESSION "Debian package .* checked")
  endif()
endif()
