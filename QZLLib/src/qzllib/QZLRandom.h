#pragma once
// The one random generator of the program (MT19937 with the reference
// seeding) and the helpers that turn its words into the game's ranges.

#include <cstdint>

void seedRandom(std::uint32_t seed);
std::int32_t nextRandom();   // 0 .. 2147483647
double nextRandomReal();     // [0, 1], both ends included
// lo + nextRandom() % (hi - lo); lo without a draw when hi equals lo.
std::int32_t randomInt(std::int32_t hi, std::int32_t lo);
float randomBetween(float a, float b);
// Negative weights are set to 0 in the caller's array.
int randomWeightedIndex(int count, std::int32_t* weights);
