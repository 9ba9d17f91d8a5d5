#include "qzllib/QZLRandom.h"

#include <cassert>
#include <random>

namespace {

// The standard library's mt19937 is the published generator with the
// reference seeding; default-constructed it stands seeded with 5489, which
// is what the reference does for a draw before any seeding.
std::mt19937& generator() {
  static std::mt19937 g;
  return g;
}

std::uint32_t nextWord() { return static_cast<std::uint32_t>(generator()()); }

}  // namespace

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

std::int32_t nextRandom() { return static_cast<std::int32_t>(nextWord() >> 1); }

double nextRandomReal() { return static_cast<double>(nextWord()) * (1.0 / 4294967295.0); }

std::int32_t randomInt(std::int32_t hi, std::int32_t lo) {
  // Every caller passes the upper end first; the other order leaves the range.
  assert(hi >= lo);
  if (hi == lo) return lo;
  return lo + nextRandom() % (hi - lo);
}

float randomBetween(float a, float b) {
  return static_cast<float>(a + nextRandomReal() * (b - a));
}

int randomWeightedIndex(int count, std::int32_t* weights) {
  std::int32_t total = 0;
  for (int i = 0; i < count; ++i) {
    if (weights[i] < 0) weights[i] = 0;
    total += weights[i];
  }
  std::int32_t r = 0;
  if (count > 0 && total > 0) r = nextRandom() % total;
  for (int i = 0; i < count; ++i) {
    r -= weights[i];
    if (r < 0) return i;
  }
  return 0;
}
