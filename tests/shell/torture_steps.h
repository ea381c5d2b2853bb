// The steps of the kill torture test: each editing command's change of the
// menu file, done and undone in turn, run by the rewriter program until it
// is killed, and by the test itself to learn every state the file may be in.
#pragma once

#include <string>
#include <vector>

namespace torture {

// The editing commands the rewriter repeats: "add-remove", "edit", "name",
// "move", "swap", "remove-last".
std::vector<std::string> EditingModes();

// The menu every run starts from.
std::string BaseMenu();

// Step i of `mode` on TAMBRIL.MNU in the current directory, through the
// functions the editing dialogs use.
void Step(const std::string& mode, int i);

}  // namespace torture
