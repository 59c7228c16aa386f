// The handle table of the POSIX build (see handles.h).
#include "platform/posix/handles.h"

#include "platform/posix/fonts.h"

#include <mutex>
#include <utility>
#include <vector>

#include <pthread.h>

namespace lxv::platform::posix {

namespace {

// One table of 16-bit handle values for device contexts and fonts. Freed
// values are handed out again only after every other free value, so that a
// stale handle does not soon name a new object.
struct HandleTable {
  struct Entry {
    std::shared_ptr<Surface> surface;
    std::shared_ptr<Font> font;
  };
  std::mutex mutex;
  std::vector<Entry> entries = std::vector<Entry>(65536);
  std::size_t cursor = 0;
  std::size_t live = 0;
  Hfont stock_font = 0;

  // A free value, or 0 when all 65,535 are in use. Under the mutex.
  std::size_t take() {
    for (std::size_t tries = 0; tries < 65535; ++tries) {
      cursor = cursor % 65535 + 1;
      if (!entries[cursor].surface && !entries[cursor].font)
        return cursor;
    }
    return 0;
  }
};

HandleTable &table() {
  static auto *t = [] {
    auto *made = new HandleTable; // lives as long as the process
    // A process that forks while other threads use the table gets a child
    // whose table is not locked by a thread the child does not have.
    pthread_atfork([] { table().mutex.lock(); }, [] { table().mutex.unlock(); },
                   [] { table().mutex.unlock(); });
    return made;
  }();
  return *t;
}

} // namespace

std::shared_ptr<Font> stock_font() {
  static std::shared_ptr<Font> font = [] {
    auto f = std::make_shared<Font>();
    f->height = -16;
    f->weight = 400;
    f->metrics = realise_font("", f->height, 0, f->weight, false);
    auto &t = table();
    std::lock_guard lock(t.mutex);
    std::size_t h = t.take();
    f->handle = h;
    t.entries[h].font = f;
    t.stock_font = h;
    return f;
  }();
  return font;
}

Hdc add_surface(std::shared_ptr<Surface> surface) {
  stock_font(); // its handle comes first
  auto &t = table();
  // The table holds the surface from here on; no one else knows its handle
  // until this returns, so it cannot go while it is told its handle.
  Surface *added = surface.get();
  std::size_t h;
  {
    std::lock_guard lock(t.mutex);
    h = t.take();
    if (h == 0)
      return 0;
    t.entries[h].surface = std::move(surface);
    ++t.live;
  }
  added->attach(static_cast<Hdc>(h));
  return static_cast<Hdc>(h);
}

std::shared_ptr<Surface> find_surface(Hdc dc) {
  auto &t = table();
  std::lock_guard lock(t.mutex);
  return dc == 0 ? nullptr : t.entries[dc].surface;
}

bool remove_surface(Hdc dc) {
  std::shared_ptr<Surface> gone; // destroyed outside the lock
  auto &t = table();
  std::lock_guard lock(t.mutex);
  if (dc == 0 || !t.entries[dc].surface)
    return false;
  gone = std::move(t.entries[dc].surface);
  --t.live;
  return true;
}

Hfont add_font(std::shared_ptr<Font> font) {
  auto &t = table();
  std::lock_guard lock(t.mutex);
  std::size_t h = t.take();
  if (h == 0)
    return 0;
  font->handle = h;
  t.entries[h].font = std::move(font);
  ++t.live;
  return h;
}

std::shared_ptr<Font> find_font(Hfont handle) {
  if (handle == 0 || handle > 65535)
    return nullptr;
  auto &t = table();
  std::lock_guard lock(t.mutex);
  return t.entries[handle].font;
}

// A font's handle goes at once; the font itself lives on under any device
// context that still has it selected, until it is deselected there.
bool remove_font(Hfont handle) {
  if (handle == 0 || handle > 65535)
    return false;
  std::shared_ptr<Font> gone; // destroyed outside the lock
  auto &t = table();
  std::lock_guard lock(t.mutex);
  if (handle == t.stock_font)
    return true;
  if (!t.entries[handle].font)
    return false;
  gone = std::move(t.entries[handle].font);
  --t.live;
  return true;
}

std::size_t live_handles() {
  auto &t = table();
  std::lock_guard lock(t.mutex);
  return t.live;
}

} // namespace lxv::platform::posix
