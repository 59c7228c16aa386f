// The operations of platform.h in the POSIX build: each finds the device
// context or font its handle names in the table and asks it (see gdi.h).
#include "platform/posix/gdi.h"
#include "platform/posix/fonts.h"
#include "platform/posix/handles.h"
#include "platform/posix/trace_surface.h"

#include <cstring>
#include <memory>
#include <utility>

namespace lxv::platform {

using namespace posix;

int16_t GetDeviceCaps(Hdc dc, int16_t index) {
  auto s = find_surface(dc);
  return s ? s->get_device_caps(index) : int16_t{0};
}

// Creates a font from its description; the face is resolved now, so that a
// font that cannot be made is refused here (0) rather than drawn wrongly.
Hfont CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                 int16_t weight, uint8_t italic, uint8_t underline, uint8_t strike_out,
                 uint8_t char_set, uint8_t out_precision, uint8_t clip_precision, uint8_t quality,
                 uint8_t pitch_and_family, const char *face_name) {
  const char *face = face_name != nullptr ? face_name : "";
  Hfont handle = 0;
  if (auto metrics = realise_font(face, height, width, weight, italic != 0)) {
    auto font = std::make_shared<Font>();
    font->height = height;
    font->width = width;
    font->escapement = escapement;
    font->orientation = orientation;
    font->weight = weight;
    font->italic = italic != 0;
    std::strncpy(font->face_name, face, sizeof font->face_name - 1);
    font->metrics = std::move(metrics);
    handle = add_font(std::move(font));
  }
  record_create_font(height, width, escapement, orientation, weight, italic, underline, strike_out,
                     char_set, out_precision, clip_precision, quality, pitch_and_family, face,
                     handle);
  return handle;
}

Hfont SelectObject(Hdc dc, Hfont font) {
  auto s = find_surface(dc);
  return s ? s->select_font(font, find_font(font)) : 0;
}

// A font's handle goes at once; the font itself lives on under any device
// context that still has it selected, until it is deselected there.
bool DeleteObject(Hfont font) {
  bool deleted = remove_font(font);
  record_delete_object(font, deleted);
  return deleted;
}

uint16_t SetTextAlign(Hdc dc, uint16_t flags) {
  auto s = find_surface(dc);
  return s ? s->set_text_align(flags) : 0;
}

uint32_t GetTextColor(Hdc dc) {
  auto s = find_surface(dc);
  return s ? s->get_text_color() : 0;
}

uint32_t SetTextColor(Hdc dc, uint32_t color) {
  auto s = find_surface(dc);
  return s ? s->set_text_color(color) : 0;
}

int16_t SetBkMode(Hdc dc, int16_t mode) {
  auto s = find_surface(dc);
  return s ? s->set_bk_mode(mode) : int16_t{0};
}

bool TextOut(Hdc dc, int16_t x, int16_t y, const char *text, int32_t count) {
  auto s = find_surface(dc);
  return s ? s->text_out(x, y, text, count) : false;
}

uint32_t GetTextExtent(Hdc dc, const char *text, int32_t count) {
  auto s = find_surface(dc);
  return s ? s->get_text_extent(text, count) : 0;
}

bool SetTextJustification(Hdc dc, int16_t extra, int16_t breaks) {
  auto s = find_surface(dc);
  return s ? s->set_text_justification(extra, breaks) : false;
}

} // namespace lxv::platform
