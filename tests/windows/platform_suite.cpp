// The Win32 platform layer itself, linked in from the static library and
// called directly: the string services, the system colours, the key state
// and the drawing operations on a memory device context.
// The platform interface and <windows.h> as the layer itself includes them
// (the interface's constants are Windows' own values, named by the macros).
#include "frame/keyword.h"
#include "platform/win32/win32.h"

#include "harness.h"
#include "memory_dc.h"

#include <cstring>

namespace {

using lxv::wine::check;
using lxv::wine::MemoryDc;
namespace platform = lxv::platform;

// The first lstrcpy check leaves "abc" in buf and the null-source check after it relies on that,
// so their order matters.
void string_services() {
  // Seven x's and their NUL fill all 8 bytes. Copying "abc" has to give a b c NUL x x x NUL, so
  // comparing all 8 bytes also catches a copy that pads or clears the rest of the destination.
  char buf[8] = "xxxxxxx";
  check(platform::lstrcpy(buf, "abc") == buf && std::memcmp(buf, "abc\0xxx", 8) == 0, "lstrcpy");
  // A null source still answers the destination, and the "abc" of the copy before must survive.
  check(platform::lstrcpy(buf, nullptr) == buf && std::strcmp(buf, "abc") == 0,
        "lstrcpy from null");
  check(platform::lstrcpy(nullptr, "abc") == nullptr, "lstrcpy to null");
  check(platform::lstrlen("abcd") == 4 && platform::lstrlen("") == 0 &&
            platform::lstrlen(nullptr) == 0,
        "lstrlen");
  // The keywords' comparison is the library's own here too, not lstrcmpiA.
  check(lxv::compare_keyword("BtnFace", "btnface") == 0, "keywords equal without case");
  check(lxv::compare_keyword("BtnFace", "BtnFace ") != 0, "a keyword with a trailing blank");
  // The byte 0xAD has to count as a difference, as the trailing blank does: nothing is skipped as
  // ignorable.
  check(lxv::compare_keyword("Red\xAD", "Red") != 0, "a keyword with a soft hyphen");
  check(lxv::compare_keyword(nullptr, "") == 0, "a null keyword as empty");
}

void colours() {
  for (int16_t i = 0; i <= 20; ++i)
    check(platform::GetSysColor(i) == ::GetSysColor(i), "GetSysColor(%d)", i);
  // Windows itself has a colour with index 21, but the layer's range ends at 20, so 0 is expected
  // here whatever the system would answer.
  check(platform::GetSysColor(21) == 0 && platform::GetSysColor(-1) == 0,
        "GetSysColor out of range");
  // The system's colours are only read: a change is refused and nothing moves.
  DWORD before = ::GetSysColor(COLOR_BTNFACE);
  // The XOR flips bits in each of the three channels, so the value asked for is sure to differ
  // from the current one and a change that slipped through would show in the next check.
  check(platform::SetSysColor(COLOR_BTNFACE, before ^ 0x00102030) == LXV_E_UNSUPPORTED &&
            platform::SetSysColor(21, 0) == LXV_E_UNSUPPORTED,
        "SetSysColor is not refused");
  check(::GetSysColor(COLOR_BTNFACE) == before, "SetSysColor changed the system colour");
}

// The checks compare the whole flag word, so each step must first clear what the step before it
// set. The table is read before it is edited, which keeps the other keys' state.
void keys() {
  BYTE state[256];
  GetKeyboardState(state);
  // In a key's state byte the low bit is the toggle and the high bit means held down; only the
  // toggle is touched here.
  state[VK_CAPITAL] |= 1;
  state[VK_NUMLOCK] &= static_cast<BYTE>(~1u);
  state[VK_SCROLL] &= static_cast<BYTE>(~1u);
  SetKeyboardState(state);
  check(platform::read_shift_flags() == platform::kCapsLockOn, "Caps Lock alone is 0x%02X",
        platform::read_shift_flags());
  state[VK_CAPITAL] &= static_cast<BYTE>(~1u);
  state[VK_NUMLOCK] |= 1;
  state[VK_SCROLL] |= 1;
  SetKeyboardState(state);
  check(platform::read_shift_flags() == (platform::kNumLockOn | platform::kScrollLockOn),
        "Num and Scroll Lock are 0x%02X", platform::read_shift_flags());
  // With all three toggles off, the Shift checks below can expect exactly one flag and then
  // exactly none.
  state[VK_NUMLOCK] &= static_cast<BYTE>(~1u);
  state[VK_SCROLL] &= static_cast<BYTE>(~1u);
  SetKeyboardState(state);
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = VK_LSHIFT;
  SendInput(1, &in, sizeof in);
  // No message is retrieved here after SendInput, so the press has to be visible to
  // read_shift_flags without that.
  check(platform::read_shift_flags() == platform::kLeftShiftDown, "left Shift held is 0x%02X",
        platform::read_shift_flags());
  // The injected key stays down until it is released; in still names VK_LSHIFT, so only the flag
  // changes.
  in.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof in);
  check(platform::read_shift_flags() == 0, "nothing is 0x%02X", platform::read_shift_flags());
}

