/*
 * Turns the terminfo entry named by TERM, together with a few environment settings, into the
 * capabilities that drawing code uses. Caps does this once per process, through
 * SettingsFromEnvironment and ReadTerminalCaps. The helpers that look up strings, numbers and
 * flags read terminfo's current terminal, so they work only between setupterm and the set_curterm
 * that restores the former one. ReadEntry fills the fields and leaves the palette to the end,
 * since that step needs the colour depth.
 */
#include "host/terminal/terminal_caps.h"

#include <curses.h>
#include <term.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host/terminal/terminal.h"

namespace host {

// VGA text mode's colours (the DAC values of the sixteen attribute colours).
const Rgb kVgaPalette[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

namespace {

// PC colour order (blue = 1, red = 4) to the terminal's (red = 1, blue = 4).
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// tigetstr gives null for an absent string and -1 for a name that is not a string capability; an
// empty string counts as absent too.
bool Has(const char* s) { return s != nullptr && s != reinterpret_cast<char*>(-1) && *s; }

// A terminfo string without its padding ($<5>): the terminals that need
// padding are gone, and no one is there to send it.
std::string WithoutPadding(const char* s) {
  std::string out;
  if (!Has(s)) return out;
  // "\x1b[H$<5>" comes out as "\x1b[H". A "$<" with no closing '>' is copied as it stands.
  for (const char* p = s; *p;) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end + 1;
        continue;
      }
    }
    out += *p++;
  }
  return out;
}

std::string Str(const char* name) { return WithoutPadding(tigetstr(const_cast<char*>(name))); }
int Num(const char* name) { return tigetnum(const_cast<char*>(name)); }
// tigetflag gives -1 for a name that is not a flag, so only a positive result counts.
bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

// initc takes the colour in thousandths.
std::string PaletteEntry(const char* initc, int index, const Rgb& c) {
  // Rounded up, so that the entry's own scaling back to 0..255 gives v again.
  auto thousandths = [](uint8_t v) { return (v * 1000 + 254) / 255; };
  // 85 becomes (85000 + 254) / 255 = 334, and 334 * 255 / 1000 is 85 again, where 333 would give
  // 84.
  char* s = tiparm(initc, index, thousandths(c.r), thousandths(c.g), thousandths(c.b));
  return WithoutPadding(s);
}

std::string VgaPalette(const char* initc) {
  std::string out;
  for (int pc = 0; pc < 16; ++pc) {
    // The low three bits are reordered and the bright bit is kept: PC colour 9 becomes 4 + 8 = 12.
    int ansi = kAnsiOrder[pc & 7] + (pc & 8);
    out += PaletteEntry(initc, ansi, kVgaPalette[pc]);
  }
  return out;
}

ColourDepth DepthOf(int colours, const TerminalSettings& s) {
  // A missing count is negative and ends up here as monochrome.
  if (s.noColour || colours < 8) return ColourDepth::kMono;
  // 256 colours also count as 16; kTrue is set only in ReadPalette.
  return colours >= 16 ? ColourDepth::k16 : ColourDepth::k8;
}

void ReadPalette(TerminalCaps& caps, const TerminalSettings& s) {
  if (caps.colours == ColourDepth::kMono || s.keepPalette) return;
  const char* initc = tigetstr(const_cast<char*>("initc"));
  std::string reset = Str("oc");
  // The palette is changed only if the entry can also reset it, because LeaveScreen must give the
  // user's colours back. The depth then stays as it was, and true colour is used only where the
  // palette cannot be set.
  if (Has(initc) && Flag("ccc") && !reset.empty()) {
    caps.setPalette = VgaPalette(initc);
    caps.resetPalette = reset;
    return;
  }
  if (s.trueColour) caps.colours = ColourDepth::kTrue;
}

// Whether the entry's string `name`, given the parameters, is `form`.
bool Gives(const char* name, std::string_view form, int p1 = 0, int p2 = 0) {
  const char* cap = tigetstr(const_cast<char*>(name));
  if (!Has(cap)) return false;
  // The test is on the bytes produced, so an entry may write its parameters in any way that gives
  // the same result. A string without '%' is compared as it is.
  bool parameters = std::strchr(cap, '%') != nullptr;
  return WithoutPadding(parameters ? tiparm(cap, p1, p2) : cap) == form;
}

