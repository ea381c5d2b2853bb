/*
 * Reads input events, one line each, from the file named by TAMBRIL_SCRIPT, at a byte offset kept
 * in the machine segment. PeekScript parses the line at that offset and remembers it; TakeScript
 * moves the offset past it. What is remembered holds for that one offset, so a changed offset
 * leads to a fresh read.
 */
#include "host/keyboard/input_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/machine.h"

namespace host {
namespace {

void (*endHandler)() = nullptr;
// UINT64_MAX means nothing is remembered; nextOffset and peeked count only while this equals
// scriptOffset.
uint64_t peekedAt = UINT64_MAX;
uint64_t nextOffset = 0;
ScriptEvent peeked{};

const char* ScriptPath() {
  const char* path = std::getenv("TAMBRIL_SCRIPT");
  return path && *path ? path : nullptr;
}

ScriptEvent Parse(const char* line) {
  ScriptEvent e{ScriptEvent::kNone, 0, 0, 0};
  char word[16] = {};
  int a = 0, b = 0, c = 0;
  // Numbers left out stay 0: "key 13 28" gives a=13, b=28, c=0.
  int n = std::sscanf(line, "%15s %d %d %d", word, &a, &b, &c);
  if (n < 1) return e;
  struct {
    const char* name;
    ScriptEvent::Kind kind;
  } const kinds[] = {{"key", ScriptEvent::kKey},     {"click", ScriptEvent::kClick},
                     {"press", ScriptEvent::kPress}, {"release", ScriptEvent::kRelease},
                     {"move", ScriptEvent::kMove},   {"ticks", ScriptEvent::kTicks}};
  for (const auto& k : kinds)
    if (std::strcmp(word, k.name) == 0) e.kind = k.kind;
  e.a = a;
  e.b = b;
  e.c = c;
  return e;
}

}  // namespace

bool ScriptActive() { return ScriptPath() != nullptr; }

ScriptEvent PeekScript() {
  MachineSegment& m = Machine();
  if (peekedAt == m.scriptOffset) return peeked;
  // The end is never remembered, so the next peek opens the file again and finds lines added
  // since.
  ScriptEvent e{ScriptEvent::kEnd, 0, 0, 0};
  const char* path = ScriptPath();
  int fd = path ? open(path, O_RDONLY | O_CLOEXEC) : -1;
  if (fd < 0) return e;
  uint64_t offset = m.scriptOffset;
  for (;;) {  // blank and unknown lines are passed over for good
    char line[80] = {};
    ssize_t got = pread(fd, line, sizeof line - 1, static_cast<off_t>(offset));
    if (got <= 0) break;
    char* eol = static_cast<char*>(std::memchr(line, '\n', static_cast<size_t>(got)));
    if (!eol) break;  // a line still being written
    *eol = 0;
    // "ticks 3" at offset 0 has its newline at 7, so the next line starts at 8.
    uint64_t lineEnd = offset + static_cast<uint64_t>(eol - line) + 1;
    ScriptEvent parsed = Parse(line);
    if (parsed.kind != ScriptEvent::kNone) {
      e = parsed;
      m.scriptOffset = offset;
      nextOffset = lineEnd;
      peekedAt = offset;
      peeked = e;
      break;
    }
    offset = lineEnd;
    m.scriptOffset = offset;
  }
  close(fd);
  return e;
}

void TakeScript() {
  MachineSegment& m = Machine();
  // This peek also sets nextOffset when nothing is remembered.
  if (PeekScript().kind == ScriptEvent::kEnd) return;
  m.scriptOffset = nextOffset;
  // ScriptWait loads a new tick count only when this is 0.
  m.scriptTicksLeft = 0;
  peekedAt = UINT64_MAX;
}

void ResetScriptReader() {
  peekedAt = UINT64_MAX;
  nextOffset = 0;
}

void SetScriptEndHandler(void (*handler)()) { endHandler = handler; }

void ScriptEnded() {
  if (endHandler) {
    // A handler that returns lets the waiting caller go on.
    endHandler();
    return;
  }
  std::fprintf(stderr, "tambril: the input script ended\n");
  std::exit(124);
}

}  // namespace host
