/*
 * Shows a centred pop-up list and lets the user pick an item by keyboard or mouse. Layout sizes
 * the window from the items, DrawMenu paints it once, and the loop in CategoryMenu then repaints
 * only the highlighted item and the one just left. The choice travels back through current, which
 * counts from 1.
 */
#include "calc/tables/category_menu.h"

#include "base/colours.h"
#include "calc/entry/screen_input.h"
#include "calc/tables/unit_tables.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace calc {
namespace {

constexpr int kMargin = 5;

struct MenuColours {
  uint8_t normalFore, normalBack, highFore, highBack, frame;
};

MenuColours ColoursOfScreen() {
  if (tui::video.isColour)
    return {base::kBlack, base::kLightGrey, base::kWhite, base::kRed, base::kLightRed};
  return {base::kLightGrey, base::kBlack, base::kWhite, base::kBlack, base::kWhite};
}

struct MenuGeometry {
  int x1, y1, x2, y2;
};

// Twelve items of 22 characters on 25 screen rows give a window width of 34 and a depth of 18, so
// x1 = 23, x2 = 57, y1 = 4 and y2 = 20. Items then start at column 30 and fill rows 8 to 19, below
// the title and its rule.
MenuGeometry Layout(const std::vector<std::string>& items) {
  size_t width = 0;
  for (const std::string& item : items) width = std::max(width, item.size());
  const int w = static_cast<int>(width);
  const int windowWidth = 2 * kMargin + (w + 1) + 1;
  const int depth = static_cast<int>(items.size()) + 6;
  MenuGeometry g;
  g.x1 = (80 - windowWidth) / 2;
  g.x2 = g.x1 + windowWidth;
  g.y1 = (tui::windows.screenRows - depth) / 2 + 1;
  g.y2 = g.y1 + depth - 2;
  return g;
}

void DrawItem(const MenuGeometry& g, const MenuColours& c, const std::vector<std::string>& items,
              int i, bool highlighted) {
  tui::WriteAt(g.x1 + 7, g.y1 + 3 + i, highlighted ? c.highFore : c.normalFore,
               highlighted ? c.highBack : c.normalBack, items[static_cast<size_t>(i - 1)]);
}

void DrawMenu(const MenuGeometry& g, const MenuColours& c, const std::string& title,
              const std::vector<std::string>& items) {
  tui::OpenWindow(g.x1, g.y1, g.x2, g.y2, c.normalFore, c.normalBack, 5);
  const int span = g.x2 - g.x1 + 1;
  tui::WriteAt(g.x1, g.y1, c.frame, c.normalBack, tui::RepeatChar(span, static_cast<char>(223)));
  tui::WriteAt(g.x1, g.y1 + 2, c.frame, c.normalBack,
               tui::RepeatChar(span, static_cast<char>(196)));
  tui::WriteCenteredIn(g.x1, g.x2, g.y1 + 1, c.highFore, c.normalBack, title);
  for (int i = 1; i <= static_cast<int>(items.size()); ++i) DrawItem(g, c, items, i, false);
}

}  // namespace

std::vector<std::string> CategoryItems(int firstCategory, int count) {
  std::vector<std::string> items;
  size_t width = 0;
  for (int i = 0; i < count; ++i) {
    items.push_back(std::string(" ") + CategoryOf(firstCategory + i).name + " ");
    width = std::max(width, items.back().size());
  }
  // Equal widths make the highlight bar the same length on each item.
  for (std::string& item : items) item.resize(width, ' ');
  return items;
}

// The list must not be empty and current must lie within it, since the first pass draws that item
// straight away.
bool CategoryMenu(const std::string& title, const std::vector<std::string>& items, int& current) {
  const MenuGeometry g = Layout(items);
  const MenuColours c = ColoursOfScreen();
  const int count = static_cast<int>(items.size());
  DrawMenu(g, c, title, items);
  tui::CursorOff();
  bool chosen = false;
  for (;;) {
    DrawItem(g, c, items, current, true);
    ScreenInput in = ReadScreenInput();
    const int before = current;
    uint8_t key = in.key;
    if (in.button == 2) key = tui::kKeyEsc;
    if (in.button == 1) {
      key = 0;
      // Undoes the row offset of DrawItem, giving the item number under the mouse.
      int item = in.row - g.y1 - 3;
      // The columns are fixed, not taken from g: 29 to 52 covers the scientific items at 30 to 51
      // and the general ones at 32 to 49.
      if (item >= 1 && item <= count && in.col >= 29 && in.col <= 52) {
        // The first click on an item only moves the highlight; a click on the item already
        // highlighted chooses it.
        if (item == current) key = tui::kKeyEnter;
        current = item;
      }
    }
    // Both directions wrap round, from the first item to the last and back.
    if (key == tui::kKeyUp || key == tui::kKeyLeft) current = current > 1 ? current - 1 : count;
    if (key == tui::kKeyDown) current = current < count ? current + 1 : 1;
    if (current != before) DrawItem(g, c, items, before, false);
    if (key == tui::kKeyEnter || key == tui::kKeyEsc) {
      chosen = key == tui::kKeyEnter;
      break;
    }
  }
  tui::CloseWindow();
  return chosen;
}

}  // namespace calc
