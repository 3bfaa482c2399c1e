// KODRV, the DOS test driver: runs one child program the way a launcher
// does and records what it saw.
//   KODRV [options] PROGRAM [ARGS...]   (PROGRAM: full name with extension)
//   -a FILE    lend a hand-off area: the child gets "-*" and the area's
//              segment ahead of ARGS; the area (S:0000-013F) starts filled
//              with EEh and its bytes S:0080-013F are written to FILE after
//   -k FILE    key script: 16-bit words as INT 16h AH=10h returns them, fed
//              one at a time into the BIOS keyboard buffer whenever the
//              child calls INT 16h for a key or the key status and the
//              buffer is empty. DOS reads that look only at the buffer
//              (INT 21h AH=06h, 0Bh) see a key once an INT 16h call put it
//              there, so a flush of waiting input does not eat the script.
//   -c         CTRL held (bit 2 of 0040:0017) while the child runs
//   -e IN OUT  an EMS handle "VANEHIS$" of one page, page 0 filled from IN
//              (16384 bytes), written to OUT after the child
//   -o FILE    the child's standard output and error go to FILE
//   -s FILE    the text screen (B800:0000, 4000 bytes) written to FILE after
//   -r FILE    report: exit code, memory the run took (paragraphs), BIOS
//              ticks and timer units (1/1193182 s) the run took, keys left,
//              and a line "stamp HANDLE TIME DATE" for each of the child's
//              INT 21h AX=5701h calls (the first 16; "stamps" counts all)
//   -p IN OUT  PC-9800: the function keys set from IN (786 bytes, through
//              INT DCh CL=0Dh) before the child, read into OUT after
//   -q OUT     PC-9800: the function keys read into OUT; without PROGRAM
//              that is all the driver does (a command run from the child)
//   -m         an FMP driver stand-in on INT D2h while the child runs
//   -v         marks for a reader outside the machine (tests/pc98): where
//              the driver's data lies, the PC-9800 text screen (row 0) or
//              the DOS/V shadow buffer, the count of the child's console
//              polls; the driver waits until the reader has seen them
//   -9 IN OUT LOG  the INT 90h model (kodrv_int90.cpp) while the child
//              runs, its definitions from IN, written to OUT after, with
//              the record of its calls in LOG; the key script is also fed
//              to DOS console polls
#include <stdint.h>

#include "base/handoff_area.h"
#include "platform/cstr.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/launch_area.h"
#include "platform/dos/start.h"
#include "platform/format.h"
#include "platform/stream.h"
#include "tests/dos/kodrv_int90.h"

extern "C" {
void kodrv_int16();
void kodrv_int21();
void kodrv_fmp();
void kodrv_int90();
extern char kodrv_old16[], kodrv_old21[], kodrv_poll_feed[], kodrv_console_polls[];
extern char kodrv_script_seg[], kodrv_script_pos[], kodrv_script_end[];
extern char kodrv_first_mcb[], kodrv_measuring[], kodrv_min_free[];
extern char kodrv_stamp_count[], kodrv_stamps[];
}

