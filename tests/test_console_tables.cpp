// The console layer's constant tables and the Shift-JIS to JIS mapping.
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "console/keyboard.h"
#include "console/screen.h"
#include "console/window.h"
#include "platform/sjis.h"

namespace {

std::string Bytes(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Label and sent code of function key k (1 to 15) in the 16-byte row that
// starts at base.
struct FKey {
  int base, key;
  const char* label;
  uint8_t code;
};

TEST(Pc98KeyTable, FunctionKeysCarryLabelAndScanCode) {
  const FKey keys[] = {
      {0, 1,
       " f\xa5"
       "1 ",
       0x3B},
      {0, 9,
       " f\xa5"
       "9 ",
       0x43},
      {0, 10, " f.10", 0x44},
      {0, 11,
       " f\xa5"
       "11",
       0x85},
      {0, 12,
       " f\xa5"
       "12",
       0x86},
      {0, 13,
       " f\xa5"
       "13",
       0xF0},
      {0, 15,
       " f\xa5"
       "15",
       0xF2},
      {240, 1,
       "sf\xa5"
       "1 ",
       0x54},
      {240, 10,
       "sf\xa5"
       "10",
       0x5D},
      {240, 11,
       "sf\xa5"
       "11",
       0x87},
      {240, 12,
       "sf\xa5"
       "12",
       0x88},
      {240, 14,
       "sf\xa5"
       "14",
       0xF4},
      {546, 1,
       "cf\xa5"
       "1 ",
       0x5E},
      {546, 9,
       "cf\xa5"
       "9 ",
       0x66},
      {546, 10,
       "cf\xa5"
       "10",
       0x67},
      {546, 11,
       "cf\xa5"
       "11",
       0x89},
      {546, 12,
       "cf\xa5"
       "12",
       0x8A},
      {546, 15,
       "cf\xa5"
       "15",
       0xF8},
  };
  for (const FKey& k : keys) {
    const uint8_t* e = ko::Pc98KeyTable + k.base + 16 * (k.key - 1);
    std::string want = std::string("\xfe") + k.label + "\xff" + char(k.code) + std::string(8, '\0');
    EXPECT_EQ(Bytes(e, 16), want) << k.base << " key " << k.key;
  }
}

TEST(Pc98KeyTable, EveryEntryOfTheThreeRowsIsWellFormed) {
  const int bases[] = {0, 240, 546};
  const uint8_t first_code[] = {0x3B, 0x54, 0x5E};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 15; ++k) {
      const uint8_t* e = ko::Pc98KeyTable + bases[r] + 16 * k;
      EXPECT_EQ(e[0], 0xFE);
      EXPECT_EQ(e[6], 0xFF);
      if (k < 10) EXPECT_EQ(e[7], first_code[r] + k) << r << " " << k;
      for (int i = 8; i < 16; ++i) EXPECT_EQ(e[i], 0) << r << " " << k;
    }
}

TEST(Pc98KeyTable, EditingKeysSendTheirScanCodes) {
  const uint8_t codes[11] = {0x49, 0x51, 0x52, 0x53, 0x48, 0x4B, 0x4D, 0x50, 0x47, 0x4F, 0x77};
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(Bytes(ko::Pc98KeyTable + 480 + 6 * i, 6), std::string("\xff") + char(codes[i]) + std::string(4, '\0'))
        << i;
  EXPECT_EQ(sizeof ko::Pc98KeyTable, 786u);
}

TEST(Int90KeyTable, TwentyKeysAndAnEndMarker) {
  const uint16_t keys[20] = {0x8001, 0x8002, 0x8003, 0x8004, 0x8005, 0x8006, 0x8007, 0x8008, 0x8009, 0x800A,
                             0x8016, 0x8017, 0x0012, 0x007F, 0x001E, 0x001D, 0x001C, 0x001F, 0x000B, 0x000C};
  const uint8_t codes[20] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44,
                             0x49, 0x51, 0x52, 0x53, 0x48, 0x4B, 0x4D, 0x50, 0x47, 0x77};
  for (int i = 0; i < 20; ++i) {
    const uint8_t* e = ko::Int90KeyTable + 22 * i;
    std::string want = std::string("\0\0", 2) + char(keys[i] & 0xFF) + char(keys[i] >> 8) + std::string("\x02\0", 2) +
                       "\xff" + char(codes[i]) + std::string(14, '\0');
    EXPECT_EQ(Bytes(e, 22), want) << i;
  }
  EXPECT_EQ(Bytes(ko::Int90KeyTable + 22 * 20, 22), std::string(22, '\0'));
}

