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
  // INT 10h AH=0Fh: the video mode and the text columns; false when no
  // video BIOS answers.
  virtual bool VideoGetMode(uint8_t* mode, uint8_t* columns) = 0;
  // INT 10h AH=FEh with ES:DI = 0: the DOS/V shadow buffer, 0 without one.
  virtual FarPtr VideoDosVBuffer() = 0;
  // INT 10h AH=03h: the cursor of page 0 (0-based); false without a BIOS.
  virtual bool VideoGetCursor(uint8_t* row, uint8_t* col) = 0;

 protected:
  ~VideoService() = default;
};

class KeyboardService {
 public:
  // INT 16h AH=11h: true, with the key's character code and scan code,
  // when a key is waiting; the key stays in the buffer.
  virtual bool KbdPeekExtended(uint8_t* ch, uint8_t* scan) = 0;
  // INT 16h AH=10h: waits for a key and takes it from the buffer.
  virtual void KbdReadExtended(uint8_t* ch, uint8_t* scan) = 0;

 protected:
  ~KeyboardService() = default;
};

}  // namespace ko
