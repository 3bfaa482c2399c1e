// Machine detection: which of the three machine kinds this is, and the
// probes made with it at start-up.
#pragma once
#include <stdint.h>

#include "platform/platform.h"

namespace ko {

struct Ctx;

enum : int16_t { kMachinePc98 = -1, kMachineInt90 = -2 };

int16_t DetectMachine(Ctx& c);
// INT 10h AH=0Fh leaves AH at 0Fh when no video BIOS answers; otherwise
// AH holds the text columns.
enum : uint8_t { kNoVideoBios = 0x0F };

int16_t BiosVideoMode(Ctx& c);
FarPtr DosVBuffer(Ctx& c);
int16_t IsInt90Machine(Ctx& c);
int16_t IsVjeResident(Ctx& c);
int16_t QueryHiresText(Ctx& c);
int16_t CheckFmp(Ctx& c);

// The machine's kind and its resident programs, found before the switches
// are read.
void StartMachineDetection(Ctx& c);
// After the switches: save the user's function keys,
// choose the key reader, load the program's keys, the high-resolution probe
// and the frame-style limit.
void StartMachineLayer(Ctx& c);
// The machine-layer steps of every exit: colour reset, the user's function
// keys back, the cursor shown.
void RestoreMachineLayer(Ctx& c);

}  // namespace ko
