/*
 * Plays one sound file through a loadable driver; a table per driver supplies the function numbers
 * and error texts, so the same code serves both. PlayDigitized builds one Play, which the steps
 * share: load and check the driver, initialise it, give it its status byte and buffers, then start
 * the file and watch that byte while reading keys. A step that fails sets Play::failed, and the
 * steps after it are skipped. The returned result is made from the action character, which is '2'
 * after a failure.
 */
#include "player/digitized_player.h"

#include "host/dos/files.h"
#include "player/key_reader.h"
#include "player/loader/driver_loader.h"
#include "player/player_settings.h"
#include "player/poll_pause.h"
#include "tui/clock.h"

namespace player {

// The values bind to the members of DigitizedDriver by position, so a member added or moved there
// means changing both tables.
const DigitizedDriver kVoiceDriver = {"CTVDSK.DRV",
                                      SoundKind::kVoice,
                                      0x1B,
                                      0x1A,
                                      0x26,
                                      0x1E,
                                      0x1C,
                                      0x1D,
                                      0x04,
                                      0x21,
                                      0x22,
                                      0x09,
                                      "Error retrieving I/O voice handles.",
                                      "I/O voice handle unavailable.",
                                      "Error setting ct_voice_status."};
const DigitizedDriver kWaveDriver = {"CTWDSK.DRV",
                                     SoundKind::kWave,
                                     0x01,
                                     0x00,
                                     0x03,
                                     0x08,
                                     0x02,
                                     0x05,
                                     0x0A,
                                     0x0B,
                                     0x0F,
                                     0x04,
                                     "Error retrieving I/O wave handles.",
                                     "I/O wave handle unavailable.",
                                     "Error setting ct_wave_status."};

namespace {

constexpr uint32_t kUnit = 2048;
constexpr uint16_t kDmaUnits = 4;
constexpr uint16_t kDiskUnits = 16;
constexpr uint32_t kDmaHalfSize = kUnit * kDmaUnits * 2 + 15;      // 16399
constexpr uint32_t kDiskBufferSize = kUnit * kDiskUnits * 2 + 15;  // 65551
constexpr uint16_t kMinVersion = 0x0304;
constexpr size_t kBlasterMax = 64;
// After a stop the driver clears its status at once; should it not, the
// player gives up after about two seconds.
constexpr int kStopGraceTicks = 36;

// One play of one file: the driver, its state and the player's flags.
struct Play {
  // The driver is held by reference and must outlive the play; entry stays null until CheckDriver
  // has loaded the image, and no Call may come before that.
  const DigitizedDriver& driver;
  MemoryArena& arena;
  sound::DriverEntry entry = nullptr;
  bool failed = false;
  bool initialised = false;  // initialise succeeded and no end call yet
  char action = '1';

  uint16_t Call(uint16_t function, sound::DriverRegs& regs) {
    return CallDriver(entry, function, regs);
  }
  sound::DriverRegs Regs() { return NewRegs(arena); }

  // For failures with a message of their own. Steps that only set failed leave the user with the
  // general notice PlayDigitized shows at the end.
  void Fail(const std::string& message) {
    ShowSoundError(message);
    action = '2';
    failed = true;
  }

