// The VOC and WAV decoders on files of our writers, on the chunks and blocks
// real files carry, and on hostile files: each either plays what is there or
// is refused, and always ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "player/drivers/digitized/byte_source.h"
#include "player/drivers/digitized/pcm_decoder.h"
#include "tests/player/sound_writers.h"

namespace player::testing {
namespace {

// What one file gave. The samples of a stereo frame lie side by side, left first, so samples holds
// more entries than frames when there are two channels.
struct Decoded {
  bool started = false;
  std::vector<int16_t> samples;
  std::vector<sound::PcmFormat> formats;  // each change of format
  size_t frames = 0;
};

// Plays a file from memory to its end, or until limit frames have come, which is what stops a file
// that repeats for ever. The limit is looked at before each call, so up to 1023 frames more than
// it may come back.
Decoded Decode(const std::string& file, bool voc, size_t limit = 10'000'000) {
  sound::ByteSource bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  auto decoder = voc ? sound::MakeVocDecoder(bytes) : sound::MakeWavDecoder(bytes);
  Decoded d;
  d.started = decoder->Start();
  if (!d.started) return d;
  // Room for 1024 frames of two channels, the most a call may give.
  int16_t out[1024 * 2];
  sound::PcmFormat format;
  while (d.frames < limit) {
    size_t n = decoder->Decode(out, 1024, format);
    if (n == 0) break;
    // Only a change is noted, so blocks of the same format in a row count once, while a format
    // that comes back later is listed again.
    if (d.formats.empty() || !(d.formats.back() == format)) d.formats.push_back(format);
    d.samples.insert(d.samples.end(), out, out + n * format.channels);
    d.frames += n;
  }
  return d;
}

Decoded DecodeWav(const std::string& file) { return Decode(file, false); }
Decoded DecodeVoc(const std::string& file, size_t limit = 10'000'000) {
  return Decode(file, true, limit);
}

TEST(WavDecoder, PlaysPcmOfEightAndSixteenBitsMonoAndStereo) {
  for (int bits : {8, 16}) {
    for (int channels : {1, 2}) {
      std::vector<int16_t> tone = Sine(440, 0.5, 22050, channels);
      Decoded d = DecodeWav(WavFile(tone, 22050, channels, bits));
      ASSERT_TRUE(d.started) << bits << " bits, " << channels << " channels";
      // Half a second at 22050 Hz, whatever the channels: frames are counted, not samples.
      EXPECT_EQ(d.frames, 11025u);
      ASSERT_EQ(d.formats.size(), 1u);
      EXPECT_EQ(d.formats[0], (sound::PcmFormat{22050, static_cast<uint8_t>(channels)}));
      // 8 bits keep the top byte of each sample.
      for (size_t i = 0; i < tone.size(); i += 97)
        EXPECT_NEAR(d.samples[i], tone[i], bits == 8 ? 256 : 0) << i;
    }
  }
}

// A real file's chunks around the sound: LIST before "fmt ", an odd-sized
// chunk with its pad byte, "fact" between "fmt " and "data".
TEST(WavDecoder, PassesOverTheChunksARealFileCarries) {
  std::string samples;
  for (int16_t s : Sine(440, 0.1, 8000)) samples += Le16(static_cast<uint16_t>(s));
  std::string body = "WAVE";
  // The length says 5 but the chunk takes 6 bytes. A decoder that forgot the pad byte would look
  // for "fmt " one byte too early.
  body += "LIST" + Le32(5) + "INFOx" + '\0';
  // 18 bytes, not 16: the last Le16(0) is the size of an empty extension, which must be passed
  // over too.
  body += "fmt " + Le32(18) + Le16(1) + Le16(1) + Le32(8000) + Le32(16000) + Le16(2) + Le16(16) +
          Le16(0);
  body += "fact" + Le32(4) + Le32(800);
  body += "data" + Le32(samples.size()) + samples;
  Decoded d = DecodeWav("RIFF" + Le32(body.size()) + body);
  ASSERT_TRUE(d.started);
  EXPECT_EQ(d.frames, 800u);
}

TEST(WavDecoder, PlaysTheExtensibleFormOfPcm) {
  // The subformat's first two bytes are the real format tag, 1 for PCM; the other 14 are the same
  // for all such tags.
  std::string guid =
      Le16(1) + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  std::string data(400, '\0');
  std::string body = "WAVE" + std::string("fmt ") + Le32(40) + Le16(0xFFFE) + Le16(2) +
                     Le32(48000) + Le32(192000) + Le16(4) + Le16(16) + Le16(22) + Le16(16) +
                     Le32(3) + guid + "data" + Le32(data.size()) + data;
  Decoded d = DecodeWav("RIFF" + Le32(body.size()) + body);
  ASSERT_TRUE(d.started);
  // 400 bytes at 4 bytes a frame (2 channels of 16 bits).
  EXPECT_EQ(d.frames, 100u);
  EXPECT_EQ(d.formats[0], (sound::PcmFormat{48000, 2}));
}

TEST(WavDecoder, HoldsALyingDataLengthToTheFile) {
  std::string file = WavFile(Sine(440, 0.1, 8000), 8000, 1, 16);
  // The writer's header is 44 bytes long, so the length stands in its last four.
  file.replace(40, 4, Le32(0x7FFFFFF0));  // the data chunk's length
  Decoded d = DecodeWav(file);
  ASSERT_TRUE(d.started);
  EXPECT_EQ(d.frames, 800u);
  file.resize(file.size() - 101);  // and a file cut in the middle of a frame
  // 1600 bytes of samples less 101 leave 1499: 749 whole frames and one odd byte, which is
  // dropped.
  EXPECT_EQ(DecodeWav(file).frames, 749u);
}

TEST(WavDecoder, RefusesHostileFiles) {
  std::string good = WavFile(Sine(440, 0.1, 8000), 8000, 1, 16);
  // Overwrites bytes in place, so the file keeps its length and only the named field is wrong: 16
  // is the length of "fmt ", 20 the format tag, 22 the channels, 24 the rate and 34 the bits.
  auto with = [&](size_t at, const std::string& bytes) {
    std::string f = good;
    f.replace(at, bytes.size(), bytes);
    return f;
  };
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"garbage", std::string(200, '\x5A')},
      {"the header only", good.substr(0, 12)},
      {"no data chunk", good.substr(0, 36)},
      {"a data chunk without samples", good.substr(0, 44)},
      {"a rate of 0", with(24, Le32(0))},
      {"a rate of 4 GHz", with(24, Le32(0xFFFFFFFF))},
      {"0 channels", with(22, Le16(0))},
      {"6 channels", with(22, Le16(6))},
      {"24 bits", with(34, Le16(24))},
      {"floating point", with(20, Le16(3))},
      {"a fmt chunk too short", with(16, Le32(10))},
      {"a chunk running past the file", with(16, Le32(0xFFFFFF00))},
      {"data before fmt", "RIFF" + Le32(100) + "WAVE" + "data" + Le32(4) + "abcd"},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeWav(c.file).started) << c.what;
}

