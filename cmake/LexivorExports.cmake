# Reads the export table (src/frame/exports.txt) and makes from it what the
# linkers and callers need, so that nothing can drift from the one list:
#   lxv_read_exports(<prefix>)   sets <prefix>_ORDINALS, and for each ordinal
#                                N: <prefix>_NAME_N, <prefix>_RESULT_N,
#                                <prefix>_CTYPES_N (C parameter list),
#                                <prefix>_NPARAMS_N and <prefix>_POSIX_ONLY_N
#                                (the line ends with "[posix]": an export of
#                                the POSIX build only)
#   lxv_write_version_script(<file>)   the Linux version script
#   lxv_write_def(<file> <decorate>)   the Windows module definition file;
#                                      decorate: names carry @bytes (32-bit)
#   lxv_write_vb_declares(<file>)      the Visual Basic Declare statements

set(LXV_EXPORTS_FILE "${CMAKE_CURRENT_LIST_DIR}/../src/frame/exports.txt")

# The C spelling of a type of the table.
function(lxv_c_type type out)
  string(STRIP "${type}" type)
  if(type STREQUAL "int")
    set(c "int16_t")
  elseif(type STREQUAL "long")
    set(c "int32_t")
  elseif(type STREQUAL "COLORREF")
    set(c "uint32_t")
  elseif(type STREQUAL "LPSTR")
    set(c "char *")
  elseif(type STREQUAL "const LPSTR")
    set(c "const char *")
  elseif(type STREQUAL "HDC")
    set(c "lxv_hdc")
  else()
    set(c "${type}")
  endif()
  set(${out} "${c}" PARENT_SCOPE)
endfunction()

