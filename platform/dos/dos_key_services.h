// The function keys of the PC-9800 (INT DCh) and of the INT 90h machine.
#pragma once
#include "platform/key_services.h"

namespace ko::dos {

class DosPc98Keys final : public Pc98KeyService {
 public:
  void Pc98ReadKeys(uint8_t* area) override;
  void Pc98WriteKeys(const uint8_t* area) override;
  void Pc98ShowKeyLine(bool shown) override;
};

class DosInt90Keys final : public Int90KeyService {
 public:
  bool Int90ShiftFlags(uint8_t* flags) override;
  void Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) override;
  bool Int90GetKey(uint16_t key, uint8_t* mode, uint8_t* text, uint16_t* len) override;
};

}  // namespace ko::dos
