#include "platform/dos/dos_platform.h"

#include "platform/dos/dos_bios_services.h"
#include "platform/dos/dos_console_service.h"
#include "platform/dos/dos_driver_services.h"
#include "platform/dos/dos_file_service.h"
#include "platform/dos/dos_key_services.h"
#include "platform/dos/dos_memory_service.h"
#include "platform/dos/dos_process_service.h"

namespace ko::dos {

// Only the process service keeps a state, the PSP; the others and the
// table are laid out by the compiler, so no start-up code builds them.
Platform& DosPlatform(uint16_t psp) {
  static constinit DosFiles files;
  static DosProcess process(psp);
  static constinit DosConsole console;
  static constinit DosMemory memory;
  static constinit DosPorts ports;
  static constinit DosVideo video;
  static constinit DosKeyboard keyboard;
  static constinit DosPc98Keys pc98;
  static constinit DosInt90Keys int90;
  static constinit DosFmp fmp;
  static constinit DosEms ems;
  static constinit Platform platform{&files,    &process, &console, &memory, &ports, &video,
                                     &keyboard, &pc98,    &int90,   &fmp,    &ems};
  return platform;
}

}  // namespace ko::dos
