// Writes the viewer's benchmark text: MB megabytes of DOS text lines of
// varying length (a few longer than a screen row), the word NEEDLE only in
// its very last line. Deterministic.
//
//   make_bench_text FILE [MB]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_bench_text FILE [MB]\n");
    return 2;
  }
  long long total = (argc > 2 ? std::atoll(argv[2]) : 1024) << 20;
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  static const char* const kWords[] = {"menu", "group", "entry",  "archive", "drive",
                                       "file", "shell", "viewer", "page",    "printer"};
  std::mt19937 rng(1996);
  std::string chunk;
  long long written = 0;
  long long line = 0;
  while (written < total) {
    chunk.clear();
    while (chunk.size() < (1 << 20)) {
      chunk += "Line " + std::to_string(++line) + ":";
      int words = 2 + static_cast<int>(rng() % (line % 50 == 0 ? 40 : 12));
      for (int w = 0; w < words; ++w) chunk += std::string(" ") + kWords[rng() % 10];
      chunk += "\r\n";
    }
    written += static_cast<long long>(std::fwrite(chunk.data(), 1, chunk.size(), out));
  }
  std::fputs("The last line holds the NEEDLE.\r\n", out);
  return std::fclose(out) == 0 ? 0 : 1;
}
