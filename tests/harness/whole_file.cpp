/*
 * Replaces a file by writing its new contents under a temporary name and renaming that over the
 * target, and polls for files until a deadline passes. Appending reads the old contents, joins the
 * new text on and rewrites the whole, so it goes through the same rename. Both waits share one
 * polling loop and differ only in the condition they hand it.
 */
#include "tests/harness/whole_file.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace harness {
namespace {

template <typename Done>
bool WaitUntil(double seconds, Done done) {
  // The steady clock keeps the timeout right when the wall clock is changed. The condition is
  // tested before the deadline, so even zero seconds gives it one try.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

bool WriteWhole(const std::string& path, std::string_view bytes) {
  // The process id keeps two writers of one file off each other's half.
  std::string aside = path + ".part" + std::to_string(getpid());
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::remove(aside.c_str());
      return false;
    }
  }
  // The block above has closed the stream by now. Both names lie in one folder, so the rename
  // replaces an existing file in a single step.
  if (std::rename(aside.c_str(), path.c_str()) == 0) return true;
  std::remove(aside.c_str());
  return false;
}

bool AppendWhole(const std::string& path, std::string_view text) {
  return WriteWhole(path, ReadWhole(path) + std::string(text));
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WaitForFile(const std::string& path, double seconds) {
  return WaitUntil(seconds, [&] { return access(path.c_str(), F_OK) == 0; });
}

bool WaitForLines(const std::string& path, size_t count, double seconds) {
  return WaitUntil(seconds, [&] {
    std::string text = ReadWhole(path);
    // Newlines are counted, so an unfinished last line does not count: "a\nb" holds one line.
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= count;
  });
}

}  // namespace harness
