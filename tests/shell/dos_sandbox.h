// A sandbox for tests that touch DOS files and run the system's programs: a
// fresh headless machine whose drive C: is a new temporary folder, with the
// home C:\TAMBRIL installed (links to the built programs), COMSPEC and
// TAMBRIL pointing into it and C:\TAMBRIL the current directory.
#pragma once

#include <string>

#include "tests/harness/harness.h"

namespace sandbox {

class Sandbox {
 public:
  explicit Sandbox(const harness::Script& script = {});
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The host folder of drive C:.
  const std::string& Root() const { return root_; }
  // The host path of a path below C:\ ("TAMBRIL/TAMBRIL.INI").
  std::string Host(const std::string& below) const { return root_ + "/" + below; }

  void Write(const std::string& below, const std::string& content) const;
  std::string Read(const std::string& below) const;
  bool Exists(const std::string& below) const;
  void MakeDir(const std::string& below) const;

 private:
  std::string root_;
};

// The lines of a DOS text file joined with CR LF, each line ended.
std::string DosText(std::initializer_list<std::string> lines);

// A menu file whose group C "Games" holds one entry; the other groups are
// empty.
std::string GamesMenu(const std::string& title, const std::string& dir, const std::string& command);

}  // namespace sandbox
