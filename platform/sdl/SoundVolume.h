#pragma once
// The volume law of setSoundHandleVolume, apart so that it can be checked
// without a sound card.

#include <algorithm>
#include <cmath>

namespace sdlplatform {

constexpr int kMixMaxVolume = 128;  // SDL_mixer's full volume

// The game's 0..255 is heard as an attenuation of 1000 x log10(v / 255)
// hundredths of a decibel; SDL_mixer scales amplitude linearly, so the
// attenuation becomes the factor 10^(att / 2000) of full volume.
inline int mixVolumeFor(int volume) {
  if (volume <= 0) return 0;
  if (volume >= 255) return kMixMaxVolume;
  const double attenuation = 1000.0 * std::log10(volume / 255.0);
  const double linear = std::pow(10.0, attenuation / 2000.0) * kMixMaxVolume;
  return std::clamp(static_cast<int>(std::lround(linear)), 0, kMixMaxVolume);
}

}  // namespace sdlplatform
