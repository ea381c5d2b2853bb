/*
 * Supplies the text of the DOSBox template, either the built-in one or the one stored in a home
 * directory. ReadTemplate falls back to the built-in text when home is empty or when opening or
 * reading the file fails, so its caller gets no error to handle.
 */
#include "tools/dosbox/dosbox_template.h"

#include "host/dos/files.h"

namespace dosbox {
namespace {

// The lines carry their own CR LF, so a writer has to use binary mode to keep them unchanged.
constexpr std::string_view kDefaultTemplate =
    "# DOSBox settings for the DOS programs that TAMBRIL runs.\r\n"
    "# Each run makes DOSBox's configuration from this file: change the values\r\n"
    "# below to suit your programs (DOSBox's manual describes them all). The\r\n"
    "# drives, the directories, the environment and the program are added at\r\n"
    "# each run; lines you put under [autoexec] run before the program.\r\n"
    "\r\n"
    "[sdl]\r\n"
    "fullscreen=false\r\n"
    "fullresolution=desktop\r\n"
    "output=surface\r\n"
    "autolock=true\r\n"
    "\r\n"
    "[dosbox]\r\n"
    "machine=svga_s3\r\n"
    "memsize=16\r\n"
    "\r\n"
    "[render]\r\n"
    "aspect=false\r\n"
    "scaler=normal2x\r\n"
    "\r\n"
    "[cpu]\r\n"
    "core=auto\r\n"
    "cputype=auto\r\n"
    "cycles=auto\r\n"
    "\r\n"
    "[mixer]\r\n"
    "nosound=false\r\n"
    "rate=44100\r\n"
    "\r\n"
    "# The sound card: BLASTER inside DOSBox follows these values.\r\n"
    "[sblaster]\r\n"
    "sbtype=sb16\r\n"
    "sbbase=220\r\n"
    "irq=5\r\n"
    "dma=1\r\n"
    "hdma=5\r\n"
    "oplmode=auto\r\n"
    "\r\n"
    "[midi]\r\n"
    "mpu401=intelligent\r\n"
    "mididevice=default\r\n"
    "\r\n"
    "[speaker]\r\n"
    "pcspeaker=true\r\n"
    "\r\n"
    "[dos]\r\n"
    "xms=true\r\n"
    "ems=true\r\n"
    "umb=true\r\n"
    "keyboardlayout=auto\r\n"
    "\r\n"
    "[autoexec]\r\n";

std::string TemplatePath(const std::string& home) {
  // A root already ends in a backslash; "C:\HOME" needs one added and gives "C:\HOME\DOSBOX.CONF".
  if (home.size() == 3) return home + kTemplateName;  // a drive root, "C:\"
  return home + "\\" + kTemplateName;
}

}  // namespace

std::string_view DefaultTemplate() { return kDefaultTemplate; }

std::string ReadTemplate(const std::string& home) {
  int handle = -1;
  // An empty home is tested first, as TemplatePath would turn it into "\DOSBOX.CONF", a file in a
  // root directory.
  if (home.empty() || dos::Open(TemplatePath(home), dos::kOpenRead, handle) != 0)
    return std::string(kDefaultTemplate);
  std::string text;
  char buffer[4096];
  size_t done = 0;
  int error = 0;
  // Zero bytes without an error is the end of the file.
  while ((error = dos::Read(handle, buffer, sizeof buffer, done)) == 0 && done > 0)
    text.append(buffer, done);
  dos::Close(handle);
  // After a read error the part already read is dropped, so half a template is not used. An empty
  // file is not an error and gives an empty text.
  return error == 0 ? text : std::string(kDefaultTemplate);
}

}  // namespace dosbox
