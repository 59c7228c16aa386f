# Reads the export table (src/frame/exports.txt) and makes from it what the
# linkers and callers need, so that nothing can drift from the one list:
#   lxv_read_exports(<prefix>)   sets <prefix>_ORDINALS, and for each ordinal
#                                N: <prefix>_NAME_N, <prefix>_RESULT_N,
#                                <prefix>_CTYPES_N (C parameter list),
#                                <prefix>_NPARAMS_N, <prefix>_POSIX_ONLY_N
#                                (the line ends with "[posix]": an export of
#                                the POSIX build only), <prefix>_IN_PLACE_N
#                                and <prefix>_IN_PLACE_LIMIT_N ("[in place]"
#                                or "[in place: LIMIT]": the export changes
#                                its text in place, within that limit)
#   lxv_write_version_script(<file>)   the Linux version script
#   lxv_write_def(<file> <decorate>)   the Windows module definition file;
#                                      decorate: names carry @bytes (32-bit)
#   lxv_vb_declares(<out>)             the Visual Basic module import/LEXIVOR.bas
#   lxv_read_vb_sizes(<prefix>)        the sizes of lexivor.h it declares

set(LXV_EXPORTS_FILE "${CMAKE_CURRENT_LIST_DIR}/../src/frame/exports.txt")
set(LXV_HEADER_FILE "${CMAKE_CURRENT_LIST_DIR}/../include/lexivor/lexivor.h")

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
    # The marks at the end of the line: [posix], and [in place] or
    # [in place: LIMIT] for an export that changes its text in place.
    set(posix_only OFF)
    set(in_place OFF)
    set(in_place_limit "")
    while(line MATCHES "^(.*\\))[ \t]*\\[([^]]*)\\][ \t]*$")
      set(line "${CMAKE_MATCH_1}")
      set(mark "${CMAKE_MATCH_2}")
      if(mark STREQUAL "posix")
        set(posix_only ON)
      elseif(mark MATCHES "^in place(: (LXV_[A-Z_]+))?$")
        set(in_place ON)
        set(in_place_limit "${CMAKE_MATCH_2}")
      else()
        message(FATAL_ERROR "export table: unknown mark [${mark}] in: ${line}")
      endif()
    endwhile()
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
    set(${prefix}_IN_PLACE_${ord} "${in_place}" PARENT_SCOPE)
    set(${prefix}_IN_PLACE_LIMIT_${ord} "${in_place_limit}" PARENT_SCOPE)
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