  // Clearing the flag keeps PlayDigitized from ending the driver a second time after PlayFile has
  // done so.
  void End() {
    sound::DriverRegs regs = Regs();
    Call(driver.end, regs);
    initialised = false;
  }
};

// A parameter query (version 1, handles 7): the 32-bit result, or false.
bool Query(Play& play, uint16_t parameter, uint32_t& result) {
  DataSegment& data = play.arena.Data();
  // The driver writes its answer into this shared field, so it is cleared to keep an earlier
  // query's value from being taken for the new one.
  data.queryResult = 0;
  sound::DriverRegs regs = play.Regs();
  regs.cx = parameter;
  PutFar(regs, play.arena.DataAddress(&data.queryResult));
  if (play.Call(play.driver.query, regs) != 0) return false;
  result = data.queryResult;
  return true;
}

void CheckDriver(Play& play, const std::string& blaster) {
  std::string name = play.driver.name;
  play.entry = LoadDriver(name, play.arena);
  if (play.entry == nullptr)
    return play.Fail("Error loading " + name + " or " + name + " not found");
  uint32_t version = 0;
  if (!Query(play, 1, version)) return play.Fail("Unrecognized " + name);
  if ((version & 0xFFFF) < kMinVersion)
    return play.Fail("Invalid " + name + " version. Need 3.05 or Higher ");
  DataSegment& data = play.arena.Data();
  blaster.copy(data.blaster, sizeof data.blaster - 1);
  // The terminator goes at the text's full length, not at the copied length, so the text must be
  // shorter than data.blaster.
  data.blaster[blaster.size()] = 0;
  sound::DriverRegs regs = play.Regs();
  PutFar(regs, play.arena.DataAddress(data.blaster));
  if (play.Call(play.driver.blaster, regs) != 0) play.Fail("BLASTER environment is not valid");
}

int Refused(Play& play, const std::string& message) {
  play.Fail(message);
  return -1;
}

// Returns the I/O handle, or -1.
int SetUpBuffers(Play& play) {
  const DigitizedDriver& d = play.driver;
  // Room for both halves, rounded up to 16-byte paragraphs: 2 * 16399 = 32798 bytes take 2050
  // paragraphs.
  uint16_t dmaSeg = play.arena.AllocateParagraphs((2 * kDmaHalfSize + 15) / 16);
  if (dmaSeg == 0) return Refused(play, "Error allocating memory for DMA buffer.");
  uint16_t diskSeg = play.arena.AllocateParagraphs((kDiskBufferSize + 15) / 16);
  if (diskSeg == 0) return Refused(play, "Error allocating memory for double disk buffer.");

  uint32_t handles = 0;
  if (!Query(play, 7, handles)) return Refused(play, d.handlesError);
  if (handles == 0) return Refused(play, d.noHandle);
  // Handles count from 0, so this takes the highest one: a count of 1 gives handle 0. The zero
  // count was refused above, as it would wrap to 0xFFFF.
  uint16_t handle = static_cast<uint16_t>(handles - 1);

  DataSegment& data = play.arena.Data();
  sound::DriverRegs regs = play.Regs();
  regs.si = handle;
  regs.cx = 1;
  // The driver is given the address of the byte that Status reads; WatchOutput relies on it to see
  // the end of the output.
  PutFar(regs, play.arena.DataAddress(&data.voiceStatus));
  if (play.Call(d.status, regs) != 0) return Refused(play, d.statusError);

  regs = play.Regs();
  regs.si = handle;
  regs.cx = kDiskUnits;
  PutFar(regs, {diskSeg, 0});
  if (play.Call(d.diskBuffer, regs) != 0) return Refused(play, "Error setting double disk buffer.");

  // A card that cannot use a buffer across a 64 KB page of physical memory
  // refuses the lower half; the upper half then lies within one page.
  uint32_t dma = static_cast<uint32_t>(dmaSeg) * 16;
  // With dmaSeg 0x1F00 the lower half runs from 0x1F000 to 0x2300E and crosses 0x20000; the upper
  // half, 0x2300F to 0x2701D, does not. The address is passed as a linear one, high word in DX and
  // low word in AX, here 1 and 0xF000.
  for (uint32_t address : {dma, dma + kDmaHalfSize}) {
    regs = play.Regs();
    regs.si = handle;
    regs.cx = kDmaUnits;
    regs.dx = static_cast<uint16_t>(address >> 16);
    regs.ax = static_cast<uint16_t>(address & 0xFFFF);
    if (play.Call(d.dmaBuffer, regs) == 0) return handle;
  }
  return Refused(play, "Error setting DMA buffer.");
}

uint8_t Status(MemoryArena& arena) {
  // The byte changes behind the compiler's back, from the driver's output thread, so a plain read
  // in the waiting loop could be kept in a register and never seen to change.
  return __atomic_load_n(&arena.Data().voiceStatus, __ATOMIC_ACQUIRE);
}

void StopOutput(Play& play, uint16_t handle) {
  sound::DriverRegs regs = play.Regs();
  regs.dx = handle;
  play.Call(play.driver.stop, regs);
}

// Watches the status byte until the driver stops, acting on Esc, P and H.
void WatchOutput(Play& play, uint16_t handle) {
  KeyReader keys;
  // -1 means that no stop has been asked for; from 0 on it counts the passes since the first stop.
  int ticksSinceStop = -1;
  while (Status(play.arena) != 0) {
    tui::ShowClock();
    if (keys.KeyPressed()) {
      char newAction = 0;
      switch (keys.ReadChar()) {
        case 27:
          newAction = '2';
          break;
        case 'P':
          newAction = '1';
          break;
        case 'H':
          newAction = '4';
          break;
        default:
          break;
      }
      if (newAction != 0) {
        StopOutput(play, handle);
        play.action = newAction;
        // A further key stops the output again and replaces the action, but does not restart the
        // count, so repeated keys cannot prolong the wait.
        if (ticksSinceStop < 0) ticksSinceStop = 0;
      }
    }
    // The pass that read the key already counts as 1, so the loop is left on the 37th pass if the
    // status has not cleared by then.
    if (ticksSinceStop >= 0 && ++ticksSinceStop > kStopGraceTicks) break;
    PollPause();
  }
}

void PlayFile(Play& play, uint16_t handle, std::string_view path) {
  play.action = '1';
  int file = -1;
  if (dos::Open(path, dos::kOpenRead, file) != 0) {
    // The driver is still initialised here; PlayDigitized ends it.
    play.failed = true;
    return;
  }
  sound::DriverRegs regs = play.Regs();
  regs.ax = 1;
  play.Call(play.driver.speaker, regs);
  regs = play.Regs();
  regs.ax = static_cast<uint16_t>(file);
  regs.dx = handle;
  if (play.Call(play.driver.start, regs) != 0) {
    play.failed = true;
  } else {
    WatchOutput(play, handle);
  }
  // Ended before the file is closed, also when the start was refused, because the driver was
  // handed this file and may read it until then.
  play.End();
  dos::Close(file);
}

}  // namespace

std::string PlayDigitized(const DigitizedDriver& driver, std::string_view path,
                          MemoryArena& arena) {
  Play play{driver, arena};
  std::string blaster = BlasterText(kBlasterMax);
  if (blaster.empty()) {
    ShowSoundError("BLASTER environment not set.");
    return DigitizedResult('2');
  }
  // Taken before the driver is loaded, so that the one Release below gives back its image and both
  // buffers, however far the set-up came.
  MemoryArena::HeapMark mark = arena.Mark();
  CheckDriver(play, blaster);
  if (!play.failed) {
    sound::DriverRegs regs = play.Regs();
    if (play.Call(driver.init, regs) != 0) {
      play.failed = true;
    } else {
      play.initialised = true;
    }
  }
  int handle = -1;
  if (!play.failed) handle = SetUpBuffers(play);
  if (!play.failed && handle >= 0) PlayFile(play, static_cast<uint16_t>(handle), path);
  // Whatever step failed, a driver that was started is ended before its
  // image goes: its output thread must not outlive its code.
  if (play.initialised) play.End();
  arena.Release(mark);
  if (play.failed) {
    ShowUnableToPlay(driver.kind, path);
    // PlayFile resets the action to '1', and a file that cannot be opened or started leaves it so;
    // without this line such a failure would be reported as a normal end.
    play.action = '2';
  }
  return DigitizedResult(play.action);
}

}  // namespace player
