/*
 * Looks up a fixed set of key capabilities in a terminfo entry and pairs each escape sequence
 * found with a PC keystroke. TerminfoKeys makes the entry curses' current terminal, has the F keys
 * and then the editing keys collected through AddIfEscape, and puts the previous terminal back.
 * The lookups read that global current terminal, so they must run between setupterm and the
 * restoring set_curterm.
 */
#include "host/terminal/terminfo_keys.h"

#include <term.h>

#include <cstdio>
#include <cstdlib>

#include "host/keyboard/key_table.h"

namespace host {

namespace {

struct Capability {
  const char* name;
  NamedKey key;
  unsigned mods;
  bool plain;
};

// The editing, cursor and keypad keys; the F keys are counted below.
constexpr Capability kCapabilities[] = {
    {"khome", NamedKey::kHome, 0, true},         {"kend", NamedKey::kEnd, 0, true},
    {"kpp", NamedKey::kPgUp, 0, true},           {"knp", NamedKey::kPgDn, 0, true},
    {"kich1", NamedKey::kIns, 0, true},          {"kdch1", NamedKey::kDel, 0, true},
    {"kcuu1", NamedKey::kUp, 0, true},           {"kcud1", NamedKey::kDown, 0, true},
    {"kcub1", NamedKey::kLeft, 0, true},         {"kcuf1", NamedKey::kRight, 0, true},
    {"kb2", NamedKey::kCenter, 0, true},         {"kbeg", NamedKey::kCenter, 0, true},
    {"kent", NamedKey::kEnter, 0, true},         {"kcbt", NamedKey::kTab, kModShift, true},
    {"kHOM", NamedKey::kHome, kModShift, false}, {"kEND", NamedKey::kEnd, kModShift, false},
    {"kPRV", NamedKey::kPgUp, kModShift, false}, {"kNXT", NamedKey::kPgDn, kModShift, false},
    {"kIC", NamedKey::kIns, kModShift, false},   {"kDC", NamedKey::kDel, kModShift, false},
    {"kLFT", NamedKey::kLeft, kModShift, false}, {"kRIT", NamedKey::kRight, kModShift, false},
};

// The extended names that ncurses gives modified keys: kUP5 is Ctrl-Up.
struct ModifiedBase {
  const char* name;
  NamedKey key;
};
constexpr ModifiedBase kModifiedBases[] = {
    {"kUP", NamedKey::kUp},     {"kDN", NamedKey::kDown},  {"kLFT", NamedKey::kLeft},
    {"kRIT", NamedKey::kRight}, {"kHOM", NamedKey::kHome}, {"kEND", NamedKey::kEnd},
    {"kPRV", NamedKey::kPgUp},  {"kNXT", NamedKey::kPgDn}, {"kIC", NamedKey::kIns},
    {"kDC", NamedKey::kDel},
};

void AddIfEscape(std::vector<TerminfoKey>& keys, const char* name, KeyStroke stroke, bool plain) {
  char* value = tigetstr(name);
  // tigetstr returns null for a capability the entry lacks and -1 for a name that is not a string
  // capability; neither may be dereferenced.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  // A lone Esc is refused as well, because it is also the start of every other sequence in the
  // list.
  if (value[0] != '\x1b' || value[1] == '\0') return;
  // The sequence is copied into a std::string, so the list stays valid after the entry is freed.
  keys.push_back({value, stroke, plain});
}

// kf1..kf12 plain, then by xterm's count: 13-24 Shift, 25-36 Ctrl, 37-48
// Ctrl-Shift, 49-60 Alt.
void AddFunctionKeys(std::vector<TerminfoKey>& keys) {
  static constexpr unsigned kGroupMods[] = {0, kModShift, kModCtrl, kModCtrl | kModShift, kModAlt};
  for (int group = 0; group < 5; ++group) {
    for (int n = 0; n < 12; ++n) {
      char name[8];
      std::snprintf(name, sizeof name, "kf%d", group * 12 + n + 1);
      // For kf17, group is 1 and n is 4, which gives Shift-F5. The addition needs the twelve F
      // keys to be consecutive in NamedKey.
      AddIfEscape(keys, name, NamedKeyStroke(NamedKey(int(NamedKey::kF1) + n), kGroupMods[group]),
                  group == 0);
    }
  }
}

void AddEditingKeys(std::vector<TerminfoKey>& keys) {
  for (const Capability& c : kCapabilities) {
    AddIfEscape(keys, c.name, NamedKeyStroke(c.key, c.mods), c.plain);
  }
  // Suffix 2 Shift, 3 Alt, 4 Shift-Alt, 5 Ctrl, 6 Ctrl-Shift, 7 Ctrl-Alt.
  for (const ModifiedBase& base : kModifiedBases) {
    for (int suffix = 2; suffix <= 7; ++suffix) {
      char name[12];
      std::snprintf(name, sizeof name, "%s%d", base.name, suffix);
      // The suffix less one is used directly as the modifier bits, so Shift, Alt and Ctrl must be
      // 1, 2 and 4: kUP6 gives 5, Ctrl and Shift.
      AddIfEscape(keys, name, NamedKeyStroke(base.key, unsigned(suffix - 1)), false);
    }
  }
}

}  // namespace

std::vector<TerminfoKey> TerminfoKeys(const char* term) {
  std::vector<TerminfoKey> keys;
  if (term == nullptr) term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') return keys;

  TERMINAL* others = cur_term;
  int error = 0;
  // Because an error pointer is passed, setupterm reports an unknown terminal by its return value;
  // with a null pointer it would print a message and end the program.
  if (setupterm(term, -1, &error) != 0) {  // ERR
    set_curterm(others);
    return keys;
  }
  TERMINAL* mine = cur_term;
  AddFunctionKeys(keys);
  AddEditingKeys(keys);
  // The previous terminal becomes current again before ours is deleted, so cur_term never points
  // to freed memory. If both are the same entry, it belongs to others and is not deleted.
  set_curterm(others);
  if (mine != others) del_curterm(mine);
  return keys;
}

}  // namespace host
