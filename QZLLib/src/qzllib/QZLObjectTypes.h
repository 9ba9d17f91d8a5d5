#pragma once
// The numbers that describe a game object: its flag bits, the slots of its
// collision flags and its object type. Each set sits in its own namespace so
// that short names such as Ground or Gravity stay qualified; the values
// convert to plain integers for the members that store them.

#include <cstdint>

// Bits of QZLShootingObject::m_nFlags.
namespace QZLObjectFlag {
enum Bit : std::uint32_t {
  StopAtWall = 0x2,      // a shot that meets terrain or a blocking neutral ends
  Bounce = 0x10,         // contact reflects the speed on that axis (both axes)
  Gravity = 0x20,        // falls to its ground line, lands, slides with friction
  Terrain = 0x40,        // collides with the chip grid
  HitToPlayer = 0x80,    // touches and damages the player (enemy side)
  HitToEnemy = 0x100,    // takes part in hits with enemies
  HitToShot = 0x200,     // can be hit by shots; a shot cancels the other side's
  HitToNeutral = 0x400,  // shots are tested against neutral objects
  NoFriction = 0x800,    // no ground friction while on the ground
  BounceX = 0x1000,      // like Bounce, on the left-right axis only
};
}  // namespace QZLObjectFlag

// Slots of QZLShootingObject::m_trigger. Slots 1 and 2 have no role.
namespace QZLTriggerIndex {
enum Index : int {
  Ground = 0,     // standing on the ground line
  WallLeft = 3,   // a move to the left was stopped this frame
  WallRight = 4,  // a move to the right was stopped this frame
  WallUp = 5,     // a move toward smaller grid depth was stopped this frame
  WallDown = 6,   // a move toward larger grid depth was stopped this frame
};
}  // namespace QZLTriggerIndex

// QZLShootingObject::m_nObjectType; the event scripts name them by exactly
// these words.
namespace QZLObjectType {
enum Type : std::int32_t {
  PLAYER = 0,
  ENEMY = 1,
  SHOT = 2,
  NEUTRAL = 3,
  ITEM = 4,
  EFFECT = 5,
};
}  // namespace QZLObjectType
