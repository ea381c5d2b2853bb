// The associations file TAMBRIL.INF as a new home gets it: 14 DOS text
// lines. The installation and the file manager both write it when it is
// missing, so it has one text.
#pragma once

#include <string_view>

namespace launcher {

constexpr const char* kAssociationsFile = "TAMBRIL.INF";
// The editor of F3 unless an [edit] line names another; the installation
// provides it.
constexpr const char* kDefaultEditor = "C:\\DOS\\EDIT.COM";

inline constexpr std::string_view kDefaultAssociations =
    "This file can be modified.\r\n"
    "To excute your own VIEWER or PLAYER or EDITOR remove the # sign from\r\n"
    "the line but do not leave a space. Add the name of the program after\r\n"
    "the right bracket. Directory Path name is optional.\r\n"
    "To make the changes take effect, return to the main menu.\r\n"
    "DO NOT remove or delete the [edit].\r\n"
    "\r\n"
    "[edit] C:\\DOS\\EDIT.COM\r\n"
    "#[wav] your WAV player\r\n"
    "#[mid] your MID player\r\n"
    "#[voc] your VOC player\r\n"
    "#[bmp] your BMP viewer\r\n"
    "#[pcx] your PCX viewer\r\n"
    "#[gif] your GIF player\r\n";

}  // namespace launcher
