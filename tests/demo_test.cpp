// The picture `make demo` draws: its script runs without a message from the
// tool in any locale, and the words of each row of the picture stand with
// even gaps between them.
#include "lexivor/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr uint32_t background = 0x00C8D0D4; // #D4D0C8

// The columns from x0 to x1 (inclusive) where the rows y0 to y1 hold ink.
struct Ink {
  int x0, x1;
};

// The words of a band of rows: runs of inked columns, a run ending where
// more than `apart` clear columns follow.
std::vector<Ink> words_in(lxv_hdc dc, int width, int y0, int y1, int apart) {
  std::vector<Ink> words;
  int clear = apart + 1;
  for (int x = 0; x < width; ++x) {
    bool ink = false;
    for (int y = y0; y <= y1 && !ink; ++y) {
      uint32_t color = 0;
      ink = lxv_surface_pixel(dc, x, y, &color) == LXV_OK && color != background;
    }
    if (ink && clear > apart)
      words.push_back({x, x});
    else if (ink)
      words.back().x1 = x;
    clear = ink ? 0 : clear + 1;
  }
  return words;
}

TEST(Demo, TheRowsOfItsPictureHaveEvenGaps) {
  const std::string png =
                        ::testing::TempDir() + "lexivor-demo-" + std::to_string(getpid()) + ".png",
                    log = png + ".log";
  const std::string command = std::string("LC_ALL=C.UTF-8 LEXIVOR='") + LXV_CLI_PATH +
                              "' DEMO_PNG='" + png + "' sh '" + LXV_SOURCE_DIR +
                              "/tools/demo/60-draw.sh' > '" + log + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  // No call of the tool in the script was refused.
  std::string said;
  if (FILE *f = std::fopen(log.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
      said.append(buf, n);
    std::fclose(f);
  }
  EXPECT_EQ(said.find("lexivor:"), std::string::npos) << said;

  lxv_hdc dc = 0;
  ASSERT_EQ(lxv_surface_load_png(png.c_str(), 96, &dc), LXV_OK);
  int32_t width = 0, height = 0;
  ASSERT_EQ(lxv_surface_size(dc, &width, &height), LXV_OK);
  // The left half holds the rows; the fan of rotations is to the right.
  const int left = width / 2;
  struct Row {
    const char *what;
    int y0, y1;
    std::size_t words;
  } rows[] = {{"3-D effects", 112, 160, 3}, {"weights", 176, 200, 4}, {"typefaces", 213, 232, 3}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<Ink> words = words_in(dc, left, row.y0, row.y1, 20);
    std::string seen;
    for (const Ink &w : words)
      seen += " " + std::to_string(w.x0) + "-" + std::to_string(w.x1);
    ASSERT_EQ(words.size(), row.words) << seen;
    int narrowest = width, widest = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
      int gap = words[i].x0 - words[i - 1].x1;
      narrowest = std::min(narrowest, gap);
      widest = std::max(widest, gap);
    }
    // Each word's ink starts and ends a little inside its cell, by its
    // letters; the cells themselves are an even gap apart.
    EXPECT_LE(widest - narrowest, 8) << "gaps from " << narrowest << " to " << widest;
  }
  lxv_surface_delete(dc);
  std::remove(png.c_str());
  std::remove(log.c_str());
}

} // namespace
