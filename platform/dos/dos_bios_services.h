// The IBM-compatible BIOS (INT 10h video, INT 16h keyboard) and the I/O
// ports.
#pragma once
#include "platform/bios_services.h"

namespace ko::dos {

class DosPorts final : public PortService {
 public:
  uint8_t InPort8(uint16_t port) override;
  uint16_t InPort16(uint16_t port) override;
  void OutPort8(uint16_t port, uint8_t v) override;
};

class DosVideo final : public VideoService {
 public:
  bool VideoGetMode(uint8_t* mode, uint8_t* columns) override;
  FarPtr VideoDosVBuffer() override;
  bool VideoGetCursor(uint8_t* row, uint8_t* col) override;
};

class DosKeyboard final : public KeyboardService {
 public:
  bool KbdPeekExtended(uint8_t* ch, uint8_t* scan) override;
  void KbdReadExtended(uint8_t* ch, uint8_t* scan) override;
};

}  // namespace ko::dos
