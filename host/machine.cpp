#include "host/machine.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/clock.h"
#include "host/session.h"
#include "host/terminal/terminal.h"
#include "host/terminal/terminal_caps.h"

namespace host {
namespace {

constexpr char kSegmentPrefix[] = "tambril-machine-";

MachineSegment* segment = nullptr;
bool owner = false;
std::string ownedPath;
char pathForSignals[512];  // the segment's file, created or attached
// Held open with a shared lock by every program that uses the segment, so
// that a segment nobody holds any more can be told from a live one.
int heldFd = -1;

void Fail(const char* what, const std::string& path) {
  std::fprintf(stderr, "tambril: %s: %s\n", what, path.c_str());
  std::exit(2);
}

void RemoveOwnedSegment() { RemoveOwnedMachineFile(); }

std::string SegmentFolder() {
  for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* dir = std::getenv(var);
    if (dir && *dir && access(dir, W_OK) == 0) return dir;
  }
  if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return "/tmp";
}

void InitSegment(MachineSegment& m) {
  std::memset(&m, 0, sizeof m);
  m.magic = kMachineMagic;
  m.version = kMachineVersion;
  m.size = sizeof(MachineSegment);
  m.ownerPid = getpid();
  bool mono = !Headless() && Caps().colours == ColourDepth::kMono;
  const char* noColour = std::getenv("NO_COLOR");
  m.videoMode = mono || (noColour && *noColour) ? kModeMono : kModeColour;
  m.rows = 25;
  for (Cell& c : m.text) c = {' ', 7};
  m.cursorTop = m.videoMode == kModeMono ? 12 : 6;
  m.cursorBottom = m.videoMode == kModeMono ? 13 : 7;
  const char* blink = std::getenv("TAMBRIL_BLINK");
  m.blinkAsBright = blink && std::strcmp(blink, "bright") == 0;
  m.mouseMaxCol = kScreenCols - 1;
  m.mouseMaxRow = 24;
  m.currentDrive = 2;  // C:
  m.onDosScreen = 1;   // a session starts at the DOS prompt
  m.mixer = kMixerDefaults;
  InitClock(m);
}

// Keeps `fd` for the life of the program, locked shared: the kernel drops
// the lock when the program ends, however it ends.
void HoldSegment(int fd) {
  if (heldFd >= 0) close(heldFd);
  heldFd = fd;
  flock(heldFd, LOCK_SH);
}

// True when no program holds the segment file at `path` and the program
// that made it is gone: a session that was killed.
bool Abandoned(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;  // another user's, or gone already
  bool abandoned = false;
  MachineSegment head{};
  constexpr size_t kHead = offsetof(MachineSegment, ownerPid) + sizeof head.ownerPid;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      pread(fd, &head, kHead, 0) == static_cast<ssize_t>(kHead) && head.magic == kMachineMagic &&
      head.version == kMachineVersion && head.ownerPid > 0) {
    abandoned = kill(head.ownerPid, 0) != 0 && errno == ESRCH;
  }
  close(fd);  // also drops the probing lock
  return abandoned;
}

// The segment files of killed sessions, removed before a new session makes
// its own. A file being made has no header yet and stays.
void RemoveAbandonedSegments(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    if (std::strncmp(entry->d_name, kSegmentPrefix, sizeof kSegmentPrefix - 1) != 0) continue;
    std::string path = folder + "/" + entry->d_name;
    if (Abandoned(path)) unlink(path.c_str());
  }
  closedir(dir);
}

MachineSegment* MapSegment(int fd, const std::string& path) {
  void* p = mmap(nullptr, sizeof(MachineSegment), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) Fail("cannot map the machine segment", path);
  return static_cast<MachineSegment*>(p);
}

MachineSegment* CreateSegment() {
  std::string folder = SegmentFolder();
  RemoveAbandonedSegments(folder);
  std::string path = folder + "/" + kSegmentPrefix + "XXXXXX";
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) Fail("cannot create the machine segment", path);
  HoldSegment(fd);
  if (ftruncate(fd, sizeof(MachineSegment)) != 0) Fail("cannot size the machine segment", path);
  MachineSegment* m = MapSegment(fd, path);
  InitSegment(*m);
  owner = true;
  ownedPath = path;
  std::snprintf(pathForSignals, sizeof pathForSignals, "%s", path.c_str());
  setenv("TAMBRIL_MACHINE", path.c_str(), 1);
  std::atexit(RemoveOwnedSegment);
  return m;
}

MachineSegment* AttachSegment(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return nullptr;  // gone: start a session of our own
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(3 * sizeof(uint32_t))) {
    close(fd);
    Fail("the machine segment is damaged", path);
  }
  uint32_t head[3] = {};
  if (pread(fd, head, sizeof head, 0) != sizeof head || head[0] != kMachineMagic ||
      head[1] != kMachineVersion || head[2] != sizeof(MachineSegment) ||
      st.st_size != static_cast<off_t>(sizeof(MachineSegment))) {
    close(fd);
    Fail("the machine segment belongs to another version of TAMBRIL", path);
  }
  MachineSegment* m = MapSegment(fd, path);
  HoldSegment(fd);
  std::snprintf(pathForSignals, sizeof pathForSignals, "%s", path.c_str());
  return m;
}

}  // namespace

void RemoveOwnedMachineFile() {
  if (owner) RemoveMachineFile();
}

void RemoveMachineFile() {
  if (pathForSignals[0]) unlink(pathForSignals);
}

MachineSegment& Machine() {
  if (segment) return *segment;
  const char* named = std::getenv("TAMBRIL_MACHINE");
  if (named && *named) segment = AttachSegment(named);
  if (!segment) segment = CreateSegment();
  JoinSession();
  return *segment;
}

bool OwnsMachine() {
  Machine();
  return owner;
}

void ResetMachineForTest() {
  if (segment && owner) {
    munmap(segment, sizeof(MachineSegment));
    unlink(ownedPath.c_str());
  }
  if (heldFd >= 0) close(heldFd);
  heldFd = -1;
  segment = nullptr;
  owner = false;
  unsetenv("TAMBRIL_MACHINE");
  segment = CreateSegment();
}

}  // namespace host
