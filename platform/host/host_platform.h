// The host edition's platform: the DOS layer over POSIX, the terminal, the
// environment, a DOS-style command interpreter, and the launcher's
// area when a launcher lends one.
#pragma once
#include <string>
#include <vector>

#include "platform/host/files/dos_files.h"
#include "platform/host/host_bios_services.h"
#include "platform/host/host_console_service.h"
#include "platform/host/host_driver_services.h"
#include "platform/host/host_file_service.h"
#include "platform/host/host_key_services.h"
#include "platform/host/host_memory_service.h"
#include "platform/host/host_process_service.h"
#include "platform/host/host_state.h"
#include "platform/host/memory/host_ems.h"
#include "platform/host/memory/host_memory.h"
#include "platform/platform.h"

namespace ko::host {

// A program's DOS-style entry: argument 0 is the program file as a DOS path.
typedef int (*DosEntry)(Platform& p, int argc, char** argv);

// Sets up the host platform, turns the host arguments into DOS form, runs
// the entry and ends the process with its exit code. The program's own
// folder gets a free drive (the last, DOSDRIVE_ set for it) when no drive
// holds it; a host path that no drive holds ends the run with a message
// and exit code 1.
// With hands_off (kojrun), a run started without a launcher (no "*" switch,
// no KO_LAUNCHER_AREA, not one of a launcher's records) gets an area of its
// own, and a command left in it ends the run with a message and exit code 1
// instead of being dropped in silence.
int RunDosProgram(int argc, char** argv, DosEntry entry, bool hands_off = false);

// One host argument in DOS form: a switch ('-' first) stays; an absolute
// host path (a '/' first and another later) becomes a DOS path through the
// drive map, and false when no drive holds it; any other '/' after the
// first byte becomes '\'.
bool DosArgument(const DosFileSystem& fs, const std::string& arg, std::string* dos);

// The host PATH in DOS form: each entry through the drive map (a relative
// one with backslashes for '/', an empty one as "."), joined with ';'.
// Entries that no drive holds are left out; empty when none is left.
std::string DosPathList(const DosFileSystem& fs, const std::string& host_path);

// An environment variable as a DOS program sees it, into value; false when
// it counts as unset. Set but empty is unset, as DOS keeps no empty
// variable. PATH becomes DosPathList, unset when nothing is left; a TMP
// beginning with '/' is a host folder and becomes its DOS path, unset when
// no drive holds it.
bool DosEnvValue(const DosFileSystem& fs, const char* name, std::string* value);

// An IBM PC/AT with an 80-column text screen and no DOS/V, INT 90h,
// INT DCh or FMP; expanded memory with the history page in a file
// (platform/host/memory/host_ems.h, HistoryPageFile) and its device EMMXXXX0
// unless there is no place for that file; the keyboard BIOS and DOS console input read
// standard input (platform/host/terminal/host_console_input.h), the shift byte
// 0040:0017 follows the keys, with KO_HOLD (CTRL, SHIFT, ALT) holding
// modifiers for the whole run; files through DosFileSystem (drives from
// DOSDRIVE_A..Z, the current directory from the host's), handles 0, 1 and
// 2 the host's standard streams, the environment the host's with PATH in
// DOS form, KO_LAUNCHER_AREA attached when set.
// It owns one object per service and the state they share (host_state.h),
// and its table points at them.
class HostPlatform : public Platform {
 public:
  HostPlatform();
  ~HostPlatform();
  HostPlatform(const HostPlatform&) = delete;
  HostPlatform& operator=(const HostPlatform&) = delete;

  // A program's run: a terminal on standard input goes into raw mode (until
  // Exit, and out of it around RunCommand) and its key sequences are
  // decoded; the cursor reports of the terminal are read back.
  void AttachTerminal() { state_.AttachTerminal(); }

  DosFileSystem& Files() { return state_.files; }
  FarMemory& Memory() { return state_.memory; }
  // The working folder when no drive holds it and none could be given to
  // it; empty otherwise.
  const std::string& UnplacedWorkingFolder() const { return unplaced_folder_; }
  FileEms& Ems() { return state_.ems; }
  // The segment of an area the run lends itself (no launcher lent one).
  void LendOwnArea(uint16_t seg) { process_.LendOwnArea(seg); }
  // The end of the run, as process->Exit, which the compiler knows does not
  // return.
  [[noreturn]] void Exit(uint8_t code) { process_.Exit(code); }

 private:
  HostState state_;
  HostFiles files_{state_};
  HostProcess process_{state_};
  HostConsole console_{state_};
  HostMemory memory_{state_.memory};
  HostPorts ports_;
  HostVideo video_;
  HostKeyboard keyboard_{state_};
  HostPc98Keys pc98_;
  HostInt90Keys int90_;
  HostFmp fmp_;
  HostEms ems_{state_.ems};
  std::string unplaced_folder_;
};

}  // namespace ko::host
