// The graphics mode on the terminal: started when the terminal can show the
// framebuffer (sixel graphics where it says it has them, half blocks in the
// 16 colours otherwise), shown once a tick by sending what changed, and
// ended with the terminal cleared for the text screen to be drawn again.
#pragma once

#include <cstddef>
#include <memory>

#include "saver/graphics/framebuffer.h"
#include "saver/graphics/screen/change_map.h"
#include "saver/graphics/screen/half_blocks.h"
#include "saver/graphics/screen/sixel.h"

namespace graphics {

// Start results.
constexpr int kGraphicsOk = 0;
constexpr int kNoGraphicsHardware = -2;  // headless, or a monochrome display

enum class Output { kNone, kSixel, kHalfBlocks };

class GraphicsScreen {
 public:
  GraphicsScreen() = default;
  ~GraphicsScreen();
  GraphicsScreen(const GraphicsScreen&) = delete;
  GraphicsScreen& operator=(const GraphicsScreen&) = delete;

  int Start();
  void Show(const Framebuffer& screen);
  void End();

  Output Kind() const { return kind_; }
  // A key or a click came in while the terminal answered its questions.
  bool InputDuringStart() const { return inputDuringStart_; }
  size_t BytesSent() const { return bytesSent_; }

 private:
  bool SizeChanged();
  void MakeOutput();

  Output kind_ = Output::kNone;
  bool started_ = false;
  bool inputDuringStart_ = false;
  bool sixelAvailable_ = false;
  int cols_ = 0, rows_ = 0, cellWidth_ = 0, cellHeight_ = 0;
  int askedWidthPixels_ = 0, askedHeightPixels_ = 0;
  bool repaint_ = true;
  size_t bytesSent_ = 0;
  Framebuffer previous_;
  ChangeMap changes_;
  std::unique_ptr<SixelOutput> sixel_;
  std::unique_ptr<HalfBlockOutput> halfBlocks_;
};

}  // namespace graphics