namespace ko::dos {
namespace {

// The AX=5701h calls whose registers the INT 21h hook keeps.
enum : uint16_t { kStampRoom = 16 };
enum : uint16_t { kScriptRoom = 8192, kEmsPage = 16384, kPc98Keys = 786, kVramText = 0xA000, kVramAttr = 0xA200 };
// INT DCh: AX=00FFh with CL=0Ch reads all key definitions, 0Dh sets them.
enum : uint8_t { kDcReadKeys = 0x0C, kDcWriteKeys = 0x0D };

struct Options {
  const char* area_file = nullptr;
  const char* key_file = nullptr;
  bool ctrl = false;
  const char* ems_in = nullptr;
  const char* ems_out = nullptr;
  const char* out_file = nullptr;
  const char* screen_file = nullptr;
  const char* report_file = nullptr;
  const char* keys_in = nullptr;
  const char* keys_out = nullptr;
  bool fmp = false;
  bool signature = false;
  const char* int90_in = nullptr;
  const char* int90_out = nullptr;
  const char* int90_log = nullptr;
};

uint8_t script[kScriptRoom];
uint8_t chunk[1024];
uint8_t pc98_keys[kPc98Keys];

// A variable of the hooks, in the code segment.
void SetHookWord(char* var, uint16_t v) { FarPoke16(CodeSegment(), Near(var), v); }
uint16_t HookWord(char* var) { return FarPeek16(CodeSegment(), Near(var)); }

void Hook(uint8_t intno, char* old, void (*handler)()) {
  uint32_t v = DosGetVector(intno);
  SetHookWord(old, uint16_t(v));
  SetHookWord(old + 2, uint16_t(v >> 16));
  DosSetVectorHere(intno, handler);
}

void Unhook(uint8_t intno, char* old) { DosSetVector(intno, (uint32_t(HookWord(old + 2)) << 16) | HookWord(old)); }

[[noreturn]] void Fail(Platform& p, const char* what, const char* name) {
  StreamPrintf(p, kStdErr, "KODRV: %s %s\n", what, name ? name : "");
  p.process->Exit(255);
}

uint16_t ReadFile(Platform& p, const char* name, uint8_t* buf, uint16_t room) {
  int16_t h = p.files->Open(name, kOpenRead);
  if (h < 0) Fail(p, "cannot open", name);
  int32_t n = p.files->Read(h, buf, room);
  p.files->Close(h);
  return n < 0 ? 0 : uint16_t(n);
}

// Writes n bytes of far memory to a new file.
void WriteFar(Platform& p, const char* name, uint16_t seg, uint16_t off, uint16_t n) {
  int16_t h = p.files->Create(name);
  if (h < 0) Fail(p, "cannot create", name);
  while (n) {
    uint16_t k = n < sizeof chunk ? n : uint16_t(sizeof chunk);
    FarToNear(chunk, seg, off, k);
    p.files->Write(h, chunk, k);
    off = uint16_t(off + k);
    n = uint16_t(n - k);
  }
  p.files->Close(h);
}

void Pc98Keys(uint8_t cl) {
  Regs r = {0x00FF, 0, cl, Near(pc98_keys), 0, 0, 0, 0};
  IntDC(r);
}

void SaveKeys(Platform& p, const char* name) {
  Pc98Keys(kDcReadKeys);
  int16_t h = p.files->Create(name);
  if (h < 0) Fail(p, "cannot create", name);
  p.files->Write(h, pc98_keys, kPc98Keys);
  p.files->Close(h);
}

// Found by a reader outside the machine: the mark, then the segment and
// offset where it lies, so that conventional memory can be located too.
// On an IBM machine with DOS/V the text screen's shadow buffer follows.
// The reader sets seen once it has found both marks; polls_seg:polls_off
// is the count of the child's console polls (a child waiting for a key
// polls without end).
struct MemorySignature {
  char mark[12];
  uint16_t seg, off, shadow_seg, shadow_off, seen, polls_seg, polls_off;
};
volatile MemorySignature memory_signature = {
    {'K', 'O', 'D', 'R', 'V', '-', 'M', 'E', 'M', 'S', 'I', 'G'}, 0, 0, 0, 0, 0, 0, 0};
enum : uint32_t { kSeenPolls = 200000000 };

// The memory marks, and on the PC-9800 "KODRV-VRAM" in the cells of row 0,
// each with attribute E5h.
void WriteSignature() {
  memory_signature.seg = DataSegment();
  memory_signature.off = Near(const_cast<MemorySignature*>(&memory_signature));
  memory_signature.polls_seg = CodeSegment();
  memory_signature.polls_off = Near(kodrv_console_polls);
  uint8_t columns = FarPeek8(0x40, 0x4A);
  if (columns == 40 || columns == 80) {
    uint32_t shadow = VideoShadowBuffer();
    memory_signature.shadow_seg = uint16_t(shadow >> 16);
    memory_signature.shadow_off = uint16_t(shadow);
  } else {
    static const char kSig[] = "KODRV-VRAM";
    for (uint16_t i = 0; kSig[i]; ++i) {
      FarPoke16(kVramText, uint16_t(2 * i), uint8_t(kSig[i]));
      FarPoke16(kVramAttr, uint16_t(2 * i), 0xE5);
    }
  }
  // Until the reader has seen the marks (bounded: a few seconds at most),
  // so that no output scrolls them away first.
  for (uint32_t n = 0; n < kSeenPolls && !memory_signature.seen; ++n) {
  }
}

uint8_t Ems(Regs& r) {
  Int67(r);
  return uint8_t(r.ax >> 8);
}

// The history handle: one page named VANEHIS$, page 0 mapped at the frame.
uint16_t EmsSetup(Platform& p, const Options& o, uint16_t* frame) {
  Regs r = {0x4300, 1, 0, 0, 0, 0, 0, 0};
  if (Ems(r)) Fail(p, "EMS: cannot allocate a page", nullptr);
  uint16_t handle = r.dx;
  static const char kName[8] = {'V', 'A', 'N', 'E', 'H', 'I', 'S', '$'};
  // The name at DS:SI, as the interface has it, and at ES:DI, where
  // DOSBox's manager reads it.
  r = {0x5301, 0, 0, handle, Near(kName), Near(kName), 0, 0};
  if (Ems(r)) Fail(p, "EMS: cannot name the handle", nullptr);
  r = {0x4100, 0, 0, 0, 0, 0, 0, 0};
  if (Ems(r)) Fail(p, "EMS: no page frame", nullptr);
  *frame = r.bx;
  r = {0x4400, 0, 0, handle, 0, 0, 0, 0};
  if (Ems(r)) Fail(p, "EMS: cannot map page 0", nullptr);
  int16_t h = p.files->Open(o.ems_in, kOpenRead);
  if (h < 0) Fail(p, "cannot open", o.ems_in);
  for (uint16_t off = 0; off < kEmsPage; off = uint16_t(off + sizeof chunk)) {
    int32_t n = p.files->Read(h, chunk, sizeof chunk);
    for (int32_t i = n < 0 ? 0 : n; i < int32_t(sizeof chunk); ++i) chunk[i] = 0;
    NearToFar(*frame, off, chunk, sizeof chunk);
  }
  p.files->Close(h);
  return handle;
}

void EmsFinish(Platform& p, const Options& o, uint16_t handle, uint16_t frame) {
  Regs r = {0x4400, 0, 0, handle, 0, 0, 0, 0};
  Ems(r);
  WriteFar(p, o.ems_out, frame, 0, kEmsPage);
  r = {0x4500, 0, 0, handle, 0, 0, 0, 0};
  Ems(r);
}

uint16_t FirstMcb() {
  // INT 21h AH=52h: ES:BX the list of lists, the first MCB's segment at -2.
  uint16_t es, bx;
  asm volatile("push %%es\n\tint $0x21\n\tmov %%es, %%ax\n\tpop %%es" : "=a"(es), "=b"(bx) : "a"(uint16_t(0x5200)));
  return FarPeek16(es, uint16_t(bx - 2));
}

uint16_t FreeParagraphs(uint16_t mcb) {
  uint16_t total = 0;
  for (uint16_t n = 0; n < 4096; ++n) {
    uint16_t size = FarPeek16(mcb, 3);
    if (FarPeek16(mcb, 1) == 0) total = uint16_t(total + size);
    if (FarPeek8(mcb, 0) == 'Z') break;
    mcb = uint16_t(mcb + size + 1);
  }
  return total;
}

uint32_t Ticks() { return (uint32_t(FarPeek16(0x40, 0x6E)) << 16) | FarPeek16(0x40, 0x6C); }

// Timer channel 0 as the BIOS sets it (mode 3, counting down by two) or as
// a rate generator (mode 2, counting down by one): the same tick either way.
void TimerMode(uint8_t mode) {
  PortOut8(0x43, uint8_t(0x30 | (mode << 1)));
  PortOut8(0x40, 0);
  PortOut8(0x40, 0);
}

// The time in timer units (1,193,182 a second) while channel 0 runs in
// mode 2: the BIOS tick count and the count-down within the tick, read
// again when a tick came in between.
uint32_t TimerUnits() {
  for (;;) {
    uint32_t t = Ticks();
    PortOut8(0x43, 0x00);
    uint16_t low = PortIn8(0x40);
    uint16_t count = uint16_t(low | (PortIn8(0x40) << 8));
    if (Ticks() == t) return (t << 16) + uint16_t(0 - count);
  }
}

int16_t Redirect(const char* name, int16_t* saved1, int16_t* saved2) {
  Regs r = {0x3C00, 0, 0, Near(name), 0, 0, 0, 0};
  Int21(r);
  if (r.cf) return -1;
  int16_t h = int16_t(r.ax);
  int16_t* saved[2] = {saved1, saved2};
  for (uint16_t std = 1; std <= 2; ++std) {
    r = {0x4500, std, 0, 0, 0, 0, 0, 0};
    Int21(r);
    *saved[std - 1] = int16_t(r.ax);
    r = {0x4600, uint16_t(h), std, 0, 0, 0, 0, 0};
    Int21(r);
  }
  return h;
}

void Restore(int16_t h, int16_t saved1, int16_t saved2) {
  int16_t saved[2] = {saved1, saved2};
  for (uint16_t std = 1; std <= 2; ++std) {
    Regs r = {0x4600, uint16_t(saved[std - 1]), std, 0, 0, 0, 0, 0};
    Int21(r);
    r = {0x3E00, uint16_t(saved[std - 1]), 0, 0, 0, 0, 0, 0};
    Int21(r);
  }
  Regs r = {0x3E00, uint16_t(h), 0, 0, 0, 0, 0, 0};
  Int21(r);
}

int Run(Platform& p, int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    char c = argv[i][1];
    bool has_value =
        c == 'a' || c == 'k' || c == 'o' || c == 's' || c == 'r' || c == 'e' || c == 'p' || c == 'q' || c == '9';
    if (has_value && i + 1 >= argc) Fail(p, "missing value for", argv[i]);
    switch (c) {
      case 'a':
        o.area_file = argv[++i];
        break;
      case 'k':
        o.key_file = argv[++i];
        break;
      case 'c':
        o.ctrl = true;
        break;
      case 'o':
        o.out_file = argv[++i];
        break;
      case 's':
        o.screen_file = argv[++i];
        break;
      case 'r':
        o.report_file = argv[++i];
        break;
      case 'e':
        if (i + 2 >= argc) Fail(p, "missing value for", argv[i]);
        o.ems_in = argv[++i];
        o.ems_out = argv[++i];
        break;
      case 'p':
        if (i + 2 >= argc) Fail(p, "missing value for", argv[i]);
        o.keys_in = argv[++i];
        o.keys_out = argv[++i];
        break;
      case 'q':
        o.keys_out = argv[++i];
        break;
      case 'm':
        o.fmp = true;
        break;
      case 'v':
        o.signature = true;
        break;
      case '9':
        if (i + 3 >= argc) Fail(p, "missing value for", argv[i]);
        o.int90_in = argv[++i];
        o.int90_out = argv[++i];
        o.int90_log = argv[++i];
        break;
      default:
        Fail(p, "unknown option", argv[i]);
    }
  }
  if (o.signature) WriteSignature();
  if (i >= argc && o.keys_out && !o.keys_in) {
    SaveKeys(p, o.keys_out);
    return 0;
  }
  if (i >= argc) Fail(p, "usage: KODRV [options] PROGRAM [ARGS...]", nullptr);
  const char* program = argv[i++];

