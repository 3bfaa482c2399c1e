// Expanded memory (LIM EMS 4.0): the manager's presence, named handles and
// page mapping.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// 0 when a manager is installed and working, -1 otherwise.
int16_t CheckEmsDriver(Ctx& c);
// name is 8 bytes. 0 found (*handle set), 1 no handle of that name, -1 other failure.
int16_t FindNamedHandle(Ctx& c, const char* name, uint16_t* handle);
// 0, or -1.
int16_t MapEmsPage(Ctx& c, uint8_t physical, uint16_t logical, uint16_t handle);

}  // namespace ko
