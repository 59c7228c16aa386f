// The draw and justify commands.
#include "cli_runner.h"
#include "png_header.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using lxv::test::run_cli;

// Reduces a trace to its operation names, one for each line: "TextOut(5, 12, 12, ...)" gives
// "TextOut". A line without a parenthesis is kept whole, so stray output shows up as an odd name
// instead of vanishing.
std::vector<std::string> op_names(const std::string &trace) {
  std::vector<std::string> names;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line))
    names.push_back(line.substr(0, line.find('(')));
  return names;
}

// Compares only the eight signature bytes, not the picture after them. The buffer starts as zeros,
// so a missing or shorter file compares unequal rather than reading leftover memory.
bool is_png(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  char head[8] = {};
  f.read(head, 8);
  return std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(CliDraw, TraceFollowsTheStepsForEvery3DWord) {
  for (std::string effect : {"sunken", "raised", "plain"}) {
    auto r = run_cli({"draw", "Hello", "--font", "Arial", "--style", "bold", "--3d", effect,
                      "--size", "24", "--color", "BrightRed", "--shadow", "#404040", "--rotation",
                      "30", "--trace"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto names = op_names(r.out);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "GetDeviceCaps");
    EXPECT_EQ(names[1], "CreateFont");
    EXPECT_EQ(names.back(), "DeleteObject");
    // The sunken and raised effects draw the text twice, plain only once, even though --shadow is
    // given in all three runs.
    EXPECT_EQ(std::count(names.begin(), names.end(), "TextOut"), effect == "plain" ? 1 : 2);
    // The options can be read back from the arguments: 24 points at 96 pixels to the inch are 24 *
    // 96 / 72 = 32, negative because it is a character height; 30 degrees are 300 tenths; bold is
    // weight 700.
    EXPECT_NE(r.out.find("CreateFont(-32, 0, 300, 0, 700, 0, 0, 0, 1, 0, 0, 2, 0, \"Arial\")"),
              std::string::npos);
    EXPECT_NE(r.out.find("SetTextColor("), std::string::npos);
    // A COLORREF is laid out as 0x00BBGGRR, so full red is the lowest byte.
    EXPECT_NE(r.out.find(", 0x000000FF)"), std::string::npos) << "BrightRed";
  }
}

TEST(CliDraw, WritesThePicture) {
  std::string path = ::testing::TempDir() + "lexivor_cli_draw.png";
  auto r = run_cli({"draw", "Hello", "--size", "24", "--3d", "raised", "-o", path});
  // Fatal on failure, because the next run takes this file as its --onto picture. That run also
  // writes to the same path, so the picture has to be read before it is overwritten.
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
  // A measured extent of 300 is the width asked for, which shows that the line was really
  // stretched.
  EXPECT_NE(r.out.find(") = 300 x "), std::string::npos);
  r = run_cli({"justify", "-", "--width", "200", "--trace"}, "one two\nthree four five\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Each justified line takes the five operations listed above, so two lines give ten.
  EXPECT_EQ(op_names(r.out).size(), 10u);
}

TEST(CliDraw, UsageErrorsExitTwo) {
  // Neither --trace nor -o is given in the second row, and that alone is an error. The later rows
  // pass --trace so that what is refused is the bad or absent value and not the lack of an output.
  for (auto args :
       std::vector<std::vector<std::string>>{{"draw"},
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
}

// A picture that cannot be read or written is named with the reason.
TEST(CliDraw, FilesThatFailSayWhy) {
  std::string text = ::testing::TempDir() + "lexivor_cli_not_a_picture.png";
  // The stream is a temporary, closed at the end of this statement, so the text is in the file
  // before the tool opens it.
  std::ofstream(text) << "not a picture";
  // /dev/full can be opened and fails only when data is written, so it reaches a later step than
  // the missing directory does. The --onto rows use --trace, which leaves the reading as the only
  // file access that can fail.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"draw", "x", "-o", "/nonexistent/dir/x.png"},
       "lexivor: cannot write /nonexistent/dir/x.png: No such file or directory\n"},
      {{"draw", "x", "-o", "/dev/full"},
       "lexivor: cannot write /dev/full: No space left on device\n"},
      {{"draw", "x", "-o", "/"}, "lexivor: cannot write /: Is a directory\n"},
      {{"draw", "x", "--onto", "/nonexistent.png", "--trace"},
       "lexivor: cannot read /nonexistent.png: No such file or directory\n"},
      {{"draw", "x", "--onto", text, "--trace"},
       "lexivor: cannot read " + text + ": not a whole PNG picture\n"},
  };
  for (const auto &[args, message] : cases) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(args);
    // substr stops at the end of a shorter message, so too little text is reported as a mismatch
    // and does not throw.
    EXPECT_EQ(r.err.substr(0, message.size()), message) << ::testing::PrintToString(args);
  }
  std::remove(text.c_str());
}

// libpng's own messages never reach standard error: a write that fails in
// the middle of a picture says only the tool's line. A picture whose text
// chunk claims 2 GiB (a file of 44 bytes) is refused in little memory.
TEST(CliDraw, PictureFilesFailWithTheToolsWordsAndLittleMemory) {
  // (A leak checker may add its own report after the tool's line.)
  const std::string full = "lexivor: cannot write /dev/full: No space left on device\n";
  // The large canvas gives libpng much more to write than a small one, so the failure comes while
  // the picture is under way.
  auto r = run_cli({"draw", "x", "--canvas", "3000x3000", "-o", "/dev/full"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err.substr(0, full.size()), full);
  EXPECT_EQ(r.err.find("libpng"), std::string::npos) << r.err;

  // The process id keeps test processes that run side by side from sharing this file.
  std::string claims =
      ::testing::TempDir() + "lexivor-cli-claims-" + std::to_string(getpid()) + ".png";
  // The header's 13 bytes: width 2, height 2, then bit depth 8, colour type 2 (RGB) and three
  // zeros. The length 5 is needed because the zeros would otherwise end the string early.
  std::string ihdr =
      lxv::test::png_be32(2) + lxv::test::png_be32(2) + std::string("\x08\x02\x00\x00\x00", 5);
  // The size adds up as 8 bytes of signature, 25 for the IHDR chunk, 4 of length and 7 for
  // "tEXtabc", which is 44. The length claimed is just under 2^31, the bound PNG sets for a chunk,
  // so it is not refused as an impossible number, but only three bytes of data follow.
  std::ofstream(claims, std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n", 8) << lxv::test::png_chunk("IHDR", ihdr)
      << lxv::test::png_be32(0x7FFFFFF0u) << "tEXtabc";
  // Beside the tool drawing on a canvas of its own.
  lxv::test::CliRun run;
  // This run gives the memory the tool needs anyway for fonts and a small canvas. Only the growth
  // over it is held against the limit.
  run.args = {"draw", "x", "--canvas", "2x2", "--trace"};
  run.measure_memory = true;
  auto plain = lxv::test::run_cli(run);
  run.args = {"draw", "x", "--onto", claims, "--trace"};
  auto c = lxv::test::run_cli(run);
  const std::string refused = "lexivor: cannot read " + claims + ": not a whole PNG picture\n";
  EXPECT_EQ(c.exit_code, 1);
  EXPECT_EQ(c.err.substr(0, refused.size()), refused);
  // Shows that memory was measured at all; with two zeros the comparison below would pass for
  // nothing.
  EXPECT_GT(plain.peak_kib, 0);
  // The peaks are in KiB, so this allows 64 MiB more, far below the 2 GiB the chunk claims.
  EXPECT_LT(c.peak_kib - plain.peak_kib, 64 * 1024);
  std::remove(claims.c_str());
}

TEST(CliDraw, APictureBeyondTheSizeLimitIsRefusedWithTheLimit) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the X characters in place, which is why the name is kept in a writable string
  // and passed through data().
  std::string t = (fs::temp_directory_path() / "lexivor-cli-size-XXXXXX").string();
  const fs::path dir = mkdtemp(t.data());
  const std::string claims = (dir / "claims.png").string(), out = (dir / "out.png").string();
  // Both sides are exactly at the side limit, so only the product, 1,073,676,289 pixels, can be
  // the reason for the refusal.
  lxv::test::write_png_header(claims, 32767, 32767);
  auto r = run_cli({"draw", "x", "--onto", claims, "-o", out});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find(claims + ": 32767 x 32767 is more than the 67,108,864 pixels a picture "
                                "may have"),
            std::string::npos)
      << r.err;
  // The opposite case: 80,000 pixels are few, but one side is beyond 32,767.
  lxv::test::write_png_header(claims, 40000, 2);
  r = run_cli({"justify", "x", "--width", "10", "--onto", claims, "-o", out});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find(claims + ": 40000 x 2 has a side longer than the 32,767 pixels"),
            std::string::npos)
      << r.err;
  // A canvas asked for: a usage error.
  for (const char *canvas : {"32767x32767", "8193x8192"}) {
    // A canvas typed on the command line gives status 2, a picture file that is too large status
    // 1. 8193 x 8192 is 67,117,056 pixels, just 8,192 over the limit.
    r = run_cli({"draw", "x", "--canvas", canvas, "-o", out});
    EXPECT_EQ(r.exit_code, 2) << canvas;
    std::string size = canvas;
    // The message puts spaces around the x: "8193x8192" is looked for as "8193 x 8192".
    size.replace(size.find('x'), 1, " x ");
    EXPECT_NE(r.err.find("--canvas: " + size + " is more than the 67,108,864 pixels"),
              std::string::npos)
        << r.err;
  }
  EXPECT_FALSE(fs::exists(out));
  // 8192 x 8192 is exactly 67,108,864, so the limit itself is still allowed.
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
  // The target is relative and is resolved from the link's own directory, not from where the test
  // runs.
  fs::create_symlink("picture.png", link);
  const auto first = fs::file_size(picture);
  r = run_cli({"draw", "a longer second text", "-o", link.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Had the output replaced the link with a file of its own, this would fail and picture.png would
  // keep its first size.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(fs::file_size(picture), first) << "the picture the link names is the new one";
  // 251 + 4 = 255 bytes, the longest file name common Linux file systems take. A temporary name
  // made by adding to this one would not fit.
  const fs::path longest = dir / (std::string(251, 'n') + ".png");
  r = run_cli({"draw", "x", "-o", longest.string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(is_png(longest.string()));
  // The three entries are the picture, the link and the long name; a temporary file left behind
  // would make a fourth.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3);
  fs::remove_all(dir);
}

// The lines of standard input, one to n.
std::string numbers(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += std::to_string(i) + "\n";
  return text;
}

// Lines that no picture can hold on a canvas made to fit them are refused
// before anything is drawn or traced, with the limit and what was asked.
TEST(CliDrawBatch, TextThatNoPictureHoldsIsRefusedBeforeDrawing) {
  namespace fs = std::filesystem;
  const std::string out = ::testing::TempDir() + "lexivor_cli_batch.png";
  // A file left by an earlier run would make the check that nothing was written fail.
  std::remove(out.c_str());
  struct Row {
    std::vector<std::string> args;
    std::string input;
    std::vector<std::string> said;
  };
  // The sizes follow from 24 pixels of margin: 3,000 * 17 + 24 = 51,024 high, and 4,000 digits of
  // 9 pixels + 24 = 36,024 wide. 1,926 lines fit because 1,926 * 17 + 24 = 32,766, while one more
  // would need 32,783. A text given as an argument is called "the text", one from standard input
  // is named by its line.
  const Row rows[] = {
      {{"draw", "-"},
       numbers(3000),
       {"3,000 lines of 17 pixels need a canvas 51,024 pixels high, more than the 32,767 "
        "pixels a side of a picture may have (1,926 lines fit)",
        "--canvas"}},
      {{"justify", "-", "--width", "100"},
       numbers(3000),
       {"3,000 lines of 17 pixels need a canvas 51,024 pixels high", "(1,926 lines fit)"}},
      {{"draw", "-"},
       "short\n" + std::string(4000, '9') + "\n",
       {"line 2 (4,000 characters) needs a canvas 36,024 pixels wide, more than the 32,767 "
        "pixels a side"}},
      {{"draw", std::string(4000, '9')},
       "",
       {"the text (4,000 characters) needs a canvas 36,024 pixels wide"}},
      {{"draw", "-"},
       std::string(40000, 'W') + "\n",
       {"line 1 (40,000 characters) needs a canvas over 65,559 pixels wide"}},
      {{"draw", "-"},
       [] {
         // 1,400 lines make 23,824 pixels of height, within the side limit, so it is the area that
         // has to be refused here.
         std::string lines;
         for (int i = 0; i < 1400; ++i)
           lines += std::string(300, 'W') + "\n";
         return lines;
       }(),
       {"the text needs a canvas of ", "is more than the 67,108,864 pixels a picture may have"}},
      {{"justify", "x", "--width", "32767"},
       "",
       {"--width 32767 needs a canvas 32,791 pixels wide, more than the 32,767 pixels"}},
  };
  for (const auto &row : rows) {
    auto args = row.args;
    // Both kinds of output are asked for, so the checks below can show that neither the trace nor
    // the file was begun.
    args.insert(args.end(), {"--trace", "-o", out});
    auto r = run_cli(args, row.input);
    SCOPED_TRACE(::testing::PrintToString(row.args));
    EXPECT_EQ(r.exit_code, 1);
    for (const auto &said : row.said)
      EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing is drawn";
    EXPECT_FALSE(fs::exists(out));
  }
  // On a canvas of a given size every line is drawn, and what falls outside
  // the canvas is cut off.
  auto r = run_cli({"draw", "-", "--canvas", "200x100", "--trace", "-o", out}, numbers(3000));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto names = op_names(r.out);
  // The canvas has room for only a few lines of 17 pixels, yet an operation is traced for each of
  // the 3,000.
  EXPECT_EQ(std::count(names.begin(), names.end(), "TextOut"), 3000);
  EXPECT_TRUE(is_png(out));
  std::remove(out.c_str());
}

// A NUL byte would end the text SUPERPRINT and JUSTIFYLINE draw: a binary
// file is refused with the line it holds one in, not drawn in part.
TEST(CliDrawBatch, BinaryInputIsRefusedByItsNulByte) {
  const std::string out = ::testing::TempDir() + "lexivor_cli_binary.png";
  std::remove(out.c_str());
  std::string binary;
  // A fixed seed gives the same bytes on each run. The mask keeps them from 0 to 127, so they are
  // plain ASCII, with line feeds and NUL bytes scattered among them.
  uint32_t seed = 12345;
  while (binary.size() < 200000) {
    seed = seed * 1103515245u + 12345u;
    binary += static_cast<char>((seed >> 16) & 0x7F);
  }
  const std::size_t first_nul_line =
      1 + static_cast<std::size_t>(
              std::count(binary.begin(), binary.begin() + binary.find('\0'), '\n'));
  // The first entry spells out its type because the loop cannot deduce one from nested braces
  // alone. The last command has a canvas of a given size, where lines need not be measured
  // beforehand, and must still leave no file.
  for (std::vector<std::string> args : {std::vector<std::string>{"draw", "-"},
                                        {"justify", "-", "--width", "300"},
                                        {"draw", "-", "--canvas", "100x100", "--at", "0,0"}}) {
    args.insert(args.end(), {"-o", out});
    auto r = run_cli(args, binary);
    EXPECT_EQ(r.exit_code, 1) << ::testing::PrintToString(args);
    EXPECT_NE(r.err.find("line " + std::to_string(first_nul_line) +
                         " holds a NUL byte, which ends a text (is the input a binary file?)"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// On a canvas of a given size the lines are drawn, and with --trace their
// operations printed, one by one: the memory does not grow with them.
TEST(CliDrawBatch, ManyLinesOnAGivenCanvasInTheSameMemory) {
  const std::vector<std::vector<std::string>> commands = {
      {"draw", "-", "--canvas", "100x100", "--trace"},
      {"draw", "-", "--canvas", "100x100", "--at", "5,5", "--trace"},
      {"justify", "-", "--width", "90", "--canvas", "100x100", "--trace"}};
  for (const auto &args : commands) {
    lxv::test::CliRun run;
    run.args = args;
    run.output = lxv::test::CliOutput::discarded;
    run.measure_memory = true;
    run.timeout_seconds = 120;
    run.input = numbers(2000);
    // The same settings serve both runs and only the input changes, so the difference in peak
    // memory comes from the 198,000 extra lines.
    auto few = run_cli(run);
    run.input = numbers(200000);
    auto many = run_cli(run);
    SCOPED_TRACE(::testing::PrintToString(args));
    // Both runs must have finished: one that stopped early would use little memory and make the
    // comparison worthless.
    ASSERT_EQ(few.exit_code, 0) << few.err;
    ASSERT_EQ(many.exit_code, 0) << many.err;
    // 4 MiB over 198,000 lines is about 21 bytes for each, so keeping even the short lines and
    // their operations would go past it.
    EXPECT_LT(many.peak_kib - few.peak_kib, 4096)
        << few.peak_kib << " KiB for 2,000 lines, " << many.peak_kib << " KiB for 200,000";
  }
}

} // namespace

// -o - writes the picture to standard output, the same bytes as to a file,
// and no file named "-".
TEST(CliDraw, WritesThePictureToStandardOutput) {
  std::string path = ::testing::TempDir() + "lexivor_cli_draw_stdout.png";
  for (const std::string command : {"draw", "justify"}) {
    std::vector<std::string> args = {command, "Hello there", "--size", "20"};
    if (command == "justify")
      args.insert(args.end(), {"--width", "200"});
    // The two copies differ only in the target of -o, so any difference in the bytes comes from
    // the way they are written out.
    auto to_file = args, to_out = args;
    to_file.insert(to_file.end(), {"-o", path});
    to_out.insert(to_out.end(), {"-o", "-"});
    auto f = run_cli(to_file);
    ASSERT_EQ(f.exit_code, 0) << f.err;
    auto r = run_cli(to_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(r.out.substr(0, 8), "\x89PNG\r\n\x1a\n") << command;
    EXPECT_EQ(r.out, written) << command;
    EXPECT_FALSE(std::filesystem::exists("-")) << command;
  }
  std::remove(path.c_str());
  auto both = run_cli({"draw", "x", "-o", "-", "--trace"});
  // The picture and the trace would be mixed in one stream, so the pair is refused as a usage
  // error.
  EXPECT_EQ(both.exit_code, 2);
  EXPECT_NE(both.err.find("-o - and --trace would both write to standard output"),
            std::string::npos)
      << both.err;
}

// --trace alone needs no picture that holds the text: every line is traced.
TEST(CliDraw, TraceAloneNeedsNoCanvasThatHoldsTheText) {
  std::string lines;
  for (int i = 1; i <= 20000; ++i)
    lines += std::to_string(i) + "\n";
  auto r = run_cli({"justify", "-", "--width", "100", "--trace"}, lines);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto names = op_names(r.out);
  // A canvas for these lines would be 20,000 * 17 + 24 = 340,024 pixels high, about ten times the
  // side limit, so the limit must not be applied when only a trace is asked for.
  EXPECT_EQ(std::count(names.begin(), names.end(), "TextOut"), 20000);
  r = run_cli({"draw", "-", "--trace"}, lines);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // A picture of them is still refused, with the limit.
  r = run_cli({"justify", "-", "--width", "100", "-o", "-"}, lines);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("more than the 32,767 pixels a side"), std::string::npos) << r.err;
}

// When no face the name asks for (nor one metric-compatible with it) is
// installed, the tool says once, on standard error, which face it drew in.
TEST(CliDraw, SaysOnceWhenTheFaceAskedForIsMissing) {
  auto r = run_cli({"draw", "-", "--font", "No Such Face At All", "--trace"}, "one\ntwo\nthree\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The whole of standard error is compared, so a note repeated for the second or third line would
  // fail.
  EXPECT_EQ(r.err, "lexivor: note: 'No Such Face At All' is not installed, nor a face "
                   "metric-compatible with it: drawn in 'Liberation Sans', whose measurements "
                   "differ\n");
  // These names have to be installed or have a metric-compatible face on the machine that runs the
  // test; then no note may appear.
  for (const char *face : {"Arial", "Times New Roman", "Courier New"}) {
    auto quiet = run_cli({"justify", "a line", "--width", "200", "--font", face, "--trace"});
    EXPECT_EQ(quiet.exit_code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "") << face;
  }
}
