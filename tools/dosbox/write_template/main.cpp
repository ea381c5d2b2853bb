// Writes the DOSBox template a new home gets into the build's data folder,
// from which the installation takes it:
//
//   write_dosbox_template DOSBOX.CONF
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/dosbox/dosbox_template.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_dosbox_template DOSBOX.CONF\n";
    return 2;
  }
  std::string temp = std::string(argv[1]) + ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out << dosbox::DefaultTemplate();
  out.close();
  if (!out || std::rename(temp.c_str(), argv[1]) != 0) {
    std::remove(temp.c_str());
    std::cerr << "write_dosbox_template: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