  // The command tail: the area's switch, then the child's arguments.
  uint8_t tail[128];
  uint16_t area = 0;
  if (o.area_file) {
    area = LendArea(p);
    if (!area) Fail(p, "no memory for the area", nullptr);
  }
  if (!BuildTail(area, argc - i, argv + i, tail)) Fail(p, "command tail too long", nullptr);

  uint16_t keys = o.key_file ? ReadFile(p, o.key_file, script, sizeof script) : 0;
  SetHookWord(kodrv_script_seg, DataSegment());
  SetHookWord(kodrv_script_pos, Near(script));
  SetHookWord(kodrv_script_end, uint16_t(Near(script) + (keys & ~1u)));

  uint16_t ems_handle = 0, frame = 0;
  if (o.ems_in) ems_handle = EmsSetup(p, o, &frame);
  if (o.keys_in) {
    if (ReadFile(p, o.keys_in, pc98_keys, kPc98Keys) != kPc98Keys) Fail(p, "short key file", o.keys_in);
    Pc98Keys(kDcWriteKeys);
  }
  if (o.int90_in && !Int90ModelLoad(p, o.int90_in)) Fail(p, "cannot read", o.int90_in);

  int16_t out = -1, saved1 = -1, saved2 = -1;
  if (o.out_file) {
    out = Redirect(o.out_file, &saved1, &saved2);
    if (out < 0) Fail(p, "cannot create", o.out_file);
  }
  // From here on nothing ends the driver before the vectors are back.
  Hook(0x16, kodrv_old16, kodrv_int16);
  Hook(0x21, kodrv_old21, kodrv_int21);
  uint32_t old_d2 = DosGetVector(0xD2), old_90 = DosGetVector(0x90);
  if (o.fmp) DosSetVectorHere(0xD2, kodrv_fmp);
  if (o.int90_in) {
    DosSetVectorHere(0x90, kodrv_int90);
    SetHookWord(kodrv_poll_feed, 1);
  }
  uint8_t shift = FarPeek8(0x40, 0x17);
  if (o.ctrl) FarPoke8(0x40, 0x17, uint8_t(shift | 0x04));