void drawing() {
  MemoryDc m;
  platform::Hdc dc = m.dc;
  check(platform::GetDeviceCaps(dc, LOGPIXELSY) == ::GetDeviceCaps(m.dc, LOGPIXELSY),
        "GetDeviceCaps(LOGPIXELSY)");
  // A negative height asks for the character height, not the cell height.
  platform::Hfont font = platform::CreateFont(-16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 2, 0, "Arial");
  check(font != 0, "CreateFont(Arial)");
  HGDIOBJ stock = GetCurrentObject(m.dc, OBJ_FONT);
  platform::Hfont before = platform::SelectObject(dc, font);
  check(before == reinterpret_cast<platform::Hfont>(stock), "SelectObject gives the font before");
  check(GetCurrentObject(m.dc, OBJ_FONT) == reinterpret_cast<HGDIOBJ>(font),
        "SelectObject selects");
  char face[LF_FACESIZE] = {};
  // The font mapper may substitute another face for Arial, so the face is printed and not checked.
  GetTextFaceA(m.dc, sizeof face, face);
  std::printf("platform: \"Arial\" -16 is drawn with the face \"%s\"\n", face);

  ::SetTextAlign(m.dc, TA_BASELINE);
  // The value set through GDI just before is not the default, so an answer of 0 or of the new
  // flags would fail.
  check(platform::SetTextAlign(dc, TA_CENTER) == TA_BASELINE,
        "SetTextAlign gives the flags before");
  check(::GetTextAlign(m.dc) == TA_CENTER, "SetTextAlign sets");
  // Centred text at x = 10 would run off the left edge, so left alignment is restored before
  // TextOut.
  platform::SetTextAlign(dc, TA_LEFT);
  ::SetTextColor(m.dc, RGB(1, 2, 3));
  // Three different channel values would reveal swapped red and blue.
  check(platform::GetTextColor(dc) == RGB(1, 2, 3), "GetTextColor");
  check(platform::SetTextColor(dc, RGB(255, 0, 0)) == RGB(1, 2, 3),
        "SetTextColor gives the colour before");
  ::SetBkMode(m.dc, OPAQUE);
  check(platform::SetBkMode(dc, TRANSPARENT) == OPAQUE, "SetBkMode gives the mode before");
  check(platform::TextOut(dc, 10, 10, "Hello", 5), "TextOut");
  // Only exact red counts, so blended edge pixels of smoothed text are left out; 20 is a loose
  // lower bound.
  check(m.count(RGB(255, 0, 0)) > 20, "TextOut drew red pixels");

  SIZE size{};
  GetTextExtentPoint32A(m.dc, "Hello", 5, &size);
  uint32_t extent = platform::GetTextExtent(dc, "Hello", 5);
  // Width sits in the low 16 bits and height in the high 16: 35 by 18 would be 0x00120023.
  check(extent == (static_cast<uint32_t>(size.cx) | static_cast<uint32_t>(size.cy) << 16),
        "GetTextExtent(Hello) is %ux%u, GDI %ldx%ld", extent & 0xFFFF, extent >> 16, size.cx,
        size.cy);
  std::printf("platform: GetTextExtent(\"Hello\") in Arial -16: %u x %u\n", extent & 0xFFFF,
              extent >> 16);
  uint32_t plain = platform::GetTextExtent(dc, "a b c", 5) & 0xFFFF;
  // The 20 extra units are shared by the two blanks of "a b c", 10 each, so the justified width
  // must exceed the plain one by exactly 20.
  check(platform::SetTextJustification(dc, 20, 2), "SetTextJustification");
  uint32_t justified = platform::GetTextExtent(dc, "a b c", 5) & 0xFFFF;
  check(justified == plain + 20, "GetTextExtent with the justification in force: %u, not %u",
        justified, plain + 20);
  // Justification stays in force on the device context until it is reset.
  platform::SetTextJustification(dc, 0, 0);
  check((platform::GetTextExtent(dc, "", 0) & 0xFFFF) == 0, "the extent of no text is 0 wide");

  // The font must be out of the device context before it is deleted.
  check(platform::SelectObject(dc, before) == font, "SelectObject back");
  check(platform::DeleteObject(font), "DeleteObject");

  // A device context or font that names nothing: nothing done, 0 answered.
  platform::Hdc none = nullptr;
  check(platform::GetDeviceCaps(none, LOGPIXELSY) == 0, "GetDeviceCaps(null)");
  check(platform::SelectObject(none, font) == 0, "SelectObject(null)");
  check(!platform::DeleteObject(0), "DeleteObject(0)");
  check(platform::SetTextAlign(none, 2) == 0 && platform::GetTextColor(none) == 0 &&
            platform::SetTextColor(none, 1) == 0 && platform::SetBkMode(none, 1) == 0,
        "setters on null");
  check(!platform::TextOut(none, 0, 0, "x", 1) && platform::GetTextExtent(none, "x", 1) == 0 &&
            !platform::SetTextJustification(none, 1, 1),
        "drawing on null");
}

LXV_SUITE(platform) {
  string_services();
  colours();
  keys();
  drawing();
}

} // namespace
