# Removes the files that an install put in place, as listed in its manifest
# (one absolute path a line), then the folders that install made (as it
# recorded them in <datadir>/lexivor/made-folders.txt, one of its files;
# cmake/record_made_folders.cmake) where they are left empty, and those of
# the files' folders named after the library (include/lexivor,
# lib/cmake/lexivor) left empty. Python's caches of the module's files
# (__pycache__ in such a folder) go with them. Folders that were there before
# the install, such as bin and lib under /usr/local, stay.
# Usage: cmake -DMANIFEST=build/install_manifest.txt -P cmake/uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at ${MANIFEST}: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" lxv_files)
set(lxv_made "")
foreach(file IN LISTS lxv_files)
  if(file MATCHES "/lexivor/made-folders\\.txt$" AND EXISTS "${file}")
    file(STRINGS "${file}" lxv_made)
  endif()
endforeach()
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
  if(name STREQUAL "lexivor" AND IS_DIRECTORY "${folder}/__pycache__")
    message(STATUS "Removing ${folder}/__pycache__")
    file(REMOVE_RECURSE "${folder}/__pycache__")
  endif()
  if(name STREQUAL "lexivor")
    list(APPEND lxv_made "${folder}")
  endif()
endforeach()
# The deepest first, so that a folder's own folders are gone before it.
list(REMOVE_DUPLICATES lxv_made)
list(SORT lxv_made ORDER DESCENDING)
foreach(folder IN LISTS lxv_made)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Removing ${folder}")
      file(REMOVE "${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