# One Declare statement of the export at ordinal ord; name: the name the
# program calls, alias: the export it reaches (its exact name, or "#N" for an
# ordinal); bytes: ON to pass each written text (LPSTR) as the first element
# of a Byte array (ByRef ... As Byte) instead of a String; scope: Public or
# Private.
function(lxv_vb_declare scope ord vba7 name alias bytes out)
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
      if(bytes AND CMAKE_MATCH_1 STREQUAL "LPSTR")
        list(APPEND vbparams "ByRef ${CMAKE_MATCH_2} As Byte")
      else()
        lxv_vb_type("${CMAKE_MATCH_1}" ${vba7} vb)
        list(APPEND vbparams "ByVal ${CMAKE_MATCH_2} As ${vb}")
      endif()
    endforeach()
  endif()
  list(JOIN vbparams ", " vbparams)
  set(ptrsafe "")
  if(vba7)
    set(ptrsafe "PtrSafe ")
  endif()
  set(alias " Alias \"${alias}\"")
  if(result STREQUAL "void")
    set(text "${scope} Declare ${ptrsafe}Sub ${name} Lib \"LEXIVOR.DLL\"${alias} (${vbparams})")
  else()
    lxv_vb_type("${result}" ${vba7} vbresult)
    set(text "${scope} Declare ${ptrsafe}Function ${name} Lib \"LEXIVOR.DLL\"${alias} (${vbparams}) As ${vbresult}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The buffer sizes and text limits of lexivor.h that a Visual Basic caller
# needs: the result size of each export (LXV_<EXPORT>_SIZE), the size that
# serves all five path exports and every LXV_<THING>_TEXT_MAX. Sets
# <prefix>_NAMES and <prefix>_<NAME> (the value).
function(lxv_read_vb_sizes prefix)
  lxv_read_exports(X)
  set(exports "")
  foreach(ord IN LISTS X_ORDINALS)
    list(APPEND exports "${X_NAME_${ord}}")
  endforeach()
  file(STRINGS "${LXV_HEADER_FILE}" lines REGEX "^#define LXV_[A-Z_]+ [0-9]+")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^#define (LXV_[A-Z_]+) ([0-9]+)" _ "${line}")
    set(macro "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_2}")
    set(wanted OFF)
    if(macro MATCHES "^LXV_(.+)_SIZE$" AND CMAKE_MATCH_1 IN_LIST exports)
      set(wanted ON)
    elseif(macro STREQUAL "LXV_PATH_ANSWER_SIZE" OR macro MATCHES "_TEXT_MAX$")
      set(wanted ON)
    endif()
    if(wanted)
      list(APPEND names "${macro}")
      set(${prefix}_${macro} "${value}" PARENT_SCOPE)
    endif()
  endforeach()
  set(${prefix}_NAMES "${names}" PARENT_SCOPE)
endfunction()

# The comment above the Declare of the export at ordinal ord: its ordinal,
# and what its written text must be or becomes.
function(lxv_vb_comment ord sizes_prefix out)
  lxv_read_exports(X)
  set(name "${X_NAME_${ord}}")
  set(text "' @${ord} ${name}")
  set(buffer "")
  foreach(p IN LISTS X_CTYPES_${ord})
    if(p MATCHES "^char \\* ([A-Za-z_0-9]+)$")
      set(buffer "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(size "LXV_${name}_SIZE")
  if(buffer STREQUAL "")
  elseif(DEFINED ${sizes_prefix}_${size})
    string(APPEND text ": ${buffer} = Space$(${size}) (${${sizes_prefix}_${size}}),"
      " trimmed at its first NUL")
  elseif(X_IN_PLACE_${ord})
    string(APPEND text ": ${buffer} is changed in place, never longer")
    set(limit "${X_IN_PLACE_LIMIT_${ord}}")
    if(NOT limit STREQUAL "")
      string(APPEND text ". Over ${limit} (${${sizes_prefix}_${limit}}) characters it reads"
        " \"String Too Long\", a NUL and the old tail")
      if(name MATCHES "CRYPT$")
        string(APPEND text ", and the shift can make a NUL")
      endif()
      string(APPEND text ": trim it at its first NUL")
    endif()
  else()
    message(FATAL_ERROR "export table: no buffer rule for ${name}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The declarations of a Visual Basic module: the buffer sizes of lexivor.h as
# constants, and a Declare statement for each of the 22 exports (not the lxv_
# functions), each with the Alias of its exact name, which the editor's
# re-casing of identifiers cannot change, for VBA 7 (32- and 64-bit Office)
# and for older Visual Basic. scope: Public for import/LEXIVOR.bas; Private
# for the copy in import/LexivorWrappers.bas, which leaves out the unload
# notice and the example by ordinal. Sets out to the list of lines.
function(lxv_vb_declare_lines scope out)
  lxv_read_exports(X)
  lxv_read_vb_sizes(S)
  set(l "")
  foreach(macro IN LISTS S_NAMES)
    list(APPEND l "${scope} Const ${macro} As Long = ${S_${macro}}")
  endforeach()
  list(APPEND l "")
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
      if(scope STREQUAL "Private" AND X_NAME_${ord} STREQUAL "WEP")
        continue()
      endif()
      lxv_vb_comment(${ord} S c)
      lxv_vb_declare(${scope} ${ord} ${vba7} "${X_NAME_${ord}}" "${X_NAME_${ord}}" OFF d)
      list(APPEND l "${c}" "${d}")
    endforeach()
    # The cipher over bytes: a String passed ByVal goes through the system
    # code page, which need not give back every byte the shift made.
    foreach(name IN ITEMS ENCRYPT DECRYPT)
      foreach(ord IN LISTS X_ORDINALS)
        if(X_NAME_${ord} STREQUAL name)
          lxv_vb_declare(${scope} ${ord} ${vba7} "${name}BYTES" "${name}" ON d)
          list(APPEND l "' @${ord} ${name} over a Byte array that ends in a 0 byte, passed as its first"
            "' element: every byte survives, whatever the system code page" "${d}")
        endif()
      endforeach()
    endforeach()
    if(scope STREQUAL "Public")
      lxv_vb_declare(${scope} 2 ${vba7} "WordNumberByOrdinal" "#2" OFF d)
      list(APPEND l "' The same function reached by its ordinal instead of its name:" "' ${d}")
    endif()
  endforeach()
  list(APPEND l "#End If")
  set(${out} "${l}" PARENT_SCOPE)
endfunction()

# The Visual Basic module import/LEXIVOR.bas: the Public declarations, with
# CR LF line ends as Visual Basic writes.
function(lxv_vb_declares out)
  set(l
    "Attribute VB_Name = \"LEXIVOR\""
    "' LEXIVOR.DLL for Visual Basic and VBA: the Declare statements of its 22"
    "' functions and the sizes of their results. Made from src/frame/exports.txt"
    "' and include/lexivor/lexivor.h (cmake -P cmake/write_vb_declares.cmake)."
    "' LexivorWrappers.bas wraps every function in one that takes and returns"
    "' plain Strings and needs no other module; VB.md tells how to deploy the"
    "' DLL to VB6 and Office. Import this module to call the bare functions."
    "' Its names are Public: a project with a name of its own such as Encrypt"
    "' gets \"Ambiguous name detected\"; import only LexivorWrappers.bas there."
    "'"
    "' Every Declare names its export with an Alias, so that the editor's"
    "' re-casing of an identifier never changes the name looked up in the DLL."
    "' A function that answers text writes it, with a NUL after it, into a"
    "' String you pass, which must hold its LXV_..._SIZE characters beforehand"
    "' (the longest answer and one more, so that the NUL falls inside it):"
    "'     Dim Result As String, Nul As Long"
    "'     Result = Space$(LXV_DIRFROMPATH_SIZE)"
    "'     DIRFROMPATH \"C:\\DIR\\NAME.EXT\", Result"
    "'     Nul = InStr(Result, vbNullChar)"
    "'     If Nul > 0 Then Result = Left$(Result, Nul - 1)   ' \"\\DIR\\\""
    "' A function that changes your String in place leaves what it did not"
    "' overwrite after its NUL: trim that String too."
    "' Integer is the 16-bit int of every count and number, Long a colour."
    "Option Explicit"
    "")
  lxv_vb_declare_lines(Public d)
  list(APPEND l "${d}")
  list(JOIN l "\r\n" text)
  string(APPEND text "\r\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The lines that open and close the Private declarations inside
# import/LexivorWrappers.bas.
set(LXV_VB_PRIVATE_BEGIN "' --- The declarations of LEXIVOR.DLL, Private to this module (made from")
set(LXV_VB_PRIVATE_BEGIN2 "' --- src/frame/exports.txt by cmake -P cmake/write_vb_declares.cmake) ---")
set(LXV_VB_PRIVATE_END "' --- End of the declarations ---")

# import/LexivorWrappers.bas (its text in `wrappers`, CR LF line ends) with
# the Private declarations between its two marker lines made afresh.
function(lxv_vb_wrappers wrappers out)
  # file(READ) gives the lines without their carriage returns.
  string(REPLACE "\r\n" "\n" wrappers "${wrappers}")
  set(begin "${LXV_VB_PRIVATE_BEGIN}\n${LXV_VB_PRIVATE_BEGIN2}\n")
  set(end "${LXV_VB_PRIVATE_END}\n")
  string(FIND "${wrappers}" "${begin}" at)
  string(FIND "${wrappers}" "${end}" stop)
  if(at LESS 0 OR stop LESS at)
    message(FATAL_ERROR "import/LexivorWrappers.bas has no marker lines of its declarations")
  endif()
  string(SUBSTRING "${wrappers}" 0 ${at} head)
  string(SUBSTRING "${wrappers}" ${stop} -1 tail)
  lxv_vb_declare_lines(Private d)
  list(JOIN d "\n" text)
  set(text "${head}${begin}${text}\n${tail}")
  string(REPLACE "\n" "\r\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
