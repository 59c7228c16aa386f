// The draw and justify commands.
#include "cli_runner.h"
#include "png_header.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using lxv::test::run_cli;

std::vector<std::string> op_names(const std::string &trace) {
  std::vector<std::string> names;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line))
    names.push_back(line.substr(0, line.find('(')));
  return names;
}

bool is_png(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  char head[8] = {};
  f.read(head, 8);
  return std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(CliDraw, TraceFollowsTheStepsForEvery3DWord) {
  for (std::string effect : {"sunken", "raised", "plain"}) {
    auto r = run_cli({"draw", "Hello", "--font", "Arial", "--style", "bold", "--3d", effect,
                      "--size", "24", "--color", "BrightRed", "--shadow", "#404040",
                      "--rotation", "30", "--trace"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto names = op_names(r.out);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "GetDeviceCaps");
    EXPECT_EQ(names[1], "CreateFont");
    EXPECT_EQ(names.back(), "DeleteObject");
    EXPECT_EQ(std::count(names.begin(), names.end(), "TextOut"), effect == "plain" ? 1 : 2);
    EXPECT_NE(r.out.find("CreateFont(-32, 0, 300, 0, 700, 0, 0, 0, 1, 0, 0, 2, 0, \"Arial\")"),
              std::string::npos);
    EXPECT_NE(r.out.find("SetTextColor("), std::string::npos);
    EXPECT_NE(r.out.find(", 0x000000FF)"), std::string::npos) << "BrightRed";
  }
}

TEST(CliDraw, WritesThePicture) {
  std::string path = ::testing::TempDir() + "lexivor_cli_draw.png";
  auto r = run_cli({"draw", "Hello", "--size", "24", "--3d", "raised", "-o", path});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(is_png(path));
  // Onto the same picture again, at a given point.
  r = run_cli({"draw", "again", "--onto", path, "--at", "5,5", "-o", path});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::remove(path.c_str());
}

TEST(CliDraw, JustifyTraceAndLines) {
  auto r = run_cli({"justify", "The quick brown fox", "--width", "300", "--trace"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(op_names(r.out),
            (std::vector<std::string>{"GetTextExtent", "SetTextJustification", "TextOut",
                                      "GetTextExtent", "SetTextJustification"}));
  EXPECT_NE(r.out.find(") = 300 x "), std::string::npos);
  r = run_cli({"justify", "-", "--width", "200", "--trace"}, "one two\nthree four five\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(op_names(r.out).size(), 10u);
}

TEST(CliDraw, UsageErrorsExitTwo) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"draw"},
           {"draw", "x"},
           {"draw", "x", "--trace", "--color", "Yellow"},
           {"draw", "x", "--trace", "--shadow", "#12345"},
           {"draw", "x", "--trace", "--3d", "flat"},
           {"draw", "x", "--trace", "--canvas", "0x10"},
           {"draw", "x", "--trace", "--at", "1;2"},
           {"justify", "x", "--trace"},
           {"justify", "x", "--trace", "--width", "0"}}) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(r.err.empty());
  }
  auto r = run_cli({"draw", "x", "-o", "/nonexistent/dir/x.png"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

TEST(CliDraw, APictureBeyondTheSizeLimitIsRefusedWithTheLimit) {
  namespace fs = std::filesystem;
  std::string t = (fs::temp_directory_path() / "lexivor-cli-size-XXXXXX").string();
  const fs::path dir = mkdtemp(t.data());
  const std::string claims = (dir / "claims.png").string(), out = (dir / "out.png").string();
  lxv::test::write_png_header(claims, 32767, 32767);
  auto r = run_cli({"draw", "x", "--onto", claims, "-o", out});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find(claims + ": 32767 x 32767 is more than the 67,108,864 pixels a picture "
                                "may have"),
            std::string::npos)
      << r.err;
  lxv::test::write_png_header(claims, 40000, 2);
  r = run_cli({"justify", "x", "--width", "10", "--onto", claims, "-o", out});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find(claims + ": 40000 x 2 has a side longer than the 32,767 pixels"),
            std::string::npos)
      << r.err;
  // A canvas asked for: a usage error.
  for (const char *canvas : {"32767x32767", "8193x8192"}) {
    r = run_cli({"draw", "x", "--canvas", canvas, "-o", out});
    EXPECT_EQ(r.exit_code, 2) << canvas;
    std::string size = canvas;
    size.replace(size.find('x'), 1, " x ");
    EXPECT_NE(r.err.find("--canvas: " + size + " is more than the 67,108,864 pixels"),
              std::string::npos)
        << r.err;
  }
  EXPECT_FALSE(fs::exists(out));
  r = run_cli({"draw", "x", "--canvas", "8192x8192", "--trace"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  fs::remove_all(dir);
}

TEST(CliDraw, WritesThroughALinkAndUnderALongName) {
  namespace fs = std::filesystem;
  std::string t = (fs::temp_directory_path() / "lexivor-cli-link-XXXXXX").string();
  const fs::path dir = mkdtemp(t.data());
  const fs::path picture = dir / "picture.png", link = dir / "link.png";
  auto r = run_cli({"draw", "one", "-o", picture.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  fs::create_symlink("picture.png", link);
  const auto first = fs::file_size(picture);
  r = run_cli({"draw", "a longer second text", "-o", link.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(fs::file_size(picture), first) << "the picture the link names is the new one";
  const fs::path longest = dir / (std::string(251, 'n') + ".png");
  r = run_cli({"draw", "x", "-o", longest.string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(is_png(longest.string()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3);
  fs::remove_all(dir);
}

} // namespace
