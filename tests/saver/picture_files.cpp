/*
 * Turns pixels of the 16-colour palette into RGB triples and writes them as PNG, with zlib doing
 * the compression and the checksums; binary PPM files are read into the same RGB form. A
 * framebuffer passes through FromFramebuffer, FromIndexed and WritePng in turn. Writing and
 * reading report failure by returning false.
 */
#include "tests/saver/picture_files.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "saver/graphics/palette.h"

namespace saver_test {
namespace {

// Most significant byte first, as PNG stores its integers: 640 becomes 00 00 02 80.
void Put32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so the two are joined before
  // crc32 runs over them.
  std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                         static_cast<uInt>(body.size()))));
}

}  // namespace

RgbPicture FromIndexed(const uint8_t* pixels, int width, int height) {
  RgbPicture picture{width, height, {}};
  picture.rgb.reserve(static_cast<size_t>(width) * height * 3);
  for (int i = 0; i < width * height; ++i) {
    // The mask keeps the index inside the 16 palette entries, so a pixel of 255 comes out as
    // colour 15.
    const graphics::Rgb& c = graphics::kPalette[pixels[i] & 15];
    picture.rgb.insert(picture.rgb.end(), {c.r, c.g, c.b});
  }
  return picture;
}

RgbPicture FromFramebuffer(const graphics::Framebuffer& screen) {
  return FromIndexed(screen.Pixels().data(), graphics::kWidth, graphics::kHeight);
}

bool WritePng(const std::string& path, const RgbPicture& picture) {
  std::string raw;
  // Each row carries a leading filter byte, so raw ends up height * (1 + 3 * width) bytes long.
  for (int y = 0; y < picture.height; ++y) {
    raw += '\0';  // no filter
    raw.append(
        reinterpret_cast<const char*>(&picture.rgb[static_cast<size_t>(y) * picture.width * 3]),
        static_cast<size_t>(picture.width) * 3);
  }
  // The worst-case size goes in and compress2 puts the real length in its place; the resize below
  // cuts off the unused tail.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                6) != Z_OK)
    return false;
  packed.resize(packedSize);
  std::string header;
  Put32(header, static_cast<uint32_t>(picture.width));
  Put32(header, static_cast<uint32_t>(picture.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary);
  out << png;
  return static_cast<bool>(out);
}

bool ReadPpm(const std::string& path, RgbPicture& picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int depth = 0;
  in >> magic >> picture.width >> picture.height >> depth;
  if (!in || magic != "P6" || depth != 255 || picture.width <= 0 || picture.height <= 0)
    return false;
  // Exactly one whitespace byte parts the depth from the pixels. Skipping more would swallow pixel
  // bytes that happen to look like whitespace.
  in.get();
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()),
          static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<bool>(in);
}

std::string PictureFolder() {
  const char* folder = std::getenv("TAMBRIL_TEST_PICTURES");
  return folder && *folder ? folder : "";
}

}  // namespace saver_test
