// Sound handles over the dummy audio driver, and the volume law.
#include <cstdio>

#include "../../platform/sdl/SoundVolume.h"
#include "SdlTestSupport.h"

namespace sdltest {
namespace {

// A mono 16-bit WAV of silence, long enough to be still playing when the
// test looks.
void writeSilentWav(const std::string& file, int seconds) {
  const std::uint32_t rate = 22050;
  const std::uint32_t dataBytes = rate * 2 * static_cast<std::uint32_t>(seconds);
  std::FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  auto put32 = [f](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
  };
  auto put16 = [f](std::uint32_t v) {
    for (int i = 0; i < 2; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
  };
  std::fputs("RIFF", f);
  put32(36 + dataBytes);
  std::fputs("WAVEfmt ", f);
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  std::fputs("data", f);
  put32(dataBytes);
  for (std::uint32_t i = 0; i < dataBytes; ++i) std::fputc(0, f);
  std::fclose(f);
}

using SdlSoundTest = SdlPlatformTest;

TEST_F(SdlSoundTest, MissingOrBrokenFileGivesABadHandle) {
  EXPECT_EQ(loadSoundFile(path("no-such-sound.ogg").c_str(), 3), -1);
  std::FILE* f = std::fopen(path("broken.ogg").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a sound", f);
  std::fclose(f);
  EXPECT_EQ(loadSoundFile(path("broken.ogg").c_str(), 3), -1);
  for (int handle : {-1, 0, 77}) {
    EXPECT_EQ(playSoundHandle(handle, kPlayOnce), -1);
    EXPECT_EQ(isSoundHandlePlaying(handle), -1);
    EXPECT_EQ(stopSoundHandle(handle), -1);
    EXPECT_EQ(setSoundHandleVolume(128, handle), -1);
    EXPECT_EQ(releaseSoundHandle(handle), -1);
  }
}

TEST_F(SdlSoundTest, SoundPlaysStopsAndIsReleased) {
  writeSilentWav(path("silence.wav"), 5);
  const int first = loadSoundFile(path("silence.wav").c_str(), 3);
  const int second = loadSoundFile(path("silence.wav").c_str(), 3);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(isSoundHandlePlaying(first), 0);
  // More plays than buffers: each takes the next buffer in turn.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(playSoundHandle(first, kPlayOnce), 0);
  EXPECT_EQ(setSoundHandleVolume(0, first), 0);
  EXPECT_EQ(isSoundHandlePlaying(first), 1);
  EXPECT_EQ(isSoundHandlePlaying(second), 0);
  EXPECT_EQ(playSoundHandle(second, kPlayLoop), 0);
  EXPECT_EQ(stopSoundHandle(first), 0);
  EXPECT_EQ(isSoundHandlePlaying(first), 0);
  EXPECT_EQ(isSoundHandlePlaying(second), 1);
  EXPECT_EQ(releaseSoundHandle(second), 0);
  EXPECT_EQ(isSoundHandlePlaying(second), -1);
  // A released sound's buffers serve the next sound loaded.
  const int third = loadSoundFile(path("silence.wav").c_str(), 3);
  ASSERT_GT(third, 0);
  EXPECT_EQ(isSoundHandlePlaying(third), 0);
  EXPECT_EQ(playSoundHandle(third, kPlayOnce), 0);
  EXPECT_EQ(isSoundHandlePlaying(third), 1);
}

TEST(SdlSoundVolumeTest, VolumeIsHeardAsTheAttenuationOfItsLogarithm) {
  // 1000 x log10(v / 255) hundredths of a decibel is an amplitude of
  // sqrt(v / 255) of full volume (128).
  const struct {
    int volume;
    int mixVolume;
  } cases[] = {{255, 128}, {300, 128}, {0, 0}, {-5, 0}, {128, 91}, {64, 64}, {16, 32}, {1, 8}};
  for (const auto& c : cases) EXPECT_EQ(sdlplatform::mixVolumeFor(c.volume), c.mixVolume) << c.volume;
}

}  // namespace
}  // namespace sdltest
