// Terrain layers of any bytes: the layer is read as a map's terrain, drawn,
// and one object with the input's start and speeds walks over it for a few
// frames with the terrain collision of both block sets; a rail car runs
// over it too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLBlockManager.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/QZLTerrainCollision.h"
#include "qzllib/QZLText.h"
#include "qzllib/action/QZL3DRailMoveTool.h"

namespace {

// A shooting object that can be walked: 32 by 48 pixels, with a hit box inset 8 pixels from the
// left and top, 16 wide and 40 tall. Its sequence hooks return nothing, because the test never
// animates it.
class Walker : public QZLShootingObject {
 public:
  Walker() : QZLShootingObject(0) {
    m_fWidth = 32.0f;
    m_fHeight = 48.0f;
    m_rcHit = QZLRect{8.0f, 8.0f, 16.0f, 40.0f};
  }
  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return 0; }
  QZLSequence* getSequence() override { return nullptr; }
};

// A read past the end gives 0, so a short input still sets every control the test takes from it.
std::uint8_t byteAt(const std::uint8_t* data, std::size_t size, std::size_t index) {
  return index < size ? data[index] : 0;
}

// Set 0: ids 0 to 9 of their own kind, and a few more; set 1 differs.
void defineBlocks(QZLBlockManager& blocks) {
  // Each of the two sets gets one block per kind from 0 up to kCount, with the id equal to the
  // kind, plus ids -1 and 99999. Only the block of id -1 differs between the sets: BLOCK in set 0
  // and SLOPE_R in set 1.
  blocks.m_vecBlockSets.resize(2);
  for (int set = 0; set < 2; ++set) {
    QZLBlockSet& blocksOfSet = blocks.m_vecBlockSets[static_cast<std::size_t>(set)];
    for (int kind = 0; kind < QZLBlockType::kCount; ++kind) {
      blocksOfSet[kind] = std::make_unique<QZLBlock>(kind, kind);
    }
    blocksOfSet[-1] = std::make_unique<QZLBlock>(set == 0 ? QZLBlockType::BLOCK : QZLBlockType::SLOPE_R, -1);
    blocksOfSet[99999] = std::make_unique<QZLBlock>(QZLBlockType::THROUGH_UP, 99999);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/maps/layer.csv", data, size);

  QZLBlockManager blocks;
  blocks.m_nTileSize = 32;
  defineBlocks(blocks);
  blocks.setTerrain(readIntTable("data\\maps\\layer.csv"));
  const QZLIntTable& table = blocks.getTerrainTable();
  const QZLRect map = blocks.getMapRect(32);
  // Each column is one 32-pixel tile wide.
  require(map.w == static_cast<float>(table.getGridWidth() * 32));
  // Cells one step past every edge are read too, capped at 40 so a large table stays quick. A row
  // outside the table must read 0, and a column outside an existing row must read 1.
  for (std::int32_t r = -1; r <= table.getRowCount() && r < 40; ++r) {
    for (std::int32_t c = -1; c <= table.getGridWidth() && c < 40; ++c) {
      const std::int32_t cell = table.getCell(c, r);
      if (r < 0 || r >= table.getRowCount()) require(cell == 0);
      else if (c < 0 || c >= table.getGridWidth()) require(cell == 1);
      const std::int32_t sign = getChipSlopeSign(c, r, table, blocks.getCurrentBlockSet());
      require(sign >= -1 && sign <= 1);
    }
  }
  // A 640 by 448 view, with bounds shifted left by up to 255 * 8 = 2040 pixels.
  QZLScroller camera(QZLRect{0, 0, 640, 448}, QZLRect{-static_cast<float>(byteAt(data, size, 0)) * 8.0f, 0, 4096, 4096});
  blocks.draw(camera);

  QZLCollisionMargins margins;
  // An even byte 1 sets nonzero margins; an odd one keeps the default-constructed margins.
  if (byteAt(data, size, 1) % 2 == 0) {
    margins = QZLCollisionMargins{2, 0, 0, 5, 5, 3, 3, 0, 0, 0, 0};
  }
  // The margins are global, so they are set back to the default at the end for the next input.
  setCollisionMargins(margins);
  const QZLTerrainContext context{&blocks, 32};

  Walker walker;
  QZL3DInfo info;
  walker.m_nFlags = QZLObjectFlag::Gravity | QZLObjectFlag::Terrain;
  if (byteAt(data, size, 2) % 3 == 0) walker.m_nFlags |= QZLObjectFlag::Bounce;
  walker.m_trigger.set(QZLTriggerIndex::Ground, true);
  // The start position is taken from bytes 3 and 4, each times 4, so 0 to 1020.
  placeOnGround(walker, info, static_cast<float>(byteAt(data, size, 3)) * 4.0f,
                static_cast<float>(byteAt(data, size, 4)) * 4.0f);
  // Signed bytes divided by 8 give speeds from -16 to 15.875 per frame.
  const float vx = static_cast<float>(static_cast<std::int8_t>(byteAt(data, size, 5))) / 8.0f;
  const float vz = static_cast<float>(static_cast<std::int8_t>(byteAt(data, size, 6))) / 8.0f;
  // The walk lasts 24 frames with one jump at frame 12. Switching the set on each frame makes the
  // collision meet both meanings of id -1.
  for (int frame = 0; frame < 24; ++frame) {
    walker.m_fVX = vx;
    info.m_fBaseVY = vz;
    if (frame == 12) startJump(walker, 6.0f);
    moveWithGround(info, walker, 2.0f, 0.45f);
    blocks.setCurrentSet(frame % 2);
    QZLChipHit xHit;
    QZLChipHit depthHit;
    // The move reports a stop exactly when some wall trigger is set.
    const bool stopped = moveWithTerrain(walker, info, context, xHit, depthHit, 1.0f, 1.0f);
    require(stopped == (walker.m_trigger.get(QZLTriggerIndex::WallLeft) ||
                        walker.m_trigger.get(QZLTriggerIndex::WallRight) ||
                        walker.m_trigger.get(QZLTriggerIndex::WallUp) ||
                        walker.m_trigger.get(QZLTriggerIndex::WallDown)));
    require(xHit.m_nDirX >= -1 && xHit.m_nDirX <= 1 && depthHit.m_nDirY >= -1 && depthHit.m_nDirY <= 1);
    require(std::isfinite(walker.m_fX) && std::isfinite(walker.m_fY) && std::isfinite(info.m_fBaseY));
  }
  blocks.setCurrentSet(0);
  // With the two extra ids, each set must still hold twelve blocks after the walk.
  require(blocks.getBlockSet(0).size() == 12 && blocks.getBlockSet(1).size() == 12);

  QZL3DRailMoveTool::PanelMap panels;
  for (int kind = 0; kind < 10; ++kind) panels[kind] = kind;
  panels[-1] = 3;
  // Byte 7 % 6 - 1 gives a direction from -1 to 4.
  int direction = byteAt(data, size, 7) % 6 - 1;
  Walker car;
  QZL3DInfo carInfo;
  // The car starts where the walker ended.
  car.m_fX = walker.m_fX;
  car.m_fY = walker.m_fY;
  for (int frame = 0; frame < 16; ++frame) {
    QZL3DRailMoveTool::move(panels, car, carInfo, direction, 32, table, 3.0f);
    // The position is advanced here from the velocities the tool leaves on the car and its info.
    car.m_fX += car.m_fVX;
    car.m_fY += carInfo.m_fBaseVY;
    require(std::isfinite(car.m_fX) && std::isfinite(car.m_fY));
  }
  setCollisionMargins(QZLCollisionMargins{});
  return 0;
}
