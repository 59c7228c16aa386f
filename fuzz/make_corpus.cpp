// Writes the seed corpora of the fuzz targets from the tests' own case
// tables: make_corpus <dir> writes <dir>/<family>/seed-NNN, one file per
// case, in the input layout its fuzz target reads.
#include "cases/count_cases.h"
#include "cases/path_cases.h"
#include "lexivor/lexivor.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Family {
public:
  Family(const fs::path &root, const char *name) : dir_(root / name) {
    fs::create_directories(dir_);
    for (const auto &entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("seed-", 0) == 0)
        fs::remove(entry.path());
  }
  ~Family() { std::printf("%-10s %3d seeds\n", dir_.filename().c_str(), count_); }

  void add(const std::string &bytes) {
    char name[32];
    std::snprintf(name, sizeof name, "seed-%03d", count_++);
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

private:
  fs::path dir_;
  int count_ = 0;
};

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_corpus DIR\n");
    return 2;
  }
  fs::path root = argv[1];
  {
    Family f(root, "count");
    for (const auto &c : lxv::cases::count_cases)
      f.add(c.text);
  }
  {
    Family f(root, "color");
    for (std::size_t i = 0; i < lxv_color_name_count(); ++i) {
      std::string name = lxv_color_name(i);
      f.add(name);
      for (auto &ch : name)
        ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
      f.add(name);
    }
    f.add("");
    f.add(" Red");
  }
  {
    Family f(root, "path");
    for (const auto &c : lxv::cases::split_cases)
      f.add(c.path);
    for (const auto &c : lxv::cases::query_cases)
      f.add(c.path);
  }
  return 0;
}
