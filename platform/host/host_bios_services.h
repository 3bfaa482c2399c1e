// An IBM PC/AT's BIOS over the host: no ports decoded, an 80-column (or
// the terminal's width) text screen without DOS/V, and the keyboard BIOS
// reading standard input with the shift byte 0040:0017 following the keys.
#pragma once
#include "platform/bios_services.h"
#include "platform/host/host_state.h"

namespace ko::host {

class HostPorts final : public PortService {
 public:
  uint8_t InPort8(uint16_t port) override;
  uint16_t InPort16(uint16_t port) override;
  void OutPort8(uint16_t port, uint8_t v) override;
};

class HostVideo final : public VideoService {
 public:
  bool VideoGetMode(uint8_t* mode, uint8_t* columns) override;
  FarPtr VideoDosVBuffer() override;
  bool VideoGetCursor(uint8_t* row, uint8_t* col) override;
};

class HostKeyboard final : public KeyboardService {
 public:
  explicit HostKeyboard(HostState& state) : state_(state) {}

  bool KbdPeekExtended(uint8_t* ch, uint8_t* scan) override;
  void KbdReadExtended(uint8_t* ch, uint8_t* scan) override;

 private:
  HostState& state_;
};

}  // namespace ko::host
