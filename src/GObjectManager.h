#pragma once
// The container of every game object: the five managers, the player, the
// tile shapes the enemy behaviours read, the stage-clear countdown and the
// allies' formation slots. It removes everything at once, draws the objects
// that stand on the floor in depth order, and offers the small geometric
// services the managers and behaviours share.

#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "GEffectManager.h"
#include "GEnemyManager.h"
#include "GItemManager.h"
#include "GNeutralManager.h"
#include "GPlayer.h"
#include "GShotManager.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLVector2.h"
#include "qzllib/action/QZLMoveTools.h"

class QZLShootingObject;
struct QZL3DInfo;

// An ally's place among the formation slots: 1 idle around the player,
// 0 attacking a target.
struct GFormationEntry {
  std::int32_t m_nKey = 0;
  std::int32_t m_nMode = 1;
};

class GObjectManager {
 public:
  GObjectManager();

  // Once the image sets exist.
  void initialize();
  // Every object removed; the player stays.
  void clear();
  // The player, enemies, items and neutrals in depth order, floor stains
  // first.
  void draw();
  // The player, enemies, items and neutrals sorted by ground line, objects
  // on one line in that order; the pass skips the stains, drawn before it.
  std::vector<QZLShootingObject*> getDrawOrder();
  // The debug overlay of an object's hit rectangles.
  void drawHitBox(QZLShootingObject* object, QZL3DInfo* info, int mode);

  QZLVector2 getIdleFormationPoint(const GPlayer& player, std::int32_t key);
  QZLVector2 getAttackFormationPoint(const GPlayer& player, std::int32_t key, float tx, float ty);

  // A line of effects from (x, y) in the direction (dx, dy) to the edge of
  // the view.
  void spawnTrail(float x, float y, float dx, float dy);

  GEnemyManager m_enemyManager;
  GItemManager m_itemManager;
  GEffectManager m_effectManager;
  GShotManager m_shotManager;
  GNeutralManager m_neutralManager;
  std::map<std::int32_t, std::int32_t> m_mapTileShape;
  QZLCounter m_cntStageClear{200};
  GPlayer m_player;
  std::list<GFormationEntry> m_lstFormation;
};

// True when the first object's ground line is smaller.
bool compareDepth(QZLShootingObject* a, QZLShootingObject* b);

QZLVector2 formationOffset(float angle, float base, float step, float spacing, std::int32_t index);
QZLVector2 idleFormationPoint(std::int32_t direction, std::int32_t index, float x, float y);
QZLVector2 attackFormationPoint(std::int32_t index, float px, float py, float tx, float ty);

// One steering step on the floor plane toward (tx, ty); the height speed
// stays.
void homingStep(QZLShootingObject& object, QZL3DInfo& info, QZLHomingParam param, float tx, float ty);
// A random push on the floor and a jump.
void scatterObject(QZLShootingObject& object, QZL3DInfo& info, float factor);
// True when the two are too far apart for any contact.
bool isOutOfReach(const QZLShootingObject& a, const QZLShootingObject& b);
// 0, 2, 4 or 6: the quarter of the floor plane an angle points into.
std::int32_t angleToDirection(float angle);
// Offsets in pixels of the 5-cell cross and the 13-cell diamond around a
// cell; an index outside the table gives its first entry.
QZLVector2 getNeighbourOffset5(std::int32_t index);
QZLVector2 getNeighbourOffset13(std::int32_t index);
// False only for a cell whose block is open floor.
bool isCellOccupied(float x, float y);
// Steps a repeating counter unless the game stands still.
void tickCounterUnlessFrozen(QZLCounter& counter);

// The view culling of the objects that die outside the view. An object
// placed by the map set-up is spared until it has touched the view once,
// so a map larger than the screen keeps what lies beyond the first view.
bool isCulledByView(bool touchesView, bool& bPlacedUnseen);
