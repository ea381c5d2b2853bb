// A guarded program that takes the terminal into the text screen and then
// fails with an exception nothing catches ("throw"), one that leaves a
// noexcept function ("noexcept"), or returns normally (anything else).
#include <cstring>
#include <stdexcept>

#include "host/program_guard.h"
#include "host/terminal/terminal.h"

namespace {

void Fail() { throw std::logic_error("thrown where none may leave"); }
void FailInside() noexcept { Fail(); }

int Probe(const char* how) {
  host::EnterTextScreen();
  constexpr char kText[] = "\x1b[1;1Hthe text screen";
  host::TerminalWrite(kText, sizeof kText - 1);
  if (std::strcmp(how, "throw") == 0) throw std::out_of_range("basic_string::insert");
  if (std::strcmp(how, "noexcept") == 0) FailInside();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return host::GuardMain("GUARDPROBE", [&] { return Probe(argc > 1 ? argv[1] : ""); });
}
