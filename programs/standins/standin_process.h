// Starting programs from the host stand-ins: always an argument vector,
// never a shell, so that no name from a file is ever interpreted.
#pragma once
#include <string>
#include <vector>

namespace ko::host {

// Runs argv[0] (looked up on PATH when it holds no '/') and waits for it.
// in_fd / out_fd, when not -1, become its standard input / output. The
// exit code, 128 + the signal that ended it, or -1 with *error set when it
// could not be started.
int RunAndWait(const std::vector<std::string>& argv, std::string* error, int in_fd = -1, int out_fd = -1);

// Whether a program of that name is on PATH (or, with a '/', executable).
bool ProgramExists(const std::string& name);

// Words of a command variable such as VISUAL ("code -w"), split at blanks.
std::vector<std::string> SplitWords(const std::string& text);

}  // namespace ko::host
