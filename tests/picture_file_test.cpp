// Pictures as files: the size a PNG header claims is checked before the
// picture is read, and a PNG is written the way a user expects of a picture
// file: through symbolic links to their target, under any valid name, with
// the replaced file's permissions and owner, and never as part of a picture
// where the picture should be.
#include "file_limit.h"
#include "lexivor/surface.hpp"
#include "png_header.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A temporary folder, removed with everything in it.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "lexivor-pictures-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() { fs::remove_all(path); }
  // The names in the folder, hidden ones included.
  std::set<std::string> names() const {
    std::set<std::string> all;
    for (const auto &entry : fs::directory_iterator(path))
      all.insert(entry.path().filename().string());
    return all;
  }
};

std::string bytes_of(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a 4 x 4 picture of one colour to path; the call's result.
int32_t save_plain(uint32_t color, const fs::path &path) {
  lexivor::Surface image = lexivor::Surface::image(4, 4, 96, color);
  return lxv_surface_save_png(image.hdc(), path.c_str());
}

// The colour of the picture in a PNG file, 0xFFFFFFFF when it cannot be read.
uint32_t color_of(const fs::path &path) {
  try {
    return lexivor::Surface::load_png(path.string()).pixel(1, 1);
  } catch (const lexivor::SurfaceError &) {
    return 0xFFFFFFFFu;
  }
}

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// ---- Sizes ------------------------------------------------------------------

TEST(PictureFiles, OneRuleGivesTheSizesAPictureMayHave) {
  struct Case {
    int32_t width, height, result;
  };
  const Case cases[] = {
      {1, 1, LXV_OK},
      {8192, 8192, LXV_OK},
      {32767, 2048, LXV_OK},
      {2048, 32767, LXV_OK},
      {8193, 8192, LXV_E_RANGE},
      {32767, 2049, LXV_E_RANGE},
      {32767, 32767, LXV_E_RANGE},
      {32768, 1, LXV_E_RANGE},
      {1, 32768, LXV_E_RANGE},
      {0, 1, LXV_E_RANGE},
      {1, -1, LXV_E_RANGE},
      {INT32_MAX, INT32_MAX, LXV_E_RANGE},
  };
  static_assert(LXV_SURFACE_MAX_PIXELS == 8192 * 8192);
  for (const auto &c : cases) {
    EXPECT_EQ(lxv_surface_check_size(c.width, c.height), c.result) << c.width << " x " << c.height;
    EXPECT_EQ(lexivor::picture_fits(c.width, c.height), c.result == LXV_OK);
    if (c.result != LXV_OK) {
      lxv_hdc dc = 4242;
      EXPECT_EQ(lxv_surface_create_image(c.width, c.height, 96, 0, &dc), LXV_E_RANGE);
      EXPECT_EQ(dc, 4242);
    }
  }
}

TEST(PictureFiles, APngClaimingTooLargeAPictureIsRefusedAndItsSizeTold) {
  TempDir tmp;
  const std::size_t handles = lxv_surface_live_handles();
  auto path = tmp.path / "claims.png";
  // A side beyond the limit, or too many pixels with both sides within it.
  const uint32_t sizes[][2] = {{8193, 8192}, {40000, 1}, {1, 40000}};
  for (const auto &size : sizes) {
    lxv::test::write_png_header(path.string(), size[0], size[1]);
    EXPECT_EQ(fs::file_size(path), 69u);
    lxv_hdc dc = 4242;
    EXPECT_EQ(lxv_surface_load_png(path.c_str(), 0, &dc), LXV_E_RANGE)
        << size[0] << " x " << size[1];
    EXPECT_EQ(dc, 4242);
    int32_t width = 0, height = 0;
    ASSERT_EQ(lxv_surface_png_size(path.c_str(), &width, &height), LXV_OK);
    EXPECT_EQ(width, static_cast<int32_t>(size[0]));
    EXPECT_EQ(height, static_cast<int32_t>(size[1]));
  }
  // Within the limit the header passes, and the missing picture data shows.
  lxv::test::write_png_header(path.string(), 64, 64);
  lxv_hdc dc = 4242;
  EXPECT_EQ(lxv_surface_load_png(path.c_str(), 0, &dc), LXV_E_IO);
  EXPECT_EQ(lexivor::png_size(path.string()), std::make_pair(64, 64));
  EXPECT_EQ(lxv_surface_live_handles(), handles);

  int32_t width = 0, height = 0;
  std::ofstream(tmp.path / "text.png") << "not a picture";
  EXPECT_EQ(lxv_surface_png_size((tmp.path / "text.png").c_str(), &width, &height), LXV_E_IO);
  EXPECT_EQ(lxv_surface_png_size((tmp.path / "none.png").c_str(), &width, &height), LXV_E_IO);
  EXPECT_EQ(lxv_surface_png_size(nullptr, &width, &height), LXV_E_ARG);
  EXPECT_EQ(lxv_surface_png_size(path.c_str(), nullptr, &height), LXV_E_ARG);
  EXPECT_EQ(lxv_surface_png_size(path.c_str(), &width, nullptr), LXV_E_ARG);
}

// ---- Writing ----------------------------------------------------------------

TEST(PictureFiles, ASymbolicLinkIsFollowedToTheFileItNames) {
  TempDir tmp;
  fs::create_directory(tmp.path / "elsewhere");
  auto picture = tmp.path / "elsewhere" / "picture.png";
  ASSERT_EQ(save_plain(kRed, picture), LXV_OK);
  fs::permissions(picture, static_cast<fs::perms>(0640));
  // A relative link, a link to that link, and a link by absolute path.
  fs::create_symlink("elsewhere/picture.png", tmp.path / "link.png");
  fs::create_symlink("link.png", tmp.path / "chain.png");
  fs::create_symlink(picture, tmp.path / "absolute.png");
  uint32_t color = kBlue;
  for (const char *name : {"link.png", "chain.png", "absolute.png"}) {
    color = color == kBlue ? kGreen : kBlue;
    ASSERT_EQ(save_plain(color, tmp.path / name), LXV_OK) << name;
    EXPECT_TRUE(fs::is_symlink(tmp.path / name)) << name << " stays a link";
    EXPECT_EQ(color_of(picture), color) << name;
    EXPECT_EQ(static_cast<unsigned>(fs::status(picture).permissions()), 0640u) << name;
  }
  EXPECT_EQ(fs::read_symlink(tmp.path / "link.png"), "elsewhere/picture.png");
  EXPECT_EQ(tmp.names(),
            (std::set<std::string>{"absolute.png", "chain.png", "elsewhere", "link.png"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path / "elsewhere"), {}), 1);

  // A link to a picture not written yet: the picture is made where it
  // points.
  fs::create_symlink("elsewhere/new.png", tmp.path / "ahead.png");
  ASSERT_EQ(save_plain(kRed, tmp.path / "ahead.png"), LXV_OK);
  EXPECT_TRUE(fs::is_symlink(tmp.path / "ahead.png"));
  EXPECT_EQ(color_of(tmp.path / "elsewhere" / "new.png"), kRed);

  // A loop of links names no file: nothing is written.
  fs::create_symlink("loop-b.png", tmp.path / "loop-a.png");
  fs::create_symlink("loop-a.png", tmp.path / "loop-b.png");
  EXPECT_EQ(save_plain(kRed, tmp.path / "loop-a.png"), LXV_E_IO);
  EXPECT_TRUE(fs::is_symlink(tmp.path / "loop-a.png"));
  EXPECT_EQ(tmp.names().size(), 7u);
}

TEST(PictureFiles, EveryValidNameCanBeWritten) {
  TempDir tmp;
  const long name_max = pathconf(tmp.path.c_str(), _PC_NAME_MAX);
  ASSERT_GE(name_max, 14);
  const auto longest = static_cast<std::size_t>(name_max);
  for (std::string name : {std::string(longest - 4, 'a') + ".png", std::string(longest, 'b'),
                           std::string("x.png"), std::string(".hidden.png")}) {
    ASSERT_EQ(save_plain(kGreen, tmp.path / name), LXV_OK) << name.size() << " bytes";
    EXPECT_EQ(color_of(tmp.path / name), kGreen);
    // Replacing it works as well as making it.
    ASSERT_EQ(save_plain(kBlue, tmp.path / name), LXV_OK) << name.size() << " bytes";
    EXPECT_EQ(color_of(tmp.path / name), kBlue);
  }
  EXPECT_EQ(tmp.names().size(), 4u) << "no file beside them";
  EXPECT_EQ(save_plain(kGreen, tmp.path / std::string(longest + 1, 'c')), LXV_E_IO);
  EXPECT_EQ(tmp.names().size(), 4u);
}

TEST(PictureFiles, AReplacedFileKeepsItsPermissionsAndOwner) {
  TempDir tmp;
  auto path = tmp.path / "picture.png";
  for (unsigned mode : {0640u, 0600u, 0604u, 0750u}) {
    ASSERT_EQ(save_plain(kRed, path), LXV_OK);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    ASSERT_EQ(save_plain(kBlue, path), LXV_OK);
    EXPECT_EQ(static_cast<unsigned>(fs::status(path).permissions()), mode) << std::oct << mode;
    EXPECT_EQ(color_of(path), kBlue);
  }
  // Another owner and group can be kept only by a process that may give
  // them; any process keeps its own.
  struct stat st {};
  const bool privileged = geteuid() == 0;
  const uid_t owner = privileged ? 4321 : geteuid();
  const gid_t group = privileged ? 4322 : getegid();
  ASSERT_EQ(chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(save_plain(kGreen, path), LXV_OK);
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  EXPECT_EQ(color_of(path), kGreen);
}

TEST(PictureFiles, ANameOfAFileWithSeveralNamesGetsAFileOfItsOwn) {
  TempDir tmp;
  auto path = tmp.path / "picture.png", other = tmp.path / "other.png";
  ASSERT_EQ(save_plain(kRed, path), LXV_OK);
  fs::create_hard_link(path, other);
  ASSERT_EQ(save_plain(kBlue, path), LXV_OK);
  EXPECT_EQ(color_of(path), kBlue);
  EXPECT_EQ(color_of(other), kRed) << "the other name keeps the old picture whole";
  EXPECT_EQ(fs::hard_link_count(path), 1u);
  EXPECT_EQ(tmp.names(), (std::set<std::string>{"other.png", "picture.png"}));
}

using lxv::test::with_small_file_limit;

TEST(PictureFiles, AFailedWriteLeavesTheFileThatWasThere) {
  TempDir tmp;
  fs::create_directory(tmp.path / "elsewhere");
  const std::string long_name = std::string(200, 'p') + ".png";
  auto picture = tmp.path / "elsewhere" / long_name;
  ASSERT_EQ(save_plain(kRed, picture), LXV_OK);
  ASSERT_EQ(chmod(picture.c_str(), 0640), 0);
  fs::create_symlink(fs::path("elsewhere") / long_name, tmp.path / "link.png");
  const std::string before = bytes_of(picture);
  lexivor::Surface big = lexivor::Surface::image(512, 512);
  for (int y = 0; y < 512; y += 3)
    lexivor::superprint(big.hdc(), 0, y, "noise noise noise noise noise noise noise");
  for (const fs::path &path : {picture, tmp.path / "link.png"}) {
    EXPECT_EQ(with_small_file_limit([&] { return lxv_surface_save_png(big.hdc(), path.c_str()); }),
              LXV_E_IO)
        << path;
    EXPECT_EQ(bytes_of(picture), before) << path;
    EXPECT_EQ(static_cast<unsigned>(fs::status(picture).permissions()), 0640u);
    EXPECT_TRUE(fs::is_symlink(tmp.path / "link.png"));
    EXPECT_EQ(tmp.names(), (std::set<std::string>{"elsewhere", "link.png"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path / "elsewhere"), {}), 1);
  }
  EXPECT_EQ(color_of(tmp.path / "link.png"), kRed);
  // A folder that cannot be written (for a process that permissions bind):
  // the file in it stays as it was.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod((tmp.path / "elsewhere").c_str(), 0555), 0);
    EXPECT_EQ(save_plain(kBlue, tmp.path / "link.png"), LXV_E_IO);
    ASSERT_EQ(chmod((tmp.path / "elsewhere").c_str(), 0755), 0);
    EXPECT_EQ(bytes_of(picture), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path / "elsewhere"), {}), 1);
  }
}

} // namespace
