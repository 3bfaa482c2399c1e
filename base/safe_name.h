// Names taken from a tag file, a cache or the environment on their way into
// a command line: a byte that would change what the command does refuses
// the name.
#pragma once

namespace ko {

struct Ctx;

// False when name holds '|', '<' or '>' (not as the second byte of a
// double-byte character) or a CR, LF, tab or ESC anywhere: the command
// interpreter would pipe, redirect, split or show the line differently, and
// no DOS file name holds such a byte.
bool IsSafeName(const char* name);

// Prints msg, a message with one "%s", on the standard error stream with
// name in it, its control bytes shown as '?' so that they do nothing on the
// screen.
void ReportRefusedName(Ctx& c, const char* msg, const char* name);

}  // namespace ko
