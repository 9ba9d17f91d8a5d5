#pragma once
// Stand-in: image sets are not loaded yet.

class QZLSequence;

class QZLSprite {
 public:
  virtual ~QZLSprite() = default;
  QZLSequence* getSequence(int, int) const { return nullptr; }
};
