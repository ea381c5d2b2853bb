// The MIDI file reader and the sequencer: formats 0 and 1, running status,
// tempo changes, the RMID wrapper, lying lengths; the tempo steps, the
// transposition's memory of each note and the channel maps.
#include "player/drivers/midi/midi_sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/drivers/midi/midi_file.h"
#include "tests/player/sound_writers.h"

namespace player::testing {
namespace {

struct Message {
  double at;  // seconds of real time
  uint8_t status, d1, d2;
};

class RecordingSink : public sound::MidiSink {
 public:
  double now = 0;
  std::vector<Message> messages;
  int sysex = 0;
  void Send(uint8_t status, uint8_t d1, uint8_t d2) override {
    messages.push_back({now, status, d1, d2});
  }
  void SysEx(const uint8_t*, size_t) override { ++sysex; }
  std::vector<Message> Notes() const {
    std::vector<Message> notes;
    for (const Message& m : messages)
      if ((m.status & 0xE0) == 0x80) notes.push_back(m);
    return notes;
  }
};

sound::MidiSong Parse(const std::string& file) {
  sound::MidiSong song;
  EXPECT_TRUE(
      sound::ParseMidiFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), song));
  return song;
}

// Plays the song in steps of 1 ms until it ends (or a minute passes).
void PlayAll(sound::MidiSequencer& sequencer, RecordingSink& sink, double step = 0.001) {
  for (int i = 0; i < 60000 && !sequencer.Ended(); ++i) {
    sink.now += step;
    sequencer.Advance(step);
  }
}

TEST(MidiFile, MergesTheTracksOfFormatOneInTimeOrder) {
  MidiWriter file(1);
  file.AddTrack().Tempo(250000).End();  // 240 quarter notes a minute
  file.AddTrack().Wait(480).NoteOn(0, 60).Wait(480).NoteOff(0, 60).End();
  file.AddTrack().Wait(240).NoteOn(1, 64).Wait(960).NoteOff(1, 64).End();
  sound::MidiSong song = Parse(file.File());
  RecordingSink sink;
  sound::MidiSequencer sequencer(song, sink);
  PlayAll(sequencer, sink);
  std::vector<Message> notes = sink.Notes();
  ASSERT_EQ(notes.size(), 4u);
  // A quarter note is 0.25 s: 240 ticks 0.125 s, 480 ticks 0.25 s.
  EXPECT_NEAR(notes[0].at, 0.125, 0.002);
  EXPECT_EQ(notes[0].d1, 64);
  EXPECT_NEAR(notes[1].at, 0.25, 0.002);
  EXPECT_NEAR(notes[2].at, 0.5, 0.002);
  EXPECT_NEAR(notes[3].at, 0.625, 0.002);
  EXPECT_NEAR(sink.now, 0.625, 0.002);
}

TEST(MidiFile, ReadsRunningStatusAndTempoChangesMidSong) {
  MidiWriter file;
  file.AddTrack()
      .NoteOn(0, 60)
      .Wait(480)
      .Raw({62, 100})  // running status: another note on
      .Tempo(1000000)  // now a quarter note takes a second
      .Wait(480)
      .Raw({0x80, 60, 0})
      .Raw({62, 0})
      .End();
  sound::MidiSong song = Parse(file.File());
  RecordingSink sink;
  sound::MidiSequencer sequencer(song, sink);
  PlayAll(sequencer, sink);
  std::vector<Message> notes = sink.Notes();
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[1].status, 0x90);
  EXPECT_EQ(notes[1].d1, 62);
  EXPECT_NEAR(notes[1].at, 0.5, 0.002);  // 120 a minute by default
  EXPECT_NEAR(notes[2].at, 1.5, 0.002);
  EXPECT_EQ(notes[3].status, 0x80);
  EXPECT_EQ(notes[3].d1, 62);
}

TEST(MidiFile, ReadsTheRmidWrapperAndSmpteTime) {
  MidiWriter plain;
  plain.AddTrack().NoteOn(0, 69).Wait(480).NoteOff(0, 69).End();
  EXPECT_EQ(Parse(plain.RmidFile()).events.size(), 2u);
  // A chunk of its own before the data chunk.
  std::string smf = plain.File();
  std::string body =
      "RMID" + std::string("LIST") + Le32(3) + "abc" + '\0' + "data" + Le32(smf.size()) + smf;
  EXPECT_EQ(Parse("RIFF" + Le32(body.size()) + body).events.size(), 2u);

  MidiWriter smpte(0, 0xE728);  // 25 frames a second, 40 ticks a frame
  smpte.AddTrack().Wait(500).NoteOn(0, 60).End();
  sound::MidiSong song = Parse(smpte.File());
  RecordingSink sink;
  sound::MidiSequencer sequencer(song, sink);
  PlayAll(sequencer, sink);
  ASSERT_EQ(sink.Notes().size(), 1u);
  EXPECT_NEAR(sink.Notes()[0].at, 0.5, 0.002);
}

// A length that lies never takes the reader outside the image: the track
// ends where the image ends, or where it stops making sense.
TEST(MidiFile, HoldsLyingLengthsToTheImage) {
  std::string header = "MThd" + Be32(6) + std::string("\0\0\0\1\x01\xE0", 6);
  std::string events = std::string("\0\x90\x45\x64", 4) + std::string("\x83\x60\x45\0", 4);
  EXPECT_EQ(Parse(header + "MTrk" + Be32(0x7FFFFFFF) + events).events.size(), 2u);
  // A system exclusive message longer than what is left ends the track.
  std::string sysex = std::string("\0\xF0\x7F\x01", 4);
  EXPECT_EQ(Parse(header + "MTrk" + Be32(100) + events + sysex).events.size(), 2u);
  // So does a data byte with no running status to belong to.
  EXPECT_EQ(Parse(header + "MTrk" + Be32(4) + std::string("\0\x45\x64\0", 4)).events.size(), 0u);
  // And a delta time of five bytes.
  EXPECT_EQ(Parse(header + "MTrk" + Be32(9) + events + std::string("\xFF\xFF\xFF\xFF\x7F", 5))
                .events.size(),
            2u);
}

