/*
 * Synthesizes mono sample buffers and writes them out as Ogg Vorbis or 16-bit PCM WAV. synthesize
 * folds the index into 0 to 99999, picks a length, and hands off to beep, noise or music. Each of
 * these shapes its signal with envelope so it begins and ends at zero. No call keeps state between
 * runs, so the same kind, index and seconds always give the same samples. Both writers pass a
 * callback to writeFileAtomically: encodeVorbis feeds libvorbis in chunks and writes each finished
 * Ogg page, and the WAV writer emits a 44-byte header followed by the samples.
 */
#include "Sounds.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "OutputFiles.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Equal temperament from A4 = 440 Hz; for example -9 gives 440 * 2^(-0.75), about 261.6 Hz, the C
// below.
double noteFrequency(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Every sound starts and ends at silence: no click at the start, and music
// joins itself without a seam when it loops.
double envelope(std::size_t i, std::size_t length, std::size_t attack) {
  // An empty sound has nothing to shape, and returning early keeps t from dividing by zero.
  if (length == 0) return 0.0;
  // A linear rise over attack samples times a quadratic fall to the end; with length 100 and
  // attack 10, i = 5 gives 0.5 * 0.95^2, about 0.451. An attack of 0 skips the rise and starts at
  // full level.
  const double rise = attack == 0 ? 1.0 : std::min(1.0, static_cast<double>(i) / static_cast<double>(attack));
  const double t = static_cast<double>(i) / static_cast<double>(length);
  return rise * (1.0 - t) * (1.0 - t);
}

// Rounded to the nearest sample: 0.1 s gives 2205.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate + 0.5); }

std::vector<float> beep(int index, double seconds) {
  // Pitches walk in fifths around the scale so that neighbours differ.
  const int step = (index * 7) % 24;
  // step is 0 to 23 for the non-negative indexes synthesize passes, so the base runs from C4 up
  // nearly two octaves; index 1 gives step 7, which is -2 semitones, about 392 Hz.
  const double base = noteFrequency(step - 9);
  const std::size_t n = samplesFor(seconds);
  std::vector<float> out(n);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    double freq = base;
    switch (index % 4) {
      case 0: freq = base * (1.0 + t); break;        // chirp up
      case 1: freq = base * (2.0 - t); break;        // chirp down
      case 2: freq = t < 0.5 ? base : base * 1.5; break;  // two tones
      default: break;                                // steady
    }
    // The phase is accumulated from the current frequency rather than computed as freq * t, so a
    // changing pitch stays continuous and the chirps do not crackle.
    phase += kTwoPi * freq / kSampleRate;
    double wave = std::sin(phase);
    if (index % 8 >= 4) wave = wave >= 0.0 ? 0.6 : -0.6;  // square for the second half of the pattern
    // The attack is n / 40 + 1 so it is never zero, even for a sound under 40 samples; the factor
    // 0.7 keeps the peak below full scale.
    out[i] = static_cast<float>(0.7 * wave * envelope(i, n, n / 40 + 1));
  }
  return out;
}

std::vector<float> noise(int index, double seconds) {
  const std::size_t n = samplesFor(seconds);
  std::vector<float> out(n);
  // A fixed generator: the same input always gives the same bytes.
  std::uint32_t state = 0x9E3779B9u ^ static_cast<std::uint32_t>(index) * 2654435761u;
  // Index modulo 6 sets the one-pole low-pass factor from 0.15 to 0.65; a smaller factor follows
  // the white noise more slowly and sounds duller.
  const double smoothing = 0.15 + 0.1 * (index % 6);
  double low = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // A 32-bit linear congruential step that wraps by unsigned arithmetic; its top 24 bits divided
    // by 2^23 give white noise in [-1, 1).
    state = state * 1664525u + 1013904223u;
    const double white = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    low += smoothing * (white - low);
    out[i] = static_cast<float>(0.8 * low * envelope(i, n, 20));
  }
  return out;
}

std::vector<float> music(int index, double seconds) {
  // An arpeggio over I-V-vi-IV in a key that moves by fifths with the index,
  // four notes per chord, and a bass note under each chord.
  constexpr int kChords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
  // (index * 7) % 12 walks the circle of fifths, so key lies between -9 and 2 semitones from A4.
  const int key = (index * 7) % 12 - 9;  // semitones from A4, around C4
  const double noteSeconds = 0.3;
  // The note count is rounded up to whole four-note chords, at least one; the default 4.8 s gives
  // 16 notes of 6615 samples, one pass through the four chords, and longer lengths repeat the
  // progression.
  int notes = std::max(4, static_cast<int>(std::lround(seconds / noteSeconds)));
  notes = (notes + 3) / 4 * 4;
  const std::size_t noteLength = samplesFor(noteSeconds);
  std::vector<float> out(noteLength * static_cast<std::size_t>(notes));
  for (int note = 0; note < notes; ++note) {
    const int chord = (note / 4) % 4;
    const int position = note % 4;
    const int pattern = index % 3;  // up, down, or up and back
    const int order[3][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {0, 2, 1, 3}};
    const int degree = order[pattern][position];
    // Degree 3 plays the chord's root an octave up, which makes four notes from a three-note
    // chord.
    const int semitone = degree == 3 ? kChords[chord][0] + 12 : kChords[chord][degree];
    const double melody = noteFrequency(key + semitone);
    const double bass = noteFrequency(key + kChords[chord][0] - 24);
    const std::size_t start = noteLength * static_cast<std::size_t>(note);
    const std::size_t bassLength = noteLength * 4;
    // bassStart is the first sample of the current chord, so inBass keeps counting across its four
    // notes and the bass sounds as one note, four notes long, with its own envelope and continuous
    // phase.
    const std::size_t bassStart = noteLength * static_cast<std::size_t>(note - position);
    for (std::size_t i = 0; i < noteLength; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // The melody's phase restarts at each note; the 60-sample attack starts every note at zero,
      // so the restart makes no click.
      double v = 0.45 * std::sin(kTwoPi * melody * t) * envelope(i, noteLength, 60);
      const std::size_t inBass = start + i - bassStart;
      const double tb = static_cast<double>(inBass) / kSampleRate;
      v += 0.3 * std::sin(kTwoPi * bass * tb) * envelope(inBass, bassLength, 200);
      out[start + i] = static_cast<float>(v);
    }
  }
  return out;
}

