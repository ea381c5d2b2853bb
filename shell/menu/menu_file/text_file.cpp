#include "shell/menu/menu_file/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"

namespace menu {
namespace {

constexpr size_t kChunk = 4096;

// The host file behind a DOS path flushed to disk (DOS's commit service).
int CommitHostFile(const std::string& hostPath) {
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return dos::ErrorFromErrno(errno);
  int error = ::fsync(fd) == 0 ? 0 : dos::ErrorFromErrno(errno);
  ::close(fd);
  return error;
}

// The folder of a host path, flushed so that a rename in it is durable too.
void CommitHostFolder(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return;
  CommitHostFile(slash == 0 ? "/" : hostPath.substr(0, slash));
}

std::string TempNameFor(const std::string& dosPath) {
  size_t dot = dosPath.rfind('.');
  size_t slash = dosPath.find_last_of("\\:");
  std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                         ? dosPath.substr(0, dot)
                         : dosPath;
  return stem + ".$$$";
}

}  // namespace

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

int ReadWholeFile(const std::string& dosPath, std::string& text) {
  text.clear();
  int handle = -1;
  int error = dos::Open(dosPath, dos::kOpenRead, handle);
  if (error != 0) return error;
  char buffer[kChunk];
  size_t done = 0;
  while ((error = dos::Read(handle, buffer, sizeof buffer, done)) == 0 && done > 0) {
    text.append(buffer, done);
  }
  dos::Close(handle);
  return error;
}

int ReadTextLines(const std::string& dosPath, size_t maxLen, std::vector<std::string>& lines) {
  std::string text;
  int error = ReadWholeFile(dosPath, text);
  lines = error == 0 ? base::SplitDosLines(text, maxLen) : std::vector<std::string>{};
  return error;
}

int WriteWholeFile(const std::string& dosPath, std::string_view content, bool durable) {
  int handle = -1;
  int error = dos::Create(dosPath, handle);
  if (error != 0) return error;
  size_t done = 0;
  error = dos::Write(handle, content.data(), content.size(), done);
  if (error == 0 && done != content.size()) error = dos::kErrDiskFull;
  int closed = dos::Close(handle);
  if (error == 0) error = closed;
  if (error == 0 && durable) error = SyncFile(dosPath);
  return error;
}

int SyncFile(const std::string& dosPath) {
  std::string hostPath;
  int error = dos::ResolvePath(dosPath, hostPath, true);
  return error != 0 ? error : CommitHostFile(hostPath);
}

int RenameFile(const std::string& from, const std::string& to) { return dos::Rename(from, to); }

int WriteFileDurably(const std::string& dosPath, std::string_view content) {
  std::string hostTarget, hostTemp;
  int error = dos::ResolvePath(dosPath, hostTarget, false);
  if (error != 0) return error;
  // As DOS refuses to create a file over a read-only one or a directory, the
  // replacement does too: the user's read-only file stays as it is.
  struct stat info;
  if (::stat(hostTarget.c_str(), &info) == 0 &&
      (S_ISDIR(info.st_mode) || (dos::HostAttrOf(hostTarget, info) & dos::kAttrReadOnly))) {
    return dos::kErrAccessDenied;
  }
  std::string temp = TempNameFor(dosPath);
  error = WriteWholeFile(temp, content, true);
  if (error == 0) error = dos::ResolvePath(temp, hostTemp, true);
  // DOS's rename refuses an existing target; the host's replaces it in one
  // step, so the old file stays whole until the new one takes its name.
  if (error == 0 && std::rename(hostTemp.c_str(), hostTarget.c_str()) != 0) {
    error = dos::ErrorFromErrno(errno);
  }
  if (error != 0) {
    dos::Delete(temp);  // a half-written or unplaced copy helps nobody
    return error;
  }
  CommitHostFolder(hostTarget);
  return 0;
}

}  // namespace menu
