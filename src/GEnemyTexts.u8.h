#pragma once
// The enemies' Japanese texts: the talk balloons the bosses of types 41,
// 60 and 61 leave when they die. This file is UTF-8 for reading; the build
// turns every text into Shift-JIS, and the code includes the generated
// "GEnemyTexts.h".

namespace genemytext {

inline constexpr char kBalloon41Line1[] = "ばいば～い♪";
inline constexpr char kBalloon60Line1[] = "鉛はもうおなか";
inline constexpr char kBalloon60Line2[] = "いっぱい";
inline constexpr char kBalloon60Line3[] = "だよぉ～";
inline constexpr char kBalloon61Line1[] = "くそー、07";
inline constexpr char kBalloon61Line2[] = "出て来い！";

}  // namespace genemytext
