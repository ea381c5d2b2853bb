// Writes a folder of many small files for the DIR and PKUNZIP benchmarks:
// half of them short 8.3 names, half long names that need aliases (as a
// folder of downloads or camera pictures has them), a few bytes each.
//
//   make_many_files FOLDER [COUNT]
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/tools/numbered_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_many_files FOLDER [COUNT]\n");
    return 2;
  }
  std::string folder = argv[1];
  int count = argc > 2 ? std::atoi(argv[2]) : 10000;
  mkdir(folder.c_str(), 0755);
  for (int i = 0; i < count; ++i) {
    std::string text = std::to_string(i) + " of " + std::to_string(count) + "\n";
    if (!WriteNumberedFile(folder, i, text)) return 1;
  }
  return 0;
}
