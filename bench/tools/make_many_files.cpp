// Writes a folder of many small files for the DIR and PKUNZIP benchmarks:
// half of them short 8.3 names, half long names that need aliases (as a
// folder of downloads or camera pictures has them), a few bytes each.
//
//   make_many_files FOLDER [COUNT]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_many_files FOLDER [COUNT]\n");
    return 2;
  }
  std::string folder = argv[1];
  int count = argc > 2 ? std::atoi(argv[2]) : 10000;
  mkdir(folder.c_str(), 0755);
  for (int i = 0; i < count; ++i) {
    char name[64];
    if (i % 2) {
      std::snprintf(name, sizeof name, "F%06d.DAT", i);
    } else {
      std::snprintf(name, sizeof name, "Long file name number %d.data", i);
    }
    std::string path = folder + "/" + name;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
      std::perror(path.c_str());
      return 1;
    }
    std::string text = std::to_string(i) + " of " + std::to_string(count) + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 1;
    close(fd);
  }
  return 0;
}
