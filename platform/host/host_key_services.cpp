#include "platform/host/host_key_services.h"

namespace ko::host {

void HostPc98Keys::Pc98ReadKeys(uint8_t*) {}
void HostPc98Keys::Pc98WriteKeys(const uint8_t*) {}
void HostPc98Keys::Pc98ShowKeyLine(bool) {}

bool HostInt90Keys::Int90ShiftFlags(uint8_t*) { return false; }
void HostInt90Keys::Int90SetKey(uint8_t, uint16_t, uint16_t, const uint8_t*) {}
bool HostInt90Keys::Int90GetKey(uint16_t, uint8_t*, uint8_t*, uint16_t*) { return false; }

}  // namespace ko::host
