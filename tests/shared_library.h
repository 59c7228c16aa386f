// The built shared library, opened with dlopen, so that tests call the
// exports exactly as a program that loads the library by name does.
#ifndef LXV_TESTS_SHARED_LIBRARY_H
#define LXV_TESTS_SHARED_LIBRARY_H

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace lxv::test {

class SharedLibrary {
public:
  SharedLibrary() : handle_(dlopen(LXV_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr)
      throw std::runtime_error(std::string("dlopen: ") + dlerror());
  }
  ~SharedLibrary() { dlclose(handle_); }
  SharedLibrary(const SharedLibrary &) = delete;
  SharedLibrary &operator=(const SharedLibrary &) = delete;

  // The address of an exported symbol, or null.
  void *find(const char *name) const { return dlsym(handle_, name); }

  // The export of that name, typed as its declaration in lexivor.h; throws
  // when the library does not export it.
  template <typename F> F *get(const char *name) const {
    void *p = find(name);
    if (p == nullptr)
      throw std::runtime_error(std::string("not exported: ") + name);
    return reinterpret_cast<F *>(p);
  }

  // One library for the whole test program.
  static const SharedLibrary &instance() {
    static SharedLibrary lib;
    return lib;
  }

private:
  void *handle_;
};

// The export `name`, with the type that lexivor.h declares for it.
#define LXV_EXPORT(name) (::lxv::test::SharedLibrary::instance().get<decltype(name)>(#name))

} // namespace lxv::test

#endif
