// The draw and justify commands.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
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

} // namespace
