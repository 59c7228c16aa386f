cmake_policy(VERSION 3.25)
# Makes the Windows package <OUT>/lexivor-windows-<VERSION>.zip from a build:
#   x86/LEXIVOR.DLL                         the 32-bit DLL (stripped)
#   x86/LEXIVOR.lib, x86/liblexivor.dll.a   its import libraries, for Microsoft's linker and MinGW's
#   x86/LEXIVOR.def                         the names and ordinals they were made from
#   x64/...                                 the same for the 64-bit DLL
#   include/lexivor/lexivor.h               the C interface
#   vb/LEXIVOR.bas, vb/LexivorWrappers.bas  the Visual Basic declarations and wrappers
#   vb/samples/                             the VB6 and Excel samples
#   README.md, VB.md
# The two DLLs have one name, so they live in folders of their own; VB.md
# tells how a program finds the right one.
#   cmake -DSOURCE=<source dir> -DBUILD=<build dir> -DVERSION=<x.yy> -DOUT=<dir>
#         [-DCHECK=ON] -P cmake/windows_package.cmake
# With CHECK=ON the zip is then listed and every file checked to be in it.
foreach(v SOURCE BUILD VERSION OUT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "windows_package.cmake: -D${v}=... is missing")
  endif()
endforeach()

set(name "lexivor-windows-${VERSION}")
set(stage "${OUT}/${name}")
set(zip "${OUT}/${name}.zip")

# Each entry: its place in the package, "|", the file it comes from.
set(entries
  "x86/LEXIVOR.DLL|${BUILD}/win32/bin/LEXIVOR.DLL"
  "x86/liblexivor.dll.a|${BUILD}/win32/src/liblexivor.dll.a"
  "x86/LEXIVOR.lib|${BUILD}/win32/src/LEXIVOR.lib"
  "x86/LEXIVOR.def|${BUILD}/win32/src/LEXIVOR.def"
  "x64/LEXIVOR.DLL|${BUILD}/win64/bin/LEXIVOR.DLL"
  "x64/liblexivor.dll.a|${BUILD}/win64/src/liblexivor.dll.a"
  "x64/LEXIVOR.lib|${BUILD}/win64/src/LEXIVOR.lib"
  "x64/LEXIVOR.def|${BUILD}/win64/src/LEXIVOR.def"
  "include/lexivor/lexivor.h|${SOURCE}/include/lexivor/lexivor.h"
  "vb/LEXIVOR.bas|${SOURCE}/import/LEXIVOR.bas"
  "vb/LexivorWrappers.bas|${SOURCE}/import/LexivorWrappers.bas"
  "README.md|${SOURCE}/README.md"
  "VB.md|${SOURCE}/docs/VB.md")
file(GLOB samples RELATIVE "${SOURCE}/import/samples" "${SOURCE}/import/samples/*")
list(SORT samples)
foreach(s IN LISTS samples)
  list(APPEND entries "vb/samples/${s}|${SOURCE}/import/samples/${s}")
endforeach()

file(REMOVE_RECURSE "${stage}")
file(REMOVE "${zip}")
set(places "")
foreach(e IN LISTS entries)
  string(REPLACE "|" ";" pair "${e}")
  list(GET pair 0 place)
  list(GET pair 1 from)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "windows package: ${from} is missing (make windows builds the DLLs)")
  endif()
  get_filename_component(dir "${stage}/${place}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${from}" "${stage}/${place}" ONLY_IF_DIFFERENT)
  list(APPEND places "${place}")
endforeach()

# One fixed time stamp for every entry, so that the same files make the same
# zip.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf "${zip}" --format=zip "--mtime=2000-01-01 00:00:00 UTC"
          -- ${places}
  WORKING_DIRECTORY "${stage}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "windows package: the zip could not be made")
endif()
message("made ${zip}")

if(CHECK)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${zip}" OUTPUT_VARIABLE listing
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "windows package: ${zip} cannot be listed")
  endif()
  string(REPLACE "\n" ";" listed "${listing}")
  foreach(place IN LISTS places)
    if(NOT place IN_LIST listed)
      message(FATAL_ERROR "windows package: ${place} is not in ${zip}")
    endif()
  endforeach()
  foreach(must IN ITEMS x86/LEXIVOR.DLL x64/LEXIVOR.DLL x86/LEXIVOR.lib x64/LEXIVOR.lib
                        x86/LEXIVOR.def x64/LEXIVOR.def vb/LEXIVOR.bas vb/LexivorWrappers.bas
                        vb/samples/LexivorSample.frm vb/samples/LexivorSample.vbp
                        vb/samples/LexivorExcelSample.bas VB.md README.md)
    if(NOT must IN_LIST listed)
      message(FATAL_ERROR "windows package: ${must} is not in ${zip}")
    endif()
  endforeach()
  # The DLLs in the package are the stripped ones of the build: no debug
  # section is left in them, whatever the build type put there.
  foreach(arch IN ITEMS win32:x86 win64:x64)
    string(REPLACE ":" ";" arch "${arch}")
    list(GET arch 0 from)
    list(GET arch 1 to)
    execute_process(COMMAND "${OBJDUMP_${from}}" -h "${BUILD}/${from}/bin/LEXIVOR.DLL"
                    OUTPUT_VARIABLE sections RESULT_VARIABLE failed)
    if(failed OR sections MATCHES "\\.debug_")
      message(FATAL_ERROR "windows package: ${to}/LEXIVOR.DLL is not stripped")
    endif()
  endforeach()
  list(LENGTH places n)
  message("windows package checked: ${n} files")
endif()
