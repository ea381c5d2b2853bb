#include "host/keyboard/key_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "host/keyboard/key_table.h"
#include "host/terminal/terminfo_keys.h"

namespace host {

namespace {

constexpr uint8_t kEsc = 0x1B;
// No terminal sends a longer key or mouse sequence; past this the bytes are
// noise and are dropped rather than held.
constexpr size_t kMaxSequence = 64;
// Terminal replies in strings (OSC, such as a colour report) may be longer.
constexpr size_t kMaxString = 512;
constexpr int kMaxParams = 8;
constexpr int kParamCap = 100000;

// A mouse report as the terminal encodes it: xterm's button code and a cell
// counted from 1.
struct RawMouse {
  int code;
  int x, y;
  bool release;  // SGR's final 'm'
};

// One decoded piece of input and the bytes it took.
struct Step {
  enum Kind {
    kPartial,
    kKey,
    kMouse,
    kSkip,
    kRefused,  // a character code page 437 lacks
    kCut,      // a sequence cut short by the Esc timeout: its tail is dropped as it comes
    kPasteBegin,
    kPasteEnd,
    kOverlong,        // a sequence too long to hold: the rest of it is dropped as it comes
    kOverlongString,  // the same for a string
  } kind;
  size_t length;
  KeyStroke key;
  RawMouse mouse;
  // Set when the key came from the table of named keys, so that an Esc in
  // front (rxvt's Alt) can add Alt to it.
  bool named;
  NamedKey namedKey;
  unsigned mods;
};

Step Partial() { return Step{Step::kPartial, 0, {}, {}, false, {}, 0}; }
Step Skip(size_t length) { return Step{Step::kSkip, length, {}, {}, false, {}, 0}; }
Step Key(KeyStroke key, size_t length) { return Step{Step::kKey, length, key, {}, false, {}, 0}; }
// A character report may name a character that the PC has no key for.
Step KeyOrSkip(KeyStroke key, size_t length) {
  return key.ch == 0 && key.scan == 0 ? Skip(length) : Key(key, length);
}
Step Named(NamedKey key, unsigned mods, size_t length) {
  return Step{Step::kKey, length, NamedKeyStroke(key, mods), {}, true, key, mods};
}
Step Mouse(RawMouse mouse, size_t length) {
  return Step{Step::kMouse, length, {}, mouse, false, {}, 0};
}
Step Marker(Step::Kind kind, size_t length) { return Step{kind, length, {}, {}, false, {}, 0}; }
Step Cut(size_t length) { return Marker(Step::kCut, length); }

struct Params {
  int value[kMaxParams] = {};
  int count = 0;
  uint8_t prefix = 0;        // a private marker: < = > ?
  uint8_t intermediate = 0;  // the last byte of 0x20..0x2F
  // The value of parameter i, or `absent` when not given.
  int At(int i, int absent) const { return i < count ? value[i] : absent; }
};

// Modifier bits from xterm's parameter (1 + bits); 0 or 1 mean none.
unsigned ModsOf(int parameter) { return parameter > 1 ? unsigned(parameter - 1) & 0xF : 0; }

bool IsParamByte(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// Reads the parameter bytes from p[i]: fields split by ';', sub-parameters
// after ':' skipped.
size_t ReadParams(const uint8_t* p, size_t n, size_t i, Params& params) {
  size_t start = i;
  int field = 0;
  bool inSub = false;
  for (; i < n && IsParamByte(p[i]); ++i) {
    uint8_t b = p[i];
    if (b == ';') {
      ++field;
      inSub = false;
    } else if (b == ':') {
      inSub = true;
    } else if (b >= '0' && b <= '9' && !inSub && field < kMaxParams) {
      params.value[field] = std::min(params.value[field] * 10 + (b - '0'), kParamCap);
    }
  }
  if (i > start) params.count = std::min(field + 1, kMaxParams);
  return i;
}

size_t ReadCsiParams(const uint8_t* p, size_t n, size_t i, Params& params) {
  if (i < n && (p[i] == '<' || p[i] == '=' || p[i] == '>' || p[i] == '?')) params.prefix = p[i++];
  return ReadParams(p, n, i, params);
}

Step CsiTildeKey(const Params& params, size_t length) {
  int number = params.At(0, 0);
  if (number == 200) return Marker(Step::kPasteBegin, length);
  if (number == 201) return Marker(Step::kPasteEnd, length);
  if (number == 27 && params.count >= 3) {
    return KeyOrSkip(ModifiedCharKey(uint32_t(params.value[2]), ModsOf(params.value[1])), length);
  }
  NamedKey key;
  unsigned implied;
  if (!VtNumberKey(number, key, implied)) return Skip(length);
  return Named(key, implied | ModsOf(params.At(1, 1)), length);
}

// rxvt marks modified editing and F keys by the final byte: $ Shift, ^ Ctrl,
// @ Ctrl-Shift.
Step RxvtModifiedKey(const Params& params, uint8_t final, size_t length) {
  NamedKey key;
  unsigned implied;
  if (params.count != 1 || !VtNumberKey(params.value[0], key, implied)) return Skip(length);
  unsigned mods = final == '$' ? kModShift : final == '^' ? kModCtrl : kModCtrl | kModShift;
  return Named(key, implied | mods, length);
}

Step InterpretCsi(const Params& params, uint8_t final, size_t length) {
  if (params.prefix == '<') {
    if ((final != 'M' && final != 'm') || params.count < 3) return Skip(length);
    return Mouse({params.value[0], params.value[1], params.value[2], final == 'm'}, length);
  }
  if (params.prefix != 0 || params.intermediate != 0) return Skip(length);
  switch (final) {
    case '~':
      return CsiTildeKey(params, length);
    case '$':
    case '^':
    case '@':
      return RxvtModifiedKey(params, final, length);
    case 'u':
      if (params.count < 1) return Skip(length);
      return KeyOrSkip(ModifiedCharKey(uint32_t(params.value[0]), ModsOf(params.At(1, 1))), length);
    case 'M':  // urxvt's decimal mouse report: CSI b;x;y M with b + 32
      if (params.count >= 3) {
        return Mouse({params.value[0] - 32, params.value[1], params.value[2], false}, length);
      }
      break;
    default:
      break;
  }
  NamedKey key;
  unsigned implied;
  if (!CsiLetterKey(final, key, implied)) return Skip(length);
  return Named(key, implied | ModsOf(params.At(1, 1)), length);
}

// ESC [ M b x y: the X10 mouse report, each value + 32.
Step ParseX10Mouse(const uint8_t* p, size_t n) {
  if (n < 6) return Partial();
  if (p[3] < 32 || p[4] < 33 || p[5] < 33) return Skip(6);
  return Mouse({p[3] - 32, p[4] - 32, p[5] - 32, false}, 6);
}

// The sequence is cut short when the Esc timeout passes: Esc [ alone was
// Alt-[; anything longer is a sequence that lost its end.
Step ExpiredSequence(const uint8_t* p, size_t n) {
  KeyStroke alt;
  if (n == 2 && AltByteKey(p[1], alt)) return Key(alt, 2);
  return Cut(n);
}

Step ParseCsi(const uint8_t* p, size_t n, bool expired) {
  if (n < 3) return expired ? ExpiredSequence(p, n) : Partial();
  if (p[2] == '[') {  // the Linux console's F1-F5
    if (n < 4) return expired ? Cut(n) : Partial();
    NamedKey key;
    return LinuxConsoleFKey(p[3], key) ? Named(key, 0, 4) : Skip(4);
  }
  if (p[2] == 'M') {
    Step step = ParseX10Mouse(p, n);
    return step.kind == Step::kPartial && expired ? Cut(n) : step;
  }
  Params params;
  size_t limit = std::min(n, kMaxSequence);
  size_t i = ReadCsiParams(p, limit, 2, params);
  while (i < limit && IsIntermediate(p[i])) {
    // rxvt's CSI n $ is a key; in replies '$' is an intermediate byte.
    if (p[i] == '$' && params.prefix == 0 && params.count <= 1) break;
    params.intermediate = p[i++];
  }
  if (i == kMaxSequence) return Marker(Step::kOverlong, i);
  if (i == n) return expired ? Cut(n) : Partial();
  if (p[i] == '$' || IsFinal(p[i])) return InterpretCsi(params, p[i], i + 1);
  return Skip(i);  // a control byte broke the sequence: it is decoded on its own
}

Step ParseSs3(const uint8_t* p, size_t n, bool expired) {
  if (n < 3) return expired ? ExpiredSequence(p, n) : Partial();
  Params params;
  size_t i = ReadParams(p, std::min(n, kMaxSequence), 2, params);
  if (i == kMaxSequence) return Marker(Step::kOverlong, i);
  if (i == n) return expired ? Cut(n) : Partial();
  if (!IsFinal(p[i])) {
    KeyStroke altO;
    if (i == 2 && AltByteKey('O', altO)) return Key(altO, 2);
    return Skip(i);
  }
  uint8_t final = p[i];
  size_t length = i + 1;
  NamedKey key;
  unsigned implied;
  if (Ss3LetterKey(final, key, implied)) {
    // Old xterms put the modifier alone: ESC O 5 P.
    int modifier = params.count >= 2 ? params.value[1] : params.At(0, 1);
    return Named(key, implied | ModsOf(modifier), length);
  }
  KeyStroke stroke;
  if (Ss3KeypadKey(final, stroke)) return Key(stroke, length);
  return Skip(length);
}

Step EscapeKey() { return Key(ByteKey(kEsc), 1); }

// ESC ESC: rxvt sends Alt with a sequence key as Esc in front of it; two Esc
// keys typed quickly look the same until more arrives.
Step ParseDoubleEscape(const uint8_t* p, size_t n, bool expired) {
  if (n == 2) return expired ? EscapeKey() : Partial();
  if (p[2] != '[' && p[2] != 'O') return EscapeKey();
  Step inner = p[2] == '[' ? ParseCsi(p + 1, n - 1, expired) : ParseSs3(p + 1, n - 1, expired);
  if (inner.kind == Step::kPartial) return inner;
  if (inner.kind == Step::kKey && inner.named) {
    return Named(inner.namedKey, inner.mods | kModAlt, inner.length + 1);
  }
  return EscapeKey();
}

// ESC ] digits ... BEL or ESC \: a terminal's reply in a string, such as
// a colour report. Esc ] with anything but a digit is Alt-].
Step ParseOsc(const uint8_t* p, size_t n, bool expired) {
  if (n == 2) return expired ? ExpiredSequence(p, n) : Partial();
  if (p[2] < '0' || p[2] > '9') return ExpiredSequence(p, 2);
  size_t limit = std::min(n, kMaxString);
  for (size_t i = 3; i < limit; ++i) {
    if (p[i] == 0x07) return Skip(i + 1);
    if (p[i] != kEsc) continue;
    if (i + 1 == n) return expired ? Marker(Step::kOverlongString, n) : Partial();
    return Skip(p[i + 1] == '\\' ? i + 2 : i);  // ST ends it; another Esc breaks it
  }
  // A string too long, or cut short by the timeout: its rest is dropped.
  if (limit == kMaxString || expired) return Marker(Step::kOverlongString, limit);
  return Partial();
}

Step ParseEscape(const uint8_t* p, size_t n, bool expired) {
  if (n == 1) return expired ? EscapeKey() : Partial();
  switch (p[1]) {
    case ']':
      return ParseOsc(p, n, expired);
    case '[':
      return ParseCsi(p, n, expired);
    case 'O':
      return ParseSs3(p, n, expired);
    case kEsc:
      return ParseDoubleEscape(p, n, expired);
    default:
      break;
  }
  KeyStroke alt;
  if (AltByteKey(p[1], alt)) return Key(alt, 2);
  return EscapeKey();
}

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// A high byte that is no character: Meta with the low seven bits where the
// terminal's meta mode says so, else nothing.
Step MetaByte(uint8_t b, const TypedCharset& charset) {
  KeyStroke alt;
  uint8_t low = b & 0x7F;
  if (charset.metaKeys && low >= 0x20 && low <= 0x7E && AltByteKey(low, alt)) return Key(alt, 1);
  return Skip(1);
}

Step CharacterKey(uint8_t cp437, size_t length) {
  return cp437 != 0 ? Key({cp437, 0}, length) : Marker(Step::kRefused, length);
}

// A UTF-8 character becomes its code page 437 character, or is refused;
// bytes that are not UTF-8 are nothing.
Step ParseUtf8(const uint8_t* p, size_t n, bool expired) {
  uint8_t lead = p[0];
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0) return Skip(1);
  for (size_t k = 1; k < length; ++k) {
    if (k >= n) return expired ? Skip(1) : Partial();
    if (!IsContinuation(p[k])) return Skip(1);
  }
  uint32_t cp = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) cp = cp << 6 | (p[k] & 0x3Fu);
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool valid = cp >= kSmallest[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
  if (!valid) return Skip(length);
  return CharacterKey(Cp437FromUnicode(cp), length);
}

// A byte above ASCII in the locale's character set.
Step ParseHighByte(const uint8_t* p, size_t n, bool expired, const TypedCharset& charset) {
  if (charset.utf8) return ParseUtf8(p, n, expired);
  uint8_t index = p[0] & 0x7F;
  if (charset.isCharacter[index]) return CharacterKey(charset.cp437[index], 1);
  return MetaByte(p[0], charset);
}

// The terminfo keys that the built-in table lacks, longest match first.
bool MatchTerminfo(const uint8_t* p, size_t n, bool expired, const std::vector<TerminfoKey>& extras,
                   Step& step) {
  const TerminfoKey* best = nullptr;
  bool longer = false;
  for (const TerminfoKey& e : extras) {
    size_t len = e.sequence.size();
    if (len <= n && std::memcmp(p, e.sequence.data(), len) == 0) {
      if (best == nullptr || len > best->sequence.size()) best = &e;
    } else if (len > n && std::memcmp(p, e.sequence.data(), n) == 0) {
      longer = true;
    }
  }
  if (longer && !expired) {
    step = Partial();
    return true;
  }
  if (best == nullptr) return false;
  step = Key(best->stroke, best->sequence.size());
  return true;
}

// Outside a paste: keys, escape sequences and mouse reports.
Step ParseInput(const uint8_t* p, size_t n, bool expired, const std::vector<TerminfoKey>& extras,
                const TypedCharset& charset) {
  if (p[0] == kEsc) {
    Step step;
    if (MatchTerminfo(p, n, expired, extras, step)) return step;
    return ParseEscape(p, n, expired);
  }
  if (p[0] < 0x80) return Key(ByteKey(p[0]), 1);
  return ParseHighByte(p, n, expired, charset);
}

constexpr char kPasteEnd[] = "\x1b[201~";
constexpr size_t kPasteEndLength = sizeof kPasteEnd - 1;

// Inside a paste: characters only. Control characters, line ends and tabs
// included, are dropped, so that pasted text never acts as a command: a
// pasted line end does not submit a field.
Step ParsePaste(const uint8_t* p, size_t n, bool expired, const TypedCharset& charset) {
  uint8_t b = p[0];
  if (b == kEsc) {
    size_t have = std::min(n, kPasteEndLength);
    if (std::memcmp(p, kPasteEnd, have) != 0) return Skip(1);
    if (have == kPasteEndLength) return Marker(Step::kPasteEnd, kPasteEndLength);
    return expired ? Skip(n) : Partial();
  }
  if (b < 0x20 || b == 0x7F) return Skip(1);
  if (b < 0x80) return Key(ByteKey(b), 1);
  Step step = ParseHighByte(p, n, expired, charset);
  // A pasted byte is text, never Meta.
  return step.kind == Step::kKey && step.key.ch == 0 ? Skip(step.length) : step;
}

}  // namespace

enum class Discard : uint8_t { kNone, kSequence, kString, kCutTail };

// The rest of a sequence that grew too long, or that the Esc timeout cut
// short: its parameter bytes up to and with its final byte; or the rest of
// a string up to and with its terminator.
Step ParseDiscarded(const uint8_t* p, size_t n, bool expired, Discard& discard) {
  uint8_t b = p[0];
  if (discard == Discard::kSequence || discard == Discard::kCutTail) {
    if (IsParamByte(b) || IsIntermediate(b)) return Skip(1);
    discard = Discard::kNone;
    return IsFinal(b) ? Skip(1) : Skip(0);
  }
  if (b == 0x07) {
    discard = Discard::kNone;
    return Skip(1);
  }
  if (b != kEsc) return Skip(1);
  if (n == 1 && !expired) return Partial();
  discard = Discard::kNone;
  return n > 1 && p[1] == '\\' ? Skip(2) : Skip(0);
}

struct KeyDecoder::Impl {
  std::string pending;
  std::deque<InputEvent> events;
  std::vector<TerminfoKey> extras;  // terminfo keys the built-in table lacks
  TypedCharset charset;
  uint8_t buttons = 0;
  bool inPaste = false;
  Discard discard = Discard::kNone;