TEST(MidiFile, RefusesWhatIsNoSongOfFormatZeroOrOne) {
  std::string track = "MTrk" + Be32(4) + std::string("\0\xFF\x2F\0", 4);
  auto header = [](const std::string& fields) { return "MThd" + Be32(6) + fields; };
  std::string cases[] = {
      "",
      std::string(100, 'x'),
      header(std::string("\0\2\0\1\x01\xE0", 6)) + track,  // format 2
      header(std::string("\0\0\0\1\0\0", 6)) + track,      // no ticks a quarter
      header(std::string("\0\0\0\1\xE9\x28", 6)) + track,  // 23 frames a second
      header(std::string("\0\0\0\1\x01\xE0", 6)),          // no track
      "RIFF" + Le32(4) + "RMID",                           // no data chunk
  };
  int i = 0;
  for (const std::string& c : cases) {
    sound::MidiSong song;
    EXPECT_FALSE(sound::ParseMidiFile(reinterpret_cast<const uint8_t*>(c.data()), c.size(), song))
        << "case " << i++;
  }
}

double SongSeconds(int tempoStep) {
  sound::MidiSong song = Parse(SingleNoteSong(69, 0, 1.0));
  RecordingSink sink;
  sound::MidiSequencer sequencer(song, sink);
  sequencer.SetTempoStep(tempoStep);
  PlayAll(sequencer, sink);
  return sink.now;
}

// Every step of -20 to 20 plays at a speed above 0: the song always ends,
// at half speed at -20 and at double speed at 20.
TEST(MidiSequencer, EveryTempoStepEnds) {
  EXPECT_NEAR(SongSeconds(0), 1.0, 0.002);
  EXPECT_NEAR(SongSeconds(-20), 2.0, 0.003);
  EXPECT_NEAR(SongSeconds(20), 0.5, 0.002);
  for (int step = -20; step <= 20; ++step) {
    double seconds = SongSeconds(step);
    EXPECT_GT(seconds, 0.49) << step;
    EXPECT_LT(seconds, 2.01) << step;
  }
}

TEST(MidiSequencer, TransposedNotesEndOnTheKeyThatSounds) {
  MidiWriter file;
  file.AddTrack()
      .NoteOn(0, 69)
      .NoteOn(9, 38)   // the drum channel is never moved
      .NoteOn(0, 125)  // moved past 127: not played
      .Wait(480)
      .NoteOff(0, 69)
      .NoteOff(9, 38)
      .NoteOff(0, 125)
      .End();
  sound::MidiSong song = Parse(file.File());
  RecordingSink sink;
  sound::MidiSequencer sequencer(song, sink);
  sequencer.SetTranspose(3);
  sequencer.Advance(0.01);
  sequencer.SetTranspose(-5);  // changed while the notes sound
  PlayAll(sequencer, sink);
  std::vector<Message> notes = sink.Notes();
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].status, 0x90);
  EXPECT_EQ(notes[0].d1, 72);
  EXPECT_EQ(notes[1].status, 0x99);
  EXPECT_EQ(notes[1].d1, 38);
  EXPECT_EQ(notes[2].status, 0x80);
  EXPECT_EQ(notes[2].d1, 72);  // not 64: no note is left hanging
  EXPECT_EQ(notes[3].status, 0x89);
  EXPECT_EQ(notes[3].d1, 38);
}

std::vector<int> ChannelsHeard(int map) {
  MidiWriter file;
  MidiWriter::Track& track = file.AddTrack();
  for (int channel = 0; channel < 16; ++channel) track.NoteOn(channel, 60);
  track.Wait(10).End();
  sound::MidiSong song = Parse(file.File());
  RecordingSink sink;
  sound::MidiSequencer sequencer(song, sink);
  sequencer.SetMap(map);
  PlayAll(sequencer, sink);
  std::vector<int> channels;
  for (const Message& m : sink.Notes()) channels.push_back(m.status & 0x0F);
  return channels;
}

TEST(MidiSequencer, TheMapsLetThroughTheirChannels) {
  EXPECT_EQ(ChannelsHeard(sound::kMapGeneral),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(ChannelsHeard(sound::kMapExtended), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Basic: channels 13 to 16, the 16th played as the drum channel.
  EXPECT_EQ(ChannelsHeard(sound::kMapBasic), (std::vector<int>{12, 13, 14, 9}));
}

TEST(MidiSequencer, AMapChangeEndsTheNotesItShutsOut) {
  MidiWriter file;
  file.AddTrack().NoteOn(12, 60).NoteOn(0, 62).Wait(480).NoteOff(12, 60).NoteOff(0, 62).End();
  sound::MidiSong song = Parse(file.File());
  RecordingSink sink;
  sound::MidiSequencer sequencer(song, sink);
  sequencer.Advance(0.01);
  sequencer.SetMap(sound::kMapExtended);
  PlayAll(sequencer, sink);
  std::vector<Message> notes = sink.Notes();
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[2].status, 0x8C);  // ended by the change, not left sounding
  EXPECT_NEAR(notes[2].at, 0.0, 1e-9);
  EXPECT_EQ(notes[3].status, 0x80);
  sequencer.Silence();
  EXPECT_EQ(sink.Notes().size(), 4u);
}

}  // namespace
}  // namespace player::testing
