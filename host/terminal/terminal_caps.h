// What the terminal can do, read from its terminfo entry and the environment:
// how to enter and leave the text screen, how many colours it shows and
// whether it takes a palette, the mouse, bracketed paste, line drawing.
#pragma once

#include <cstdint>
#include <string>

namespace host {

enum class ColourDepth : uint8_t {
  kMono,  // no colours (or NO_COLOR): the monochrome adapter's attributes
  k8,     // eight colours: bright foregrounds are bold
  k16,    // sixteen: the bright eight have codes of their own
  kTrue,  // 24-bit colour: the PC's own colour values
};

// The settings that change what is read from terminfo.
struct TerminalSettings {
  const char* term = nullptr;  // TERM
  bool noColour = false;       // NO_COLOR set
  bool trueColour = false;     // COLORTERM says truecolor or 24bit
  bool keepPalette = false;    // TAMBRIL_PALETTE=terminal
  bool mouseOff = false;       // TAMBRIL_MOUSE=off
};

// The cursor motions and the repeat that the terminal's entry gives in the
// forms the presenter writes (ECMA-48's, and CR, LF, BS and ESC M): beyond
// the cursor address, which every terminal here has.
struct Motions {
  bool relative = false;        // cuf, cub, cuu, cud: CSI n C, D, A, B
  bool carriageReturn = false;  // cr: CR
  bool lineFeed = false;        // cud1: LF
  bool backspace = false;       // cub1: BS
  bool reverseIndex = false;    // ri: ESC M
  bool column = false;          // hpa: CSI n G
  bool row = false;             // vpa: CSI n d
  bool repeat = false;          // rep: the character, then CSI n b
  bool margins = false;         // csr: CSI r sets the whole screen as scrolling region
};

struct TerminalCaps {
  bool usable = false;
  std::string refusal;  // why the terminal cannot be driven, when not usable

  std::string enterScreen;  // smcup (empty when there is no alternate screen)
  std::string leaveScreen;  // rmcup
  std::string hideCursor;   // civis
  std::string showCursor;   // cnorm
  std::string startLineDrawing, endLineDrawing, enableLineDrawing;  // smacs, rmacs, enacs
  std::string lineDrawing;  // acsc: pairs of VT100 name and terminal character

  ColourDepth colours = ColourDepth::kMono;
  // The sixteen PC colours set through the terminal's palette (initc), and
  // the sequence that gives the user's palette back (oc); empty when the
  // terminal takes no palette or it is to be kept.
  std::string setPalette, resetPalette;

  bool xtermLike = false;     // the xterm family: private modes of xterm are known
  bool cursorShapes = false;  // DECSCUSR
  bool syncOutput = false;    // synchronized update (mode 2026)
  bool mouse = false;         // mouse reports
  bool bracketedPaste = false;
  bool metaKeys = false;       // km: a high byte may be Meta
  bool eraseInColour = false;  // bce: erasing fills with the current background
  Motions motions;
  int entryCols = 0, entryRows = 0;  // the entry's size, for a terminal that reports none
};

// The capabilities of a terminal; pure apart from reading terminfo, and
// leaves any terminal set up by others in place.
TerminalCaps ReadTerminalCaps(const TerminalSettings& settings);

// The settings from this process's environment.
TerminalSettings SettingsFromEnvironment();

// The capabilities of this process's terminal, read once.
const TerminalCaps& Caps();

// Ends the program with a clear message and exit code 1 when the terminal
// is one that cannot be driven (TERM unset, dumb, or without terminfo entry),
// before anything is drawn. Nothing happens when headless.
void RefuseUnusableTerminal();

// The PC's sixteen colours (the VGA text palette) in PC order.
struct Rgb {
  uint8_t r, g, b;
};
extern const Rgb kVgaPalette[16];

}  // namespace host