  void Decode(bool expired);
  void Apply(const Step& step);
  void Push(InputEvent::Kind kind, KeyStroke key);
  void ApplyMouse(const RawMouse& m);
};

void KeyDecoder::Impl::Decode(bool expired) {
  size_t pos = 0;
  while (pos < pending.size()) {
    const auto* p = reinterpret_cast<const uint8_t*>(pending.data()) + pos;
    size_t n = pending.size() - pos;
    Step step = discard != Discard::kNone ? ParseDiscarded(p, n, expired, discard)
                : inPaste                 ? ParsePaste(p, n, expired, charset)
                                          : ParseInput(p, n, expired, extras, charset);
    if (step.kind == Step::kPartial) break;
    Apply(step);
    pos += step.length;
  }
  pending.erase(0, pos);
}

void KeyDecoder::Impl::Apply(const Step& step) {
  switch (step.kind) {
    case Step::kKey:
      Push(InputEvent::kKey, step.key);
      break;
    case Step::kRefused:
      Push(InputEvent::kRefused, {});
      break;
    case Step::kMouse:
      ApplyMouse(step.mouse);
      break;
    case Step::kPasteBegin:
      inPaste = true;
      break;
    case Step::kPasteEnd:
      inPaste = false;
      break;
    case Step::kCut:
      discard = Discard::kCutTail;
      break;
    case Step::kOverlong:
      discard = Discard::kSequence;
      break;
    case Step::kOverlongString:
      discard = Discard::kString;
      break;
    default:
      break;
  }
}

void KeyDecoder::Impl::Push(InputEvent::Kind kind, KeyStroke key) {
  InputEvent event{};
  event.kind = kind;
  event.key = key;
  event.pasted = inPaste;
  events.push_back(event);
}

// xterm's button code: low bits the button (3 none), 32 motion, 64 wheel.
void KeyDecoder::Impl::ApplyMouse(const RawMouse& m) {
  if (m.code < 0 || (m.code & (64 | 128))) return;  // wheel and extra buttons
  int button = m.code & 3;
  uint8_t bit = button == 0 ? 1 : button == 2 ? 2 : 0;  // the middle button is not a PC's
  if (m.code & 32) {
    // Motion reports carry what is held; "none" also mends a lost release.
    buttons = button == 3 ? 0 : uint8_t(buttons | bit);
  } else if (m.release) {
    buttons &= uint8_t(~bit);
  } else if (button == 3) {
    buttons = 0;  // X10 release does not say which button
  } else {
    buttons |= bit;
  }
  InputEvent event{};
  event.kind = InputEvent::kMouse;
  event.mouse = {std::max(m.x - 1, 0), std::max(m.y - 1, 0), buttons};
  events.push_back(event);
}

KeyDecoder::KeyDecoder(const char* term, const TypedCharset& charset)
    : impl_(std::make_unique<Impl>()) {
  impl_->charset = charset;
  // The entry's own unmodified keys win over the built-in reading of their
  // bytes; its shifted and modified keys only fill what the built-in reading
  // lacks, as they follow a convention that differs between terminals.
  for (TerminfoKey& key : TerminfoKeys(term)) {
    const auto* p = reinterpret_cast<const uint8_t*>(key.sequence.data());
    size_t n = key.sequence.size();
    Step step = ParseEscape(p, n, true);
    bool known = step.kind == Step::kKey && step.length == n;
    bool same = known && step.key.ch == key.stroke.ch && step.key.scan == key.stroke.scan;
    // Esc with one byte is only a guess at Alt.
    bool guess = n <= 2;
    if (!known || guess || (key.plain && !same)) impl_->extras.push_back(std::move(key));
  }
}

KeyDecoder::~KeyDecoder() = default;

void KeyDecoder::Feed(const uint8_t* bytes, size_t count) {
  impl_->pending.append(reinterpret_cast<const char*>(bytes), count);
  impl_->Decode(false);
}

bool KeyDecoder::Next(InputEvent& event) {
  if (impl_->events.empty()) return false;
  event = impl_->events.front();
  impl_->events.pop_front();
  return true;
}

bool KeyDecoder::HasPartial() const { return !impl_->pending.empty(); }

void KeyDecoder::ExpireEscape() { impl_->Decode(true); }

bool KeyDecoder::AwaitsCutTail() const { return impl_->discard == Discard::kCutTail; }

void KeyDecoder::ForgetCutSequence() {
  if (impl_->discard == Discard::kCutTail) impl_->discard = Discard::kNone;
}

void KeyDecoder::Clear() {
  impl_->pending.clear();
  impl_->events.clear();
  impl_->inPaste = false;
  impl_->discard = Discard::kNone;
}

int EscapeDelayMs() {
  static const int delay = [] {
    const char* text = std::getenv("TAMBRIL_ESCDELAY");
    if (text == nullptr || *text == '\0') return kEscapeTimeoutMs;
    char* end = nullptr;
    long ms = std::strtol(text, &end, 10);
    if (*end != '\0' || ms < 1 || ms > 10000) return kEscapeTimeoutMs;
    return static_cast<int>(ms);
  }();
  return delay;
}

}  // namespace host
