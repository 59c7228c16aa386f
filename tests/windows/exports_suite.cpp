// Every export of the table in the DLL answers by its name and by its
// ordinal, at the same address; nothing else is exported.
#include "harness.h"
#include "windows_exports.inc"

#include <cstring>

namespace {

using lxv::wine::check;
using lxv::wine::Dll;

LXV_SUITE(exports) {
  const Dll &dll = Dll::instance();
  // Collected over all rows, built or not, so that the probe after the loop asks for the first
  // ordinal past the whole table.
  int highest = 0;
  for (const auto &e : lxv::wine::export_table) {
    highest = e.ordinal > highest ? e.ordinal : highest;
    FARPROC by_name = dll.by_name(e.name);
    FARPROC by_ordinal = dll.by_ordinal(e.ordinal);
    // A row not built for this DLL must be absent both ways; its ordinal stays reserved in the
    // table and may not lead to some other function.
    if (e.in_dll) {
      check(by_name != nullptr, "%s is not found by name", e.name);
      check(by_ordinal != nullptr, "%s is not found by ordinal %d", e.name, e.ordinal);
      check(by_name == by_ordinal, "%s: its name and ordinal %d give different addresses", e.name,
            e.ordinal);
    } else {
      check(by_name == nullptr, "%s is exported but not built for this DLL", e.name);
      check(by_ordinal == nullptr, "ordinal %d (%s) is exported but not built", e.ordinal, e.name);
    }
    // The 32-bit decoration stays inside: only the plain name is exported.
    char decorated[64];
    // On 32-bit, stdcall decoration appends the bytes of the arguments, four for each parameter: a
    // function with two parameters would be NAME@8. The name and suffix must fit 64 bytes, or
    // snprintf cuts them and another name is looked up.
    std::snprintf(decorated, sizeof decorated, "%s@%d", e.name, 4 * e.nparams);
    check(dll.by_name(decorated) == nullptr, "%s is exported", decorated);
  }
  check(dll.by_ordinal(highest + 1) == nullptr, "ordinal %d is exported", highest + 1);
  for (const char *inner : {"LIBMAIN", "DllMain", "DllMain@12", "lstrcpy", "count_words"})
    check(dll.by_name(inner) == nullptr, "internal name %s is exported", inner);

  // The frame's own exports answer through both ways in.
  auto version_by_ordinal =
      reinterpret_cast<decltype(&GETLEXIVORVERSION)>(reinterpret_cast<void *>(dll.by_ordinal(22)));
  // decltype takes the calling convention from the header along with the types; on 32-bit a
  // mismatch would unbalance the stack.
  auto wep_by_ordinal =
      reinterpret_cast<decltype(&WEP)>(reinterpret_cast<void *>(dll.by_ordinal(1)));
  // by_ordinal returns a plain null and counts no failure, unlike LXV_DLL, so the pointer is
  // tested before the call.
  if (version_by_ordinal != nullptr)
    check(version_by_ordinal() == 150, "GETLEXIVORVERSION by ordinal is not 150");
  if (auto version = LXV_DLL(GETLEXIVORVERSION))
    check(version() == 150, "GETLEXIVORVERSION is not 150");
  if (wep_by_ordinal != nullptr)
    for (int16_t reason : {0, 1, -1, 32767})
      check(wep_by_ordinal(reason) == 1, "WEP(%d) is not 1", reason);
}

// The module is LEXIVOR, and its version resource says 1.50 and who made it.
LXV_SUITE(version) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(Dll::instance().handle(), path, sizeof path);
  // A path that does not fit makes the function return the full buffer size, hence the upper
  // bound.
  check(n > 0 && n < sizeof path, "GetModuleFileName failed");
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  check(size > 0, "LEXIVOR.DLL has no version resource");
  if (size == 0)
    return;
  // Holds the raw resource block. VerQueryValueA hands out pointers into it, so it must outlive
  // fixed and every text below.
  std::string data(size, '\0');
  check(GetFileVersionInfoA(path, 0, size, data.data()) != 0, "GetFileVersionInfo failed");
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void **>(&fixed), &length) &&
      fixed != nullptr) {
    // MAKELONG takes the low word first: MAKELONG(50, 1) is 0x00010032, major version 1 in the
    // high word and 50 in the low word.
    check(fixed->dwFileVersionMS == MAKELONG(50, 1) && fixed->dwFileVersionLS == 0,
          "FILEVERSION is %u,%u,%u,%u, not 1,50,0,0", HIWORD(fixed->dwFileVersionMS),
          LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
          LOWORD(fixed->dwFileVersionLS));
    check(fixed->dwProductVersionMS == MAKELONG(50, 1) && fixed->dwProductVersionLS == 0,
          "PRODUCTVERSION is not 1,50,0,0");
    check(fixed->dwFileType == VFT_DLL, "the file type is not a DLL");
  } else {
    check(false, "the version resource has no fixed part");
  }
  struct Value {
    const char *key, *expected;
  };
  for (const Value &v : {Value{"FileVersion", "1.50"}, Value{"ProductVersion", "1.50"},
                         Value{"InternalName", "LEXIVOR"}, Value{"OriginalFilename", "LEXIVOR.DLL"},
                         Value{"CompanyName", "the LEXIVOR developers"},
                         Value{"LegalCopyright", "Copyright (c) 2026 the LEXIVOR developers"}}) {
    // String values are filed under a language and code page in hexadecimal, here 0409 for US
    // English and 04E4 for code page 1252. A resource compiled under another pair would report
    // every value as missing.
    std::string key = std::string("\\StringFileInfo\\040904E4\\") + v.key;
    char *text = nullptr;
    UINT len = 0;
    bool found = VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void **>(&text), &len) &&
                 text != nullptr;
    // The text is compared and quoted only when found, since the pointer may still be null
    // otherwise.
    check(found && std::strcmp(text, v.expected) == 0, "%s is %s, not \"%s\"", v.key,
          found ? lxv::wine::quoted(text).c_str() : "missing", v.expected);
  }
}

} // namespace
