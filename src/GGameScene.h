#pragma once
// The scene of a run's stages. Each frame it drives the camera, the
// terrain, the event boxes, the objects, the in-game routines and the event
// runner in a fixed order, which decides what is drawn over what and what
// sees which flags. It has no state: the map is set up by the change that
// leads here.

#include "qzllib/AbstractScene.h"

class GGameScene : public AbstractScene {
 public:
  // A frozen game does not stay frozen once the stage ends.
  void leave() override;
  void process() override;
};

// The parts of the play frame that the game and free-play scenes share.
// Camera, terrain, event boxes, map specials, the objects' draw pass, the
// flags, the buttons and the player's step; gives the move and think flags.
void beginPlayFrame(bool& move, bool& think);
// The managers in their order (the enemies with their own flags), the boss
// gauges, the pause, the HUD and one step of the running event pack.
void runPlayFrameManagers(bool enemyMove, bool enemyThink, bool move, bool think);
