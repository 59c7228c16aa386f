// SUPERPRINT and JUSTIFYLINE drawing into memory device contexts with DIB
// sections: each drawing must be pixel for pixel the one that the same
// sequence of GDI calls, made directly, draws; the device context must be
// left as it was (but for the justification JUSTIFYLINE leaves set).
#include "harness.h"
#include "memory_dc.h"

#include <string>

namespace {

using lxv::wine::check;
using lxv::wine::Dll;
using lxv::wine::MemoryDc;
using lxv::wine::quoted;

// ---- SUPERPRINT --------------------------------------------------------------

enum class Effect { sunken, raised, plain };

// The arguments of one SUPERPRINT call, then the values its style, effect and alignment words
// should select. reference_styled draws from the selected values and never reads those three
// words, so the comparison also tests how the words are understood.
struct StyledCase {
  int x, y;
  const char *text, *face, *style, *effect_word, *align_word;
  int points;
  COLORREF color, shadow;
  int rotation;
  // What the words select.
  int weight;
  bool italic;
  Effect effect;
  UINT align;
};

// run_styled tells text from shadow by counting pixels of each colour, so the two colours of a
// case must differ.
constexpr COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);

const StyledCase styled_cases[] = {
    {10, 10, "Hello", "Arial", "bold", "plain", "left", 12, red, blue, 0, 700, false, Effect::plain,
     TA_LEFT},
    {120, 20, "Hello", "Times New Roman", "italic", "sunken", "center", 14, red, blue, 0, 400, true,
     Effect::sunken, TA_CENTER},
    {230, 30, "Hello", "Courier New", "BoldItalic", "RAISED", "Right", 10, red, blue, 0, 700, true,
     Effect::raised, TA_RIGHT},
    {20, 80, "Rotated", "Arial", "plain", "plain", "left", 12, blue, red, 45, 400, false,
     Effect::plain, TA_LEFT},
    // Words that match nothing: the style is plain, the effect sunken, the
    // alignment left.
    {10, 10, "Default words", "Arial", "bold ", "", "middle", 12, red, blue, 0, 400, false,
     Effect::sunken, TA_LEFT},
    // Angles are clamped to 0..359.
    {10, 50, "Clamped", "Arial", "plain", "plain", "left", 12, red, blue, -90, 400, false,
     Effect::plain, TA_LEFT},
    {60, 60, "Clamped", "Arial", "plain", "plain", "left", 12, red, blue, 720, 400, false,
     Effect::plain, TA_LEFT},
    {10, 10, "", "Arial", "plain", "sunken", "left", 12, red, blue, 0, 400, false, Effect::sunken,
     TA_LEFT},
};

// The same drawing made with GDI directly.
void reference_styled(HDC dc, const StyledCase &c) {
  // Clamped, not wrapped: -90 becomes 0 rather than 270, and 720 becomes 359 rather than 0.
  int rotation = c.rotation < 0 ? 0 : c.rotation > 359 ? 359 : c.rotation;
  // A negative height asks for the character height without internal leading. Multiplying before
  // the division keeps precision, and the rest is cut off: at 96 dots per inch 12 points give -16,
  // and 14 points give -18 (1344 / 72 = 18.67).
  int height = -(c.points * GetDeviceCaps(dc, LOGPIXELSY) / 72);
  // The escapement is in tenths of a degree, so 45 degrees are passed as 450.
  HFONT font = CreateFontA(height, 0, rotation * 10, 0, c.weight, c.italic, 0, 0, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, c.face);
  UINT align = SetTextAlign(dc, c.align);
  HGDIOBJ previous = SelectObject(dc, font);
  COLORREF color = GetTextColor(dc);
  // Without the transparent mode the second TextOutA below would paint its background box over the
  // shadow.
  int mode = SetBkMode(dc, TRANSPARENT);
  int n = lstrlenA(c.text);
  if (c.effect == Effect::plain) {
    SetTextColor(dc, c.color);
    TextOutA(dc, c.x, c.y, c.text, n);
  } else {
    // The shadow goes down first, at the given point, so that the text colour wins where the two
    // overlap. Sunken text is then shifted one pixel up and left, raised text one pixel down and
    // right: the case at (120, 20) has its shadow there and its text at (119, 19).
    SetTextColor(dc, c.shadow);
    TextOutA(dc, c.x, c.y, c.text, n);
    SetTextColor(dc, c.color);
    int d = c.effect == Effect::sunken ? -1 : 1;
    TextOutA(dc, c.x + d, c.y + d, c.text, n);
  }
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
  SetTextAlign(dc, align);
  // The font has to be out of the device context before DeleteObject can delete it.
  SelectObject(dc, previous);
  DeleteObject(font);
}

