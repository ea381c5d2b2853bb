// The entry form of the add, edit, view and archive-directory dialogs: the
// four fields of an entry in the window (9, 9) to (72, 17), edited one at a
// time, checked on F2 and saved into the current group.
#pragma once

#include <cstdint>
#include <string>

#include "shell/menu/menu_file/menu_group.h"

namespace edit {

enum FormMode : uint8_t {
  kModeEdit = 146,
  kModeAdd = 158,
  kModeArchive = 172,
  kModeView = 175,
};

// The form buffer: as typed, or (after StoredForm) in the stored forms of
// the menu file.
struct EntryFields {
  std::string title, directory, command, description;
};

enum class FormEnd {
  kEsc,      // closed by Esc or a right click
  kSaved,    // 146 and 158: saved and closed
  kExists,   // F2 on another entry's title; the form stays open
  kInvalid,  // F2 on an archive name that is no plain DOS name; the form stays open
  kReady,    // 172: F2 on a complete form; it stays open
  kShown,    // 175: drawn; it stays open
};

struct FormResult {
  FormEnd end = FormEnd::kEsc;
  EntryFields stored;   // the fields in their stored forms (after F2)
  std::string refusal;  // for kInvalid
};

// The selected entry's fields, trimmed, as the form shows them.
EntryFields LoadEntryIntoForm(const menu::MenuEntry& entry);
// Title trimmed with its first character in upper case; the other fields
// with one leading blank; the directory without a trailing "\" unless it is
// a drive root.
EntryFields StoredForm(const EntryFields& typed);
// True when another entry of the current group has this title without
// regard to case; in the edit mode the selected entry (from 1) is not
// another.
bool TitleTaken(const std::string& title, uint8_t mode, int selected);

// Shows the form for `mode` and, but in view mode, edits `fields` until Esc
// or a complete F2. An empty title, one that begins with "[" (it would end
// the group in the file), or a blank directory or command beeps and stays.
FormResult EntryForm(uint8_t mode, EntryFields& fields, int selected);

// The add or edit of the selected entry (from 1) written to the file and the
// in-memory group; a refusal message when the file could not be changed.
bool SaveEntry(uint8_t mode, const EntryFields& stored, int selected);

// The refusal of a dialog: the fields trimmed for editing again, the text in
// a red window until a key or click, then that window and the dialog's
// window closed; `runKind` := "0".
void ShowEditError(const std::string& text, EntryFields& fields);

// Runs the form (146 or 158) until the entry is saved or Esc: a title that
// is taken or an archive name that is refused is shown, and the form comes
// back with what was typed. True when saved.
bool EditUntilSavedOrEsc(uint8_t mode, EntryFields& fields, int selected);

}  // namespace edit
