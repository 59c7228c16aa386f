// The object operations that name no device context (CreateFont,
// DeleteObject), recorded by the tracing surfaces of the calling thread
// (see make_trace_surface in gdi.h).
#ifndef LXV_PLATFORM_POSIX_TRACE_SURFACE_H
#define LXV_PLATFORM_POSIX_TRACE_SURFACE_H

#include "platform/platform.h"

#include <cstdint>

namespace lxv::platform::posix {

// Records a CreateFont call with its arguments and the handle it gave.
void record_create_font(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                        int16_t weight, uint8_t italic, uint8_t underline, uint8_t strike_out,
                        uint8_t char_set, uint8_t out_precision, uint8_t clip_precision,
                        uint8_t quality, uint8_t pitch_and_family, const char *face, Hfont handle);

// Records a DeleteObject call with its answer.
void record_delete_object(Hfont font, bool deleted);

} // namespace lxv::platform::posix

#endif