void run_styled(decltype(&SUPERPRINT) superprint) {
  for (const StyledCase &c : styled_cases) {
    // A fresh pair for each case, so neither pixels nor settings carry over from the one before.
    MemoryDc ours, theirs;
    // Settings of the caller that must all be back in place afterwards.
    HFONT callers_font =
        CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New");
    SelectObject(ours.dc, callers_font);
    // These settings differ from what the cases select: no case uses this colour or this
    // alignment, and the reference draws with a transparent background. A value that SUPERPRINT
    // forgets to put back therefore shows.
    SetTextColor(ours.dc, RGB(1, 2, 3));
    SetBkMode(ours.dc, OPAQUE);
    SetTextAlign(ours.dc, TA_BASELINE | TA_RIGHT);
    // Counted once the caller's font and both device contexts exist, so a difference after the
    // call comes from the call. GetGuiResources returns 0 when it fails, and the comparison is
    // then skipped.
    DWORD objects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);

    superprint(ours.dc, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), c.text, c.face,
               c.style, c.effect_word, c.align_word, static_cast<int16_t>(c.points), c.color,
               c.shadow, static_cast<int16_t>(c.rotation));

    std::string what = std::string("SUPERPRINT ") + quoted(c.text) + " " + c.face + " " + c.style +
                       "/" + c.effect_word + "/" + c.align_word + " " + std::to_string(c.points) +
                       "pt " + std::to_string(c.rotation) + "deg";
    check(GetTextColor(ours.dc) == RGB(1, 2, 3), "%s: the text colour is not restored",
          what.c_str());
    check(GetBkMode(ours.dc) == OPAQUE, "%s: the background mode is not restored", what.c_str());
    check(GetTextAlign(ours.dc) == (TA_BASELINE | TA_RIGHT), "%s: the alignment is not restored",
          what.c_str());
    check(GetCurrentObject(ours.dc, OBJ_FONT) == callers_font, "%s: the font is not restored",
          what.c_str());
    if (objects != 0)
      check(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) == objects,
            "%s: a GDI object is left behind", what.c_str());

    // Text colour and background mode stay at their defaults here, because reference_styled sets
    // both itself before it draws.
    SelectObject(theirs.dc, callers_font);
    SetTextAlign(theirs.dc, TA_BASELINE | TA_RIGHT);
    reference_styled(theirs.dc, c);
    check(ours.same_pixels(theirs), "%s: the pixels differ from GDI's own drawing", what.c_str());
    // Two blank bitmaps would also compare equal, so the pixels are counted too: an empty text
    // must leave none in the text colour, any other text at least one.
    bool empty = c.text[0] == '\0';
    check(empty == (ours.count(c.color) == 0), "%s: %d pixels in the text colour", what.c_str(),
          ours.count(c.color));
    // Shadow pixels must appear exactly when the effect is sunken or raised and the text is not
    // empty.
    check((c.effect == Effect::plain || empty) == (ours.count(c.shadow) == 0),
          "%s: %d pixels in the shadow colour", what.c_str(), ours.count(c.shadow));
    // callers_font is still selected in both contexts; the stock font takes its place so that it
    // can be deleted.
    SelectObject(ours.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(theirs.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(callers_font);
  }
}

// ---- JUSTIFYLINE -------------------------------------------------------------

struct JustifiedCase {
  const char *text;
  int width;
};

// 256 characters: three i's and a blank, 64 times over, the last character being a blank. It must
// stay defined above justified_cases, which keeps its c_str() pointer and is initialised after it.
const std::string long_line = [] {
  std::string s;
  while (s.size() < 256)
    s += s.size() % 4 == 3 ? ' ' : 'i';
  return s;
}();

const JustifiedCase justified_cases[] = {
    {"a b c d", 200},
    {"Justified to the width", 230},
    {"tab\tand blank", 180},
    {"nobreaks", 150},
    {"wider than the width it has", 60},
    {"", 100},
    {"a b\rc d", 200},
    {long_line.c_str(), 230},
};

