/*
 * Parses the text once and aborts on the first broken rule, so any violation ends the process with
 * no test framework needed.
 */
#include "tests/shell/filemgr/fuzz/association_checks.h"

#include <cstdlib>
#include <string>

#include "shell/filemgr/view/associations.h"

namespace filemgr {
namespace {

// An empty string passes, so emptiness is tested separately.
bool Clean(const std::string& text) {
  for (char c : text) {
    if (c == ' ' || c == '\t' || (c >= 'a' && c <= 'z')) return false;
  }
  return true;
}

}  // namespace

void CheckAssociations(std::string_view text) {
  Associations a = ParseAssociations(text);
  if (!Clean(a.editor)) std::abort();
  for (const Association& each : a.programs) {
    if (each.extension.size() != 3 || each.program.empty()) std::abort();
    if (!Clean(each.extension) || !Clean(each.program)) std::abort();
    // Looking up an extension the parser returned must find a program.
    if (ProgramFor(a, each.extension).empty()) std::abort();
  }
  if (EditorPath(a).empty()) std::abort();
}

}  // namespace filemgr
