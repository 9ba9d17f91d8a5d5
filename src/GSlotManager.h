#pragma once
// The three-reel slot machine of maps 25 and 65, held by the enemy manager.
// Its boss (type 32) sets the reels spinning; the player stops each reel by
// shooting its stop button, and when the last one stops the machine pays
// out by the three symbols shown.

#include <array>
#include <cstdint>

#include "qzllib/QZLRect.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLVector2.h"

struct GSlotSymbol {
  std::int32_t m_nSymbol = 0;  // 0 to 6
};

struct GSlotReel {
  static constexpr int kSymbolCount = 21;

  std::int32_t m_nPos = 0;  // scroll position in pixels along the strip
  std::int32_t m_nLength = kSymbolCount * 48;
  std::int32_t m_nSymbolHeight = 48;
  bool m_bSpinning = false;
  std::int32_t m_nSpeed = 0;
  // The stop button, in world coordinates once the machine has been drawn.
  QZLRect m_rcButton{0.0f, 0.0f, 49.0f, 14.0f};
  std::array<GSlotSymbol, kSymbolCount> m_aSymbols{};
  std::int32_t m_nCurrent = 0;  // the index the reel stopped on
};

class GSlotManager {
 public:
  static constexpr int kReelCount = 3;
  static constexpr int kImageSet = 39;

  // The reels with their strips, both counters finished, then shuffled.
  GSlotManager();

  // Each reel at a random place of its strip.
  void shuffleReels();
  // Every reel spinning; the payout timer starts over.
  void start();
  void update();
  // The machine with its top-left corner at the screen point (x, y).
  void draw(int x, int y);
  // True when a shot hit a stop button; pays out when the last spinning
  // reel stopped in this call.
  bool checkStopButtons();
  // -1 while the machine is not ready or a reel spins, else 0 to 7.
  int getResult();
  QZLVector2 getRandomDropPoint();
  // Leaving the map: every reel stops where it stands and the timer ends,
  // so an unfinished spin neither pays out later nor runs without its boss.
  void halt();

  std::array<GSlotReel, kReelCount> m_aReels;
  QZLCounter m_cntStartDelay{50};
  QZLCounter m_cntTimer{50};

 private:
  void payOut(int result);
  // An item that falls into the room from above.
  void dropItem(std::int32_t type);
};

// The reel's window centred on (x, y), the strip rolling through it.
void drawSlotReel(const GSlotReel& reel, int x, int y);
// The picture of symbol s centred on (x, y).
void drawSlotSymbol(const GSlotSymbol& symbol, int x, int y);