  uint16_t mcb = FirstMcb();
  uint16_t free_before = FreeParagraphs(mcb);
  SetHookWord(kodrv_first_mcb, mcb);
  SetHookWord(kodrv_min_free, 0xFFFF);
  SetHookWord(kodrv_stamp_count, 0);
  TimerMode(2);
  uint32_t t0 = Ticks(), u0 = TimerUnits();
  SetHookWord(kodrv_measuring, 1);
  int16_t code = DosExec(program, tail);
  SetHookWord(kodrv_measuring, 0);
  uint32_t ticks = Ticks() - t0, units = TimerUnits() - u0;
  TimerMode(3);
  uint16_t min_free = HookWord(kodrv_min_free);

  if (o.ctrl) FarPoke8(0x40, 0x17, shift);
  if (out >= 0) Restore(out, saved1, saved2);
  SetHookWord(kodrv_poll_feed, 0);
  if (o.int90_in) DosSetVector(0x90, old_90);
  if (o.fmp) DosSetVector(0xD2, old_d2);
  Unhook(0x21, kodrv_old21);
  Unhook(0x16, kodrv_old16);

  if (o.keys_out) SaveKeys(p, o.keys_out);
  if (o.int90_in) Int90ModelSave(p, o.int90_out, o.int90_log);

