// Writes the seed corpora of the fuzz targets from the tests' own case
// tables: make_corpus <dir> writes <dir>/<family>/seed-NNN, one file per
// case, in the input layout its fuzz target reads.
#include "cases/cheque_cases.h"
#include "cases/color_key_cases.h"
#include "cases/count_cases.h"
#include "cases/draw_cases.h"
#include "cases/number_cases.h"
#include "cases/path_cases.h"
#include "cases/text_cases.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds one seed directory for as long as the object lives. main gives each Family its own block,
// so its summary line prints at the closing brace, before the next directory is touched.
class Family {
public:
  Family(const fs::path &root, const char *name) : dir_(root / name) {
    fs::create_directories(dir_);
    // Numbering restarts at 000 on each run, so a table that has shrunk would otherwise leave
    // stale high-numbered seeds behind. Files without the "seed-" prefix are kept.
    for (const auto &entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("seed-", 0) == 0)
        fs::remove(entry.path());
  }
  ~Family() { std::printf("%-10s %3d seeds\n", dir_.filename().c_str(), count_); }

  void add(const std::string &bytes) {
    char name[32];
    // Three digits is a minimum width, so the 1001st seed is simply "seed-1000".
    std::snprintf(name, sizeof name, "seed-%03d", count_++);
    // Binary mode keeps line-end bytes in a case from being translated on Windows. The temporary
    // stream closes the file at the end of the statement.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

private:
  fs::path dir_;
  int count_ = 0;
};

// Little-endian integers, as the fuzz targets read them.
std::string le16(int v) {
  // The conversion wraps modulo 65536, so -1 becomes 0xFFFF and the shift below brings in zero
  // bits, not copies of the sign.
  auto u = static_cast<uint16_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
std::string le32(long v) {
  auto u = static_cast<uint32_t>(v);
  std::string s;
  for (int i = 0; i < 4; ++i)
    s += static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}
// Saturates where le16 alone would wrap: 40000 is stored as 32767 (FF 7F), not as -25536.
std::string clamp16(long v) {
  return le16(static_cast<int>(v < -32768 ? -32768 : v > 32767 ? 32767 : v));
}
// Built with an explicit length, because appending the literal "\0" would add nothing.
const std::string nul(1, '\0');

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
    Family f(root, "colorkey");
    for (const auto &c : lxv::cases::color_cases)
      f.add(c.name);
    // These seeds continue the numbering of the colour names, as both loops share one Family.
    for (const auto &c : lxv::cases::key_name_cases)
      f.add(c.name);
  }
  {
    Family f(root, "path");
    for (const auto &c : lxv::cases::split_cases)
      f.add(c.path);
    for (const auto &c : lxv::cases::query_cases)
      f.add(c.path);
  }
  {
    Family f(root, "token");
    for (const auto &c : lxv::cases::token_cases)
      f.add(le16(c.number) + c.text + nul + c.delimiters);
    // These cases have no token number; the 1 fills the two bytes that the target reads before the
    // text.
    for (const auto &c : lxv::cases::token_count_cases)
      f.add(le16(1) + c.text + nul + c.delimiters);
    for (const auto &c : lxv::cases::token_limit_cases)
      f.add(le16(1) + std::string(static_cast<std::size_t>(c.length), c.fill) + nul + ",");
  }
  {
    Family f(root, "rewrite");
    for (const auto &c : lxv::cases::reverse_cases)
      f.add(le16(1) + c.text);
    for (const auto &c : lxv::cases::name_cases)
      f.add(le16(1) + c.text);
    // The rewrite target clamps keys to 1..64, so saturation preserves the outcome of an oversized
    // key: 40000 still ends as 64, while a wrapped -25536 would end as 1.
    for (const auto &c : lxv::cases::cipher_cases)
      f.add(clamp16(c.key) + c.text);
    for (const auto &c : lxv::cases::in_place_limit_cases)
      f.add(le16(5) + std::string(static_cast<std::size_t>(c.length), c.fill));
  }
  {
    Family f(root, "amount");
    for (const auto &c : lxv::cases::amount_cases)
      f.add(c.text);
    for (const auto &c : lxv::cases::amount_reading_cases)
      f.add(c.text);
    for (const auto &c : lxv::cases::amount_decision_cases)
      f.add(c.text);
  }
  {
    Family f(root, "cheque");
    for (const auto &c : lxv::cases::cheque_cases)
      f.add(c.amount + nul + c.style);
    for (const auto &c : lxv::cases::cheque_refusals)
      f.add(c.amount + nul + c.style);
  }
  {
    Family f(root, "ordinal");
    // The last byte is the buffer size for lxv_roman. Size 3 leaves room for two characters and
    // the NUL, so the numeral for 8, "VIII", is cut to "VI".
    for (const auto &c : lxv::cases::ordinal_cases)
      f.add(le16(c.number) + le32(c.number) + std::string(1, '\x03'));
    // 0x2C is 44, LXV_GETROMANNUMBER_SIZE, so every numeral of a 16-bit value fits whole.
    for (const auto &c : lxv::cases::roman_cases)
      f.add(le16(c.value) + le32(c.value) + std::string(1, '\x2C'));
  }
  {
    // Xstart, Ystart, PointSize, TheRotation, TheWidth, TheColor,
    // ShadowColor, choices, then the five texts.
    Family f(root, "draw");
    // Takes only the fields that the loops below vary; position, colours and typeface stay fixed.
    // Each loop draws one argument from its table and holds the others constant.
    auto seed = [&](int points, int rotation, int width, int choices, const std::string &text,
                    const char *style, const char *effect, const char *align) {
      // The order must match the field list above, since nothing in the bytes marks a field. A NUL
      // ends each text but the last, which runs to the end of the seed.
      f.add(le16(10) + le16(12) + clamp16(points) + clamp16(rotation) + clamp16(width) +
            le32(0x0000FF) + le32(0x404040) + std::string(1, static_cast<char>(choices)) + text +
            nul + "Arial" + nul + style + nul + effect + nul + align);
    };
    for (const auto &c : lxv::cases::font_height_cases)
      seed(c.points, 0, 100, 1, "Hello", "plain", "plain", "left");
    for (const auto &c : lxv::cases::rotation_cases)
      seed(12, c.rotation, 100, 0, "Hello", "bold", "raised", "center");
    for (const auto &c : lxv::cases::style_cases)
      seed(10, 0, 100, 0, "a b", c.word, "sunken", "right");
    for (const auto &c : lxv::cases::effect_cases)
      seed(10, 0, 100, 0, "a b", "italic", c.word, "left");
    for (const auto &c : lxv::cases::align_cases)
      seed(10, 0, 100, 0, "a b", "plain", "plain", c.word);
    for (const auto &c : lxv::cases::justify_cases)
      seed(10, 0, 200, 1, c.line, "plain", "plain", "left");
  }
  return 0;
}
