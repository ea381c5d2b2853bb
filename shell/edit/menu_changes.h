// What the editing commands change in TAMBRIL.MNU and in the in-memory
// group. Each command's changes go into one replacement of the file, so that
// a program killed at any moment leaves the old menu or the new one.
#pragma once

#include <string>

#include "shell/menu/menu_file/menu_rewrite.h"

namespace edit {

// The refusal message for a rewrite that did not happen (the menu file is
// unchanged); true when it was done.
bool ReportRewrite(menu::RewriteResult result, const std::string& title);

// The selected entry (from 1) of the current group left out; when it was the
// only one, the group's name goes back to " GROUP " + its letter.
menu::RewriteResult RemoveEntry(int selected);
// The selected entry written at the top of group `target` and left out of
// the current group (whose name is reset when it was its only entry).
menu::RewriteResult MoveEntry(int selected, int target);
// The current group's name (cut to 17 characters) in its header.
menu::RewriteResult RenameGroup(const std::string& name);

// " GROUP " + the letter: the name of a group that has no entries left.
std::string DefaultGroupName(int groupNo);

}  // namespace edit
