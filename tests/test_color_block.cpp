// The colour block's layout, which the customizer relies on.
#include <gtest/gtest.h>

#include <cstring>

#include "console/color_block.h"

namespace {

const char* Block() { return reinterpret_cast<const char*>(&ko::ColorBlock); }

TEST(ColorBlock, SlotsLieAtTheirFixedOffsets) {
  const char* b = Block();
  EXPECT_STREQ(b, "colstart");
  EXPECT_STREQ(b + 10, "START");
  EXPECT_STREQ(b + 612, "colend");
  EXPECT_STREQ(b + 622, "END");
  for (int i = 1; i <= 35; ++i) {
    EXPECT_EQ(ko::ColorSlotTable[2 * i], b + 17 + 17 * (i - 1)) << i;
    EXPECT_EQ(ko::ColorSlotTable[2 * i + 1], b + 27 + 17 * (i - 1)) << i;
  }
  EXPECT_EQ(ko::ColorSlotTable[72], b + 612);
  EXPECT_EQ(ko::ColorSlotTable[73], b + 622);
}

TEST(ColorBlock, DefaultsOfTheItemsTheJumperReads) {
  struct {
    int item;
    const char* name;
    const char* value;
  } items[] = {{1, "exkohead", "35"},       {19, "title", "36;7"},     {21, "spformat", "7;36"},
               {29, "title0", "\x81\x73"}, {30, "title1", "\x81\x74"}, {31, "fatal", "36;7"},
               {32, "edleft", "37"},       {33, "edright", "32"},     {34, "edattr", "7"},
               {35, "winbox", "36"}};
  for (auto& k : items) {
    EXPECT_STREQ(ko::ColorName(k.item), k.name);
    EXPECT_STREQ(ko::ColorValue(k.item), k.value);
  }
}

TEST(ColorBlock, ReadAtRunTime) {
  // A patched block is what the program reads: nothing was folded at build time.
  char saved[7];
  std::memcpy(saved, ko::ColorBlock.pairs[35].value, 7);
  std::memcpy(ko::ColorBlock.pairs[35].value, "33;1\0", 5);
  EXPECT_STREQ(ko::ColorValue(ko::kItemWinbox), "33;1");
  std::memcpy(ko::ColorBlock.pairs[35].value, saved, 7);
}

}  // namespace
