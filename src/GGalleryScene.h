#pragma once
// The enemy gallery: one catalog entry at a time with the player's picture
// of that death, a live drawing of the enemy, its label, type, colour and
// kill count, the share of the catalog unlocked, the entry's name and
// caption, help lines and a corner portrait. An entry is unlocked when its
// enemy type is negative (always shown) or that enemy has been defeated.

#include <cstdint>

#include "qzllib/AbstractScene.h"

struct GEnemyCatalogEntry;

class GGalleryScene : public AbstractScene {
 public:
  GGalleryScene() = default;

  // Computes the unlock ratio from the kill counts of user.sav.
  void enter() override;
  // The picture of the current entry starts again on the next visit.
  void leave() override;
  void process() override;

  // The share of unlocked entries, 0 for an empty catalog.
  float m_fUnlockRatio = 0.0f;
  // Kept between visits.
  std::int32_t m_nEntry = 0;

 private:
  // The entry shown, none when the catalog is empty.
  const GEnemyCatalogEntry* currentEntry() const;
  void drawEntry(const GEnemyCatalogEntry& entry);
};

// The kill count the gallery uses for an entry: 1 for an entry that is
// always shown, else the count of its type and colour.
std::int32_t getGalleryKillCount(const GEnemyCatalogEntry& entry);
