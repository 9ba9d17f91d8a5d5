#pragma once
// Generated sounds: short beeps, chirps and noise bursts for the effects and
// small looping arpeggio tunes for the music, written as Ogg Vorbis (mono,
// 22050 Hz, low quality: they are placeholders and must encode fast) or as
// 16-bit PCM WAV.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

enum class SoundKind { Beep, Noise, Music };

// "beep", "noise" or "music"; false for another word.
bool parseSoundKind(const std::string& word, SoundKind& kind);

// Samples in [-1, 1]. The index varies pitch, key and pattern so that
// neighbouring lines of a list sound different; seconds <= 0 takes the
// kind's own length.
std::vector<float> synthesize(SoundKind kind, int index, float seconds);

// serial: the Ogg stream number; taken from the path so output repeats.
bool writeOggVorbis(const std::string& hostPath, const std::vector<float>& samples, std::uint32_t serial);
bool writeWav(const std::string& hostPath, const std::vector<float>& samples);

}  // namespace assetgen
