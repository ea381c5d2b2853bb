#include "host/keyboard/type_ahead.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

KeyStroke K(char ch) { return {static_cast<uint8_t>(ch), 0}; }

std::string Drain(TypeAhead& t) {
  std::string keys;
  while (!t.Empty()) keys += static_cast<char>(t.Pop().ch);
  return keys;
}

void PushAll(TypeAhead& t, const std::string& keys, int64_t at, bool pasted = false) {
  for (char c : keys) t.Push(K(c), at, pasted);
}

// "tmux send-keys 123", a fast typist over ssh: one burst, every key acts,
// however long each key keeps the program busy.
TEST(TypeAheadTest, ABurstIsKeptWithTheKeyJustRead) {
  TypeAhead t{};
  PushAll(t, "123", 1000);
  EXPECT_EQ(t.Pop().ch, '1');
  t.EmptyOut(1001);
  t.DropStale(1400);  // the program was busy with "1"
  EXPECT_EQ(t.Pop().ch, '2');
  t.EmptyOut(1800);
  t.DropStale(2500);
  EXPECT_EQ(Drain(t), "3");
}

TEST(TypeAheadTest, KeysThatWaitedPastTheGraceAreDropped) {
  TypeAhead t{};
  t.Push(K('a'), 1000, false);
  EXPECT_EQ(t.Pop().ch, 'a');
  t.Push(K('b'), 1100, false);  // typed while "a" kept the program busy
  t.EmptyOut(1200);
  EXPECT_EQ(Drain(t), "");
  // One that came just now stays.
  t.Push(K('c'), 1190, false);
  t.EmptyOut(1200);
  EXPECT_EQ(Drain(t), "c");
}

// A long operation: what was typed meanwhile is gone at the next wait.
TEST(TypeAheadTest, KeysPressedDuringALongOperationAreDropped) {
  TypeAhead t{};
  PushAll(t, "cx", 1000);
  t.DropStale(3000);
  EXPECT_TRUE(t.Empty());
  PushAll(t, "y", 2990);
  t.DropStale(3000);
  EXPECT_EQ(Drain(t), "y");
}

// A key that came while the program waited is not stale however long a
// loaded machine keeps the program from looking at it; an emptying of the
// buffer still judges it as any other.
TEST(TypeAheadTest, AKeyWaitedForIsNotDroppedAsStale) {
  TypeAhead t{};
  t.Push(K('w'), 1000, false, true);
  t.DropStale(1300);
  EXPECT_EQ(Drain(t), "w");
  t.Push(K('x'), 2000, false, true);
  t.Push(K('y'), 2000, false, true);
  t.DropStale(2400);
  EXPECT_EQ(t.Pop().ch, 'x');
  t.EmptyOut(2400);  // "y" came with "x": its burst
  EXPECT_EQ(Drain(t), "y");
  t.Push(K('z'), 3000, false, true);
  t.EmptyOut(3500);  // neither of the burst read last nor fresh
  EXPECT_EQ(Drain(t), "");
}

TEST(TypeAheadTest, PastedKeysAreExemptUntilTheEditorEnds) {
  TypeAhead t{};
  std::string path(200, 'p');
  PushAll(t, path, 1000, true);
  t.Push(K('t'), 4990, false);
  t.EmptyOut(5000);
  t.DropStale(9000);
  std::string all = Drain(t);
  EXPECT_EQ(all, path + "t");  // none lost, no matter the buffer's room
  PushAll(t, "qq", 1000, true);
  t.Push(K('k'), 1000, false);
  t.DropPasted();
  EXPECT_EQ(Drain(t), "k");
}

// Esc typed right after a long paste waits behind it while the editor takes
// the pasted keys one by one: it still acts.
TEST(TypeAheadTest, AKeyTypedBehindAPasteIsKept) {
  TypeAhead t{};
  PushAll(t, "7777777777", 1000, true);
  t.Push(K(27), 1010, false);
  for (int64_t now = 1000; !t.Empty() && t.keys[0].flags & TypeAhead::kPasted; now += 40) {
    t.Pop();
    t.EmptyOut(now);
    t.DropStale(now + 20);
  }
  EXPECT_EQ(Drain(t), "\x1b");
}

TEST(TypeAheadTest, TheBufferHoldsFifteenTypedKeys) {
  TypeAhead t{};
  PushAll(t, "abcdefghijklmnopq", 1000);
  EXPECT_EQ(Drain(t), "abcdefghijklmno");
}

}  // namespace
}  // namespace host
