// Event-box files of any bytes: the boxes, and the look-up under points in
// and far outside the map, with odd tile sizes, against an empty pack file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "FuzzSupport.h"
#include "qzllib/QZLEventBoxManager.h"
#include "qzllib/QZLEventPackManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/maps/map000.txt", data, size);

  QZLEventBoxManager boxes;
  boxes.load("data\\maps\\map000.txt");
  for (const auto& box : boxes.getBoxes()) require(box != nullptr && box->m_bActive);

  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float tileSizes[] = {32.0f, 1.0f, 0.0f, -32.0f, std::nanf("")};
  const float coordinates[] = {0.0f, 31.9f, 32.0f, 100.5f, -10.0f, -1e9f, 1e9f, 3e38f, kInf, -kInf,
                               std::nanf("")};
  for (const float tileSize : tileSizes) {
    for (const float x : coordinates) {
      for (const float y : coordinates) {
        const QZLEventBox* box = boxes.findBox(tileSize, x, y);
        if (box == nullptr) continue;
        require(box->m_bActive);
        require(box->contains(std::trunc(x / tileSize), std::trunc(y / tileSize)));
      }
    }
  }

  // No pack exists: every box that is found is reported and then inactive,
  // so the look-up under one point ends after at most one try per box.
  QZLEventPackManager packs;
  for (std::size_t tries = 0; tries <= boxes.getBoxes().size(); ++tries) {
    require(findEventPackAt(boxes, packs, 32.0f, 40.0f, 40.0f) == nullptr);
  }
  require(boxes.findBox(32.0f, 40.0f, 40.0f) == nullptr);
  return 0;
}