TEST(VocDecoder, PlaysEveryBlockThatCarriesSound) {
  // The samples of both channels are counted in stereo.size(), hence the division by 2 in the sum
  // of frames below.
  std::vector<int16_t> mono = Sine(440, 0.1, 11025), stereo = Sine(440, 0.1, 22050, 2);
  std::string file = VocWriter()
                         .Text("made by the tests")
                         .Sound8(mono, 11025)
                         .Block(2, std::string(100, '\x80'))  // more of the same
                         .Silence(500, 8000)
                         .Block(4, Le16(1))  // a marker
                         .Stereo8(stereo, 22050)
                         .Sound16(Sine(440, 0.1, 44100, 2), 44100, 2)
                         .File();
  Decoded d = DecodeVoc(file);
  ASSERT_TRUE(d.started);
  // The rates of blocks 1 and 8 come from their time constants.
  uint32_t rate1 = 1000000 / (256 - TimeConstant(11025));
  // The constant is a whole number, so the rate comes back a little off: 256000000 / 44100 is
  // 5804, 256000000 / 5804 is 44107, and half of that is 22053 rather than 22050.
  uint32_t rate8 = 256000000 / (256000000 / (2 * 22050)) / 2;
  // Four formats for five blocks with sound: block 2 goes on in the format of the block before it,
  // and text and marker add nothing.
  std::vector<sound::PcmFormat> want = {{rate1, 1}, {8000, 1}, {rate8, 2}, {44100, 2}};
  EXPECT_EQ(d.formats, want);
  EXPECT_EQ(d.frames, mono.size() + 100 + 500 + stereo.size() / 2 + 4410);
}

