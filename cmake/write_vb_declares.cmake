cmake_policy(VERSION 3.25)
# Writes import/LEXIVOR.bas and the Private declarations inside
# import/LexivorWrappers.bas from the export table, or with -DCHECK=ON checks
# that the committed files are what the table makes.
#   cmake -P cmake/write_vb_declares.cmake
#   cmake -DCHECK=ON -P cmake/write_vb_declares.cmake
include("${CMAKE_CURRENT_LIST_DIR}/LexivorExports.cmake")
set(import "${CMAKE_CURRENT_LIST_DIR}/../import")
lxv_vb_declares(bas_text)
file(READ "${import}/LexivorWrappers.bas" wrappers)
lxv_vb_wrappers("${wrappers}" wrappers_text)
foreach(pair IN ITEMS "LEXIVOR.bas|bas_text" "LexivorWrappers.bas|wrappers_text")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 var)
  if(CHECK)
    # Compared byte for byte, line ends included.
    file(READ "${import}/${name}" committed HEX)
    string(HEX "${${var}}" expected)
    if(NOT committed STREQUAL expected)
      message(FATAL_ERROR "import/${name} differs from the export table; "
        "make it again with: cmake -P cmake/write_vb_declares.cmake")
    endif()
    message("import/${name} matches the export table")
  else()
    file(WRITE "${import}/${name}" "${${var}}")
    message("wrote import/${name}")
  endif()
endforeach()
