// Programs of one session share the machine: a child draws over its
// parent's screen and gives it back.
#include <gtest/gtest.h>

#include <vector>

#include "host/machine.h"
#include "tests/harness/harness.h"
#include "tui/tui.h"

namespace {

std::vector<host::Cell> Snapshot() {
  const host::MachineSegment& m = host::Machine();
  return {m.text, m.text + m.rows * host::kScreenCols};
}

TEST(SessionTest, ChildWindowGivesTheParentsCellsBack) {
  harness::StartHeadless();
  tui::FillPattern(1, 1, 80, 25, 1, 7, 176);
  tui::WriteAt(30, 12, 14, 4, "the parent's screen");
  tui::PlaceCursor(7, 9);
  auto before = Snapshot();
  EXPECT_EQ(harness::Run(harness::ProgramPath("tuichild"), {}, harness::Script().Keys("x")), 0);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(harness::CursorCol(), 7);
  EXPECT_EQ(harness::CursorRow(), 9);
}

TEST(SessionTest, ChildSeesTheScriptWhereTheParentLeftIt) {
  harness::StartHeadless(harness::Script().Keys("a"));
  EXPECT_EQ(tui::WaitKey(), 'a');
  // The child takes "b"; the parent goes on with "c".
  EXPECT_EQ(harness::Run(harness::ProgramPath("tuichild"), {}, harness::Script().Keys("bc")), 0);
  EXPECT_EQ(tui::WaitKey(), 'c');
}

TEST(SessionTest, ChildEndsWhenTheScriptRunsOut) {
  harness::StartHeadless();
  EXPECT_EQ(harness::Run(harness::ProgramPath("tuichild"), {}), 124);
}

}  // namespace
