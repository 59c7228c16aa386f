// A holder for the POSIX layer's process-wide state: made when the library
// is loaded (constant-initialised where its type allows, else before any
// code of the program's own runs), never destroyed, so that a thread still
// at work while the process exits finds it whole, and with no guard of a
// function-local static that a fork could catch half-taken.
#ifndef LXV_PLATFORM_POSIX_FOREVER_H
#define LXV_PLATFORM_POSIX_FOREVER_H

namespace lxv::platform::posix {

template <typename T> union Forever {
  constexpr Forever() : value() {}
  Forever(const Forever &) = delete;
  Forever &operator=(const Forever &) = delete;
  ~Forever() {}
  T value;
};

} // namespace lxv::platform::posix

#endif
