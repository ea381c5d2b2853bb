// A stand-in for the four sound card drivers, for the tests of the player's
// own steps: copied under a driver's name, it answers that driver's
// functions as TAMBRIL_FAKE_DRIVER tells it and writes every call to the
// file TAMBRIL_FAKE_LOG, one line each ("CTVDSK.DRV 1D ax=0D40 ...").
//
// TAMBRIL_FAKE_DRIVER holds words separated by blanks:
//   version=HHHH   the version it reports (hex)
//   handles=N      the digitized drivers' I/O handle count
//   fail=HH,HH     functions (hex) that fail; HH#N fails only the N-th call
//   dmalow         refuses a DMA buffer on a 16-byte boundary (the lower half)
//   stuck          the status never goes back to 0
//   playms=N       the status goes back to 0 N ms after the start (default 300)
//   level=N        the mixer's levels (default 200)
//   noisy          writes to the standard error at every call
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "player/drivers/driver_abi.h"

namespace {

struct Roles {
  int query, blaster, status, start, stop, end;  // -1: none
  bool digitized, mixer;
};

Roles RolesOf(const std::string& name) {
  if (name == "CTVDSK.DRV") return {0x1B, 0x1A, 0x1E, 0x21, 0x22, 0x09, true, false};
  if (name == "CTWDSK.DRV") return {0x01, 0x00, 0x08, 0x0B, 0x0F, 0x04, true, false};
  if (name == "CTMIDI.DRV") return {0x00, 0x02, 0x07, 0x09, 0x0A, 0x04, false, false};
  return {0x00, 0x1D, -1, -1, -1, -1, false, true};
}

class FakeDriver {
 public:
  FakeDriver() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&Anchor), &info) && info.dli_fname) {
      name_ = info.dli_fname;
      name_ = name_.substr(name_.rfind('/') + 1);
    }
    roles_ = RolesOf(name_);
    const char* settings = std::getenv("TAMBRIL_FAKE_DRIVER");
    std::istringstream words(settings ? settings : "");
    for (std::string word; words >> word;) Setting(word);
  }

  ~FakeDriver() {
    StopClock();
    Log("unload");
  }

  uint16_t Call(uint16_t function, sound::DriverRegs& r) {
    char line[160];
    std::snprintf(line, sizeof line, "%02X ax=%04X cx=%04X dx=%04X si=%04X di=%04X es=%04X%s",
                  function, r.ax, r.cx, r.dx, r.si, r.di, r.es, TextOf(function, r).c_str());
    Log(line);
    if (noisy_) std::fprintf(stderr, "fake driver %s: call %02X\n", name_.c_str(), function);
    int count = ++calls_[function];
    auto failing = fails_.find(function);
    if (failing != fails_.end() && (failing->second == 0 || failing->second == count)) return 1;
    return Answer(function, r);
  }

 private:
  static void Anchor() {}

  void Setting(const std::string& word) {
    size_t eq = word.find('=');
    std::string key = word.substr(0, eq),
                value = eq == std::string::npos ? "" : word.substr(eq + 1);
    if (key == "version") version_ = static_cast<uint16_t>(std::stoul(value, nullptr, 16));
    if (key == "handles") handles_ = static_cast<uint32_t>(std::stoul(value));
    if (key == "playms") playMs_ = std::stoi(value);
    if (key == "level") level_ = std::stoi(value);
    if (key == "dmalow") refuseLowDma_ = true;
    if (key == "stuck") stuck_ = true;
    if (key == "noisy") noisy_ = true;
    if (key == "fail") {
      std::istringstream list(value);
      for (std::string item; std::getline(list, item, ',');) {
        size_t hash = item.find('#');
        int nth = hash == std::string::npos ? 0 : std::stoi(item.substr(hash + 1));
        fails_[std::stoi(item.substr(0, hash), nullptr, 16)] = nth;
      }
    }
  }

  std::string TextOf(uint16_t function, const sound::DriverRegs& r) {
    bool textCall = function == roles_.blaster || (name_ == "CTMIDI.DRV" && function == 0x01);
    if (!textCall) return "";
    uint32_t at = roles_.mixer ? sound::Linear(r.es, r.di) : sound::Linear(r.dx, r.ax);
    const char* text = nullptr;
    size_t length = 0;
    if (!sound::TextAt(r, at, 300, text, length)) return " text=?";
    return " text=" + std::string(text, length);
  }

  uint16_t Answer(uint16_t function, sound::DriverRegs& r) {
    if (roles_.digitized && function == roles_.query) {
      uint32_t value = r.cx == 1 ? version_ : handles_;
      uint8_t* result = sound::FarAt(r, 4);
      if (result == nullptr) return 1;
      std::memcpy(result, &value, 4);
      return 0;
    }
    if (!roles_.digitized && function == 0x00) return version_;
    if (function == roles_.status) {
      status_ = sound::FarAt(r, 2);
      return status_ ? 0 : 1;
    }
    if (roles_.digitized && function == 0x1D && name_ == "CTVDSK.DRV") return Dma(r);
    if (roles_.digitized && function == 0x05 && name_ == "CTWDSK.DRV") return Dma(r);
    if (function == roles_.start) return Start();
    if (function == roles_.stop) {
      StopClock();
      if (!stuck_) SetStatus(0);
      return 0;
    }
    if (function == roles_.end) {  // the status is the caller's memory: let go of it
      StopClock();
      status_ = nullptr;
      return 0;
    }
    if (roles_.mixer && (function == 0x07 || function == 0x18))
      return static_cast<uint16_t>(level_ * 257);
    return 0;
  }

  uint16_t Dma(const sound::DriverRegs& r) {
    return refuseLowDma_ && sound::LinearIn(r) % 16 == 0 ? 1 : 0;
  }

  uint16_t Start() {
    if (status_ == nullptr) return 1;
    StopClock();
    SetStatus(1);
    if (!stuck_) {
      clockRunning_ = true;
      clock_ = std::thread([this] {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(playMs_);
        while (clockRunning_ && std::chrono::steady_clock::now() < end)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        SetStatus(0);
      });
    }
    return 0;
  }

  void StopClock() {
    clockRunning_ = false;
    if (clock_.joinable()) clock_.join();
  }

  // The digitized drivers' status is a byte, the MIDI driver's a word.
  void SetStatus(uint8_t value) {
    if (status_ == nullptr) return;
    __atomic_store_n(status_, value, __ATOMIC_RELEASE);
    if (!roles_.digitized) __atomic_store_n(status_ + 1, 0, __ATOMIC_RELEASE);
  }

  void Log(const std::string& text) {
    const char* path = std::getenv("TAMBRIL_FAKE_LOG");
    if (path == nullptr || *path == 0) return;
    if (FILE* log = std::fopen(path, "a")) {
      std::fprintf(log, "%s %s\n", name_.c_str(), text.c_str());
      std::fclose(log);
    }
  }

  std::string name_;
  Roles roles_{};
  uint16_t version_ = 0x0400;
  uint32_t handles_ = 1;
  int playMs_ = 300;
  int level_ = 200;
  bool refuseLowDma_ = false, stuck_ = false, noisy_ = false;
  std::map<int, int> fails_, calls_;
  uint8_t* status_ = nullptr;
  std::atomic<bool> clockRunning_{false};
  std::thread clock_;
};

FakeDriver fake;

}  // namespace

TAMBRIL_SOUND_DRIVER_ENTRY(uint16_t function, sound::DriverRegs* regs) {
  regs->ax = fake.Call(function, *regs);
  return regs->ax;
}
