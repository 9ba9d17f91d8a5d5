#pragma once
// Position, size and velocity of a game object. Never built alone: it is
// the movable part of every QZLShootingObject.

#include "qzllib/QZLObject.h"
#include "qzllib/QZLRect.h"
#include "qzllib/QZLVector2.h"

class QZLMoveObject : public QZLObject {
 public:
  QZLVector2 getPosition() const { return QZLVector2{m_fX, m_fY}; }
  QZLVector2 getVelocity() const { return QZLVector2{m_fVX, m_fVY}; }
  // The box, centred on the position.
  QZLRect getRect() const;

  float m_fX = 0.0f;  // centre of the box in world pixels
  float m_fY = 0.0f;
  float m_fWidth = 0.0f;
  float m_fHeight = 0.0f;
  float m_fVX = 0.0f;  // pixels per frame
  float m_fVY = 0.0f;  // height speed, negative upward
  float m_afMoveWork[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // enemies keep a speed in [2]

 protected:
  QZLMoveObject() = default;
};

// 0 down, 2 left, 4 up or 6 right: the quarter of the floor plane in which
// the point lies as seen from the object's centre. A point on a diagonal
// goes to the next quarter of the cycle 0, 2, 4, 6, 0, and the centre itself
// gives 6.
int getDirectionTo(const QZLMoveObject& obj, const QZLVector2& point);
