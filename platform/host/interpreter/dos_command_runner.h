// The host edition's command interpreter: runs a command tail as the DOS
// command interpreter's /C does, without any shell. Words are split at
// blanks and tabs (double quotes group), "X:" and CD / CHDIR change the
// drive and directory for the commands after them, '>', '>>', '<' and
// '|' redirect, a word that is a DOS path becomes the host path through
// the drive map, and the program is found in the edition's own folder and
// on PATH without regard to case, with or without .EXE or .COM.
#pragma once
#include <string>
#include <vector>

#include "platform/host/interpreter/dos_command_line.h"
#include "platform/host/files/dos_files.h"

namespace ko::host {

// Exit codes of the interpreter's own failures.
enum : int { kRunnerFailed = 1, kRunnerNoProgram = 127 };

class DosCommandRunner {
 public:
  // Drives from DOSDRIVE_A..Z, the current drive and directory from the
  // host's working directory (C:\ when no drive holds it, as the
  // programs themselves take it); programs are searched in own_folder,
  // then along PATH. Programs run in the current directory.
  explicit DosCommandRunner(const std::string& own_folder);

  // A tail "/C TEXT" or "/c TEXT" through RunInterpreted: its exit code,
  // or one of the codes above after a message on the standard error stream.
  int RunTail(const std::string& tail);
  // The text of a tail.
  int RunLine(const std::string& line);
  // The text of a tail through the interpreter COMSPEC names (found as a
  // program is, run as COMSPEC /C TEXT in the current directory), else
  // through RunLine.
  int RunInterpreted(const std::string& line);

  // The program file a command word names, or empty with *error.
  std::string ProgramPath(const CommandWord& word, std::string* error) const;

  // A word as the program gets it: a DOS path as its host path (the part
  // before a ';' when it names an archive member), anything else as
  // written. False with *error for a drive that no folder is mapped to.
  bool HostWord(const CommandWord& word, std::string* out, std::string* error) const;

  // The host folder of the current drive and directory.
  std::string CurrentHostFolder() const;

  DosFileSystem& Files() { return files_; }

 private:
  // Changes of drive and directory; false when the stage is a program.
  bool RunBuiltIn(const CommandStage& stage, int* code);
  // Finds, redirects, starts and waits for the programs of a line.
  int RunPrograms(const std::vector<CommandStage>& stages);
  // A redirection target as a host path ("" for the console).
  bool TargetPath(const CommandWord& target, std::string* host, std::string* error) const;
  // False after a message when the working folder is on no drive (and none
  // was free for it): relative names would name another folder's files.
  bool Placed() const;

  DosFileSystem files_;
  std::string own_folder_;
  // The host working directory the interpreter started in: relative PATH
  // entries are taken from it.
  std::string start_folder_;
  // The working folder when no drive holds it; empty otherwise.
  std::string unplaced_folder_;
};

// A message of the interpreter on the standard error stream.
void RunnerMessage(const std::string& text);

}  // namespace ko::host
