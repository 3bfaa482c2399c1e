// The editing primitives of the line editor, apart from key decoding. None
// of them moves into or splits a double-byte character.
#pragma once
#include <stdint.h>

#include "lineinput/edit_state.h"

namespace ko {

// Stores one typed byte at the cursor in insert or overwrite mode; the
// caller has checked that the cursor is inside the field. second: k is the
// second byte of the character whose lead byte was stored just before.
void TypeByte(EditState& e, uint8_t k, bool second);
void MoveLeft(EditState& e);
void MoveRight(EditState& e);
// Del: the character at the cursor. Backspace: the character before it.
void DeleteAtCursor(EditState& e);
void DeleteBeforeCursor(EditState& e);
void DeleteToStart(EditState& e);
// The text becomes a copy of s cut to the field; the cursor goes to its end.
void SetText(EditState& e, const char* s);

}  // namespace ko
