#include "host/terminal/cursor_motion.h"

namespace host {
namespace {

// CSI n f, where 1 is the default and goes without its number.
std::string Csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

std::string Address(int col, int row) {
  if (col == 0 && row == 0) return "\x1b[H";
  std::string s = "\x1b[" + std::to_string(row + 1);
  if (col != 0) s += ';' + std::to_string(col + 1);
  return s + 'H';
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

// To `col` on the cursor's row, from column `from` (-1: not known).
std::string ColumnMove(const Motions& m, int from, int col) {
  if (from == col) return "";
  std::string best(64, ' ');  // longer than any move
  if (m.carriageReturn) KeepShorter(best, col == 0 ? "\r" : "\r" + Csi(col, 'C'));
  if (m.column) KeepShorter(best, Csi(col + 1, 'G'));
  if (from < 0) return best;
  if (m.relative) KeepShorter(best, col > from ? Csi(col - from, 'C') : Csi(from - col, 'D'));
  if (m.backspace && col < from)
    KeepShorter(best, std::string(static_cast<size_t>(from - col), '\b'));
  return best;
}

// To `row` in the cursor's column, from row `from` (known).
std::string RowMove(const Motions& m, int from, int row) {
  if (from == row) return "";
  std::string best(64, ' ');
  if (m.margins && m.lineFeed && row > from && row - from <= 3)
    return std::string(static_cast<size_t>(row - from), '\n');
  if (m.margins && m.reverseIndex && row == from - 1) return "\x1bM";
  if (m.relative) KeepShorter(best, row > from ? Csi(row - from, 'B') : Csi(from - row, 'A'));
  if (m.row) KeepShorter(best, Csi(row + 1, 'd'));
  return best;
}

}  // namespace

std::string ShortestMove(const Motions& m, CursorSpot from, int col, int row) {
  if (from.row == row && from.col == col) return "";
  std::string best = Address(col, row);
  if (from.row < 0) return best;
  std::string vertical = RowMove(m, from.row, row);
  if (vertical.size() >= best.size()) return best;
  KeepShorter(best, vertical + ColumnMove(m, from.col, col));
  return best;
}

}  // namespace host
