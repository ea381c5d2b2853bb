/*
 * Shows the four fields of a menu entry, lets them be edited, and stores the result.
 * LoadEntryIntoForm trims an entry for editing, EditField changes the caller's fields, and
 * StoredForm turns them into the form that EntryForm checks and SaveEntry writes. EntryForm closes
 * its window on Esc and after trying to save, but leaves it open on a refusal, for ShowEditError
 * to close. EditUntilSavedOrEsc repeats the round after each refusal.
 */
#include "shell/edit/entry_form.h"

#include "base/colours.h"
#include "base/text.h"
#include "shell/edit/edit_field.h"
#include "shell/edit/menu_changes.h"
#include "shell/menu/archive/archive_name.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_rewrite.h"
#include "shell/menu/menu_file/titles.h"
#include "shell/menu/shell_state.h"
#include "tui/text.h"
#include "tui/tui.h"

namespace edit {
namespace {

using base::kBlack;
using base::kBlue;
using base::kBrown;
using base::kLightCyan;
using base::kLightGrey;
using base::kRed;
using base::kWhite;
using base::kYellow;

constexpr int kValueCol = 22;
constexpr int kLabelCol = 11;
constexpr int kFieldRows[4] = {10, 12, 14, 16};
constexpr const char* kLabels[4] = {"Title    :", "Directory:", "Command  :", "Discript :"};
constexpr int kTitleWidth = 18, kValueWidth = 50;

std::string Trimmed(std::string_view text) { return std::string(base::TrimBlanks(text)); }

// The index is shared with kFieldRows and kLabels, so the order must be the same in all three.
std::string& FieldOf(EntryFields& f, int i) {
  switch (i) {
    case 0:
      return f.title;
    case 1:
      return f.directory;
    case 2:
      return f.command;
    default:
      return f.description;
  }
}

FieldSetup SetupOf(int i) {
  FieldSetup setup;
  setup.col = kValueCol;
  setup.row = kFieldRows[i];
  setup.width = i == 0 ? kTitleWidth : kValueWidth;
  // A title can be no longer than its cells and never scrolls; the other fields scroll within 50
  // cells.
  setup.maxLen = i == 0 ? kTitleWidth : menu::kMenuLineMax;
  setup.fg = kLightCyan;
  setup.bg = kBrown;
  setup.saveRow = menu::entryForm.y2;
  return setup;
}

const char* ModeLabel(uint8_t mode) {
  switch (mode) {
    case kModeView:
      return " VIEW ";
    case kModeAdd:
      return " ADD ";
    case kModeEdit:
      return " EDIT ";
    default:
      return " ARCHIVE DIRECTORY ";
  }
}

// The values in the window's colours; the one being edited is drawn by the
// line editor over its own cells.
void DrawValues(EntryFields& f) {
  for (int i = 0; i < 4; ++i) {
    tui::ClearArea(kValueCol - 1, kFieldRows[i], kValueCol + SetupOf(i).width - 1, kFieldRows[i],
                   kWhite, kLightGrey);
    tui::WriteAt(kValueCol, kFieldRows[i], kWhite, kLightGrey,
                 FieldOf(f, i).substr(0, SetupOf(i).width));
  }
}

void DrawForm(uint8_t mode, EntryFields& f) {
  const menu::FormBounds& b = menu::entryForm;
  tui::OpenWindow(b.x1, b.y1, b.x2, b.y2, kWhite, kLightGrey, 7);
  tui::WriteCentered(b.y1, kBlue, kLightGrey, ModeLabel(mode));
  for (int i = 0; i < 4; ++i)
    tui::WriteAt(kLabelCol, kFieldRows[i], kBlack, kLightGrey, kLabels[i]);
  DrawValues(f);
  if (mode != kModeView) tui::WriteCentered(b.y2, kBlue, kLightGrey, " F2 = Save ");
}

// The archive name of a RUNZIP or RUNARJ command, taken apart as a run takes
// it; false for any other command.
bool ArchiveNameOf(const std::string& command, std::string& name) {
  std::string trimmed = Trimmed(command);
  if (!menu::IsArchivedKind(tui::UpperStr(trimmed.substr(0, 6)))) return false;
  // The name starts after the six letters and a blank: "RUNZIP GAME PLAY" gives GAME. The size
  // test keeps substr from throwing on a bare "RUNZIP", whose length is only 6.
  name = tui::ExtractWords(1, 1, trimmed.size() > 7 ? trimmed.substr(7) : "");
  return true;
}

bool Complete(const EntryFields& stored) {
  // StoredForm puts a blank before the directory and command, so an empty one is " " and must be
  // trimmed before the test. The description may stay empty.
  return !stored.title.empty() && stored.title[0] != '[' && !Trimmed(stored.directory).empty() &&
         !Trimmed(stored.command).empty();
}

// Only the row counts, so a click on a label picks its field too; -1 means a row without a field.
int FieldAtClick() {
  int row = tui::input.mouseRow + 1;
  for (int i = 0; i < 4; ++i) {
    if (row == kFieldRows[i]) return i;
  }
  return -1;
}

}  // namespace

EntryFields LoadEntryIntoForm(const menu::MenuEntry& entry) {
  return {Trimmed(entry.title), Trimmed(entry.directory), Trimmed(entry.command),
          Trimmed(entry.description)};
}

EntryFields StoredForm(const EntryFields& typed) {
  EntryFields s;
  s.title = Trimmed(typed.title).substr(0, kTitleWidth);
  if (!s.title.empty()) s.title[0] = base::AsciiUpper(s.title[0]);
  std::string dir = Trimmed(typed.directory);
  if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  s.directory = " " + dir;
  s.command = " " + Trimmed(typed.command);
  s.description = " " + Trimmed(typed.description);
  return s;
}

bool TitleTaken(const std::string& title, uint8_t mode, int selected) {
  for (int k = 1; k <= menu::menuGroup.entryCount; ++k) {
    // An edited entry may keep its own title.
    if (mode == kModeEdit && k == selected) continue;
    if (menu::SameTitle(menu::menuGroup.entries[k - 1].title, title)) return true;
  }
  return false;
}

FormResult EntryForm(uint8_t mode, EntryFields& fields, int selected) {
  FormResult result;
  DrawForm(mode, fields);
  if (mode == kModeView) {
    // View mode reads no key and leaves the window open for the caller to close.
    result.end = FormEnd::kShown;
    return result;
  }
  int field = 0;
  for (;;) {
    DrawValues(fields);
    FieldResult edited = EditField(FieldOf(fields, field), SetupOf(field));
    FieldOf(fields, field) = edited.text;
    if (edited.key == tui::kKeyEsc) {
      tui::CloseWindow();
      return result;
    }
    if (edited.key == tui::kKeyF2) {
      result.stored = StoredForm(fields);
      std::string name;
      // Checked before completeness, so a taken title is reported even while other fields are
      // empty.
      if (TitleTaken(result.stored.title, mode, selected)) {
        result.end = FormEnd::kExists;
        return result;
      }
      if (!Complete(result.stored)) {
        tui::Beep(1, 3000, 75);
        // The form stays open on the same field with the typed text kept.
        continue;
      }
      if (ArchiveNameOf(result.stored.command, name) && !menu::IsPlainArchiveName(name)) {
        result.end = FormEnd::kInvalid;
        result.refusal = menu::ArchiveNameRefusal(name);
        return result;
      }
      if (mode == kModeArchive) {
        // The window stays open and nothing is saved yet, since the caller still has to check the
        // directory and the program.
        result.end = FormEnd::kReady;
        return result;
      }
      bool saved = SaveEntry(mode, result.stored, selected);
      tui::CloseWindow();
      // A failed save ends the form like Esc, so EditUntilSavedOrEsc does not open it again.
      result.end = saved ? FormEnd::kSaved : FormEnd::kEsc;
      return result;
    }
    // A left click off the save hint arrives as Enter, so its row is looked at before the key; off
    // the fields it moves on as Enter does.
    int clickedField = edited.clicked ? FieldAtClick() : -1;
    if (clickedField >= 0) {
      field = clickedField;
    } else if (edited.key == tui::kKeyUp) {
      field = std::max(field - 1, 0);
    } else if (edited.key == tui::kKeyEnter || edited.key == tui::kKeyDown ||
               edited.key == tui::kKeyTab) {
      field = std::min(field + 1, 3);
    }
  }
}

// Rewrites the menu first and changes the group in memory only when that succeeded, so a failure
// returns false before the entries here are touched.
bool SaveEntry(uint8_t mode, const EntryFields& stored, int selected) {
  menu::MenuEntry entry;
  entry.title = stored.title;
  entry.displayTitle = menu::DisplayTitle(stored.title);
  entry.directory = stored.directory;
  entry.command = stored.command;
  entry.description = stored.description;
  bool editing = mode == kModeEdit;
  std::string oldTitle;
  if (editing && selected >= 1 && selected <= menu::menuGroup.entryCount) {
    // Taken before the entry is replaced below, because the rewrite is given the title from before
    // the edit.
    oldTitle = menu::menuGroup.entries[selected - 1].title;
  }
  if (!ReportRewrite(menu::RewriteMenu(editing ? menu::kCmdEdit : menu::kCmdAdd, oldTitle, entry),
                     editing ? oldTitle : entry.title)) {
    return false;
  }
  if (editing) {
    menu::menuGroup.entries[selected - 1] = entry;
  } else if (menu::menuGroup.entryCount < menu::kMaxEntries) {
    menu::menuGroup.entries[menu::menuGroup.entryCount++] = entry;
  }
  menu::shell.groupEmpty = false;
  return true;
}

void ShowEditError(const std::string& text, EntryFields& fields) {
  // The caller's fields are trimmed in place, and the form shows them that way when it opens
  // again.
  fields.title = Trimmed(fields.title);
  fields.directory = Trimmed(fields.directory);
  fields.command = Trimmed(fields.command);
  fields.description = Trimmed(fields.description);
  tui::OpenWindow(14, 19, 66, 21, kWhite, kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(20, kYellow, kRed, text);
  tui::WaitKey();
  menu::shell.runKind = "0";
  // The first call closes the error box, the second the form beneath it, so this may only be
  // called while the form is open.
  tui::CloseWindow();
  tui::CloseWindow();
}

// The fields keep the typed text from one round to the next, so a refusal loses no input.
bool EditUntilSavedOrEsc(uint8_t mode, EntryFields& fields, int selected) {
  for (;;) {
    FormResult r = EntryForm(mode, fields, selected);
    if (r.end == FormEnd::kExists) {
      ShowEditError(r.stored.title + " already exist", fields);
    } else if (r.end == FormEnd::kInvalid) {
      ShowEditError(r.refusal, fields);
    } else {
      return r.end == FormEnd::kSaved;
    }
  }
}

}  // namespace edit
