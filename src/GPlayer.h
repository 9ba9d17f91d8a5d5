#pragma once
// Stand-in for the player: only what the front-end calls.

class GPlayer {
 public:
  // Gives the player the lives of the difficulty at the start of a run.
  void resetForRun() {}
  // Back on its feet with full HP after a death.
  void reset() {}
  bool isAliveAndWell() const { return true; }
};