// The blanks and tabs before the first NUL or carriage return.
int16_t breaks_of(const char *text) {
  // "tab\tand blank" gives 2, and "a b\rc d" gives 1 because counting stops at the carriage
  // return.
  int16_t n = 0;
  for (const char *p = text; *p != '\0' && *p != '\r'; ++p)
    n = static_cast<int16_t>(n + (*p == ' ' || *p == '\t'));
  return n;
}

// GDI includes the justification currently set in this extent, so the same text can measure
// differently before and after SetTextJustification. Only the low 16 bits are kept, as an unsigned
// value.
int extent_width(HDC dc, const char *text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
  return static_cast<int>(static_cast<uint16_t>(size.cx));
}

// The second measurement is made with the first justification in force, so it sets what is still
// lacking. If "a b c d" measured 50 of 200, the first call would spread 150 over 3 blanks, and the
// second would measure 200 and leave 0 set.
void reference_justified(HDC dc, int x, int y, const JustifiedCase &c) {
  int n = lstrlenA(c.text);
  int16_t breaks = breaks_of(c.text);
  SetTextJustification(dc, c.width - extent_width(dc, c.text), breaks);
  TextOutA(dc, x, y, c.text, n);
  SetTextJustification(dc, c.width - extent_width(dc, c.text), breaks);
}

void run_justified(decltype(&JUSTIFYLINE) justifyline) {
  HFONT font =
      CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0, "Arial");
  for (const JustifiedCase &c : justified_cases) {
    MemoryDc ours, theirs;
    for (HDC dc : {ours.dc, theirs.dc}) {
      SelectObject(dc, font);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkMode(dc, TRANSPARENT);
    }
    std::string what = "JUSTIFYLINE " + quoted(c.text) + " to " + std::to_string(c.width);
    // Must be measured before JUSTIFYLINE runs, while the context has no justification yet; the
    // exact width check below relies on it.
    int plain = extent_width(ours.dc, c.text);
    justifyline(ours.dc, 5, 40, static_cast<int16_t>(c.width), c.text);
    reference_justified(theirs.dc, 5, 40, c);
    check(ours.same_pixels(theirs), "%s: the pixels differ from GDI's own drawing", what.c_str());
    // The justification left set is the one of the second measurement.
    check(extent_width(ours.dc, c.text) == extent_width(theirs.dc, c.text),
          "%s: the justification left set differs", what.c_str());
    check(GetCurrentObject(ours.dc, OBJ_FONT) == font && GetTextColor(ours.dc) == 0 &&
              GetBkMode(ours.dc) == TRANSPARENT && GetTextAlign(ours.dc) == TA_LEFT,
          "%s: a setting other than the justification changed", what.c_str());
    // GDI spreads the extra width over the blanks of the whole line (not
    // over tabs, nor only those before a carriage return) and does not
    // narrow a line: for a line of blanks alone that is narrower than asked,
    // the justification of the first measurement makes it exactly as wide.
    std::string text = c.text;
    bool blanks_only = text.find_first_of("\t\r") == std::string::npos;
    if (breaks_of(c.text) > 0 && blanks_only && plain <= c.width) {
      // This replaces the justification in theirs, so it has to come after the comparisons of the
      // two contexts.
      SetTextJustification(theirs.dc, c.width - plain, breaks_of(c.text));
      check(extent_width(theirs.dc, c.text) == c.width, "%s: justified to %d, not %d", what.c_str(),
            extent_width(theirs.dc, c.text), c.width);
    }
    for (HDC dc : {ours.dc, theirs.dc})
      SelectObject(dc, GetStockObject(SYSTEM_FONT));
  }
  DeleteObject(font);
}

// LXV_DLL records a failed check for a missing export, so by_name is asked first and an absent
// function gives only a note.
LXV_SUITE(drawing) {
  const Dll &dll = Dll::instance();
  if (dll.by_name("SUPERPRINT") != nullptr)
    run_styled(LXV_DLL(SUPERPRINT));
  else
    std::printf("not run yet: SUPERPRINT is not built\n");
  if (dll.by_name("JUSTIFYLINE") != nullptr)
    run_justified(LXV_DLL(JUSTIFYLINE));
  else
    std::printf("not run yet: JUSTIFYLINE is not built\n");
}

} // namespace
