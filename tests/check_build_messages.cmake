# A custom command's COMMENT is printed as written: generator expressions in
# it are not expanded, so the build would print "$<...>" instead of a name.
# Fails when any CMake file of the source tree has one there.
# Usage: cmake -DSOURCE_DIR=... -P check_build_messages.cmake
file(GLOB_RECURSE lxv_cmake_files "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/*.cmake")
set(lxv_bad "")
foreach(file IN LISTS lxv_cmake_files)
  if(file MATCHES "^${SOURCE_DIR}/build")
    continue()
  endif()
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
