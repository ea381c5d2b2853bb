// The template of DOSBox's configuration in the home directory,
// DOSBOX.CONF: DOSBox's own settings file, which the user tunes. Each run
// makes its configuration from it (dosbox_config.h); the drives, the
// directories and the program are added then, never stored in it.
#pragma once

#include <string>
#include <string_view>

namespace dosbox {

inline constexpr char kTemplateName[] = "DOSBOX.CONF";

// The template a new home gets (the installation's data folder holds it as
// a file, which the home set-up copies): window not full screen, automatic cycles,
// 16 MB of memory, a Sound Blaster 16 at the address, interrupt and DMA
// channels of the boot environment's BLASTER, the keyboard layout from the
// host.
std::string_view DefaultTemplate();

// The template of the DOS folder `home`; the default when it has none or it
// cannot be read.
std::string ReadTemplate(const std::string& home);

}  // namespace dosbox
