/*
 * Decides whether a folder belongs to the running system rather than to stored files, first by a
 * few fixed paths and then by the file system type that statfs reports. A DOS folder is resolved
 * to its host path and given the same test.
 */
#include "host/dos/drive/pseudo_folders.h"

#include <sys/statfs.h>

#include <string>

#include "host/dos/path.h"

namespace dos {
namespace {

bool PseudoFileSystem(unsigned long type) {
  switch (type) {
    case 0x9fa0:      // proc
    case 0x62656572:  // sysfs
    case 0x1cd1:      // devpts
    case 0x64626720:  // debugfs
    case 0x74726163:  // tracefs
    case 0x73636673:  // securityfs
    case 0x27e0eb:    // cgroup
    case 0x63677270:  // cgroup2
    case 0x6165676c:  // pstore
    case 0xcafe4a11:  // bpf
    case 0x62656570:  // configfs
    case 0x65735543:  // fusectl
    case 0x19800202:  // mqueue
    case 0x958458f6:  // hugetlbfs
    case 0x42494e4d:  // binfmt_misc
    case 0x0187:      // autofs
    case 0xde5e81e4:  // efivarfs
    case 0xf97cff8c:  // selinuxfs
    case 0x6e736673:  // nsfs
      return true;
    default:
      return false;
  }
}

bool RuntimeFolder(const std::string& host) {
  // Matched by name because /dev and /run commonly lie on tmpfs, a type that ordinary folders
  // share.
  return host == "/proc" || host == "/sys" || host == "/dev" || host == "/run";
}

}  // namespace

bool IsPseudoFolder(std::string_view dosFolder) {
  // Stops at three characters so that a root such as "C:\" keeps its backslash.
  while (dosFolder.size() > 3 && (dosFolder.back() == '\\' || dosFolder.back() == '/'))
    dosFolder.remove_suffix(1);
  std::string host;
  if (ResolvePath(dosFolder, host, true) != 0) return false;
  return IsPseudoHostFolder(host);
}

bool IsPseudoHostFolder(std::string host) {
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  if (RuntimeFolder(host)) return true;
  struct statfs fs;
  // The cast lets types with the top bit set match where f_type is a signed 32-bit number. A
  // folder statfs cannot read counts as ordinary.
  return statfs(host.c_str(), &fs) == 0 && PseudoFileSystem(static_cast<unsigned long>(fs.f_type));
}

}  // namespace dos
