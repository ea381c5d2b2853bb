// Writes the file search's benchmark tree: FILES small files in a tree of
// folders three deep, one in ten a .BAT, one in seven with a long host name
// (so that the search gives it an 8.3 alias). Deterministic.
//
//   make_search_tree FOLDER [FILES]
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_search_tree FOLDER [FILES]\n");
    return 2;
  }
  std::string root = argv[1];
  int files = argc > 2 ? std::atoi(argv[2]) : 100000;
  constexpr int kPerFolder = 50;
  mkdir(root.c_str(), 0755);
  for (int f = 0; f < files; ++f) {
    int folder = f / kPerFolder;
    std::string path = root + "/D" + std::to_string(folder / 200);
    mkdir(path.c_str(), 0755);
    path += "/SUB" + std::to_string(folder / 20 % 10);
    mkdir(path.c_str(), 0755);
    path += "/LEAF" + std::to_string(folder % 20);
    mkdir(path.c_str(), 0755);
    std::string name =
        f % 7 == 0 ? "A long file name " + std::to_string(f) : "F" + std::to_string(f);
    path += "/" + name + (f % 10 == 0 ? ".bat" : ".txt");
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 1;
    std::fprintf(out, "file %d\r\n", f);
    std::fclose(out);
  }
  return 0;
}
