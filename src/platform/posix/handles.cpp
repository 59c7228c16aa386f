// The handle table of the POSIX build (see handles.h).
#include "platform/posix/handles.h"

#include "platform/posix/fonts.h"
#include "platform/posix/forever.h"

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
  std::vector<Entry> entries; // 65,536 of them from the first use on
  std::size_t cursor = 0;
  std::size_t live = 0;
  Hfont stock_font = 0;
  std::shared_ptr<Font> stock;

  // The table, locked, with its entries made.
  std::unique_lock<std::mutex> lock() {
    std::unique_lock held(mutex);
    if (entries.empty())
      entries.resize(65536);
    return held;
  }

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

constinit Forever<HandleTable> the_table;

HandleTable &table() { return the_table.value; }

// A process that forks while other threads use the table gets a child whose
// table is not locked by a thread the child does not have. Registered when
// the library is loaded.
[[maybe_unused]] const int table_fork_handlers = pthread_atfork(
    [] { table().mutex.lock(); }, [] { table().mutex.unlock(); }, [] { table().mutex.unlock(); });

} // namespace

// Made at its first use under the table's lock (no function-local static,
// whose guard a fork could leave taken): its metrics are realised outside
// the lock, and the first thread to come back installs its font.
std::shared_ptr<Font> stock_font() {
  auto &t = table();
  {
    auto held = t.lock();
    if (t.stock)
      return t.stock;
  }
  auto f = std::make_shared<Font>();
  f->height = -16;
  f->weight = 400;
  f->metrics = realise_font("", f->height, 0, f->weight, false);
  auto held = t.lock();
  if (t.stock)
    return t.stock;
  std::size_t h = t.take();
  f->handle = h;
  t.entries[h].font = f;
  t.stock_font = h;
  t.stock = f;
  return f;
}

Hdc add_surface(std::shared_ptr<Surface> surface) {
  stock_font(); // its handle comes first
  auto &t = table();
  // The table holds the surface from here on; no one else knows its handle
  // until this returns, so it cannot go while it is told its handle.
  Surface *added = surface.get();
  std::size_t h;
  {
    auto held = t.lock();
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
  auto held = t.lock();
  return dc == 0 ? nullptr : t.entries[dc].surface;
}

bool remove_surface(Hdc dc) {
  std::shared_ptr<Surface> gone; // destroyed outside the lock
  auto &t = table();
  auto held = t.lock();
  if (dc == 0 || !t.entries[dc].surface)
    return false;
  gone = std::move(t.entries[dc].surface);
  --t.live;
  return true;
}

Hfont add_font(std::shared_ptr<Font> font) {
  auto &t = table();
  auto held = t.lock();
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
  auto held = t.lock();
  return t.entries[handle].font;
}

// A font's handle goes at once; the font itself lives on under any device
// context that still has it selected, until it is deselected there.
bool remove_font(Hfont handle) {
  if (handle == 0 || handle > 65535)
    return false;
  std::shared_ptr<Font> gone; // destroyed outside the lock
  auto &t = table();
  auto held = t.lock();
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
  auto held = t.lock();
  return t.live;
}

} // namespace lxv::platform::posix