function(lxv_read_exports prefix)
  file(STRINGS "${LXV_EXPORTS_FILE}" lines)
  set(ordinals "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    set(posix_only OFF)
    if(line MATCHES "^(.*\\))[ \t]*\\[posix\\][ \t]*$")
      set(line "${CMAKE_MATCH_1}")
      set(posix_only ON)
    endif()
    if(NOT line MATCHES "^@([0-9]+)[ \t]+([A-Za-z_0-9]+)[ \t]+([^(]*[^( \t])[ \t]*\\((.*)\\)[ \t]*$")
      message(FATAL_ERROR "export table: cannot read line: ${line}")
    endif()
    set(ord "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(result "${CMAKE_MATCH_3}")
    set(params "${CMAKE_MATCH_4}")
    if(ord IN_LIST ordinals)
      message(FATAL_ERROR "export table: ordinal ${ord} used twice")
    endif()
    list(APPEND ordinals "${ord}")
    lxv_c_type("${result}" cresult)
    set(ctypes "")
    set(nparams 0)
    string(STRIP "${params}" params)
    if(NOT params STREQUAL "")
      string(REPLACE "," ";" plist "${params}")
      foreach(p IN LISTS plist)
        string(STRIP "${p}" p)
        if(NOT p MATCHES "^(.*[^ \t])[ \t]+([A-Za-z_0-9]+)$")
          message(FATAL_ERROR "export table: cannot read parameter '${p}' of ${name}")
        endif()
        lxv_c_type("${CMAKE_MATCH_1}" ct)
        list(APPEND ctypes "${ct} ${CMAKE_MATCH_2}")
        math(EXPR nparams "${nparams} + 1")
      endforeach()
    endif()
    set(${prefix}_NAME_${ord} "${name}" PARENT_SCOPE)
    set(${prefix}_RESULT_${ord} "${cresult}" PARENT_SCOPE)
    set(${prefix}_CTYPES_${ord} "${ctypes}" PARENT_SCOPE)
    set(${prefix}_NPARAMS_${ord} "${nparams}" PARENT_SCOPE)
    set(${prefix}_POSIX_ONLY_${ord} "${posix_only}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_ORDINALS "${ordinals}" PARENT_SCOPE)
endfunction()

function(lxv_write_version_script file)
  lxv_read_exports(X)
  set(text "/* Made from src/frame/exports.txt. */\n{\n  global:\n")
  foreach(ord IN LISTS X_ORDINALS)
    string(APPEND text "    ${X_NAME_${ord}};\n")
  endforeach()
  string(APPEND text "  local:\n    *;\n};\n")
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)
endfunction()

# Every parameter of an export is at most 4 bytes on 32-bit Windows, so the
# stdcall decoration is four bytes a parameter.
function(lxv_write_def file decorate)
  lxv_read_exports(X)
  set(text "; Made from src/frame/exports.txt.\nLIBRARY LEXIVOR\nEXPORTS\n")
  foreach(ord IN LISTS X_ORDINALS)
    if(X_POSIX_ONLY_${ord})
      continue()
    endif()
    set(name "${X_NAME_${ord}}")
    if(decorate)
      math(EXPR bytes "${X_NPARAMS_${ord}} * 4")
      set(name "${name}@${bytes}")
    endif()
    string(APPEND text "    ${name} @${ord}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)
endfunction()

# The Visual Basic spelling of a type of the table, for a Declare statement;
# vba7: the branch for VBA 7 (PtrSafe, LongPtr for handles).
function(lxv_vb_type type vba7 out)
  string(STRIP "${type}" type)
  if(type STREQUAL "int")
    set(vb "Integer")
  elseif(type STREQUAL "long" OR type STREQUAL "COLORREF")
    set(vb "Long")
  elseif(type STREQUAL "LPSTR" OR type STREQUAL "const LPSTR")
    set(vb "String")
  elseif(type STREQUAL "HDC")
    if(vba7)
      set(vb "LongPtr")
    else()
      set(vb "Long")
    endif()
  else()
    message(FATAL_ERROR "export table: no Visual Basic type for '${type}'")
  endif()
  set(${out} "${vb}" PARENT_SCOPE)
endfunction()

# One Declare statement of the export at ordinal ord; alias: the Alias clause
# (empty for none), name: the name the program calls.
function(lxv_vb_declare ord vba7 name alias out)
  file(STRINGS "${LXV_EXPORTS_FILE}" lines REGEX "^@${ord}[ \t]")
  list(GET lines 0 line)
  string(REGEX MATCH "^@[0-9]+[ \t]+[A-Za-z_0-9]+[ \t]+([^(]*[^( \t])[ \t]*\\((.*)\\)" _ "${line}")
  set(result "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" params)
  set(vbparams "")
  if(NOT params STREQUAL "")
    string(REPLACE "," ";" plist "${params}")
    foreach(p IN LISTS plist)
      string(STRIP "${p}" p)
      string(REGEX MATCH "^(.*[^ \t])[ \t]+([A-Za-z_0-9]+)$" _ "${p}")
      lxv_vb_type("${CMAKE_MATCH_1}" ${vba7} vb)
      list(APPEND vbparams "ByVal ${CMAKE_MATCH_2} As ${vb}")
    endforeach()
  endif()
  list(JOIN vbparams ", " vbparams)
  set(ptrsafe "")
  if(vba7)
    set(ptrsafe "PtrSafe ")
  endif()
  if(NOT alias STREQUAL "")
    set(alias " Alias \"${alias}\"")
  endif()
  if(result STREQUAL "void")
    set(text "Public Declare ${ptrsafe}Sub ${name} Lib \"LEXIVOR.DLL\"${alias} (${vbparams})")
  else()
    lxv_vb_type("${result}" ${vba7} vbresult)
    set(text "Public Declare ${ptrsafe}Function ${name} Lib \"LEXIVOR.DLL\"${alias} (${vbparams}) As ${vbresult}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The Visual Basic module import/LEXIVOR.bas: a Declare statement for each of
# the 22 exports (not the lxv_ functions), for VBA 7 (32- and 64-bit Office)
# and for older Visual Basic, with CR LF line ends as Visual Basic writes.
function(lxv_vb_declares out)
  lxv_read_exports(X)
  set(l
    "Attribute VB_Name = \"LEXIVOR\""
    "' LEXIVOR.DLL for Visual Basic and VBA: the Declare statements of its 22"
    "' functions. Made from src/frame/exports.txt (cmake -P cmake/write_vb_declares.cmake)."
    "'"
    "' Put LEXIVOR.DLL (32-bit or 64-bit, as your Office or program is) beside"
    "' your program or in a folder of the PATH. Text goes in as String, and a"
    "' function that answers text writes it into a String you pass, which must be"
    "' long enough beforehand, for example:"
    "'     Dim Result As String"
    "'     Result = Space$(256)"
    "'     DIRFROMPATH \"C:\\DIR\\NAME.EXT\", Result"
    "'     Result = Left$(Result, InStr(Result, vbNullChar) - 1)   ' \"\\DIR\\\""
    "' Integer is the 16-bit int of every count and number, Long a colour."
    "Option Explicit"
    "")
  foreach(vba7 IN ITEMS ON OFF)
    if(vba7)
      list(APPEND l "#If VBA7 Then")
    else()
      list(APPEND l "#Else")
    endif()
    foreach(ord IN LISTS X_ORDINALS)
      if(X_NAME_${ord} MATCHES "^lxv_")
        continue()
      endif()
      lxv_vb_declare(${ord} ${vba7} "${X_NAME_${ord}}" "" d)
      list(APPEND l "${d}")
    endforeach()
    lxv_vb_declare(2 ${vba7} "WordNumberByOrdinal" "#2" d)
    list(APPEND l "' The same function reached by its ordinal instead of its name:" "' ${d}")
  endforeach()
  list(APPEND l "#End If")
  list(JOIN l "\r\n" text)
  string(APPEND text "\r\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
