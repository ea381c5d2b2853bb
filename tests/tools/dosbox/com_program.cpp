#include "tests/tools/dosbox/com_program.h"

#include <cstdint>
#include <vector>

namespace dosbox_test {
namespace {

constexpr uint16_t kOrigin = 0x100;   // a .COM program is loaded at offset 100h
constexpr uint16_t kBuffer = 0x8000;  // scratch memory well past the program, in its segment

// Bytes with the places where data addresses and the jumps to the failure
// exit are filled in once the code's length is known.
class Assembler {
 public:
  void Bytes(std::initializer_list<uint8_t> bytes) { code_.insert(code_.end(), bytes); }
  void Word(uint16_t value) {
    Bytes({static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)});
  }
  // A 16-bit address of a zero-ended text placed after the code.
  void AddressOf(const std::string& text) {
    data_.push_back({code_.size(), text + '\0'});
    Word(0);
  }
  // JC to the failure exit (72 rel8).
  void JumpIfCarry() {
    Bytes({0x72, 0x00});
    failJumps_.push_back(code_.size() - 1);
  }
  void Int21() { Bytes({0xCD, 0x21}); }

  std::string Finish(int exitCode) {
    Bytes({0xB8, static_cast<uint8_t>(exitCode), 0x4C});  // mov ax, 4Cxxh
    Int21();
    size_t fail = code_.size();
    Bytes({0xB8, 0xFF, 0x4C});  // mov ax, 4CFFh
    Int21();
    for (size_t at : failJumps_) code_[at] = static_cast<uint8_t>(fail - (at + 1));
    for (const auto& [at, text] : data_) {
      uint16_t address = static_cast<uint16_t>(kOrigin + code_.size());
      code_[at] = static_cast<uint8_t>(address & 0xFF);
      code_[at + 1] = static_cast<uint8_t>(address >> 8);
      code_.insert(code_.end(), text.begin(), text.end());
    }
    return std::string(code_.begin(), code_.end());
  }

 private:
  std::vector<uint8_t> code_;
  std::vector<std::pair<size_t, std::string>> data_;
  std::vector<size_t> failJumps_;
};

// Creates the file (function 3Ch, CX = 0) and leaves its handle in BX.
void CreateFile(Assembler& a, const std::string& name) {
  a.Bytes({0xB4, 0x3C, 0x31, 0xC9, 0xBA});  // mov ah, 3Ch; xor cx, cx; mov dx, name
  a.AddressOf(name);
  a.Int21();
  a.JumpIfCarry();
  a.Bytes({0x89, 0xC3});  // mov bx, ax
}

// Writes CX bytes from DX to handle BX (function 40h), then closes it (3Eh).
void WriteAndClose(Assembler& a) {
  a.Bytes({0xB4, 0x40});  // mov ah, 40h
  a.Int21();
  a.JumpIfCarry();
  a.Bytes({0xB4, 0x3E});  // mov ah, 3Eh
  a.Int21();
}

}  // namespace

std::string AssembleCom(const ComSteps& steps) {
  Assembler a;
  if (!steps.changeDir.empty()) {
    a.Bytes({0xB4, 0x3B, 0xBA});  // mov ah, 3Bh; mov dx, dir
    a.AddressOf(steps.changeDir);
    a.Int21();
    a.JumpIfCarry();
  }
  if (steps.selectDrive >= 0) {
    a.Bytes({0xB4, 0x0E, 0xB2, static_cast<uint8_t>(steps.selectDrive)});  // mov ah, 0Eh; mov dl, n
    a.Int21();
  }
  if (!steps.copyInputTo.empty()) {
    // mov ah, 3Fh; xor bx, bx; mov cx, 200; mov dx, buffer; int 21h; jc fail
    a.Bytes({0xB4, 0x3F, 0x31, 0xDB, 0xB9});
    a.Word(200);
    a.Bytes({0xBA});
    a.Word(kBuffer);
    a.Int21();
    a.JumpIfCarry();
    a.Bytes({0x50});  // push ax (the count read)
    CreateFile(a, steps.copyInputTo);
    a.Bytes({0x59, 0xBA});  // pop cx; mov dx, buffer
    a.Word(kBuffer);
    WriteAndClose(a);
  }
  if (!steps.writeTailTo.empty()) {
    CreateFile(a, steps.writeTailTo);
    // xor cx, cx; mov cl, [80h]; mov dx, 81h (the tail's length and text in the PSP)
    a.Bytes({0x31, 0xC9, 0x8A, 0x0E, 0x80, 0x00, 0xBA, 0x81, 0x00});
    WriteAndClose(a);
  }
  if (!steps.print.empty()) {
    // mov ah, 40h; mov bx, 1; mov cx, length; mov dx, text; int 21h
    a.Bytes({0xB4, 0x40, 0xBB, 0x01, 0x00, 0xB9});
    a.Word(static_cast<uint16_t>(steps.print.size()));
    a.Bytes({0xBA});
    a.AddressOf(steps.print);
    a.Int21();
  }
  return a.Finish(steps.exitCode);
}

std::string WriterCom(int exitCode) {
  ComSteps steps;
  steps.writeTailTo = "OUT.TXT";
  steps.exitCode = exitCode;
  return AssembleCom(steps);
}

}  // namespace dosbox_test
