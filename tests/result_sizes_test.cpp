// The result sizes of lexivor.h against the answers themselves: the longest
// answer of each export fills a buffer of exactly its LXV_<EXPORT>_SIZE
// bytes, which ends at a guard page, so a size can be neither too small nor
// larger than the answers need.
#include "guarded.h"
#include "lexivor/lexivor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using lxv::guarded::Region;

struct Longest {
  const char *name;
  std::size_t size;
  std::function<void(char *)> write; // the export writing its longest answer
};

const std::string long_text(LXV_TOKEN_TEXT_MAX, 'x');
// "C:\", 70 letters D, "\NAME.EXT": the directory is cut to its longest.
const std::string long_dir = "C:\\" + std::string(70, 'D') + "\\NAME.EXT";

const Longest longest[] = {
    {"GETTOKEN", LXV_GETTOKEN_SIZE, [](char *out) { GETTOKEN(long_text.c_str(), ",", 1, out); }},
    {"GETROMANNUMBER", LXV_GETROMANNUMBER_SIZE, [](char *out) { GETROMANNUMBER(31888, out); }},
    {"GETORDINALEXT", LXV_GETORDINALEXT_SIZE, [](char *out) { GETORDINALEXT(21, out); }},
    {"EXTFROMPATH", LXV_EXTFROMPATH_SIZE, [](char *out) { EXTFROMPATH("C:\\", out); }},
    {"DRIVEFROMPATH", LXV_DRIVEFROMPATH_SIZE, [](char *out) { DRIVEFROMPATH("NAME", out); }},
    {"DIRFROMPATH", LXV_DIRFROMPATH_SIZE, [](char *out) { DIRFROMPATH(long_dir.c_str(), out); }},
    {"FILENAMEONLYFROMPATH", LXV_FILENAMEONLYFROMPATH_SIZE,
     [](char *out) { FILENAMEONLYFROMPATH("C:\\", out); }},
    {"FULLFILENAMEFROMPATH", LXV_FULLFILENAMEFROMPATH_SIZE,
     [](char *out) { FULLFILENAMEFROMPATH("C:\\", out); }},
};

TEST(ResultSizes, TheLongestAnswerFillsItsBufferExactly) {
  Region region(8192);
  for (const Longest &l : longest) {
    char *out = region.place(l.size);
    l.write(out);
    EXPECT_EQ(std::strlen(out), l.size - 1) << l.name;
    EXPECT_TRUE(region.front_intact()) << l.name;
  }
}

// The longest wordings, the longest group words in every group, fit
// LXV_GETWORDNUMBER_SIZE.
TEST(ResultSizes, TheLongestWordingsFitTheAmountBuffer) {
  Region region(4096);
  for (const char *amount : {"1777777777777777.77", "1373373373373373.73"}) {
    char *out = region.place(LXV_GETWORDNUMBER_SIZE);
    GETWORDNUMBER(amount, out);
    EXPECT_LT(std::strlen(out), std::size_t{LXV_GETWORDNUMBER_SIZE}) << amount;
    EXPECT_GT(std::strlen(out), 180u) << amount;
    EXPECT_TRUE(region.front_intact()) << amount;
  }
}

} // namespace
