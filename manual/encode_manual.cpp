// Turns the manual's UTF-8 source into TAMBRIL.DOC, a DOS text: every
// character in code page 437, every line at most 79 characters and ended by
// CR LF. Fails, naming the line, on a character code page 437 lacks or a line
// too long.
//
//   encode_manual tambril_doc.txt TAMBRIL.DOC
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "host/keyboard/key_table.h"

namespace {

constexpr size_t kMaxLine = 79;

// The next code point of a UTF-8 text; false on a broken sequence.
bool NextCodePoint(const std::string& s, size_t& i, uint32_t& cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  cp = more == 0 ? c : c & (0x3F >> more);
  if (more > 0 && c < 0xC0) return false;
  for (int k = 0; k < more; ++k) {
    if (++i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
    cp = cp << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  ++i;
  return true;
}

bool EncodeLine(const std::string& line, int number, std::string& out) {
  size_t count = 0;
  for (size_t i = 0; i < line.size(); ++count) {
    uint32_t cp = 0;
    if (!NextCodePoint(line, i, cp)) {
      std::cerr << "tambril_doc.txt:" << number << ": broken UTF-8\n";
      return false;
    }
    uint8_t byte = cp >= 0x20 && cp < 0x7F ? static_cast<uint8_t>(cp) : host::Cp437FromUnicode(cp);
    if (byte == 0) {
      std::cerr << "tambril_doc.txt:" << number << ": U+" << std::hex << cp
                << " is not in code page 437\n";
      return false;
    }
    out += static_cast<char>(byte);
  }
  if (count > kMaxLine) {
    std::cerr << "tambril_doc.txt:" << number << ": " << count << " characters, at most "
              << kMaxLine << "\n";
    return false;
  }
  out += "\r\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: encode_manual SOURCE.txt TAMBRIL.DOC\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "encode_manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string line, bytes;
  int number = 0;
  while (std::getline(in, line)) {
    if (!EncodeLine(line, ++number, bytes)) return 1;
  }
  std::string temp = std::string(argv[2]) + ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) {
    std::remove(temp.c_str());
    std::cerr << "encode_manual: cannot write " << temp << "\n";
    return 1;
  }
  return std::rename(temp.c_str(), argv[2]) == 0 ? 0 : 1;
}
