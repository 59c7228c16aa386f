// The one table of 16-bit handle values that names the device contexts and
// fonts of the POSIX build (see gdi.h).
#ifndef LXV_PLATFORM_POSIX_HANDLES_H
#define LXV_PLATFORM_POSIX_HANDLES_H

#include "platform/posix/gdi.h"

#include <cstddef>
#include <memory>

namespace lxv::platform::posix {

// Puts a new surface into the table; 0 when all 65,535 handles are taken.
Hdc add_surface(std::shared_ptr<Surface> surface);
// The surface a handle names, or null.
std::shared_ptr<Surface> find_surface(Hdc dc);
// Removes a device context from the table; false when it names none.
bool remove_surface(Hdc dc);

// Puts a new font into the table and gives it its handle; 0 when all
// handles are taken.
Hfont add_font(std::shared_ptr<Font> font);
// The font a handle names, or null.
std::shared_ptr<Font> find_font(Hfont handle);
// Takes a font's handle out of the table; true for the stock font too,
// which stays. False when the handle names no font.
bool remove_font(Hfont handle);

// The font every new device context starts with: the default sans face at
// 12 points on a 96 dots-per-inch display, a stock object that deleting
// leaves in place. Its handle is the first the table gives.
std::shared_ptr<Font> stock_font();

// The number of device contexts and fonts alive in the table (the stock
// font not counted).
std::size_t live_handles();

} // namespace lxv::platform::posix

#endif
