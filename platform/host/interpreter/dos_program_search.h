// Finding the program a command word names, as the DOS command interpreter
// does: in a list of folders, without regard to case, with or without the
// extension .EXE or .COM.
#pragma once
#include <string>
#include <vector>

namespace ko::host {

// The folders of a host PATH value in order, each as an absolute path (a
// relative entry taken from base, an absolute folder); entries naming base
// itself ("", ".", "./") are left out, as they would mean the working
// directory.
std::vector<std::string> PathFolders(const char* path_value, const std::string& base);

// The executable regular file in folder that name (no '/') names: the
// name itself, else name.EXE or name.COM, else name without its .EXE or
// .COM; each first as written, then in any case. Empty when none.
std::string FindInFolder(const std::string& folder, const std::string& name);

// The first folder of folders holding the program; empty when none does.
std::string FindProgram(const std::vector<std::string>& folders, const std::string& name);

}  // namespace ko::host
