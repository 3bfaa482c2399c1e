// The host has neither the PC-9800's function keys (INT DCh) nor the
// INT 90h key BIOS: nothing is read, set or shown.
#pragma once
#include "platform/key_services.h"

namespace ko::host {

class HostPc98Keys final : public Pc98KeyService {
 public:
  void Pc98ReadKeys(uint8_t* area) override;
  void Pc98WriteKeys(const uint8_t* area) override;
  void Pc98ShowKeyLine(bool shown) override;
};

class HostInt90Keys final : public Int90KeyService {
 public:
  bool Int90ShiftFlags(uint8_t* flags) override;
  void Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) override;
  bool Int90GetKey(uint16_t key, uint8_t* mode, uint8_t* text, uint16_t* len) override;
};

}  // namespace ko::host
