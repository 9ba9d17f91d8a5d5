/*
 * Shows the enemy catalog one entry at a time. enter() counts the unlocked share of the catalog
 * once; process() draws the current entry, or only that share when the index is outside the
 * catalog, then steps the index or leaves for the title. An entry counts as unlocked when its type
 * is negative or when the player has killed that type and colour at least once. leave() resets the
 * animation of the picture on show.
 */
#include "GGalleryScene.h"

#include "GEnemy.h"
#include "GInGame.h"
#include "GPanelTexts.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLText.h"

namespace {

constexpr int kLeftButton = 2;
constexpr int kRightButton = 3;
constexpr int kCancelButton = 5;
// The player's own poses: the catalog's pictures are how the player ended.
constexpr int kPictureImageSet = 1;
constexpr int kCaptionWidth = 40;
constexpr int kCaptionLineHeight = 15;
// Portraits from this key on are the dying faces, drawn nearly opaque.
constexpr int kFirstDyingFace = 15;

DXColor white() { return packColor(255, 255, 255); }

QZLSequence* pictureOf(const GEnemyCatalogEntry& entry) {
  return hub().getSequence(kPictureImageSet, entry.m_nPictureId);
}

}  // namespace

std::int32_t getGalleryKillCount(const GEnemyCatalogEntry& entry) {
  // An entry with no enemy type counts as killed once, so its picture and portrait always show.
  if (entry.m_nEnemyType < 0) return 1;
  return hub().m_userData.getKillCount(entry.m_nEnemyType, entry.m_nColor);
}

void GGalleryScene::enter() {
  const std::vector<GEnemyCatalogEntry>& catalog = hub().m_vecEnemyCatalog;
  // An empty catalog unlocks nothing rather than dividing by zero.
  if (catalog.empty()) {
    m_fUnlockRatio = 0.0f;
    return;
  }
  int unlocked = 0;
  for (const GEnemyCatalogEntry& entry : catalog) {
    if (entry.m_nEnemyType < 0 || hub().m_userData.getKillCount(entry.m_nEnemyType, entry.m_nColor) > 0) ++unlocked;
  }
  // With 3 of 12 entries unlocked the ratio is 0.25, shown as 25; with 2 of 3 it is 0.667, shown
  // as 66 because the cast truncates.
  m_fUnlockRatio = static_cast<float>(unlocked) / static_cast<float>(catalog.size());
}

void GGalleryScene::leave() {
  if (const GEnemyCatalogEntry* entry = currentEntry()) {
    // Only the entry on show when leaving is reset; its picture starts from its first frame on the
    // next visit.
    if (QZLSequence* picture = pictureOf(*entry)) picture->reset();
  }
}

const GEnemyCatalogEntry* GGalleryScene::currentEntry() const {
  const std::vector<GEnemyCatalogEntry>& catalog = hub().m_vecEnemyCatalog;
  // A negative or too-large index, and any index into an empty catalog, gives null; process then
  // draws only the unlock line.
  if (m_nEntry < 0 || static_cast<std::size_t>(m_nEntry) >= catalog.size()) return nullptr;
  return &catalog[static_cast<std::size_t>(m_nEntry)];
}

void GGalleryScene::process() {
  GStaticData& sd = hub();
  const GEnemyCatalogEntry* entry = currentEntry();
  if (entry != nullptr) {
    drawEntry(*entry);
  } else {
    drawText(150, 10, format(gpaneltext::kGalleryUnlocked, static_cast<int>(m_fUnlockRatio * 100)).c_str(), white());
  }
  for (int i = 0; i < 3; ++i) drawText(100, 400 + 20 * i, gpaneltext::kGalleryHelp[i], white());
  if (entry != nullptr && getGalleryKillCount(*entry) > 0) {
    const std::int32_t portrait = entry->m_nPortraitId;
    // Ordinary portraits are drawn at alpha 180 and the dying faces at 250.
    drawCornerPortrait(sd.m_portrait.m_nValue, portrait, 0, portrait < kFirstDyingFace ? 180 : 250);
  }

  // Input waits for the fade to end, so no second transition is requested while one runs.
  if (!sd.m_cntFade.isFinished()) return;
  const DXPadInput& pad = sd.m_padInput;
  const int count = static_cast<int>(sd.m_vecEnemyCatalog.size());
  // Up and down, which the help line names, do nothing: left and right
  // step through whole entries, colours included.
  if (count > 0) {
    if (pad.isTriggered(kLeftButton)) {
      // Both keys wrap: with 5 entries, left from 0 goes to 4 and right from 4 goes to 0.
      m_nEntry = m_nEntry <= 0 ? count - 1 : m_nEntry - 1;
    } else if (pad.isTriggered(kRightButton)) {
      m_nEntry = m_nEntry >= count - 1 ? 0 : m_nEntry + 1;
    }
  }
  if (pad.isTriggered(kCancelButton)) sd.requestTransition(kSceneTitle, -1);
}

void GGalleryScene::drawEntry(const GEnemyCatalogEntry& entry) {
  GStaticData& sd = hub();
  const std::int32_t kills = getGalleryKillCount(entry);

  if (kills >= 1) {
    if (QZLSequence* picture = pictureOf(entry)) {
      sd.m_imageSets.drawSequencePlain(picture, 100, 250);
      // The picture advances one step per frame, but only while the game is not frozen.
      if (!sd.m_game.isFrozen()) picture->update(1);
    }
  }

  const std::int32_t type = entry.m_nEnemyType;
  if (type >= 0) {
    // The enemy draws itself through the play camera, which keeps the
    // offset of the last map; placing it against that offset shows it at
    // (100, 100) on the screen whatever map was played before.
    float ox = 0.0f;
    float oy = 0.0f;
    if (const QZLScroller* camera = sd.getMainScroller()) {
      ox = camera->getWorldRect().x;
      oy = camera->getWorldRect().y;
    }
    {
      // A fresh enemy is built each frame and destroyed at the end of this block, so it keeps no
      // state between frames.
      GEnemy enemy(type);
      placeOnGround(enemy, enemy.m_info, 100.0f - ox, 100.0f - oy);
      enemy.draw();
    }
    drawText(10, 120, sd.m_objectManager.m_enemyManager.getEnemyLabel(type).c_str(), white());
    drawText(10, 140, format("Type : %d", type).c_str(), white());
    if (type == 1) drawText(10, 160, format("Color : %d", entry.m_nColor).c_str(), white());
    // Until the first kill the line shows the not-shown text instead of a count.
    const std::string killLine =
        kills < 1 ? std::string(gpaneltext::kGalleryNotShown) : format(gpaneltext::kGalleryKills, kills);
    drawText(10, 180, killLine.c_str(), white());
  }

  // The unlock line is drawn here as well as in process's other branch, so it shows whether or not
  // an entry is on show.
  drawText(150, 10, format(gpaneltext::kGalleryUnlocked, static_cast<int>(m_fUnlockRatio * 100)).c_str(), white());
  drawText(150, 50, entry.m_strName.c_str(), white());

  QZLLineList caption;
  // The caption is wrapped to width 40 and drawn 15 pixels per line from y 200.
  wrapLines(entry.m_vecCaptionLines, caption, kCaptionWidth);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    drawText(100, 200 + kCaptionLineHeight * static_cast<int>(i), caption[i].c_str(), white());
  }
}
