// The input of a headless session: a script file (TAMBRIL_SCRIPT) of keys,
// mouse events and passing ticks, read in order by every program of the
// session from the position kept in the machine segment.
//
// Lines: "key CH SCAN", "click COL ROW BUTTONS", "press COL ROW BUTTONS",
// "release", "move COL ROW", "ticks N" (cells counted from 0).
#pragma once

#include <cstdint>

namespace host {

struct ScriptEvent {
  enum Kind : uint8_t { kNone, kKey, kClick, kPress, kRelease, kMove, kTicks, kEnd } kind;
  int a, b, c;
};

bool ScriptActive();
// The event at the head of the script, not taken.
ScriptEvent PeekScript();
void TakeScript();
// Called when a program waits for input past the end of the script; the
// default ends the program with exit code 124.
void SetScriptEndHandler(void (*handler)());
void ScriptEnded();
// Forgets what was read of an earlier script (a new session in tests).
void ResetScriptReader();

}  // namespace host
