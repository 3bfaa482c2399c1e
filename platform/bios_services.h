// The IBM-compatible BIOS (video and keyboard) and the I/O ports.
#pragma once
#include <stdint.h>

#include "platform/far_ptr.h"

namespace ko {

class PortService {
 public:
  virtual uint8_t InPort8(uint16_t port) = 0;
  virtual uint16_t InPort16(uint16_t port) = 0;
  virtual void OutPort8(uint16_t port, uint8_t v) = 0;

 protected:
  ~PortService() = default;
};

class VideoService {
 public:
  // INT 10h AH=0Fh: AX as it comes back.
  virtual uint16_t VideoGetMode() = 0;
  // INT 10h AH=FEh with ES:DI = 0: the ES:DI that comes back.
  virtual FarPtr VideoDosVBuffer() = 0;
  // INT 10h AH=03h: cursor of page 0 (0-based). 0, or -1 without a BIOS.
  virtual int16_t VideoGetCursor(uint8_t* row, uint8_t* col) = 0;

 protected:
  ~VideoService() = default;
};

class KeyboardService {
 public:
  // INT 16h AH=11h: true and AX when a key is waiting.
  virtual bool KbdPeekExtended(uint16_t* ax) = 0;
  // INT 16h AH=10h: AX.
  virtual uint16_t KbdReadExtended() = 0;

 protected:
  ~KeyboardService() = default;
};

}  // namespace ko
