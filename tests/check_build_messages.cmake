# A custom command's COMMENT is printed as written: generator expressions in
# it are not expanded, so the build would print "$<...>" instead of a name.
# Fails when any CMake file of the source tree has one there.
# Usage: cmake -DSOURCE_DIR=... -P check_build_messages.cmake
set(lxv_cmake_files "${SOURCE_DIR}/CMakeLists.txt")
foreach(folder cmake src tools tests bench fuzz examples)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/CMakeLists.txt" "${SOURCE_DIR}/${folder}/*.cmake")
  list(APPEND lxv_cmake_files ${found})
endforeach()
set(lxv_bad "")
foreach(file IN LISTS lxv_cmake_files)
  file(STRINGS "${file}" lines REGEX "COMMENT[ \t]+\".*\\$<")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND lxv_bad "${file}: ${line}")
  endforeach()
endforeach()
if(lxv_bad)
  list(JOIN lxv_bad "\n" lxv_bad)
  message(FATAL_ERROR "A generator expression in a COMMENT, printed unexpanded:\n${lxv_bad}")
endif()
