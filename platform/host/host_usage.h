// The host edition's "--help": a program's usage on standard output.
// The DOS programs keep their own command line; only the host mains ask.
#pragma once

namespace ko::host {

// True when the only argument is "--help"; the usage text then went out.
bool PrintedUsage(int argc, char** argv, const char* usage);

extern const char kKojrunUsage[];
extern const char kKotuneUsage[];

}  // namespace ko::host
