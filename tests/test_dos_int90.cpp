// KOJRUN.EXE with the M switch on an INT 90h machine in DOSBox: KODRV's
// model of the INT 90h keyboard BIOS (tests/dos/kodrv_int90.cpp) holds the
// user's definitions of its own and records every call. The program reads
// each key of its table, programs its own (0FFh and the scan code) and
// puts the user's back at exit; the shift flags come from INT 90h AH=08h.
#include <stdint.h>

#include <string>
#include <vector>

#include "test_dos_support.h"

namespace ko::test {
namespace {

using DosInt90 = DosTest;
using Records = std::vector<std::string>;

struct Key {
  uint16_t id;
  uint8_t code;  // what the program's definition sends after 0FFh
};

// The program's keys in its table order, with the codes they send.
const Key kProgramKeys[] = {
    {0x8001, 0x3B}, {0x8002, 0x3C}, {0x8003, 0x3D}, {0x8004, 0x3E}, {0x8005, 0x3F}, {0x8006, 0x40}, {0x8007, 0x41},
    {0x8008, 0x42}, {0x8009, 0x43}, {0x800A, 0x44}, {0x8016, 0x49}, {0x8017, 0x51}, {0x0012, 0x52}, {0x007F, 0x53},
    {0x001E, 0x48}, {0x001D, 0x4B}, {0x001C, 0x4D}, {0x001F, 0x50}, {0x000B, 0x47}, {0x000C, 0x77},
};
// A key the model does not know: reading it fails, so it is saved empty.
constexpr uint16_t kUnknownKey = 0x000C;

// The model's own definitions: every known key sends "K" and its id in
// hex, with mode 1; the file starts with the shift flags.
std::string ModelFile(uint8_t flags) {
  std::string f(1, char(flags));
  for (const Key& k : kProgramKeys) {
    if (k.id == kUnknownKey) continue;
    std::string text = Printf("K%04X\r", k.id);
    std::string rec = {char(k.id & 0xFF), char(k.id >> 8), 1, char(text.size())};
    rec += text + std::string(16 - text.size(), '\0');
    f += rec;
  }
  return f;
}

struct Call {
  uint16_t ax, bx, cx, dx, si, di, ax_out, cx_out;
  std::string text;  // 16 bytes at DS:DI before the call
};

std::vector<Call> Calls(const std::string& log) {
  std::vector<Call> calls;
  auto word = [&](size_t at) { return uint16_t(uint8_t(log[at]) | uint8_t(log[at + 1]) << 8); };
  for (size_t at = 0; at + 32 <= log.size(); at += 32)
    calls.push_back({word(at), word(at + 2), word(at + 4), word(at + 6), word(at + 8), word(at + 10), word(at + 12),
                     word(at + 14), log.substr(at + 16, 16)});
  return calls;
}

const char kTag[] = "----------------- C:\\SRC\\MAIN.C\r\n123: foo\r\n77: bar\r\n";

void SetUpModel(DosBox& box, uint8_t flags) {
  box.Install("KODRV.EXE");
  box.Install("KOJRUN.EXE");
  box.Put("MODEL.IN", ModelFile(flags));
  box.Put("KOTMP.TAG", kTag);
}

TEST_F(DosInt90, KeysReadProgrammedAndGivenBackThroughTheModel) {
  SetUpModel(box, 0);
  RunDos({"MD TMP", "SET TMP=C:\\TMP",
          "KODRV -9 MODEL.IN MODEL.OUT CALLS.BIN -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE -M-2 KOTMP.TAG 2"});
  EXPECT_EQ(ParseReport(box.Get("REP.TXT")).exit, 0);
  EXPECT_EQ(AreaRecords(box.Get("AREA.BIN")), (Records{"/C vane C:\\SRC\\MAIN.C -EJ -J123\r\n"}));
  // The user's definitions are the model's again.
  EXPECT_EQ(box.Get("MODEL.OUT"), box.Get("MODEL.IN"));

  std::vector<Call> calls = Calls(box.Get("CALLS.BIN"));
  const size_t n = std::size(kProgramKeys);
  // Reads, the program's keys, the shift flags once at the hand-off (the
  // CTRL test), the user's keys back: nothing else.
  ASSERT_EQ(calls.size(), 3 * n + 1);
  EXPECT_EQ(calls[2 * n].ax, 0x0800);
  for (size_t i = 0; i < n; ++i) {
    const Key& k = kProgramKeys[i];
    SCOPED_TRACE(Printf("key %04X", k.id));
    const Call& read = calls[i];
    EXPECT_EQ(read.ax >> 8, 0x0F);
    EXPECT_EQ(read.dx, k.id);
    EXPECT_EQ(uint8_t(read.text[0]), 15) << "the room for the text";
    EXPECT_EQ(read.ax_out >> 8, k.id == kUnknownKey ? 1 : 0);

    const Call& own = calls[n + i];
    EXPECT_EQ(own.ax, 0x0E00) << "AH=0Eh, mode 0";
    EXPECT_EQ(own.dx, k.id);
    EXPECT_EQ(own.cx, 2);
    EXPECT_EQ(own.text.substr(0, 2), std::string({'\xFF', char(k.code)}));

    const Call& back = calls[2 * n + 1 + i];
    EXPECT_EQ(back.ax >> 8, 0x0E);
    EXPECT_EQ(back.dx, k.id);
    if (k.id == kUnknownKey) {
      EXPECT_EQ(back.cx, 0) << "saved empty, put back empty";
    } else {
      std::string text = Printf("K%04X\r", k.id);
      EXPECT_EQ(back.ax & 0xFF, 1) << "the mode the model reported";
      EXPECT_EQ(back.cx, text.size());
      EXPECT_EQ(back.text.substr(0, text.size()), text) << "the leading byte of the read dropped";
    }
  }
}

// Flags 10h (CTRL) from AH=08h: the jump offers the command for editing;
// the key script arrives through the DOS console polls.
TEST_F(DosInt90, CtrlFromTheShiftFlagsOffersTheCommand) {
  SetUpModel(box, 0x10);
  box.Put("K.BIN", TypedKeys("X") + KeyScript({kKeyEnter}));
  RunDos({"MD TMP", "SET TMP=C:\\TMP",
          "KODRV -9 MODEL.IN MODEL.OUT CALLS.BIN -k K.BIN -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE -M-2 "
          "KOTMP.TAG 2"});
  DriverReport rep = ParseReport(box.Get("REP.TXT"));
  EXPECT_EQ(rep.exit, 0);
  EXPECT_EQ(rep.keys_left, 0);
  EXPECT_EQ(AreaRecords(box.Get("AREA.BIN")), (Records{"/C vane C:\\SRC\\MAIN.C -123 X\r\n"}));
  EXPECT_EQ(box.Get("MODEL.OUT"), box.Get("MODEL.IN"));
}

// Flags 04h (SHIFT): F1's bytes 0FFh 3Bh become Shift+F1, whose KOJ.CFG
// command fills the search text, and Enter with SHIFT finishes the dialog.
TEST_F(DosInt90, ShiftTurnsF1IntoShiftF1AndEnterIntoFinish) {
  SetUpModel(box, 0x04);
  box.Put("KOJ.CFG", ".f01.\t\t\tplain\r\n.s01.\t\t\tshifted\r\n");
  box.Put("K.BIN", KeyScript({0x00FF, 0x003B, kKeyEnter}));
  RunDos({"MD TMP", "SET TMP=C:\\TMP",
          "KODRV -9 MODEL.IN MODEL.OUT CALLS.BIN -k K.BIN -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE -M-2"});
  DriverReport rep = ParseReport(box.Get("REP.TXT"));
  EXPECT_EQ(rep.exit, 0);
  EXPECT_EQ(rep.keys_left, 0);
  Records records = AreaRecords(box.Get("AREA.BIN"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], "/c ko /e0sun3q \"shifted\" *.*");
  bool asked = false;
  for (const Call& c : Calls(box.Get("CALLS.BIN"))) asked = asked || c.ax == 0x0800;
  EXPECT_TRUE(asked) << "the shift flags read through AH=08h";
}

}  // namespace
}  // namespace ko::test
