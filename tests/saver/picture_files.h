// Pictures as files for the saver's tests: the framebuffer (or any indexed
// picture in the 16 colours) written as PNG to look at, and PPM files read
// back from screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "saver/graphics/framebuffer.h"

namespace saver_test {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, row after row
};

RgbPicture FromIndexed(const uint8_t* pixels, int width, int height);
RgbPicture FromFramebuffer(const graphics::Framebuffer& screen);
bool WritePng(const std::string& path, const RgbPicture& picture);
// A binary PPM (P6, depth 255), as ImageMagick writes it.
bool ReadPpm(const std::string& path, RgbPicture& picture);

// The folder named by TAMBRIL_TEST_PICTURES, where the tests leave their
// pictures to be looked at; empty when not set.
std::string PictureFolder();

}  // namespace saver_test
