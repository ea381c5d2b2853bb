// Writes a tree of many small files for the DIR /S benchmark: FOLDERS top
// folders of 10 subfolders each, the files spread evenly over them, half of
// them 8.3 names and half long names that need aliases, a few bytes each.
//
//   make_file_tree FOLDER [FILES] [FOLDERS]
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/tools/numbered_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_file_tree FOLDER [FILES] [FOLDERS]\n");
    return 2;
  }
  std::string root = argv[1];
  int files = argc > 2 ? std::atoi(argv[2]) : 100000;
  int tops = argc > 3 ? std::atoi(argv[3]) : 100;
  int leaves = tops * 10;
  mkdir(root.c_str(), 0755);
  for (int t = 0; t < tops; ++t) {
    std::string top = root + "/GROUP" + std::to_string(t);
    mkdir(top.c_str(), 0755);
    for (int s = 0; s < 10; ++s) mkdir((top + "/Sub folder " + std::to_string(s)).c_str(), 0755);
  }
  for (int i = 0; i < files; ++i) {
    int leaf = i % leaves;
    std::string folder =
        root + "/GROUP" + std::to_string(leaf / 10) + "/Sub folder " + std::to_string(leaf % 10);
    if (!WriteNumberedFile(folder, i, std::to_string(i) + "\n")) return 1;
  }
  return 0;
}
