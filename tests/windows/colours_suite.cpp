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

  // The colours belong to the whole session: the DLL refuses to change them,
  // for any index, and the system's colour and WORDCOLOR's answer stay.
  DWORD before = GetSysColor(COLOR_BTNFACE);
  for (int16_t index : {int16_t{COLOR_BTNFACE}, int16_t{0}, int16_t{20}, int16_t{21}, int16_t{-1}})
    check(set_sys_color(index, before ^ 0x00102030) == LXV_E_UNSUPPORTED,
          "lxv_set_sys_color(%d) is not LXV_E_UNSUPPORTED", index);
  check(GetSysColor(COLOR_BTNFACE) == before, "lxv_set_sys_color changed the system colour");
  check(static_cast<DWORD>(word_color("BtnFace")) == before, "WORDCOLOR(BtnFace) changed");
  if (GetSysColor(COLOR_BTNFACE) != before) {
    const INT element = COLOR_BTNFACE;
    SetSysColors(1, &element, &before);
  }
}

} // namespace
