// Clips: WAV files read through the asset database, decoding to 16-bit samples, and clear errors for
// files that are missing or not WAV at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_loader.h"
#include "engine/content/asset_db.h"

namespace vx_test {
namespace {

namespace fs = std::filesystem;

// Writes the lowest byte first, as WAV files require, whatever the byte order of the machine: 8000
// is 0x1f40 and becomes 40 1f 00 00.
void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Low byte first again. Signed samples are passed in as their two's complement bits, so -1000
// arrives as 0xfc18 and is written as 18 fc.
void put_u16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

/// The bytes of an uncompressed PCM WAV file holding `data` (already in the file's sample format).
std::string pcm_wav(int bits, int channels, int frequency, const std::string& data) {
  // The format chunk is built on its own because its size has to be written in front of it.
  std::string fmt;
  // Format tag 1 marks uncompressed PCM.
  put_u16(fmt, 1);
  put_u16(fmt, static_cast<uint16_t>(channels));
  put_u32(fmt, static_cast<uint32_t>(frequency));
  // Bytes per second, followed by bytes per frame: 16-bit mono at 8000 Hz gives 16000 and 2, 8-bit
  // stereo at 11025 Hz gives 22050 and 2.
  put_u32(fmt, static_cast<uint32_t>(frequency * channels * bits / 8));
  put_u16(fmt, static_cast<uint16_t>(channels * bits / 8));
  put_u16(fmt, static_cast<uint16_t>(bits));
  std::string body = "WAVEfmt ";
  put_u32(body, static_cast<uint32_t>(fmt.size()));
  body += fmt + "data";
  put_u32(body, static_cast<uint32_t>(data.size()));
  body += data;
  std::string file = "RIFF";
  // The RIFF size counts everything after itself, "WAVE" included, but not the 8 bytes of "RIFF"
  // and the size. For 8000 data bytes that is 4 + 8 + 16 + 8 + 8000 = 8036.
  put_u32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

/// A content directory of its own below the system's temporary directory, removed afterwards.
class wav_files : public ::testing::Test {
 protected:
  // The process id and the test's name make the directory unique, so tests running side by side do
  // not touch each other's files.
  wav_files()
      : root_(fs::temp_directory_path() / ("vx_audio_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        db_(root_) {
    // Must exist before write is called, since opening an output file does not create its
    // directories.
    fs::create_directories(root_ / "audio");
    vx::register_clip_loader(db_);
  }
  ~wav_files() override { fs::remove_all(root_); }

  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // test asks for the clip. Binary mode keeps sample bytes that look like line ends unchanged.
  void write(const std::string& key, const std::string& bytes) {
    std::ofstream(root_ / "audio" / (key + ".wav"), std::ios::binary) << bytes;
  }

  // Declared before db_, which is constructed from it.
  fs::path root_;
  vx::asset_db db_;
};

TEST_F(wav_files, pcm_files_load_with_their_length_and_samples_in_16_bits) {
  struct wav_case {
    const char* key;
    int bits, channels, frequency;
    std::string data;
    float length;
    std::vector<int16_t> first;
  };
  std::string sixteen;
  for (int16_t v : {1000, -1000}) put_u16(sixteen, static_cast<uint16_t>(v));
  // Pads with zero bytes, which are silence in 16 bits; hence the 0 expected as the third sample.
  sixteen.resize(2 * 4000);  // 4000 frames at 8000 Hz
  // 8-bit WAV samples are unsigned with 0x80 as silence, so 0xff and 0x00 are the two extremes.
  // Scaled by 256, 0xff gives (255 - 128) * 256 = 32512, within the tolerance of 32767.
  std::string eight = {char(0x80), char(0x80), char(0xff), char(0x00)};
  eight.resize(2 * 11025, char(0x80));  // 11025 stereo frames at 11025 Hz
  const wav_case cases[] = {
      {"mono16", 16, 1, 8000, sixteen, 0.5f, {1000, -1000, 0}},
      {"stereo8", 8, 2, 11025, eight, 1.0f, {0, 0, 32767, -32768}},
  };
  for (const wav_case& c : cases) {
    SCOPED_TRACE(c.key);
    write(c.key, pcm_wav(c.bits, c.channels, c.frequency, c.data));
    vx::asset_ref<vx::audio_clip> clip = db_.get<vx::audio_clip>(c.key);
    EXPECT_FLOAT_EQ(clip->length(), c.length);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    // Fatal, because the loop below would read past the end of a shorter clip.
    ASSERT_GE(clip->samples().size(), c.first.size());
    for (size_t i = 0; i < c.first.size(); ++i)  // 8-bit steps are 256 apart in 16 bits
      EXPECT_NEAR(clip->samples()[i], c.first[i], 256) << "sample " << i;
    EXPECT_EQ(clip->key, std::string("clip:") + c.key);
  }
}

TEST_F(wav_files, a_wav_held_in_memory_loads_like_a_file) {
  // 800 silent samples at 8000 Hz last 0.1 s. No file is written, so the clip can only come from
  // the added text.
  db_.add_text("audio/overlay.wav", pcm_wav(16, 1, 8000, std::string(2 * 800, '\0')));
  EXPECT_FLOAT_EQ(db_.get<vx::audio_clip>("overlay")->length(), 0.1f);
}

TEST_F(wav_files, a_corrupt_or_missing_file_is_an_error_naming_it) {
  write("corrupt", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
  write("not_riff", "this is a text file, not a sound");
  for (const char* key : {"corrupt", "not_riff", "absent"}) {
    SCOPED_TRACE(key);
    const std::string file = std::string("audio/") + key + ".wav";
    try {
      db_.get<vx::audio_clip>(key);
      ADD_FAILURE() << "loaded";
    } catch (const vx::content_error& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
      // Compares two truths, so it checks both directions: the absent file must raise
      // missing_asset, and the two files that exist but cannot be read must not.
      EXPECT_EQ(dynamic_cast<const vx::missing_asset*>(&e) != nullptr, std::string(key) == "absent");
    }
    // A failed load must leave no entry behind under the clip's key.
    EXPECT_FALSE(db_.is_loaded(std::string("clip:") + key));
  }
}

TEST(audio_clip, generated_clips_know_their_length_and_reject_broken_layouts) {
  EXPECT_FLOAT_EQ(vx::audio_clip::make_tone(0.5f)->length(), 0.5f);
  // 400 samples in 2 channels are 200 frames, which last 2 s at 100 Hz.
  EXPECT_FLOAT_EQ(vx::audio_clip::from_samples(std::vector<int16_t>(400), 2, 100)->length(), 2.0f);
  // 3 samples cannot be split into whole frames of 2 channels.
  EXPECT_THROW(vx::audio_clip::from_samples(std::vector<int16_t>(3), 2, 100), std::invalid_argument);
  EXPECT_THROW(vx::audio_clip::from_samples({}, 0, 100), std::invalid_argument);
  EXPECT_THROW(vx::audio_clip::from_samples({}, 1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace vx_test
