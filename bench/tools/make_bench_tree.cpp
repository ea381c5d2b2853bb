// Writes the archivers' benchmark tree: a program-like tree of files in
// folders, compressible about as real program data is (text-like runs of
// words mixed with blocks of random bytes). Deterministic, so every run packs
// the same bytes.
//
//   make_bench_tree FOLDER [TOTAL_MB] [FILES]
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

const char* const kWords[] = {"player", "course", "level",  "score", "sprite", "sound",
                              "music",  "tile",   "map",    "hole",  "green",  "tee",
                              "bunker", "water",  "wind",   "swing", "club",   "ball",
                              "0x3f",   "1024",   "struct", "void",  "return", "int"};

std::string Chunk(std::mt19937_64& rng, size_t size) {
  std::string out;
  out.reserve(size + 16);
  while (out.size() < size) {
    if (rng() % 4 == 0) {
      // A block of random bytes (packed graphics, sounds).
      size_t n = 256 + rng() % 1024;
      for (size_t i = 0; i < n; ++i) out += static_cast<char>(rng());
    } else {
      size_t n = 20 + rng() % 60;
      for (size_t i = 0; i < n; ++i) {
        out += kWords[rng() % (sizeof kWords / sizeof *kWords)];
        out += (rng() % 11 == 0) ? '\n' : ' ';
      }
    }
  }
  out.resize(size);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_bench_tree FOLDER [TOTAL_MB] [FILES]\n");
    return 2;
  }
  std::string root = argv[1];
  uint64_t total = (argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 200) << 20;
  int files = argc > 3 ? std::atoi(argv[3]) : 2000;
  std::mt19937_64 rng(20240601);
  mkdir(root.c_str(), 0755);
  for (int f = 0; f < files; ++f) {
    std::string folder = root + "/dir" + std::to_string(f % 40);
    mkdir(folder.c_str(), 0755);
    if (f % 3 == 0) {
      folder += "/sub" + std::to_string(f % 7);
      mkdir(folder.c_str(), 0755);
    }
    // Sizes spread around the mean: a few big files, many small ones.
    uint64_t mean = total / static_cast<uint64_t>(files);
    uint64_t size = f % 10 == 0 ? mean * 5 : mean * 5 / 9;
    std::string path = folder + "/file" + std::to_string(f) + (f % 5 == 0 ? ".dat" : ".txt");
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 1;
    std::string data = Chunk(rng, static_cast<size_t>(size));
    std::fwrite(data.data(), 1, data.size(), out);
    std::fclose(out);
  }
  return 0;
}
