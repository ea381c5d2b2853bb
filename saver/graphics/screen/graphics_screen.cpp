#include "saver/graphics/screen/graphics_screen.h"

#include <signal.h>

#include <string>

#include "host/keyboard/key_decoder.h"
#include "host/machine.h"
#include "host/terminal/presenter.h"
#include "host/terminal/terminal.h"
#include "host/terminal/terminal_query.h"

namespace graphics {
namespace {

// Terminals answer at once; a loaded machine or a slow link may take a while,
// and a terminal that never answers costs this wait once.
constexpr int kAnswerWaitMs = 2000;
// Black everywhere, the cursor hidden: the field the picture is drawn on.
constexpr char kClearBlack[] = "\x1b[0;40m\x1b[2J\x1b[?25l";
constexpr char kClearText[] = "\x1b[0m\x1b[2J";

// A key, or a press of a mouse button, among the bytes that came in.
bool HoldsInput(const std::string& bytes) {
  if (bytes.empty()) return false;
  host::KeyDecoder decoder;
  decoder.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  decoder.ExpireEscape();
  host::InputEvent event;
  while (decoder.Next(event)) {
    if (event.kind == host::InputEvent::kKey) return true;
    if (event.mouse.buttons == 1 || event.mouse.buttons == 2) return true;
  }
  return false;
}

// While graphics are shown a resize is looked for at every frame; the
// signal stays blocked so that the text screen is not drawn over them.
void BlockResizeSignal(bool block) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGWINCH);
  sigprocmask(block ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

GraphicsScreen::~GraphicsScreen() {
  if (started_) End();
}

int GraphicsScreen::Start() {
  // A monochrome adapter (the machine's video mode, set from the terminal
  // when the session began) has no graphics mode.
  if (host::Headless() || host::Machine().videoMode == host::kModeMono) return kNoGraphicsHardware;
  host::TerminalSize size;
  if (!host::ReadTerminalSize(size)) return kNoGraphicsHardware;
  // The text screen as the terminal shows it now: the waits of the saver
  // then have nothing of it to draw over the graphics.
  host::Present();
  host::TerminalAnswers answers = host::AskTerminal(kAnswerWaitMs);
  inputDuringStart_ = HoldsInput(answers.otherInput);
  sixelAvailable_ = host::HasSixel(answers);
  askedWidthPixels_ = answers.textWidthPixels;
  askedHeightPixels_ = answers.textHeightPixels;
  BlockResizeSignal(true);
  started_ = true;
  SizeChanged();
  MakeOutput();
  return kGraphicsOk;
}

bool GraphicsScreen::SizeChanged() {
  host::TerminalSize size;
  if (!host::ReadTerminalSize(size)) return false;
  int widthPixels = size.widthPixels, heightPixels = size.heightPixels;
  if (widthPixels <= 0 || heightPixels <= 0) {
    // The terminal told the kernel nothing: its own answer, for the size
    // it had when asked.
    widthPixels = askedWidthPixels_;
    heightPixels = askedHeightPixels_;
  }
  int cellWidth = size.cols > 0 ? widthPixels / size.cols : 0;
  int cellHeight = size.rows > 0 ? heightPixels / size.rows : 0;
  bool changed = size.cols != cols_ || size.rows != rows_ || cellWidth != cellWidth_ ||
                 cellHeight != cellHeight_;
  cols_ = size.cols;
  rows_ = size.rows;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  return changed;
}

void GraphicsScreen::MakeOutput() {
  sixel_.reset();
  halfBlocks_.reset();
  if (sixelAvailable_ && cellWidth_ > 0 && cellHeight_ > 0 && rows_ > 1) {
    kind_ = Output::kSixel;
    sixel_ = std::make_unique<SixelOutput>(cols_, rows_, cellWidth_, cellHeight_);
  } else {
    kind_ = Output::kHalfBlocks;
    halfBlocks_ = std::make_unique<HalfBlockOutput>(cols_, rows_);
  }
  repaint_ = true;
}

void GraphicsScreen::Show(const Framebuffer& screen) {
  if (!started_) return;
  if (SizeChanged()) MakeOutput();
  changes_.Compare(screen, previous_);
  std::string out;
  if (repaint_) out = kClearBlack;
  out += sixel_ ? sixel_->Render(screen, changes_, repaint_)
                : halfBlocks_->Render(screen, changes_, repaint_);
  repaint_ = false;
  bytesSent_ += out.size();
  host::TerminalWrite(out.data(), out.size());
}

void GraphicsScreen::End() {
  if (!started_) return;
  started_ = false;
  host::TerminalWrite(kClearText, sizeof kClearText - 1);
  BlockResizeSignal(false);
  host::UpdateTerminalSize();
  host::InvalidateTerminal();
}

}  // namespace graphics