Motions ReadMotions() {
  Motions m;
  // All four directions must match, since ShortestMove treats relative motion as one ability.
  m.relative = Gives("cuf", "\x1b[5C", 5) && Gives("cub", "\x1b[5D", 5) &&
               Gives("cuu", "\x1b[5A", 5) && Gives("cud", "\x1b[5B", 5);
  m.carriageReturn = Gives("cr", "\r");
  m.lineFeed = Gives("cud1", "\n");
  m.backspace = Gives("cub1", "\b");
  m.reverseIndex = Gives("ri", "\x1bM");
  // The parameter counts from 0 and the sequence from 1, so 4 must give 5, as ColumnMove sends col
  // + 1.
  m.column = Gives("hpa", "\x1b[5G", 4);
  m.row = Gives("vpa", "\x1b[5d", 4);
  // Five of a character must be the character and a repeat of 4, the form CellWriter writes.
  m.repeat = Gives("rep", "x\x1b[4b", 'x', 5);
  m.margins = Gives("csr", "\x1b[3;9r", 2, 8);
  return m;
}

void ReadEntry(TerminalCaps& caps, const TerminalSettings& s) {
  caps.enterScreen = Str("smcup");
  caps.leaveScreen = Str("rmcup");
  caps.hideCursor = Str("civis");
  caps.showCursor = Str("cnorm");
  caps.startLineDrawing = Str("smacs");
  caps.endLineDrawing = Str("rmacs");
  caps.enableLineDrawing = Str("enacs");
  caps.lineDrawing = Str("acsc");
  std::string mouse = Str("kmous");
  // Either sign is enough: the 1049 alternate screen, or a mouse key that begins with the SGR
  // prefix. It then stands in for the Ss, Sync and BE strings, which an entry may lack.
  caps.xtermLike =
      caps.enterScreen.find("\x1b[?1049h") != std::string::npos || mouse.rfind("\x1b[<", 0) == 0;
  caps.cursorShapes = caps.xtermLike || !Str("Ss").empty();
  caps.syncOutput = caps.xtermLike || !Str("Sync").empty();
  caps.bracketedPaste = caps.xtermLike || !Str("BE").empty();
  caps.mouse = !s.mouseOff && (!mouse.empty() || !Str("XM").empty());
  caps.metaKeys = Flag("km");
  caps.eraseInColour = Flag("bce");
  caps.motions = ReadMotions();
  // Must come before ReadPalette, which tests the depth and may raise it to kTrue.
  caps.colours = DepthOf(Num("colors"), s);
  caps.entryCols = Num("cols");
  caps.entryRows = Num("lines");
  ReadPalette(caps, s);
}

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset, so NO_COLOR= leaves colours on.
  return v && *v ? v : nullptr;
}

bool EnvIs(const char* name, std::string_view value) {
  const char* v = Env(name);
  return v && value == v;
}

}  // namespace

TerminalCaps ReadTerminalCaps(const TerminalSettings& s) {
  TerminalCaps caps;
  if (s.term == nullptr || *s.term == '\0') {
    caps.refusal = "TERM is not set";
    return caps;
  }
  TERMINAL* others = cur_term;
  int error = 0;
  // Given a place for the error, setupterm returns on failure instead of printing a message and
  // ending the program.
  if (setupterm(s.term, -1, &error) != OK) {
    set_curterm(others);
    caps.refusal = std::string("TERM \"") + s.term + "\" is not known to terminfo";
    return caps;
  }
  TERMINAL* mine = cur_term;
  // Absolute addressing is the one motion ShortestMove uses without asking; a hardcopy terminal
  // (hc) is refused as well.
  if (Str("cup").empty() || Flag("hc")) {
    caps.refusal = std::string("TERM \"") + s.term + "\" cannot place the cursor";
  } else {
    caps.usable = true;
    ReadEntry(caps, s);
  }
  set_curterm(others);
  // Freed only when it is a separate terminal and no longer current; setupterm may have handed
  // back the one already in use.
  if (mine != others) del_curterm(mine);
  return caps;
}

TerminalSettings SettingsFromEnvironment() {
  TerminalSettings s;
  s.term = std::getenv("TERM");
  s.noColour = Env("NO_COLOR") != nullptr;
  s.trueColour = EnvIs("COLORTERM", "truecolor") || EnvIs("COLORTERM", "24bit");
  s.keepPalette = EnvIs("TAMBRIL_PALETTE", "terminal");
  s.mouseOff = EnvIs("TAMBRIL_MOUSE", "off");
  return s;
}

const TerminalCaps& Caps() {
  static const TerminalCaps caps = ReadTerminalCaps(SettingsFromEnvironment());
  return caps;
}

void RefuseUnusableTerminal() {
  // Headless is asked first, so a run without a terminal is not ended by a missing TERM.
  if (Headless() || Caps().usable) return;
  std::fprintf(stderr, "TAMBRIL cannot draw on this terminal: %s.\n", Caps().refusal.c_str());
  std::exit(1);
}

}  // namespace host
