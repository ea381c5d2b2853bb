// Stands in for the screen saver: notes its argument in the file named by
// TAMBRIL_SAVER_LOG and ends at once.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* log = std::getenv("TAMBRIL_SAVER_LOG");
  if (!log) return 0;
  FILE* f = std::fopen(log, "a");
  if (!f) return 0;
  std::fprintf(f, "%s\n", argc > 1 ? argv[1] : "");
  std::fclose(f);
  return 0;
}