TEST(SjisToJis, MapsTheLeadAndTrailRanges) {
  struct {
    uint16_t sjis, jis;
  } cases[] = {
      {0x8140, 0x2121},
      {0x817E, 0x215F},
      {0x8180, 0x2160},
      {0x819E, 0x217E},
      {0x819F, 0x2221},
      {0x81FC, 0x227E},
      {0x82A0, 0x2422},
      {0x889F, 0x3021},
      {0x9FFC, 0x5E7E},
      {0xE040, 0x5F21},
      {0xEAA4, 0x7426},
      {0xEC72, 0x7753},
      {0xEFFC, 0x7E7E},
      {0x84A1, 0x2823},
      {0x86AE, 0x2C30},
      // Outside the lead and trail ranges: no character.
      {0x8000, 0},
      {0xA0A1, 0},
      {0xF040, 0},
      {0x813F, 0},
      {0x817F, 0},
      {0x81FD, 0},
      {0x0041, 0},
  };
  for (auto& k : cases) EXPECT_EQ(ko::SjisToJis(k.sjis), k.jis) << std::hex << k.sjis;
}

// The mapping agrees with the system's CP932 converter (EUC-JP bytes are
// the JIS code with bit 7 set) over the JIS X 0208 lead bytes.
TEST(SjisToJis, AgreesWithTheSystemConverter) {
  iconv_t cd = iconv_open("EUC-JP", "SHIFT_JIS");
  ASSERT_NE(cd, iconv_t(-1));
  int checked = 0;
  for (int h = 0x81; h <= 0xEF; ++h) {
    if (h >= 0xA0 && h < 0xE0) continue;
    for (int l = 0x40; l <= 0xFC; ++l) {
      char in[2] = {char(h), char(l)}, out[4];
      char* ip = in;
      char* op = out;
      size_t il = 2, ol = 4;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || op - out != 2) continue;
      uint16_t jis = uint16_t(((uint8_t(out[0]) & 0x7F) << 8) | (uint8_t(out[1]) & 0x7F));
      EXPECT_EQ(ko::SjisToJis(uint16_t(h << 8 | l)), jis) << std::hex << h << " " << l;
      ++checked;
    }
  }
  iconv_close(cd);
  EXPECT_GT(checked, 6000);
}

TEST(FrameStyleTable, TenSetsOfDoubleByteCharacters) {
  EXPECT_STREQ(ko::FrameStyleTable[0][0], "\x84\xa1");
  EXPECT_STREQ(ko::FrameStyleTable[0][7], "\x84\xa3");
  EXPECT_STREQ(ko::FrameStyleTable[1][2], "\x86\xb2");
  EXPECT_STREQ(ko::FrameStyleTable[2][0], "\xec\x72");
  EXPECT_STREQ(ko::FrameStyleTable[3][7], "\xec\x59");
  // Style 7 passes over trail byte 0x7F.
  EXPECT_STREQ(ko::FrameStyleTable[7][4], "\xec\x7e");
  EXPECT_STREQ(ko::FrameStyleTable[7][5], "\xec\x80");
  EXPECT_STREQ(ko::FrameStyleTable[9][7], "\xec\x92");
  // Styles 3 to 6 and 8, 9 count up by one through their eight characters.
  const int runs[] = {3, 4, 5, 6, 8, 9};
  for (int s : runs)
    for (int i = 1; i < 8; ++i)
      EXPECT_EQ(uint8_t(ko::FrameStyleTable[s][i][1]), uint8_t(ko::FrameStyleTable[s][i - 1][1]) + 1) << s;
  for (int s = 0; s < 10; ++s)
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(ko::SjisToJis(
                    uint16_t(uint8_t(ko::FrameStyleTable[s][i][0]) << 8 | uint8_t(ko::FrameStyleTable[s][i][1]))) != 0,
                true)
          << s << " " << i;
}

TEST(WindowGeometry, KindZeroIsTheFullWidthFiveRowBox) {
  const ko::WindowGeometryRow& k0 = ko::WindowGeometry[0];
  EXPECT_EQ(k0.width, 80);
  EXPECT_EQ(k0.height, 5);
  EXPECT_EQ(k0.close_row, 5);
  EXPECT_EQ(k0.title_col, 2);
  EXPECT_EQ(k0.title_row, 1);
  EXPECT_EQ(k0.input_col, 2);
  EXPECT_EQ(k0.input_row, 3);
  EXPECT_EQ(ko::WindowGeometry[2].input_col, 127);
  EXPECT_EQ(ko::WindowGeometry[2].input_row, 127);
  EXPECT_EQ(ko::WindowGeometry[1].height, 2);
  EXPECT_EQ(ko::WindowGeometry[1].input_row, 1);
}

}  // namespace
