// The tag jump: index the tag file, take the entry at the jump line apart,
// compose the editor command and hand it to the launcher.
#pragma once

namespace ko {

struct Ctx;

// tag_file is the resolved target, in upper case; the jump line is
// c.settings.JumpLine.
[[noreturn]] void TagJump(Ctx& c, const char* tag_file);

}  // namespace ko
