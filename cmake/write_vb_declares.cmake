cmake_policy(VERSION 3.25)
# Writes import/LEXIVOR.bas from the export table, or with -DCHECK=ON checks
# that the committed file is what the table makes.
#   cmake -P cmake/write_vb_declares.cmake
#   cmake -DCHECK=ON -P cmake/write_vb_declares.cmake
include("${CMAKE_CURRENT_LIST_DIR}/LexivorExports.cmake")
set(bas "${CMAKE_CURRENT_LIST_DIR}/../import/LEXIVOR.bas")
lxv_vb_declares(text)
if(CHECK)
  # Compared byte for byte, line ends included.
  file(READ "${bas}" committed HEX)
  string(HEX "${text}" expected)
  if(NOT committed STREQUAL expected)
    message(FATAL_ERROR "import/LEXIVOR.bas differs from the export table; "
      "make it again with: cmake -P cmake/write_vb_declares.cmake")
  endif()
  message("import/LEXIVOR.bas matches the export table")
else()
  file(WRITE "${bas}" "${text}")
  message("wrote import/LEXIVOR.bas")
endif()
