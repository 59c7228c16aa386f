# Run first by an install (cmake --install): writes the folders under the
# prefix that this install is about to make, because they are not there yet,
# into <prefix>/<datadir>/lexivor/made-folders.txt, which is installed and so
# listed in the install's manifest. make uninstall (cmake/uninstall.cmake)
# removes those folders again where they are left empty, and no other.
# The folders are read from the install scripts of the build
# (cmake_install.cmake, from LXV_BUILD_DIR's down through those it includes),
# so every install rule of the project counts and none is listed twice.
# A staged install (DESTDIR, or CPack's for the .deb) makes folders for a
# package, whose own tools remove them: nothing is recorded.
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
  return()
endif()
set(lxv_prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(lxv_scripts "${LXV_BUILD_DIR}/cmake_install.cmake")
set(lxv_destinations "${LXV_RECORD_DIR}")
while(lxv_scripts)
  list(POP_FRONT lxv_scripts script)
  if(NOT EXISTS "${script}")
    continue()
  endif()
  file(STRINGS "${script}" lines REGEX "file\\(INSTALL DESTINATION \"|include\\(\"")
  foreach(line IN LISTS lines)
    if(line MATCHES "file\\(INSTALL DESTINATION \"([^\"]*)\"")
      string(CONFIGURE "${CMAKE_MATCH_1}" destination)
      list(APPEND lxv_destinations "${destination}")
    elseif(line MATCHES "include\\(\"([^\"]*cmake_install\\.cmake)\"\\)")
      list(APPEND lxv_scripts "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endwhile()
set(lxv_made "")
foreach(destination IN LISTS lxv_destinations)
  if(NOT IS_ABSOLUTE "${destination}")
    set(destination "${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
  set(folder "$ENV{DESTDIR}${destination}")
  # The folder and each of its parents below the prefix that is not there.
  while(NOT folder STREQUAL lxv_prefix AND folder MATCHES "^${lxv_prefix}/" AND
        NOT EXISTS "${folder}")
    list(APPEND lxv_made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES lxv_made)
list(SORT lxv_made)
list(JOIN lxv_made "\n" text)
set(record "${LXV_BUILD_DIR}/made-folders.txt")
file(WRITE "${record}" "${text}\n")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${LXV_RECORD_DIR}" TYPE FILE FILES "${record}")
