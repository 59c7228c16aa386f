// Colour names through the DLL, against the system's own colours: Wine has
// its own scheme, so a system colour name is checked against GetSysColor.
#include "harness.h"

namespace {

using lxv::wine::check;

LXV_SUITE(colours) {
  auto word_color = LXV_DLL(WORDCOLOR);
  auto get_sys_color = LXV_DLL(lxv_get_sys_color);
  auto set_sys_color = LXV_DLL(lxv_set_sys_color);
  if (!word_color || !get_sys_color || !set_sys_color)
    return;
  check(word_color("BrightRed") == 0x000000FF, "WORDCOLOR(BrightRed)");
  check(word_color("lightgray") == 0x00BFBFBF, "WORDCOLOR(lightgray)");
  check(word_color("no such colour") == 0, "WORDCOLOR of an unknown name");
  struct Element {
    const char *name;
    int index;
  };
  for (const Element &e :
       {Element{"ActiveBorder", COLOR_ACTIVEBORDER}, Element{"BackGround", COLOR_BACKGROUND},
        Element{"BtnFace", COLOR_BTNFACE}, Element{"btnshadow", COLOR_BTNSHADOW},
        Element{"GRAYTEXT", COLOR_GRAYTEXT}, Element{"Window", COLOR_WINDOW},
        Element{"WindowText", COLOR_WINDOWTEXT}, Element{"Highlight", COLOR_HIGHLIGHT}})
    check(static_cast<DWORD>(word_color(e.name)) == GetSysColor(e.index),
          "WORDCOLOR(%s) is 0x%06lX, GetSysColor(%d) 0x%06lX", e.name,
          static_cast<unsigned long>(word_color(e.name)), e.index, GetSysColor(e.index));
  for (int16_t i = 0; i <= 20; ++i)
    check(get_sys_color(i) == GetSysColor(i), "lxv_get_sys_color(%d)", i);
  check(get_sys_color(21) == 0 && get_sys_color(-1) == 0, "lxv_get_sys_color out of range");

  // A change is the system's: GetSysColor and the next WORDCOLOR see it.
  DWORD before = GetSysColor(COLOR_BTNFACE);
  DWORD changed = before ^ 0x00102030;
  check(set_sys_color(COLOR_BTNFACE, changed | 0xFF000000u) == LXV_OK, "lxv_set_sys_color");
  check(GetSysColor(COLOR_BTNFACE) == changed, "GetSysColor after lxv_set_sys_color");
  check(static_cast<DWORD>(word_color("BtnFace")) == changed, "WORDCOLOR after a change");
  check(set_sys_color(21, 0) == LXV_E_RANGE, "lxv_set_sys_color(21)");
  set_sys_color(COLOR_BTNFACE, before);
  check(GetSysColor(COLOR_BTNFACE) == before, "the colour is restored");
}

} // namespace
