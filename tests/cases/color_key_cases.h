// Colour names and key names. Plain data, shared by every test program that
// runs them (through the static library, the shared library or the Windows
// DLL).
#ifndef LXV_TESTS_CASES_COLOR_KEY_CASES_H
#define LXV_TESTS_CASES_COLOR_KEY_CASES_H

#include <cstdint>

namespace lxv::cases {

// A colour name and its answer: a fixed colour (system_index -1), or the
// current colour of display element system_index.
struct ColorCase {
  const char *name;
  uint32_t value;
  int system_index;
};

inline constexpr ColorCase color_cases[] = {
    {"Black", 0x00000000, -1},
    {"black", 0x00000000, -1},
    {"BLACK", 0x00000000, -1},
    {"Blue", 0x00BF0000, -1},
    {"Green", 0x0000BF00, -1},
    {"Cyan", 0x00BFBF00, -1},
    {"Red", 0x000000BF, -1},
    {"Magenta", 0x00BF00BF, -1},
    {"DarkYellow", 0x0000BFBF, -1},
    {"LightGray", 0x00BFBFBF, -1},
    {"DarkGray", 0x00404040, -1},
    {"BrightBlue", 0x00FF0000, -1},
    {"BrightGreen", 0x0000FF00, -1},
    {"BrightCyan", 0x00FFFF00, -1},
    {"BrightRed", 0x000000FF, -1},
    {"brightred", 0x000000FF, -1},
    {"BrightMagenta", 0x00FF00FF, -1},
    {"BrightYellow", 0x0000FFFF, -1},
    {"BrightWhite", 0x00FFFFFF, -1},
    {"BRIGHTWHITE", 0x00FFFFFF, -1},
    // Words that are not colour names here.
    {"Yellow", 0, -1},
    {"White", 0, -1},
    {"Gray", 0, -1},
    {"ButtonFace", 0, -1},
    {"", 0, -1},
    {" Red", 0, -1},
    {"Red ", 0, -1},
    {"Red\t", 0, -1},
    // Every byte but an ASCII letter compares as it is, on every build: a soft
    // hyphen is no part of nothing.
    {"Red\xAD", 0, -1},
    {"\xADRed", 0, -1},
    {"LightGrey", 0, -1},
    {"Bright Red", 0, -1},
    // The elements of the user interface, with their indexes.
    {"ActiveBorder", 0, 10},
    {"ActiveCaption", 0, 2},
    {"AppWorkSpace", 0, 12},
    {"BackGround", 0, 1},
    {"background", 0, 1},
    {"BtnFace", 0, 15},
    {"BtnHighlight", 0, 20},
    {"BtnShadow", 0, 16},
    {"BtnText", 0, 18},
    {"CaptionText", 0, 9},
    {"GrayText", 0, 17},
    {"Highlight", 0, 13},
    {"HighlightText", 0, 14},
    {"InactiveBorder", 0, 11},
    {"InactiveCaption", 0, 3},
    {"InactiveCaptionText", 0, 19},
    {"Menu", 0, 4},
    {"MenuText", 0, 7},
    {"Window", 0, 5},
    {"WindowFrame", 0, 6},
    {"windowframe", 0, 6},
    {"WindowText", 0, 8},
};

// Bits of the keyboard's state that the key names select.
enum KeyBit : uint8_t {
  kRshift = 0x01,
  kLshift = 0x02,
  kControl = 0x04,
  kAlt = 0x08,
  kScrollLock = 0x10,
  kNumLock = 0x20,
  kCapsLock = 0x40,
};

// A key name and the state it answers for.
struct KeyNameCase {
  const char *name;
  uint8_t bit;
};

inline constexpr KeyNameCase key_name_cases[] = {
    {"ScrollLock", kScrollLock},
    {"scrolllock", kScrollLock},
    {"SCROLLLOCK", kScrollLock},
    {"NumLock", kNumLock},
    {"numlock", kNumLock},
    {"NUMLOCK", kNumLock},
    {"CapsLock", kCapsLock},
    {"capslock", kCapsLock},
    {"CAPSLOCK", kCapsLock},
    {"Rshift", kRshift},
    {"RSHIFT", kRshift},
    {"rShift", kRshift},
    {"Lshift", kLshift},
    {"lshift", kLshift},
    {"LSHIFT", kLshift},
    {"Control", kControl},
    {"control", kControl},
    {"CONTROL", kControl},
    {"Alt", kAlt},
    {"alt", kAlt},
    {"ALT", kAlt},
    // Names that match nothing answer for Scroll Lock.
    {"Shift", kScrollLock},
    {"Ctrl", kScrollLock},
    {"Scroll", kScrollLock},
    {"", kScrollLock},
    {"Caps Lock", kScrollLock},
    {" Alt", kScrollLock},
    {"AltGr", kScrollLock},
};

// One step of driving a keyboard: hold a key down, let it go, or press and
// release it; then the state every key name must answer.
enum class KeyAction { down, up, tap };

struct KeyStep {
  KeyAction action;
  const char *key; // the X key name (keysym) of the key
  uint8_t expected;
};

inline constexpr KeyStep key_steps[] = {
    {KeyAction::down, "Shift_L", kLshift},
    {KeyAction::down, "Shift_R", kLshift | kRshift},
    {KeyAction::up, "Shift_L", kRshift},
    {KeyAction::up, "Shift_R", 0},
    {KeyAction::down, "Control_L", kControl},
    {KeyAction::up, "Control_L", 0},
    {KeyAction::down, "Control_R", kControl},
    {KeyAction::down, "Control_L", kControl},
    {KeyAction::up, "Control_R", kControl},
    {KeyAction::up, "Control_L", 0},
    {KeyAction::down, "Alt_L", kAlt},
    {KeyAction::up, "Alt_L", 0},
    {KeyAction::down, "Alt_R", kAlt},
    {KeyAction::up, "Alt_R", 0},
    {KeyAction::tap, "Caps_Lock", kCapsLock},
    {KeyAction::tap, "Num_Lock", kCapsLock | kNumLock},
    {KeyAction::tap, "Scroll_Lock", kCapsLock | kNumLock | kScrollLock},
    {KeyAction::down, "Shift_R", kCapsLock | kNumLock | kScrollLock | kRshift},
    {KeyAction::down, "Alt_L", kCapsLock | kNumLock | kScrollLock | kRshift | kAlt},
    {KeyAction::up, "Shift_R", kCapsLock | kNumLock | kScrollLock | kAlt},
    {KeyAction::up, "Alt_L", kCapsLock | kNumLock | kScrollLock},
    {KeyAction::tap, "Caps_Lock", kNumLock | kScrollLock},
    {KeyAction::tap, "Num_Lock", kScrollLock},
    {KeyAction::tap, "Scroll_Lock", 0},
    // A lock is on whether or not its key is being held.
    {KeyAction::down, "Caps_Lock", kCapsLock},
    {KeyAction::up, "Caps_Lock", kCapsLock},
    {KeyAction::tap, "Caps_Lock", 0},
};

} // namespace lxv::cases

#endif