  if (o.ems_in) EmsFinish(p, o, ems_handle, frame);
  if (o.area_file) {
    WriteFar(p, o.area_file, area, kAreaListStart, kAreaListSize);
    p.memory->FarFree(area);
  }
  if (o.screen_file) WriteFar(p, o.screen_file, 0xB800, 0, 4000);
  if (o.report_file) {
    int16_t h = p.files->Create(o.report_file);
    if (h < 0) Fail(p, "cannot create", o.report_file);
    uint16_t used = min_free <= free_before ? uint16_t(free_before - min_free) : 0;
    uint16_t left = uint16_t(HookWord(kodrv_script_end) - HookWord(kodrv_script_pos)) / 2;
    StreamPrintf(p, h, "exit %d\nparagraphs %u\nticks %ld\ntimer %ld\nkeys-left %u\n", code, used, long(ticks),
                 long(units), left);
    uint16_t stamps = HookWord(kodrv_stamp_count);
    StreamPrintf(p, h, "stamps %u\n", stamps);
    for (uint16_t i = 0; i < stamps && i < kStampRoom; ++i)
      StreamPrintf(p, h, "stamp %u %u %u\n", HookWord(kodrv_stamps + 6 * i), HookWord(kodrv_stamps + 6 * i + 2),
                   HookWord(kodrv_stamps + 6 * i + 4));
    p.files->Close(h);
  }
  if (code < 0) Fail(p, "cannot run", program);
  return code;
}

}  // namespace
}  // namespace ko::dos

extern "C" int KoProgramEntry(ko::Platform& p, int argc, char** argv) { return ko::dos::Run(p, argc, argv); }
