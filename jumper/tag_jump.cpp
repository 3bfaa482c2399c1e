#include "jumper/tag_jump.h"

#include "base/context.h"
#include "jumper/jump_command.h"
#include "jumper/tag_entry.h"
#include "jumper/tag_index.h"

namespace ko {

void TagJump(Ctx& c, const char* tag_file) {
  TagFile t;
  OpenTagIndex(c, t, tag_file);
  TagEntry e;
  SelectTagEntry(c, t, e);
  JumpCommand(c, e);
}

}  // namespace ko
