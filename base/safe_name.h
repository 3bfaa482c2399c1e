// Names taken from a tag file, a cache or the environment on their way into
// a command line: a byte that would change what the command does refuses
// the name. The one rule of the jump, -FOR, the search chain and both
// interpreters' quoting.
#pragma once
#include <stdint.h>

namespace ko {

struct Ctx;

// False when name holds a byte below 20h or 7Fh, or '"', '|', '<' or '>'
// standing alone: the command interpreter would split, quote, pipe or
// redirect at it, or show the line differently. As the second byte of a
// double-byte character 3Ch and 3Eh (never a real one) are refused too, and
// 7Ch (as in "ポ") where the system pairs no bytes (pairs false), since its
// interpreter then pipes at it.
bool IsSafeName(const char* name, bool pairs);
// IsSafeName with pairs as the running system reports it (INT 21h AX=6300h).
bool IsSafeName(Ctx& c, const char* name);

// Prints msg, a message with one "%s", on the standard error stream with
// name in it, its control bytes shown as '?' so that they do nothing on the
// screen.
void ReportRefusedName(Ctx& c, const char* msg, const char* name);

}  // namespace ko
