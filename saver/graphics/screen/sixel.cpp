/*
 * Keeps a copy of the output pixels, finds the cells where a new frame differs from it and encodes
 * those as sixel images. Render tests whole rows of cells first, UpdateCell resamples a cell into
 * the copy and reports a difference, DirtyRects gathers the marked cells into rectangles, and
 * Image encodes each one from the copy. All cells must be updated before the first image is
 * encoded, since a rectangle can also cover cells that were not marked.
 */
#include "saver/graphics/screen/sixel.h"

#include <algorithm>
#include <cstdio>

#include "saver/graphics/palette.h"

namespace graphics {
namespace {

// Dirty cells closer than this in a row go out as one image: an image's
// own header costs more than a few cells sent again.
constexpr int kJoinGap = 3;

void Append(std::string& out, const char* format, int a, int b = 0, int c = 0, int d = 0) {
  char text[48];
  int length = std::snprintf(text, sizeof text, format, a, b, c, d);
  out.append(text, static_cast<size_t>(length));
}

// Sixel colour levels run from 0 to 100; level 170 gives 17127 / 255 = 67.
int Percent(uint8_t level) { return (level * 100 + 127) / 255; }

// A run of one sixel character, shortened with the repeat introducer.
void AppendRun(std::string& out, char sixel, int count) {
  // A repeat takes at least three characters, so it saves nothing on runs shorter than four.
  if (count >= 4) {
    Append(out, "!%d", count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

}  // namespace

std::string EncodeSixel(const uint8_t* pixels, int stride, int width, int height) {
  std::string out;
  // Pixels one by one in shape; what is not drawn is left as it was.
  Append(out, "\x1bP9;1;0q\"1;1;%d;%d", width, height);
  // Per band: the six-pixel column of every colour at every x, in one pass.
  std::vector<uint8_t> bits(static_cast<size_t>(width) * 16);
  bool defined[16] = {};
  // The last column holding each colour in the current band, or -1 when the colour is absent; it
  // bounds both what is written and what has to be cleared afterwards.
  int last[16];
  std::fill(std::begin(last), std::end(last), -1);
  for (int band = 0; band < height; band += 6) {
    int rows = std::min(6, height - band);
    for (int colour = 0; colour < 16; ++colour) {
      // Beyond last[colour] the line is still zero, so only the part used by the previous band is
      // cleared.
      if (last[colour] >= 0)
        std::fill_n(bits.begin() + static_cast<long>(colour) * width, last[colour] + 1, 0);
      last[colour] = -1;
    }
    unsigned present = 0;
    for (int r = 0; r < rows; ++r) {
      const uint8_t* row = pixels + (band + r) * stride;
      // Bit 0 is the top pixel of the six.
      uint8_t bit = static_cast<uint8_t>(1 << r);
      for (int x = 0; x < width; ++x) {
        int colour = row[x] & 15;
        bits[static_cast<size_t>(colour) * width + x] |= bit;
        present |= 1u << colour;
      }
    }
    for (int colour = 0; colour < 16; ++colour) {
      if (!(present & (1u << colour))) continue;
      const uint8_t* line = &bits[static_cast<size_t>(colour) * width];
      int x = width - 1;
      while (x >= 0 && line[x] == 0) --x;
      last[colour] = x;
    }
    bool first = true;
    for (int colour = 0; colour < 16; ++colour) {
      if (last[colour] < 0) continue;
      // '$' goes back to the left edge of the same band, so that the next colour adds its pixels
      // to the same six rows.
      if (!first) out += '$';
      first = false;
      // A colour is defined where it is first used; defining it does not
      // select it in every terminal.
      if (!defined[colour]) {
        const Rgb& rgb = kPalette[colour];
        Append(out, "#%d;2;%d;%d", colour, Percent(rgb.r), Percent(rgb.g));
        Append(out, ";%d", Percent(rgb.b));
        defined[colour] = true;
      }
      Append(out, "#%d", colour);
      const uint8_t* line = &bits[static_cast<size_t>(colour) * width];
      for (int x = 0; x <= last[colour];) {
        int run = 1;
        while (x + run <= last[colour] && line[x + run] == line[x]) ++run;
        // The character is 63 plus the six bits: the top two pixels set make 3, so 66, a 'B'.
        AppendRun(out, static_cast<char>(63 + line[x]), run);
        x += run;
      }
    }
    // '-' moves down to the next band; a height of 12 has one, after band 0, and none after the
    // last.
    if (band + 6 < height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

// scale_ and shown_ are built from width_ and height_, and these from rows_, so the class must
// keep declaring them in that order.
SixelOutput::SixelOutput(int cols, int rows, int cellWidth, int cellHeight)
    : cols_(cols),
      rows_(std::max(rows - 1, 1)),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      width_(cols * cellWidth),
      height_(rows_ * cellHeight),
      scale_(FitPicture(width_, height_)),
      shown_(static_cast<size_t>(width_) * height_, 0) {}

bool SixelOutput::UpdateCell(const Framebuffer& screen, const ChangeMap& changes, bool all, int col,
                             int row) {
  int x1 = col * cellWidth_, y1 = row * cellHeight_;
  int x2 = x1 + cellWidth_ - 1, y2 = y1 + cellHeight_ - 1;
  int fx1, fy1, fx2, fy2;
  bool inPicture = scale_.Source(x1, y1, x2, y2, fx1, fy1, fx2, fy2);
  // Cells outside the picture are black in every frame, so they are sent only when everything is.
  if (!all && (!inPicture || !changes.Any(fx1, fy1, fx2, fy2))) return false;
  bool changed = all;
  uint8_t pixels[512];
  int width = std::min(cellWidth_, static_cast<int>(sizeof pixels));
  for (int y = y1; y <= y2; ++y) {
    scale_.SampleRow(screen, y, x1, x1 + width - 1, pixels);
    uint8_t* shown = &shown_[static_cast<size_t>(y) * width_ + x1];
    for (int x = 0; x < width; ++x) {
      // The copying goes on after the first difference, because Image reads the whole cell from
      // shown_.
      changed = changed || shown[x] != pixels[x];
      shown[x] = pixels[x];
    }
  }
  return changed;
}

// Joins the dirty cells of each row into runs, then grows a rectangle downward while a run
// overlaps it in columns, widening it to cover both. Rectangles may therefore take in cells that
// are not dirty, or overlap each other, which only sends some pixels again.
std::vector<SixelOutput::Rect> SixelOutput::DirtyRects(
    const std::vector<unsigned char>& dirty) const {
  std::vector<Rect> rects;
  std::vector<Rect> open;  // rectangles that reach the row above
  for (int row = 0; row < rows_; ++row) {
    std::vector<Rect> runs;
    for (int col = 0; col < cols_; ++col) {
      if (!dirty[row * cols_ + col]) continue;
      // With a gap of 3, columns 2 and 5 join into one run while 2 and 6 stay apart.
      if (!runs.empty() && col - runs.back().col2 <= kJoinGap) {
        runs.back().col2 = col;
      } else {
        runs.push_back({col, row, col, row});
      }
    }
    std::vector<Rect> next;
    for (Rect run : runs) {
      auto above = std::find_if(open.begin(), open.end(), [&](const Rect& r) {
        return r.col1 <= run.col2 && run.col1 <= r.col2;
      });
      if (above != open.end()) {
        run.col1 = std::min(run.col1, above->col1);
        run.col2 = std::max(run.col2, above->col2);
        run.row1 = above->row1;
        // Taken out so that no second run extends the same rectangle, and so that open is left
        // with those that ended on the row above.
        open.erase(above);
      }
      next.push_back(run);
    }
    rects.insert(rects.end(), open.begin(), open.end());
    open = next;
  }
  rects.insert(rects.end(), open.begin(), open.end());
  return rects;
}

std::string SixelOutput::Image(const Rect& rect) {
  std::string out;
  Append(out, "\x1b[%d;%dH", rect.row1 + 1, rect.col1 + 1);
  int x = rect.col1 * cellWidth_, y = rect.row1 * cellHeight_;
  int width = (rect.col2 - rect.col1 + 1) * cellWidth_;
  int height = (rect.row2 - rect.row1 + 1) * cellHeight_;
  // The stride is the width of the whole area, which lets the rectangle be encoded in place
  // without copying it out.
  out += EncodeSixel(&shown_[static_cast<size_t>(y) * width_ + x], width_, width, height);
  return out;
}

std::string SixelOutput::Render(const Framebuffer& screen, const ChangeMap& changes, bool all) {
  // shown_ starts as zeros that were never sent, so the first frame cannot rely on comparing with
  // it.
  all = all || !sentOnce_;
  sentOnce_ = true;
  std::vector<unsigned char> dirty(static_cast<size_t>(cols_) * rows_, 0);
  bool any = false;
  for (int row = 0; row < rows_; ++row) {
    // A row of cells whose framebuffer rows did not change is passed over.
    int fx1, fy1, fx2, fy2;
    bool inPicture = scale_.Source(0, row * cellHeight_, width_ - 1, (row + 1) * cellHeight_ - 1,
                                   fx1, fy1, fx2, fy2);
    if (!all && (!inPicture || !changes.Any(fx1, fy1, fx2, fy2))) continue;
    for (int col = 0; col < cols_; ++col)
      if (UpdateCell(screen, changes, all, col, row)) dirty[row * cols_ + col] = any = true;
  }
  if (!any) return {};
  std::string out = "\x1b[?25l";
  for (const Rect& rect : DirtyRects(dirty)) out += Image(rect);
  return out;
}

}  // namespace graphics
