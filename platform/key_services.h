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
  // INT DCh CL=0Fh: shows or hides the function-key line.
  virtual void Pc98ShowKeyLine(bool shown) = 0;

 protected:
  ~Pc98KeyService() = default;
};

class Int90KeyService {
 public:
  // INT 90h AH=08h: the shift flags; false when the service reports an
  // error or there is none.
  virtual bool Int90ShiftFlags(uint8_t* flags) = 0;
  // INT 90h AH=0Eh: sets a key's definition (at most 15 bytes of text).
  virtual void Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) = 0;
  // INT 90h AH=0Fh: reads a key's definition into text (16 bytes; text[0]
  // holds the room on entry), the text behind one leading byte. True with
  // its mode and length; false when the key is not reported.
  virtual bool Int90GetKey(uint16_t key, uint8_t* mode, uint8_t* text, uint16_t* len) = 0;

 protected:
  ~Int90KeyService() = default;
};

}  // namespace ko
