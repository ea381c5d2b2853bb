// Runs a program on a pseudo terminal of COLS x ROWS and types keys into it,
// each one once the program has read the one before (so that a program that
// empties its type-ahead buffer after each key still gets every key), while
// its output is read and thrown away. Ends when the program ends; its exit
// code is ours.
//
//   pty_keys COLS ROWS KEY... -- PROGRAM [ARG...]
//
// A KEY is a byte string with the escapes \e (Esc) and \r.
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string Unescape(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '\\' && p[1] == 'e') {
      out += '\033';
      ++p;
    } else if (p[0] == '\\' && p[1] == 'r') {
      out += '\r';
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// Bytes typed that the program has not read yet.
int Unread(int slave) {
  int count = 0;
  return ioctl(slave, FIONREAD, &count) == 0 ? count : 0;
}

}  // namespace

int main(int argc, char** argv) {
  int sep = 3;
  while (sep < argc && std::strcmp(argv[sep], "--") != 0) ++sep;
  if (argc < 5 || sep >= argc - 1) {
    std::fprintf(stderr, "usage: pty_keys COLS ROWS KEY... -- PROGRAM [ARG...]\n");
    return 2;
  }
  winsize size{};
  size.ws_col = static_cast<unsigned short>(std::atoi(argv[1]));
  size.ws_row = static_cast<unsigned short>(std::atoi(argv[2]));
  std::vector<std::string> keys;
  for (int i = 3; i < sep; ++i) keys.push_back(Unescape(argv[i]));
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return 1;
  pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0), dup2(slave, 1), dup2(slave, 2);
    close(master);
    if (slave > 2) close(slave);
    execvp(argv[sep + 1], argv + sep + 1);
    _exit(127);
  }
  size_t next = 0;
  bool drawn = false;  // the program has shown something: its terminal is set up
  Clock::time_point lastKey = Clock::now();
  char buffer[65536];
  int status = 0;
  for (;;) {
    pollfd out{master, POLLIN, 0};
    if (poll(&out, 1, 1) > 0) {
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;  // the program has gone
      drawn = true;
    }
    bool settled = Clock::now() - lastKey > std::chrono::milliseconds(2);
    if (drawn && next < keys.size() && Unread(slave) == 0 && settled) {
      if (write(master, keys[next].data(), keys[next].size()) < 0) break;
      ++next;
      lastKey = Clock::now();
    }
    if (waitpid(child, &status, WNOHANG) == child) break;
  }
  if (waitpid(child, &status, WNOHANG) == 0) waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
