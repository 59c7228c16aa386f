// Typefaces for the POSIX drawing surfaces (see fonts.h).
#include "platform/posix/fonts.h"

#include "platform/posix/forever.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <pthread.h>

namespace lxv::platform::posix {

struct Typeface {
  FT_Face face = nullptr;
  std::string family;
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
};

namespace {

// The Unicode characters of the bytes 0x80 to 0x9F of Windows-1252; the
// five bytes it leaves undefined stand for themselves.
constexpr uint16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

uint32_t unicode_of(unsigned char c) { return c >= 0x80 && c < 0xA0 ? cp1252_high[c - 0x80] : c; }

// The character whose glyph a byte of text is measured and drawn with. A
// tab is a blank as wide as a space in every face, also in the many that
// have no glyph for it and would otherwise show their missing-glyph box.
uint32_t glyph_char_of(unsigned char c) { return c == 0x09 ? 0x20 : unicode_of(c); }

std::string utf8_of(const char *text) {
  std::string out;
  for (const auto *p = reinterpret_cast<const unsigned char *>(text); *p != 0; ++p) {
    uint32_t u = unicode_of(*p);
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

long round_div(long a, long b) { return (2 * a + b) / (2 * b); }

// Orders the keys of resolved names (name, weight, italic) and the same
// keys with the name as a view, so that a lookup makes no copy of the name.
struct NameKeyLess {
  using is_transparent = void;
  using View = std::tuple<std::string_view, int, bool>;
  static View view(const std::tuple<std::string, int, bool> &k) {
    return {std::get<0>(k), std::get<1>(k), std::get<2>(k)};
  }
  static const View &view(const View &k) { return k; }
  template <class A, class B> bool operator()(const A &a, const B &b) const {
    return view(a) < view(b);
  }
};

// The one FreeType library, the faces opened so far (by file and index),
// the names resolved so far and the sizes realised so far. Kept for the
// life of the process.
struct Engine {
  std::mutex mutex;
  FT_Library library = nullptr;
  std::map<std::pair<std::string, int>, Typeface *> faces;
  // Looked up by the name's bytes, so that a name resolved before is found
  // without a copy of it being made.
  std::map<std::tuple<std::string, int, bool>, Typeface *, NameKeyLess> resolved;
  std::map<std::tuple<Typeface *, unsigned, unsigned, bool, bool>, std::shared_ptr<FontMetrics>>
      sizes;
};

// Made when the library is loaded, before any code of the program's own
// runs (no function-local static, whose guard a fork could leave taken).
struct LoadedEngine {
  LoadedEngine() {
    if (FT_Init_FreeType(&held.value.library) != 0)
      held.value.library = nullptr;
  }
  Forever<Engine> held;
};
__attribute__((init_priority(101))) LoadedEngine the_engine;

Engine &engine() { return the_engine.held.value; }

// A process that forks while other threads draw gets a child whose fonts
// are not locked by a thread the child does not have: the fork waits until
// no thread is inside FreeType or fontconfig. Registered at load.
[[maybe_unused]] const int engine_fork_handlers =
    pthread_atfork([] { engine().mutex.lock(); }, [] { engine().mutex.unlock(); },
                   [] { engine().mutex.unlock(); });

Typeface *open_face(Engine &e, const std::string &file, int index) {
  auto key = std::make_pair(file, index);
  if (auto it = e.faces.find(key); it != e.faces.end())
    return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(e.library, file.c_str(), index, &face) != 0)
    return e.faces[key] = nullptr;
  if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face);
    return e.faces[key] = nullptr;
  }
  auto *t = new Typeface;
  t->face = face;
  t->family = face->family_name != nullptr ? face->family_name : "";
  return e.faces[key] = t;
}

// The face fontconfig offers for a name, weight and slant; the metric
// aliases of the system map the common Windows names to compatible faces.
Typeface *resolve(Engine &e, const char *face_name, int weight, bool italic) {
  if (auto it = e.resolved.find(std::make_tuple(std::string_view(face_name), weight, italic));
      it != e.resolved.end())
    return it->second;
  auto key = std::make_tuple(std::string(face_name), weight, italic);
  Typeface *found = nullptr;
  if (FcInit()) {
    FcPattern *pattern = FcPatternCreate();
    std::string family = utf8_of(face_name);
    // A name that the system has no face or alias for falls back to the face
    // that stands for Arial, as the Windows font mapper does with such names.
    if (!family.empty())
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>("Arial"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcChar8 *file = nullptr;
    int index = 0;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      found = open_face(e, reinterpret_cast<const char *>(file), index);
      if (found != nullptr) {
        FcPatternGetInteger(match, FC_WEIGHT, 0, &found->weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &found->slant);
      }
    }
    if (match != nullptr)
      FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  return e.resolved[key] = found;
}

unsigned clamp_size(long px) {
  return static_cast<unsigned>(std::clamp<long>(px, 1, kMaxPixelSize));
}

} // namespace

std::unique_lock<std::mutex> lock_fonts() { return std::unique_lock(engine().mutex); }

std::shared_ptr<FontMetrics> realise_font(const char *face_name, int16_t height, int16_t width,
                                          int16_t weight, bool italic) {
  Engine &e = engine();
  std::lock_guard lock(e.mutex);
  if (e.library == nullptr)
    return nullptr;
  int w = weight <= 0 ? 400 : std::min<int>(weight, 1000);
  Typeface *t = resolve(e, face_name != nullptr ? face_name : "", w, italic);
  if (t == nullptr)
    return nullptr;
  FT_Face face = t->face;
  const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  bool has_os2 = os2 != nullptr && os2->version != 0xFFFF;
  long upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  long win_cell = has_os2 ? long{os2->usWinAscent} + os2->usWinDescent : 0;

  // A negative height is the em height, a positive one the cell height
  // (ascent plus descent), 0 the default of 16 pixels to the em.
  unsigned y_ppem = 16;
  if (height < 0)
    y_ppem = clamp_size(-long{height});
  else if (height > 0)
    y_ppem = clamp_size(win_cell > 0 ? round_div(long{height} * upem, win_cell) : height);
  // A width is the average character width; 0 keeps the face's proportions.
  unsigned x_ppem = y_ppem;
  long avg = has_os2 ? std::abs(long{os2->xAvgCharWidth}) : 0;
  if (width != 0 && avg > 0)
    x_ppem = clamp_size(round_div(std::abs(long{width}) * upem, avg));

  bool synthetic_bold = w >= 600 && t->weight < FC_WEIGHT_DEMIBOLD;
  bool synthetic_italic = italic && t->slant == FC_SLANT_ROMAN;
  auto key = std::make_tuple(t, x_ppem, y_ppem, synthetic_bold, synthetic_italic);
  if (auto it = e.sizes.find(key); it != e.sizes.end())
    return it->second;

  FT_Size size = nullptr;
  if (FT_New_Size(face, &size) != 0 || FT_Activate_Size(size) != 0 ||
      FT_Set_Pixel_Sizes(face, x_ppem, y_ppem) != 0)
    return nullptr;
  auto m = std::make_shared<FontMetrics>();
  m->typeface = t;
  m->size = size;
  m->x_ppem = x_ppem;
  m->y_ppem = y_ppem;
  m->synthetic_bold = synthetic_bold;
  m->synthetic_italic = synthetic_italic;
  if (has_os2) {
    m->ascent = static_cast<int>(round_div(long{os2->usWinAscent} * y_ppem, upem));
    m->descent = static_cast<int>(round_div(long{os2->usWinDescent} * y_ppem, upem));
  } else {
    m->ascent = static_cast<int>((size->metrics.ascender + 63) / 64);
    m->descent = static_cast<int>((-size->metrics.descender + 63) / 64);
  }
  e.sizes[key] = m;
  return m;
}

int advance_of(FontMetrics &m, unsigned char c) {
  if (m.advance_known[c])
    return m.advance[c];
  FT_Face face = m.typeface->face;
  FT_Activate_Size(static_cast<FT_Size>(m.size));
  FT_Set_Transform(face, nullptr, nullptr);
  FT_UInt glyph = FT_Get_Char_Index(face, glyph_char_of(c));
  long advance = 0;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
    advance = (face->glyph->advance.x + 32) >> 6;
  m.advance[c] = static_cast<int16_t>(std::clamp<long>(advance, 0, 32767));
  m.advance_known[c] = true;
  return m.advance[c];
}

bool render_glyph(FontMetrics &m, unsigned char c, double angle, double fx, double fy,
                  GlyphBitmap &out) {
  FT_Face face = m.typeface->face;
  FT_Activate_Size(static_cast<FT_Size>(m.size));
  // An italic the face lacks is slanted by a shear before the turn.
  double shear = m.synthetic_italic ? 0.2 : 0.0;
  double co = std::cos(angle), si = std::sin(angle);
  FT_Matrix matrix;
  matrix.xx = static_cast<FT_Fixed>(std::lround(co * 65536.0));
  matrix.xy = static_cast<FT_Fixed>(std::lround((co * shear - si) * 65536.0));
  matrix.yx = static_cast<FT_Fixed>(std::lround(si * 65536.0));
  matrix.yy = static_cast<FT_Fixed>(std::lround((si * shear + co) * 65536.0));
  FT_Vector delta{static_cast<FT_Pos>(std::lround(fx * 64.0)),
                  static_cast<FT_Pos>(std::lround(-fy * 64.0))};
  FT_Set_Transform(face, &matrix, &delta);
  FT_UInt glyph = FT_Get_Char_Index(face, glyph_char_of(c));
  bool ok = FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0;
  FT_Set_Transform(face, nullptr, nullptr);
  if (!ok)
    return false;
  FT_GlyphSlot slot = face->glyph;
  if (m.synthetic_bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Pos strength = static_cast<FT_Pos>(m.y_ppem) * 64 / 24;
    FT_Outline_EmboldenXY(&slot->outline, strength, strength);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
    return false;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.width = slot->bitmap.width;
  out.rows = slot->bitmap.rows;
  out.pitch = slot->bitmap.pitch;
  out.buffer = slot->bitmap.buffer;
  return slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
}

const char *family_of(const FontMetrics &m) {
  return m.typeface != nullptr ? m.typeface->family.c_str() : "";
}

bool found_as_asked(std::string_view asked, std::string_view family) {
  auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  static constexpr std::pair<std::string_view, std::string_view> stand_ins[] = {
      {"", "Liberation Sans"},
      {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
  };
  if (same(asked, family))
    return true;
  for (const auto &[name, face] : stand_ins)
    if (same(asked, name) && same(family, face))
      return true;
  return false;
}

} // namespace lxv::platform::posix
