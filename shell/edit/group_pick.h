// The group a swap or move dialog names: the letter typed (either case), or
// the group under the pointer when the field ended with a click in the main
// menu's group box.
#pragma once

#include "shell/edit/edit_field.h"

namespace edit {

// 1 to 12, or 0 for anything else (a digit, a later letter, nothing).
int PickedGroup(const FieldResult& field);

}  // namespace edit
