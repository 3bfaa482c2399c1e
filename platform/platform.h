// The one door between the programs and the machine: a table of small
// services, each typed; register conventions live only inside the backends.
#pragma once
#include <stdint.h>

#include "platform/bios_services.h"
#include "platform/console_service.h"
#include "platform/driver_services.h"
#include "platform/file_service.h"
#include "platform/key_services.h"
#include "platform/memory_service.h"
#include "platform/process_service.h"

namespace ko {

// The services of one machine. A backend fills every entry; a test may put
// a wrapper (a fault injector, say) in front of one of them.
struct Platform {
  FileService* files;
  ProcessService* process;
  ConsoleService* console;
  MemoryService* memory;
  PortService* ports;
  VideoService* video;
  KeyboardService* keyboard;
  Pc98KeyService* pc98;
  Int90KeyService* int90;
  FmpService* fmp;
  EmsService* ems;
};

// A backend that offers every service in one object (the simulated machine;
// the DOS and host backends compose one object per service).
class PlatformBackend : public Platform,
                        public FileService,
                        public ProcessService,
                        public ConsoleService,
                        public MemoryService,
                        public PortService,
                        public VideoService,
                        public KeyboardService,
                        public Pc98KeyService,
                        public Int90KeyService,
                        public FmpService,
                        public EmsService {
 protected:
  PlatformBackend() : Platform{this, this, this, this, this, this, this, this, this, this, this} {}
  PlatformBackend(const PlatformBackend&) = delete;
  PlatformBackend& operator=(const PlatformBackend&) = delete;
  ~PlatformBackend() = default;
};

}  // namespace ko
