/*
 * Helpers that the picture looks share: where a frame sits in its animation loop, a request param
 * with a fallback, and a colour read from a name or an r,g,b triple.
 */
#include "Looks.h"

#include <cstdlib>
#include <map>

#include "DataText.h"

namespace assetgen {

float loopPhase(const PictureRequest& r) {
  // Dividing by frameCount rather than frameCount - 1 keeps the last frame short of 1. For
  // example, frames 1 to 4 give 0, 0.25, 0.5 and 0.75, so the loop joins without a repeated pose.
  return r.frameCount <= 1 ? 0.0f : static_cast<float>(r.frame - 1) / static_cast<float>(r.frameCount);
}

std::string paramOr(const PictureRequest& r, std::size_t index, const std::string& fallback) {
  return index < r.params.size() ? r.params[index] : fallback;
}

Rgb namedColor(const std::string& name, Rgb fallback) {
  static const std::map<std::string, Rgb> kNames = {
      {"red", {226, 64, 56}},     {"orange", {240, 140, 40}}, {"yellow", {246, 214, 64}}, {"lime", {150, 220, 60}},
      {"green", {70, 170, 80}},   {"teal", {40, 160, 160}},   {"cyan", {80, 210, 240}},   {"blue", {70, 110, 230}},
      {"navy", {50, 60, 130}},    {"purple", {140, 80, 200}}, {"pink", {240, 120, 190}},  {"white", {232, 234, 240}},
      {"grey", {140, 144, 156}},  {"gray", {140, 144, 156}},  {"black", {44, 44, 56}},    {"brown", {140, 96, 60}},
      {"gold", {240, 196, 60}},   {"violet", {180, 100, 240}}, {"sand", {200, 176, 128}}, {"rust", {170, 80, 50}},
  };
  // The lookup is on the lowercased name, so "Teal" and "TEAL" both match.
  const auto it = kNames.find(lowerAscii(name));
  if (it != kNames.end()) return it->second;
  // When the name is not in the table, three comma-separated parts are read as red, green and
  // blue. Any other count of parts gives the fallback.
  const std::vector<std::string> rgb = split(name, ",");
  if (rgb.size() == 3) {
    auto byte = [](const std::string& t) {
      const int v = std::atoi(t.c_str());
      // atoi reads text without a number as 0, and each value is clamped to 0..255, so "300,-5,x"
      // becomes 255,0,0.
      return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2])};
  }
  return fallback;
}

}  // namespace assetgen
