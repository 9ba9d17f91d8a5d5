#pragma once
// A scene of the program: splash, title, event, game, ... The frame loop
// calls process() of the current scene once a frame, drawing included.

class AbstractScene {
 public:
  virtual void enter() {}
  virtual void leave() {}
  virtual void process() = 0;
  virtual ~AbstractScene() = default;
};
