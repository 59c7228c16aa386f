// Every export of the table is found by name in the shared library.
#include "exports_table.inc"
#include "lexivor/lexivor.h"
#include "shared_library.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Exports, EveryExportIsFoundByName) {
  const auto &lib = lxv::test::SharedLibrary::instance();
  std::set<int> ordinals;
  for (const auto &e : lxv::test::export_table) {
    // insert() gives false in second for a number already in the set, so two exports sharing an
    // ordinal are reported with that number.
    EXPECT_TRUE(ordinals.insert(e.ordinal).second) << "ordinal " << e.ordinal << " twice";
    EXPECT_NE(lib.find(e.name), nullptr) << e.name;
  }
  // Internal routines stay inside.
  EXPECT_EQ(lib.find("LIBMAIN"), nullptr);
  // The same routine under its C++ linker name, with three unsigned short parameters and a const
  // char pointer.
  EXPECT_EQ(lib.find("_ZN3lxv7LIBMAINEtttPKc"), nullptr);
}

TEST(Exports, FoundExportsAnswer) {
  EXPECT_EQ(LXV_EXPORT(GETLEXIVORVERSION)(), 150);
  EXPECT_EQ(LXV_EXPORT(WEP)(0), 1);
  EXPECT_EQ(LXV_EXPORT(COUNTWORDS)("to be or not"), 4);
  EXPECT_EQ(LXV_EXPORT(COUNTBREAKS)("to be or not"), 3);
  // Two bytes reach "to" alone; three, on the next line, take in the blank after it, which makes
  // one break.
  EXPECT_EQ(LXV_EXPORT(lxv_count_words)("to be", 2), 1u);
  EXPECT_EQ(LXV_EXPORT(lxv_count_breaks)("to be", 3), 1u);
}

} // namespace
