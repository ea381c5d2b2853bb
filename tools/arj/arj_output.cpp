#include "tools/arj/arj_output.h"

#include <algorithm>

#include "tools/archive/argument_paths.h"

namespace arj {
namespace {

constexpr size_t kMaxHeld = 1 << 16;

bool IsBreak(char c) { return c == '\n' || c == '\r' || c == '\b'; }

}  // namespace

OutputRewriter::OutputRewriter(std::vector<PathShown> paths) : paths_(std::move(paths)) {
  // The longest first, so that a folder inside another is found whole.
  std::sort(paths_.begin(), paths_.end(),
            [](const PathShown& a, const PathShown& b) { return a.host.size() > b.host.size(); });
}

std::string OutputRewriter::Rewrite(const std::string& text) const {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const PathShown* hit = nullptr;
    for (const PathShown& p : paths_) {
      if (!p.host.empty() && text.compare(i, p.host.size(), p.host) == 0) {
        hit = &p;
        break;
      }
    }
    if (!hit) {
      out += text[i++];
      continue;
    }
    out += hit->dos;
    i += hit->host.size();
    // The rest of the path: up to a line end, a backspace of the progress
    // figures, or the blanks arj pads names with.
    for (; i < text.size() && !IsBreak(text[i]) && text.compare(i, 2, "  ") != 0; ++i) {
      out += text[i] == '/' ? '\\' : text[i];
    }
  }
  return out;
}

std::string OutputRewriter::Feed(const std::string& piece) {
  std::string text = held_ + piece;
  held_.clear();
  // Paths never hold line ends or backspaces: the text after the last of
  // them waits for the rest of its line.
  size_t cut = text.find_last_of("\n\r\b");
  cut = cut == std::string::npos ? 0 : cut + 1;
  if (text.size() - cut < kMaxHeld) {
    held_ = text.substr(cut);
    text.resize(cut);
  }
  return Rewrite(text);
}

std::string OutputRewriter::Finish() {
  std::string text = held_;
  held_.clear();
  return Rewrite(text);
}

std::string DosFolderShown(const std::string& hostFolder) {
  std::string shown = archive::ShownPath(hostFolder);
  if (shown.empty() || (shown.back() != '\\' && shown.back() != '/')) shown += '\\';
  return shown;
}

}  // namespace arj
