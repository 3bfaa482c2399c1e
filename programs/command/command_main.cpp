// COMMAND for the host edition: "command /C TEXT" runs TEXT as the DOS
// command interpreter would, without any shell
// (platform/host/interpreter/dos_command_runner.h); without arguments it
// opens the user's own shell.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "platform/host/interpreter/dos_command_runner.h"
#include "platform/host/posix/executable_folder.h"
#include "platform/host/posix/host_process_start.h"

namespace {

const char kUsage[] =
    "usage: command /C COMMAND-LINE\n"
    "       command            (the shell named by SHELL, else /bin/sh)\n"
    "Runs COMMAND-LINE as the DOS command interpreter's /C does, without a shell:\n"
    "words split at blanks and tabs, double quotes group (a quoted word is passed\n"
    "as written); X: and CD/CHDIR change the drive and directory; >, >>, < and |\n"
    "redirect; a word with a drive or a backslash becomes its host path through\n"
    "DOSDRIVE_A..Z; the program is found in this program's folder, then on PATH,\n"
    "in any case, with or without .EXE/.COM. The arguments after /C are joined\n"
    "with blanks: pass the line as one argument to keep its quotes.\n"
    "Exit code: the program's; 1 for a line that cannot run, 127 for no program.\n";

bool IsSlashC(const char* arg) { return arg[0] == '/' && (arg[1] == 'C' || arg[1] == 'c'); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    const char* shell = getenv("SHELL");
    if (!shell || !*shell) shell = "/bin/sh";
    execl(shell, shell, static_cast<char*>(nullptr));
    perror(shell);
    return ko::host::kRunnerNoProgram;
  }
  if (strcmp(argv[1], "--help") == 0) {
    fputs(kUsage, stdout);
    return 0;
  }
  if (!IsSlashC(argv[1])) {
    fputs(kUsage, stderr);
    return 2;
  }
  ko::host::PrepareProcess();
  std::string line = argv[1] + 2;
  for (int i = 2; i < argc; ++i) line += (line.empty() ? "" : " ") + std::string(argv[i]);
  ko::host::DosCommandRunner runner(ko::host::ExecutableFolder());
  return runner.RunLine(line);
}
