// Block definition files of any bytes: both start-up reads, then a draw of
// a grid that holds every id the file defined and the extreme ids, under a
// camera whose offset comes from the input.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "qzllib/QZLBlockManager.h"
#include "qzllib/QZLScroller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  // Both files get the same bytes, so the block set and the player set must end up the same size,
  // as checked below.
  run.write("data/maps/Block000.txt", data, size);
  run.write("data/maps/BlockPlayer.txt", data, size);

  QZLBlockManager blocks;
  blocks.m_nTileSize = 32;
  blocks.load(nullptr, -1);
  require(blocks.addPlayerBlockSet() == 1);
  require(blocks.m_nBlocksPerLine >= 1);
  require(blocks.getBlockSetCount() == 2);
  require(blocks.getBlockSet(0).size() == blocks.getBlockSet(1).size());
  for (int set = 0; set < 2; ++set) {
    for (const auto& [id, block] : blocks.getBlockSet(set)) {
      require(block != nullptr && block->m_nChipID == id);
      require(block->m_nBlockType >= 0 && block->m_nBlockType < QZLBlockType::kCount);
      const std::int32_t height = getBlockSurfaceHeight(*block, id, 32);
      require(height >= 0 && height <= 32);
    }
  }

  auto table = std::make_unique<QZLIntTable>();
  // Seven extreme ids come first, then every id defined in set 0; two equal rows make the map two
  // tiles high.
  QZLIntRow row{INT_MIN, -1, 0, 1, 99999, 100000, INT_MAX};
  for (const auto& [id, block] : blocks.getBlockSet(0)) row.push_back(id);
  table->rows = {row, row};
  blocks.setTerrain(std::move(table));
  for (int n = 0; n < 64; ++n) blocks.m_vecTileImages.push_back(n);
  // The first byte shifts the camera left by three pixels per unit: 10 gives an offset of -30.
  const float ox = size > 0 ? -static_cast<float>(data[0]) * 3.0f : 0.0f;
  QZLScroller camera(QZLRect{0, 0, 640, 448}, QZLRect{ox, 0, 4096, 64});
  // With a second byte the zoom is 0 to 3, so a zero zoom is drawn too.
  camera.m_fZoom = size > 1 ? static_cast<float>(data[1] % 4) : 1.0f;
  // Set 2 is one past the two sets that exist.
  for (int set = 0; set < 3; ++set) {
    blocks.setCurrentSet(set);
    blocks.draw(camera);
  }
  const QZLRect map = blocks.getMapRect(32);
  // With three defined ids a row holds ten entries, giving a width of 320 and a height of 2 times
  // 32.
  require(map.w == static_cast<float>(row.size() * 32) && map.h == 64.0f);
  return 0;
}
