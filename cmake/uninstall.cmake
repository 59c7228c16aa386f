# Removes the files that an install put in place, as listed in its manifest
# (one absolute path a line), then those of their folders named after the
# library (include/lexivor, lib/cmake/lexivor) that are left empty. Shared
# folders such as bin and lib stay.
# Usage: cmake -DMANIFEST=build/install_manifest.txt -P cmake/uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at ${MANIFEST}: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" lxv_files)
set(lxv_folders "")
foreach(file IN LISTS lxv_files)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND lxv_folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES lxv_folders)
foreach(folder IN LISTS lxv_folders)
  get_filename_component(name "${folder}" NAME)
  if(name STREQUAL "lexivor" AND IS_DIRECTORY "${folder}")
    file(GLOB left "${folder}/*")
    if(NOT left)
      message(STATUS "Removing ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
