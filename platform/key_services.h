// The function keys and shift state of the PC-9800 (INT DCh) and of the
// INT 90h machine.
#pragma once
#include <stdint.h>

namespace ko {

class Pc98KeyService {
 public:
  // INT DCh CL=0Ch / 0Dh with AX=00FFh: all 786 bytes of key definitions.
  virtual void Pc98ReadKeys(uint8_t* area) = 0;
  virtual void Pc98WriteKeys(const uint8_t* area) = 0;
  // INT DCh CL=0Fh with AX.
  virtual void Pc98KeyLine(uint16_t ax) = 0;

 protected:
  ~Pc98KeyService() = default;
};

class Int90KeyService {
 public:
  // INT 90h AH=08h: AX.
  virtual uint16_t Int90ShiftFlags() = 0;
  // INT 90h AH=0Eh: set a key; AX as it comes back.
  virtual uint16_t Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) = 0;
  // INT 90h AH=0Fh: read a key into text (16 bytes; text[0] holds the
  // room on entry); AX as it comes back, *len = CX.
  virtual uint16_t Int90GetKey(uint16_t key, uint8_t* text, uint16_t* len) = 0;

 protected:
  ~Int90KeyService() = default;
};

}  // namespace ko
