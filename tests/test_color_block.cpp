// The colour block's layout, which the customizer relies on.
#include <gtest/gtest.h>

#include <cstring>

#include "console/color_block.h"

namespace {

// Gives the block as plain bytes, so that offsets count from its first byte.
const char* Block() { return reinterpret_cast<const char*>(&ko::ColorBlock); }

// A slot is 17 bytes, 10 for the name and 7 for the value. Slot 0 holds the start mark and slot
// 36, at 36 * 17 = 612, the end mark. Item 35 therefore has its name at 595 and its value at 605.
TEST(ColorBlock, SlotsLieAtTheirFixedOffsets) {
  const char* b = Block();
  EXPECT_STREQ(b, "colstart");
  EXPECT_STREQ(b + 10, "START");
  EXPECT_STREQ(b + 612, "colend");
  EXPECT_STREQ(b + 622, "END");
  for (int i = 1; i <= 35; ++i) {
    // The table alternates name and value pointers, so slot i owns the entries 2 * i and 2 * i +
    // 1.
    EXPECT_EQ(ko::ColorSlotTable[2 * i], b + 17 + 17 * (i - 1)) << i;
    EXPECT_EQ(ko::ColorSlotTable[2 * i + 1], b + 27 + 17 * (i - 1)) << i;
  }
  EXPECT_EQ(ko::ColorSlotTable[72], b + 612);
  EXPECT_EQ(ko::ColorSlotTable[73], b + 622);
}

// All 35 items in block order, name and default, in their slots.
TEST(ColorBlock, NamesAndDefaultsOfAllItems) {
  const char* const items[35][2] = {
      {"exkohead", "35"},   {"inkohead", "36"}, {"exalsum", "35"},  {"inalsum", "36"},      {"exfile", "33"},
      {"infile", "32"},     {"exflsum", "33"},  {"inflsum", "32"},  {"linenum", "36"},      {"adrsnum", "33"},
      {"xdump0", "35"},     {"xdump1", "36"},   {"machstr", "31"},  {"exdir", "35"},        {"indir", "36"},
      {"system", "35"},     {"abort", "35"},    {"interlzh", "32"}, {"title", "36;7"},      {"jawtitle", "35;7"},
      {"spformat", "7;36"}, {"flsubdir", "36"}, {"flvolid", "31"},  {"flsystem", "35"},     {"flhidden", "34"},
      {"flrdonly", "32"},   {"flnormal", "33"}, {"fllzh", "37"},    {"title0", "\x81\x73"}, {"title1", "\x81\x74"},
      {"fatal", "36;7"},    {"edleft", "37"},   {"edright", "32"},  {"edattr", "7"},        {"winbox", "36"},
  };
  const char* b = Block();
  // Each item is read twice, by its offset and through the accessors, so the two views cannot
  // drift apart.
  for (int i = 1; i <= 35; ++i) {
    EXPECT_STREQ(b + 17 + 17 * (i - 1), items[i - 1][0]) << i;
    EXPECT_STREQ(b + 27 + 17 * (i - 1), items[i - 1][1]) << i;
    EXPECT_STREQ(ko::ColorName(i), items[i - 1][0]) << i;
    EXPECT_STREQ(ko::ColorValue(i), items[i - 1][1]) << i;
  }
}

TEST(ColorBlock, ReadAtRunTime) {
  // A patched block is what the program reads: nothing was folded at build time.
  char saved[7];
  std::memcpy(saved, ko::ColorBlock.pairs[35].value, 7);
  std::memcpy(ko::ColorBlock.pairs[35].value, "33;1\0", 5);
  EXPECT_STREQ(ko::ColorValue(ko::kItemWinbox), "33;1");
  // The block is shared by the whole program. Without restoring it, the test of the defaults would
  // fail if it ran later.
  std::memcpy(ko::ColorBlock.pairs[35].value, saved, 7);
}

}  // namespace
