// The INT 90h model. Calls (AH in the caller's AX):
//   08h  shift flags: AL = the flags, AH = 0
//   0Eh  set key DX: CX bytes from DS:DI become its text, AL its mode;
//        AH = 0, or 1 for a key the model does not know
//   0Fh  read key DX into DS:DI, whose first byte gives the room: a count
//        byte, then the text; CX = length, AL = mode, AH = 0, or AH = 1
//        for an unknown key. Any other AH: AH = 1.
// Every call is recorded: the registers it came with and went back with,
// and the 16 bytes at DS:DI before the call.
#include "tests/dos/kodrv_int90.h"

#include "platform/dos/dos_calls.h"

namespace {

struct Frame {
  uint16_t di, si, bp, sp, bx, dx, cx, ax, es, ds, ip, cs, flags;
};

struct Key {
  uint16_t key;
  uint8_t mode, len;
  uint8_t text[16];
};

struct Record {
  uint16_t ax, bx, cx, dx, si, di, ax_out, cx_out;
  uint8_t text[16];
};

enum : uint16_t { kKeys = 32, kRecords = 256, kTextRoom = 16, kStack = 1024 };

Key keys[kKeys];
uint16_t key_count;
uint8_t shift_flags;
Record records[kRecords];
uint16_t record_count;

Key* Find(uint16_t id) {
  for (uint16_t i = 0; i < key_count; ++i)
    if (keys[i].key == id) return &keys[i];
  return nullptr;
}

}  // namespace

extern "C" {
Frame kodrv_int90_frame;
uint8_t kodrv_int90_stack[kStack];
extern uint8_t kodrv_int90_stack_top[];

void kodrv_int90_model() {
  using namespace ko::dos;
  Frame& f = kodrv_int90_frame;
  Record* rec = record_count < kRecords ? &records[record_count++] : nullptr;
  if (rec) {
    *rec = {f.ax, f.bx, f.cx, f.dx, f.si, f.di, 0, 0, {}};
    FarToNear(rec->text, f.ds, f.di, kTextRoom);
  }
  uint8_t ah = uint8_t(f.ax >> 8);
  Key* k = Find(f.dx);
  if (ah == 0x08) {
    f.ax = shift_flags;
  } else if (ah == 0x0E && k) {
    k->mode = uint8_t(f.ax);
    k->len = uint8_t(f.cx < kTextRoom ? f.cx : kTextRoom);
    FarToNear(k->text, f.ds, f.di, k->len);
    f.ax = 0;
  } else if (ah == 0x0F && k) {
    uint8_t room = FarPeek8(f.ds, f.di);
    uint8_t n = k->len < room ? k->len : room;
    FarPoke8(f.ds, f.di, k->len);
    NearToFar(f.ds, uint16_t(f.di + 1), k->text, n);
    f.cx = k->len;
    f.ax = k->mode;
  } else {
    f.ax = uint16_t((f.ax & 0x00FF) | 0x0100);
  }
  if (rec) {
    rec->ax_out = f.ax;
    rec->cx_out = f.cx;
  }
}
}

asm(".globl kodrv_int90_stack_top\n\t.set kodrv_int90_stack_top, kodrv_int90_stack + 1024");

namespace ko::dos {

bool Int90ModelLoad(Platform& p, const char* name) {
  int16_t h = p.files->Open(name, kOpenRead);
  if (h < 0) return false;
  bool ok = p.files->Read(h, &shift_flags, 1) == 1;
  while (ok && key_count < kKeys && p.files->Read(h, &keys[key_count], sizeof(Key)) == int32_t(sizeof(Key)))
    ++key_count;
  p.files->Close(h);
  return ok && key_count > 0;
}

void Int90ModelSave(Platform& p, const char* defs, const char* log) {
  int16_t h = p.files->Create(defs);
  if (h >= 0) {
    p.files->Write(h, &shift_flags, 1);
    p.files->Write(h, keys, uint16_t(key_count * sizeof(Key)));
    p.files->Close(h);
  }
  h = p.files->Create(log);
  if (h >= 0) {
    p.files->Write(h, records, uint16_t(record_count * sizeof(Record)));
    p.files->Close(h);
  }
}

}  // namespace ko::dos
