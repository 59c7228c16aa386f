// Runs a write with the process's file size limit at 4 KiB, so that writes
// beyond it fail as on a full disk (SIGXFSZ ignored), and puts the limit back.
#ifndef LXV_TESTS_FILE_LIMIT_H
#define LXV_TESTS_FILE_LIMIT_H

#include <csignal>
#include <cstdint>
#include <functional>

#include <sys/resource.h>

namespace lxv::test {

inline int32_t with_small_file_limit(const std::function<int32_t()> &write) {
  struct rlimit old_limit {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = old_limit;
  limit.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  int32_t result = write();
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  return result;
}

} // namespace lxv::test

#endif
