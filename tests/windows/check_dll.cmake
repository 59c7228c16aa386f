cmake_policy(VERSION 3.25)
# Checks what LEXIVOR.DLL itself declares, with the MinGW objdump: the module
# name LEXIVOR; exactly the export table's names of the Windows DLL, plain
# (no @N decoration), each at its own ordinal; and imports from Windows' own
# system DLLs only, so that it runs with nothing else installed; from
# KERNEL32.DLL only functions that Windows XP has, and the Windows version
# it needs (WINDOWS_VERSION, "5.1" for XP, "5.2" for XP x64) in its PE
# header; and no debug information in the DLL itself, only a link to the
# file beside it.
# Run as: cmake -DOBJDUMP=<objdump> -DDLL=<LEXIVOR.DLL> -DWINDOWS_VERSION=<v> -P ...
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/LexivorExports.cmake")
lxv_read_exports(X)

execute_process(COMMAND "${OBJDUMP}" -p "${DLL}" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()
string(REPLACE "\n" ";" lines "${out}")

set(failures 0)
macro(fail text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

# The system DLLs a Windows installation always has.
set(system_dlls KERNEL32.DLL USER32.DLL GDI32.DLL MSVCRT.DLL ADVAPI32.DLL)
# The functions of KERNEL32.DLL the DLL and its runtime may import, each of
# them in Windows XP (and its 64-bit edition). One that is not here (the
# slim reader/writer locks, one-time initialisation and condition variables
# of Windows Vista, say) would keep the DLL from loading on XP: it must be
# checked against XP's KERNEL32 before it is added.
set(xp_kernel32
  CloseHandle CreateSemaphoreW DeleteCriticalSection EnterCriticalSection FreeLibrary
  GetCurrentThreadId GetLastError GetModuleHandleA GetModuleHandleW GetProcAddress
  GetProcessHeap HeapAlloc HeapFree InitializeCriticalSection IsDBCSLeadByteEx
  LeaveCriticalSection LoadLibraryA MultiByteToWideChar RaiseException ReleaseSemaphore
  RtlCaptureContext RtlLookupFunctionEntry RtlUnwindEx RtlVirtualUnwind SetLastError Sleep
  TlsAlloc TlsFree TlsGetValue TlsSetValue VirtualProtect VirtualQuery WaitForSingleObject
  WideCharToMultiByte lstrcmpiA lstrcpyA lstrlenA)
set(importing "")
set(versions "")
set(base "")
set(module "")
set(in_names OFF)
set(exported "")
foreach(line IN LISTS lines)
  if(line MATCHES "DLL Name: (.+)$")
    string(TOUPPER "${CMAKE_MATCH_1}" dll)
    set(importing "${dll}")
    if(NOT dll IN_LIST system_dlls)
      fail("LEXIVOR.DLL imports from ${CMAKE_MATCH_1}, which Windows does not provide")
    endif()
  elseif(importing STREQUAL "KERNEL32.DLL" AND line MATCHES "^\t[0-9a-fA-F]+\t +[0-9]+ +([A-Za-z_0-9]+)")
    if(NOT CMAKE_MATCH_1 IN_LIST xp_kernel32)
      fail("LEXIVOR.DLL imports ${CMAKE_MATCH_1} from KERNEL32.DLL, not one of the XP functions")
    endif()
  elseif(line MATCHES "^$")
    set(importing "")
  elseif(line MATCHES "^(Major|Minor)(OSystem|Subsystem)Version[ \t]+([0-9]+)")
    set(${CMAKE_MATCH_1}${CMAKE_MATCH_2} "${CMAKE_MATCH_3}")
  elseif(line MATCHES "^Ordinal Base[ \t]+([0-9]+)")
    set(base "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Name[ \t]+[0-9a-fA-F]+ (.+)$")
    set(module "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(in_names ON)
  elseif(in_names AND line MATCHES "^[ \t]+\\[ *([0-9]+)\\] (.+)$")
    math(EXPR ord "${CMAKE_MATCH_1} + ${base}")
    list(APPEND exported "${ord}=${CMAKE_MATCH_2}")
  elseif(in_names AND NOT line MATCHES "^[ \t]*$")
    set(in_names OFF)
  endif()
endforeach()
string(TOUPPER "${module}" module)
if(NOT "${MajorOSystem}.${MinorOSystem}" STREQUAL "${WINDOWS_VERSION}" OR
   NOT "${MajorSubsystem}.${MinorSubsystem}" STREQUAL "${WINDOWS_VERSION}")
  set(said "${MajorOSystem}.${MinorOSystem}, subsystem ${MajorSubsystem}.${MinorSubsystem}")
  fail("the PE header says the DLL needs Windows ${said}, not ${WINDOWS_VERSION}")
endif()
if(NOT module STREQUAL "LEXIVOR.DLL")
  fail("the module is named '${module}', not LEXIVOR.dll")
endif()

set(expected "")
foreach(ord IN LISTS X_ORDINALS)
  if(NOT X_POSIX_ONLY_${ord})
    list(APPEND expected "${ord}=${X_NAME_${ord}}")
  endif()
endforeach()
foreach(entry IN LISTS exported)
  if(NOT entry IN_LIST expected)
    fail("exported but not so in the export table: ordinal ${entry}")
  endif()
endforeach()
foreach(entry IN LISTS expected)
  if(NOT entry IN_LIST exported)
    fail("in the export table but not exported: ordinal ${entry}")
  endif()
endforeach()
# The sections: stripped, with the debug information beside the DLL.
execute_process(COMMAND "${OBJDUMP}" -h "${DLL}" OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump -h failed on ${DLL}")
endif()
if(sections MATCHES " (\\.debug_[a-z_]+|/[0-9]+) ")
  fail("LEXIVOR.DLL carries debug information (section ${CMAKE_MATCH_1}); it ships stripped")
endif()
if(NOT sections MATCHES " \\.gnu_debuglink ")
  fail("LEXIVOR.DLL has no debug link to LEXIVOR.DLL.debug")
endif()
execute_process(COMMAND "${OBJDUMP}" -h "${DLL}.debug" OUTPUT_VARIABLE debug_sections
                RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT debug_sections MATCHES " \\.debug_info ")
  fail("no debug information beside the DLL, in ${DLL}.debug")
endif()

if(failures EQUAL 0)
  list(LENGTH exported n)
  message("LEXIVOR.DLL tables checked: ${n} exports at their ordinals, system imports only "
          "(Windows ${WINDOWS_VERSION}), stripped")
endif()
