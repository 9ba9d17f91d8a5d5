#pragma once
// The base of every game object: the player, enemies, shots, items, effects
// and neutral stage objects, and the prototypes that map data and event
// scripts describe. It adds to the movable box everything the physics and
// the hit checks read: hit rectangle, flags, life, state, collision flags,
// angle, facing, and the owned sprite and damage counter.

#include <cstdint>
#include <memory>

#include "qzllib/QZLMoveObject.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRect.h"
#include "qzllib/QZLTrigger.h"

class QZLCounter;
class QZLSequence;
class QZLSprite;

// A record that a derived class hangs on its object; the object owns it and
// frees it through this base.
struct QZLObjectExtra {
  virtual ~QZLObjectExtra() = default;
};

class QZLShootingObject : public QZLMoveObject {
 public:
  explicit QZLShootingObject(std::int32_t type);
  ~QZLShootingObject() override;

  virtual void setState(int state) = 0;
  virtual int getSequenceKey() = 0;
  virtual QZLSequence* getSequence() = 0;

  // m_rcHit, mirrored inside the box when the object faces right.
  QZLRect getHitOffset() const;
  // The hit rectangle in world pixels.
  QZLRect getHitRect() const;
  // Clamped into [0, m_fMaxHP].
  void setHP(float value);
  // Scales the hit rectangle about the centre of the box.
  void scaleHitRect(float scale);
  // One correction each way only: 725 stays 365. Table lookups normalise
  // again, so such an angle still draws right.
  void setAngle(float degrees);
  // Runs after damage: the object blinks and cannot be hit.
  bool isDamageCounterRunning() const;
  std::int32_t getObjectType() const { return m_nObjectType; }

  QZLRect m_rcHit;               // offsets from the box's top-left corner, and size
  std::int32_t m_nWorkA = 0;
  std::uint32_t m_nFlags = 0;    // QZLObjectFlag bits
  std::int32_t m_nWorkB = 0;
  std::int32_t m_nWorkC = 0;
  float m_fWorkD = 0.0f;
  float m_fAngleSpeed = 0.0f;    // degrees a spinning object turns each frame
  float m_fHP = 0.0f;
  float m_fMaxHP = 999999.0f;    // until the derived class sets it
  std::int32_t m_nType;          // type number within the object type
  QZLShootingObject* m_lpTarget = nullptr;  // not owned
  bool m_bAlive = true;          // the manager deletes the object once false
  std::int32_t m_nFootColumn = -1;  // chip-grid cell under the object
  std::int32_t m_nFootRow = -1;
  std::int32_t m_nState = 0;     // action state
  // Each derived class sets it; -1 until then, never a real object type.
  std::int32_t m_nObjectType = -1;
  std::int32_t m_nWorkE = 0;
  std::int32_t m_nID;            // serial number, unique in the run
  // A shot keeps here the serial number of the object that fired it; -1
  // matches no serial number.
  std::int32_t m_nOwnerID = -1;
  QZLTrigger m_trigger;          // slots by QZLTriggerIndex
  std::int32_t m_nWorkF = 0;
  std::int32_t m_nWorkG = -1;
  std::int32_t m_nCaught = -1;   // what this object holds caught, -1 nothing
  std::int32_t m_nWorkI = -1;
  std::int32_t m_nWorkJ = 0;
  float m_fAngle = 0.0f;         // drawing angle in degrees
  std::unique_ptr<QZLSprite> m_lpSprite;
  std::int32_t m_nFacing = -1;   // 1 mirrors the hit rectangle
  std::unique_ptr<QZLObjectExtra> m_lpExtra;
  std::int32_t m_nVariant = -1;  // colour or look variant
  std::unique_ptr<QZLCounter> m_lpDamageCounter;
};
