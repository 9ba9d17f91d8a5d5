#pragma once
// The routines the game, free-play and lab scenes share, each run once a
// frame at its place in the play frame.

#include <cstdint>

class GPlayer;
struct GTimedValue;

// The player's step: terrain, floor physics, input and firing; only while
// everything moves and thinks and no event runs.
void stepPlayer(bool move, bool think);
// The pause list while paused, and the pause key.
void processPause();
// The status bar under the play area, the death overlay, the corner
// portrait with its caption, and the F5 key.
void drawHud(GPlayer& player);
// A portrait in a bottom corner of the play area, on the side away from x;
// side is the remembered side (0 right, 1 left) and may change.
void drawCornerPortrait(std::int32_t& side, std::int32_t portraitId, std::int32_t x, std::int32_t alpha);
// The caption line of the face shown, turning every period of the
// record's counter.
void drawPortraitCaption(GTimedValue& portrait);
// Appends a death to the R.I.P. list.
void recordDeath(std::int32_t killerType, std::int32_t killerColor, std::int32_t shotType, std::int32_t killerId);
// Death and game-over handling; inGame is true in the game scene.
void processPlayerDeath(bool inGame);
// The game-over event, with a fade.
void requestGameOver();
// The specials of the current map: the slot machine, the gate overlay.
void processMapSpecials();
