// The device context that records every operation made on it, one line
// each, and passes it on to another (see gdi.h and trace_surface.h).
#include "platform/posix/trace_surface.h"

#include "platform/posix/forever.h"
#include "platform/posix/gdi.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>

namespace lxv::platform::posix {

namespace {

// ---- Text in a trace ----------------------------------------------------------

std::string quoted(const char *text, int32_t count) {
  // Quotes and backslashes get a backslash, and bytes outside printable ASCII become \x and two
  // hex digits, so a line feed in the text cannot split a trace line. The bytes A, " and 0x0A come
  // out as "A\"\x0A". Null text or a count of 0 or less gives an empty pair of quotes.
  std::string out = "\"";
  for (int32_t i = 0; text != nullptr && i < count; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      // Backslash, x, two digits and the closing zero need 5 bytes.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

std::string color_text(uint32_t c) {
  char s[16];
  std::snprintf(s, sizeof s, "0x%08X", c);
  return s;
}

// Joins the parts with commas, as in SetBkMode(3, 1). The parts must already be text: += on a
// string would take a bare integer as one character, which is why callers pass numbers through
// num().
template <typename... T> std::string line_of(const char *name, const T &...parts) {
  std::string s = name;
  s += '(';
  bool first = true;
  ((s += (first ? "" : ", "), s += parts, first = false), ...);
  return s + ')';
}

std::string num(long long n) { return std::to_string(n); }

// The tracing surfaces open in each thread, which record the object
// operations that name no device context.
class TraceSurface;
// The pointers are not owned. Each stays valid because the constructor of a TraceSurface adds its
// entry and the destructor removes it, both under the mutex. The thread id is that of the thread
// that made the surface.
struct TraceRegistry {
  std::mutex mutex;
  std::vector<std::pair<std::thread::id, TraceSurface *>> open;
};
// constinit makes this ready before dynamic initialisers run, so that code running that early,
// such as the fork handlers' setup below, can count on it.
constinit Forever<TraceRegistry> the_registry;

TraceRegistry &registry() { return the_registry.value; }

// A child of a fork finds the registry unlocked (see handles.cpp).
[[maybe_unused]] const int registry_fork_handlers =
    pthread_atfork([] { registry().mutex.lock(); }, [] { registry().mutex.unlock(); },
                   [] { registry().mutex.unlock(); });

// Records the line that make_line() gives on every tracing surface the
// calling thread has open; the line is made only when there is one.
template <typename F> void record_object_operation(F &&make_line);

// ---- A device context that records ---------------------------------------------

class TraceSurface final : public Surface {
public:
  // The surface is entered in the body, when its members are already built. From here on the
  // CreateFont and DeleteObject calls of this thread are recorded on it, and those of other
  // threads are not, even if they draw on it.
  explicit TraceSurface(std::shared_ptr<Surface> inner) : inner_(std::move(inner)) {
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    r.open.emplace_back(std::this_thread::get_id(), this);
  }
  // Taking the registry lock first means that a record_object_operation under way on another
  // thread finishes before the surface goes.
  ~TraceSurface() override {
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.open, [this](const auto &e) { return e.second == this; });
  }

  // Kept as text because the recorded device-context lines start their arguments with it; it reads
  // "0" until a handle is attached.
  void attach(Hdc handle) override { self_ = num(handle); }

  // The line and its line feed go in under one lock, so lines from different threads do not mix.
  void record(const std::string &line) {
    std::lock_guard lock(mutex_);
    lines_ += line;
    lines_ += '\n';
  }

  int16_t get_device_caps(int16_t index) override {
    // The inner surface is called first because the line ends with its answer. mutex_ is not held
    // during that call, only while record() appends. The other recorded operations below follow
    // the same pattern.
    auto r = inner_->get_device_caps(index);
    record(line_of("GetDeviceCaps", self_, num(index)) + " = " + num(r));
    return r;
  }
  Hfont select_font(Hfont handle, const std::shared_ptr<Font> &font) override {
    auto r = inner_->select_font(handle, font);
    record(line_of("SelectObject", self_, num(static_cast<long long>(handle))) + " = " +
           num(static_cast<long long>(r)));
    return r;
  }
  uint16_t set_text_align(uint16_t flags) override {
    auto r = inner_->set_text_align(flags);
    record(line_of("SetTextAlign", self_, num(flags)) + " = " + num(r));
    return r;
  }
  uint32_t get_text_color() override {
    auto r = inner_->get_text_color();
    record(line_of("GetTextColor", self_) + " = " + color_text(r));
    return r;
  }
  uint32_t set_text_color(uint32_t color) override {
    auto r = inner_->set_text_color(color);
    record(line_of("SetTextColor", self_, color_text(color)) + " = " + color_text(r));
    return r;
  }
  int16_t set_bk_mode(int16_t mode) override {
    auto r = inner_->set_bk_mode(mode);
    record(line_of("SetBkMode", self_, num(mode)) + " = " + num(r));
    return r;
  }
  bool text_out(int16_t x, int16_t y, const char *text, int32_t count) override {
    auto r = inner_->text_out(x, y, text, count);
    // The quoted text is followed by the count as given; the answer appears as 1 or 0.
    record(line_of("TextOut", self_, num(x), num(y), quoted(text, count), num(count)) + " = " +
           num(r));
    return r;
  }
  uint32_t get_text_extent(const char *text, int32_t count) override {
    auto r = inner_->get_text_extent(text, count);
    // The extent packs the width into the low 16 bits and the height into the high 16, so
    // 0x00100040 is written as 64 x 16.
    record(line_of("GetTextExtent", self_, quoted(text, count), num(count)) + " = " +
           num(r & 0xFFFF) + " x " + num(r >> 16));
    return r;
  }
  bool set_text_justification(int16_t extra, int16_t breaks) override {
    auto r = inner_->set_text_justification(extra, breaks);
    record(line_of("SetTextJustification", self_, num(extra), num(breaks)) + " = " + num(r));
    return r;
  }
  // Reading the state or the image is passed on without a line in the trace.
  State state() override { return inner_->state(); }

  bool with_image(const std::function<void(const Image &)> &fn) override {
    return inner_->with_image(fn);
  }
  // Hands out a copy, so the caller can use it while other threads go on recording. The answer
  // true tells that this surface keeps a trace.
  bool trace_text(std::string &out) override {
    std::lock_guard lock(mutex_);
    out = lines_;
    return true;
  }
  bool clear_trace() override {
    std::lock_guard lock(mutex_);
    lines_.clear();
    return true;
  }

private:
  // Not null: make_trace_surface puts in a null surface when it is given none, and the operations
  // above use it unchecked.
  std::shared_ptr<Surface> inner_;
  std::string self_ = "0";
  // Guards lines_. record_object_operation takes it while holding the registry's mutex, so code
  // holding this one must not take the registry's.
  std::mutex mutex_;
  std::string lines_;
};

template <typename F> void record_object_operation(F &&make_line) {
  auto &r = registry();
  // Held while make_line() runs, so make_line() must not create or destroy a tracing surface: that
  // would lock the same mutex again on this thread.
  std::lock_guard lock(r.mutex);
  std::string line;
  bool made = false;
  for (auto &[thread, trace] : r.open)
    if (thread == std::this_thread::get_id()) {
      // exchange gives the old value of made, so the line is built at the first match and reused
      // for the thread's other surfaces.
      if (!std::exchange(made, true))
        line = make_line();
      trace->record(line);
    }
}

} // namespace

std::shared_ptr<Surface> make_trace_surface(std::shared_ptr<Surface> inner) {
  if (!inner)
    inner = make_null_surface(96);
  return std::make_shared<TraceSurface>(std::move(inner));
}

void record_create_font(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                        int16_t weight, uint8_t italic, uint8_t underline, uint8_t strike_out,
                        uint8_t char_set, uint8_t out_precision, uint8_t clip_precision,
                        uint8_t quality, uint8_t pitch_and_family, const char *face, Hfont handle) {
  record_object_operation([&] {
    return line_of(
               "CreateFont", num(height), num(width), num(escapement), num(orientation),
               num(weight), num(italic), num(underline), num(strike_out), num(char_set),
               num(out_precision), num(clip_precision), num(quality), num(pitch_and_family),
               quoted(face, static_cast<int32_t>(std::min<std::size_t>(lstrlen(face), 65535)))) +
           " = " + num(static_cast<long long>(handle));
  });
}

void record_delete_object(Hfont font, bool deleted) {
  record_object_operation([&] {
    // The answer is written as a number, so deleting font 5 with success gives DeleteObject(5) =
    // 1.
    return line_of("DeleteObject", num(static_cast<long long>(font))) + " = " + num(deleted);
  });
}

} // namespace lxv::platform::posix