TEST(VocDecoder, RepeatsTheBlocksBetweenRepeatStartAndEnd) {
  std::vector<int16_t> tone = Sine(440, 0.01, 10000);  // 100 frames
  // A count of 2 plays the part three times.
  Decoded d = DecodeVoc(
      VocWriter().RepeatStart(2).Sound8(tone, 10000).RepeatEnd().Sound8(tone, 10000).File());
  ASSERT_TRUE(d.started);
  // Three passes of 100 frames in the repeat and 100 after it.
  EXPECT_EQ(d.frames, 400u);
  // 0xFFFF repeats for ever: the decoder keeps giving sound.
  Decoded endless =
      DecodeVoc(VocWriter().RepeatStart(0xFFFF).Sound8(tone, 10000).RepeatEnd().File(), 50'000);
  // Only the limit ended this one; the last call may have gone past it.
  EXPECT_GE(endless.frames, 50'000u);
}

// An endless repeat of nothing would keep the driver decoding for ever
// without a sample, its status never clearing: the pass that played nothing
// ends the repeat.
TEST(VocDecoder, AnEndlessRepeatOfNothingEnds) {
  std::vector<int16_t> tone = Sine(440, 0.01, 10000);
  // Three ways to play nothing: an empty repeat, one with only a text, and one whose sound block
  // has its rate and codec bytes but no samples. The length 2 is given because the string holds a
  // zero.
  std::string files[] = {
      VocWriter().RepeatStart(0xFFFF).RepeatEnd().Sound8(tone, 10000).File(),
      VocWriter().RepeatStart(0xFFFF).Text("nothing").RepeatEnd().Sound8(tone, 10000).File(),
      VocWriter()
          .RepeatStart(0xFFFF)
          .Block(1, std::string("\xA6\0", 2))
          .RepeatEnd()
          .Sound8(tone, 10000)
          .File(),
  };
  for (const std::string& file : files) {
    // The limit counts frames, so it cannot stop a decoder that loops without giving any: such a
    // fault would show as a test that hangs.
    Decoded d = DecodeVoc(file, 1'000'000);
    ASSERT_TRUE(d.started);
    // Just the tone after the repeat, so the decoder went on with the rest of the file.
    EXPECT_EQ(d.frames, 100u);
  }
}

TEST(VocDecoder, HoldsALyingBlockLengthToTheFile) {
  std::string file = VocWriter().Sound8(Sine(440, 0.1, 10000), 10000).File();
  // The header takes 26 bytes and the block's type one more; its length follows in three bytes,
  // low byte first.
  file.replace(27, 3, std::string("\xFF\xFF\xFF", 3));
  Decoded d = DecodeVoc(file);
  ASSERT_TRUE(d.started);
  EXPECT_EQ(d.frames, 1000u + 1);  // the samples and the terminator byte
}

TEST(VocDecoder, RefusesHostileFiles) {
  // The Le16 at 20 of this file is where the first block starts. The cases below that point it
  // elsewhere keep all other bytes, and the rest build a file around one bad block. In a block 1
  // the first byte is the time constant: 0xFF gives 1000000 / (256 - 255), which is 1 MHz.
  std::string good = VocWriter().Sound8(Sine(440, 0.1, 10000), 10000).File();
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"garbage", std::string(300, '\xA5')},
      {"a header cut short", good.substr(0, 22)},
      {"a first block past the end", good.substr(0, 20) + Le16(0xFFF0) + good.substr(22)},
      {"a first block inside the header", good.substr(0, 20) + Le16(4) + good.substr(22)},
      {"no block that sounds", VocWriter().Text("hello").Block(4, Le16(3)).File()},
      {"ADPCM samples",
       VocWriter().Block(1, std::string("\xA6\x01", 2) + std::string(100, 'x')).File()},
      {"a rate of 1 MHz",
       VocWriter().Block(1, std::string("\xFF\x00", 2) + std::string(100, 'x')).File()},
      {"block 9 with 0 channels",
       VocWriter().Block(9, Le32(8000) + '\x08' + '\0' + Le16(0) + Le32(0) + "abcd").File()},
      {"block 9 with a rate of 0",
       VocWriter().Block(9, Le32(0) + '\x08' + '\1' + Le16(0) + Le32(0) + "abcd").File()},
      {"block 9 too short", VocWriter().Block(9, Le32(8000)).File()},
  };
  // The refusal must come from Start, before a single sample is asked for.
  for (const Case& c : cases) EXPECT_FALSE(DecodeVoc(c.file).started) << c.what;
  // A block 8 of no known mode leaves the next block 1 as it is (a mode of
  // 255 once made 0 channels and a division by zero).
  for (char mode : {'\5', '\xFF'}) {
    std::string badMode =
        VocWriter().Block(8, Le16(0xD000) + '\0' + mode).Sound8(Sine(440, 0.01, 8000), 8000).File();
    Decoded d = DecodeVoc(badMode);
    EXPECT_EQ(d.frames, 80u);
    // One channel shows that the bad block 8 was not taken over for the sound block after it.
    EXPECT_EQ(d.formats[0].channels, 1);
  }
}

TEST(ByteSource, ReadsAFileThroughASmallWindowAsFromMemory) {
  std::string file = VocWriter().Sound8(Sine(440, 0.05, 10000), 10000).Silence(10, 8000).File();
  // mkstemp writes the file's real name over the X's, so this must be an array of its own.
  char path[] = "/tmp/tambril-bytes-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, file.data(), file.size()), static_cast<ssize_t>(file.size()));
  // Far smaller than the file, and of an odd size, so that the read needs many refills and
  // two-byte values fall across their edges.
  uint8_t window[7];
  sound::ByteSource bytes(fd, window, sizeof window);
  std::string read(file.size() + 10, '\0');
  // Ten bytes more than there are were asked for: the count tells where the file ended.
  EXPECT_EQ(bytes.Read(read.data(), read.size()), file.size());
  read.resize(file.size());
  EXPECT_EQ(read, file);
  // Going back after the end was reached, to bytes the window no longer holds, must read them from
  // the file again. The value there is 26, the length of the header.
  bytes.Seek(20);
  uint16_t offset = 0;
  EXPECT_TRUE(bytes.ReadU16(offset));
  EXPECT_EQ(offset, 26);
  close(fd);
  unlink(path);
}

}  // namespace
}  // namespace player::testing