bool encodeVorbis(std::FILE* file, const std::vector<float>& samples, std::uint32_t serial) {
  vorbis_info info;
  vorbis_info_init(&info);
  // One channel at kSampleRate with variable-bitrate quality 0.1; on failure only info has been
  // set up, so only it is cleared.
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, 0.1f) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "sorven_assetgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // ogg_stream_init takes an int, so the serial is masked to 31 bits to keep it non-negative.
  ogg_stream_init(&stream, static_cast<int>(serial & 0x7FFFFFFFu));

  bool ok = true;
  // After the first short write ok stays false, and later pages are skipped rather than written
  // after a gap.
  auto writePage = [&](const ogg_page& page) {
    ok = ok && std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
                   static_cast<std::size_t>(page.header_len);
    ok = ok && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
                   static_cast<std::size_t>(page.body_len);
  };

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing here forces the three header packets onto pages of their own before any audio packet
  // is queued.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

  constexpr std::size_t kChunk = 1024;
  std::size_t pos = 0;
  bool allIn = false;
  while (!allIn) {
    if (pos < samples.size()) {
      const std::size_t count = std::min(kChunk, samples.size() - pos);
      // The buffer holds one array per channel; with one channel only buffer[0] is filled.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      std::copy(samples.begin() + static_cast<std::ptrdiff_t>(pos),
                samples.begin() + static_cast<std::ptrdiff_t>(pos + count), buffer[0]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      pos += count;
    } else {
      // Writing zero samples marks the end, after which the inner loops drain the last blocks and
      // the outer loop stops; for empty input this happens on the first pass.
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
      allIn = true;
    }
    // Each analysed block becomes packets, and each page is written as soon as it fills.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) writePage(page);
      }
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

  // Cleared in the reverse order of set-up.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return ok;
}

void putLe(std::FILE* file, std::uint32_t value, int bytes) {
  // Little-endian, low byte first, as RIFF requires.
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFFu), file);
}

}  // namespace

bool parseSoundKind(const std::string& word, SoundKind& kind) {
  if (word == "beep") kind = SoundKind::Beep;
  else if (word == "noise") kind = SoundKind::Noise;
  else if (word == "music") kind = SoundKind::Music;
  else return false;
  return true;
}

std::vector<float> synthesize(SoundKind kind, int index, float seconds) {
  // % of a negative index is negative in C++, so std::abs keeps the index non-negative and the
  // modulo choices in the generators stay in range.
  const int i = std::abs(index % 100000);
  switch (kind) {
    // A positive length is capped; otherwise each kind has its own: beep 0.1 to 0.4 s, noise 0.25
    // to 0.35 s, music 4.8 s.
    case SoundKind::Beep: return beep(i, seconds > 0.0f ? std::min(seconds, 30.0f) : 0.1 + 0.1 * (i % 4));
    case SoundKind::Noise: return noise(i, seconds > 0.0f ? std::min(seconds, 30.0f) : 0.25 + 0.05 * (i % 3));
    case SoundKind::Music: return music(i, seconds > 0.0f ? std::min(seconds, 120.0f) : 4.8);
  }
  return {};
}

bool writeOggVorbis(const std::string& hostPath, const std::vector<float>& samples, std::uint32_t serial) {
  return writeFileAtomically(hostPath, [&](std::FILE* f) { return encodeVorbis(f, samples, serial); });
}

bool writeWav(const std::string& hostPath, const std::vector<float>& samples) {
  return writeFileAtomically(hostPath, [&](std::FILE* f) {
    // Two bytes per 16-bit mono sample.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2u);
    std::fputs("RIFF", f);
    // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
    // data.
    putLe(f, 36u + dataBytes, 4);
    std::fputs("WAVEfmt ", f);
    putLe(f, 16, 4);
    putLe(f, 1, 2);  // PCM
    putLe(f, 1, 2);  // mono
    putLe(f, kSampleRate, 4);
    // Byte rate, then block align, for two bytes per frame.
    putLe(f, kSampleRate * 2u, 4);
    putLe(f, 2, 2);
    putLe(f, 16, 2);
    std::fputs("data", f);
    putLe(f, dataBytes, 4);
    for (float s : samples) {
      // Clamping before scaling makes out-of-range samples saturate at ±32767; the casts through
      // int16 and uint16 write the value's two's-complement bytes.
      const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
      putLe(f, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
    }
    // The individual writes are not checked; the stream's error flag reports whether any of them
    // failed.
    return std::ferror(f) == 0;
  });
}

}  // namespace assetgen
