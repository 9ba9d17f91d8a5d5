#pragma once
// The one player character. It lives by value in the object container, is
// built with the hub, gets its pictures once the image sets are loaded, and
// is reset rather than re-created for every run and after every death.
// GPlayer.cpp holds its life cycle and per-frame step, GPlayerDraw.cpp its
// drawing, GPlayerActions.cpp its controls and commands, GPlayerWeapons.cpp
// its weapons and power-ups, and GPlayerDamage.cpp what hits and deaths do
// to it, with its portrait faces.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "GCommandSequence.h"
#include "GEnemy.h"
#include "GFireSlot.h"
#include "GHitInfo.h"
#include "GRandomTrigger.h"
#include "GThrowInfo.h"
#include "GTimedValue.h"
#include "qzllib/DXPlayer.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"

class GEffect;

// The player's pictures.
inline constexpr int kPlayerImageSet = 1;
// The block set the player alone collides with.
inline constexpr int kPlayerBlockSet = 1;
// At or below this (truncated) HP the player is weak: other poses, no
// shadow, no firing, a slow drain.
inline constexpr int kPlayerLowHealthHP = 30;

class GPlayer : public DXPlayer {
 public:
  GPlayer();
  ~GPlayer() override;

  void setState(int state) override;
  // The body's sprite key for the state, the aim and the health.
  int getSequenceKey() override;
  // The first sequence of the body sprite's entry for that key; none when
  // the player has no such picture.
  QZLSequence* getSequence() override;
  void die(QZLShootingObject* attacker) override;
  void damage(float amount, QZLShootingObject* attacker, bool invulnerable, int hitState) override;
  void draw() override;

  // Once, after the image sets are loaded.
  void initialize();
  // Back on its feet: new run, respawn, stage clear, the lab.
  void reset();
  // The start of a run: a reset, full gauges, no super mode, the lives and
  // command charge of the difficulty.
  void resetForRun();
  // The per-frame logic after the physics: kept inside the map, input read
  // and locked states settled. vx is the caller's copy of the horizontal
  // speed, which the caller writes back.
  void algorithm(float& vx);
  // Alive and standing, not lying dead from an earlier game.
  bool isAliveAndWell() const;

  // Controls and commands: the buttons of this frame turned into walking,
  // aiming, the two commands, the struggle against a hold and the rules of
  // low health; also the after-effect trigger and the super-mode timer.
  // vx is the caller's copy of the horizontal speed.
  void processInput(float& vx);
  void checkStopWalking();
  // Kind 0 the command attack, 1 the grab; false for any other kind.
  bool doCommandSpecial(int kind);
  // The frame's move tested against the terrain, with the player's own
  // block set selected around it.
  void moveOnTerrain();

  // Weapons and power-ups. Once a frame from the player step, while the
  // player is not weak: the weapon of the shot mode while fire is held,
  // and the next shot mode on a press of the shot-mode button.
  void fire();
  // Below 3 the mode is also remembered as the normal one; the icon shows.
  void setShotMode(int mode);
  // Gauge 1 or 2 loses the amount; true when that emptied it (it rests at
  // 0). Any other gauge: false.
  bool spendGauge(int gauge, float amount);
  // A new super mode replaces the running one for a fresh 400 frames.
  void startSuperMode(int mode);
  // Ending ROCKET gives back the shot mode used before it.
  void endSuperMode();
  // The invulnerability time: 5 frames when short, else 100.
  void startInvincibility(bool shortTime);
  // Ten bombs over the start of the map, for a player back from a death.
  void callAirstrike();
  // What an item (or the debug command "get") does: its score first, then
  // its effect and its sound.
  void pickUpItem(int itemType);

  // Portrait faces (image set 15).
  void setFaceKey(int key);
  // Once a frame from the status bar; true when the face changed.
  bool updateFace();
  // The face of the player's health, or of the seizing trigger.
  int getHealthFaceKey() const;

  QZL3DInfo m_info;
  GTimedValue m_superMode;
  std::int32_t m_nNormalShotMode = 0;
  GHitInfo m_hitInfo;
  std::array<GEnemy, 2> m_options;
  bool m_bTalkPrompt = false;
  QZLCounter m_cntHold{10};
  QZLCounter m_cntLowHealth{10};
  std::vector<std::unique_ptr<GCommandSequence>> m_vecCommands;
  GRandomTrigger m_randomTrigger;
  GThrowInfo m_heldEnemy;
  std::unique_ptr<GEffect> m_lpSwingEffect;
  QZLCounter m_cntCommandCharge{50};
  std::unique_ptr<QZLSequence> m_lpTalkPrompt;
  float m_fGauge1 = 10.0f;
  float m_fGauge2 = 10.0f;
  std::int32_t m_nFaceKey = 0;
  std::int32_t m_nAim = 0;  // direction code 0 to 7
  std::int32_t m_nShotMode = 0;
  std::array<GFireSlot, 4> m_fireSlots;
  QZLCounter m_cntShotModeIcon{20};

 private:
  // The missing body picture of this key is reported once, and nothing of
  // the player is drawn.
  void reportMissingBody(int key);
  // The sequences that the drawing steps even while nothing can be drawn.
  void stepDrawTimers(bool paused);
  // The end of the throw pose: the held enemy leaves as a shot.
  void throwHeldEnemy();
  // The BIT options' own behaviour and their contact with enemies.
  void runOptions();
  // The face a hit shows; may start the after-effect trigger.
  int hitFaceKey(int hitState);
};

// States in which no input is read and that end when their sequence ends
// on the ground.
bool isPlayerStateLocked(int state);
// The pose of the player held by an enemy of this type, or the default.
int heldObjectPoseKey(int defaultKey, int attackerType);
// The kind of death (0 to 21) that the last hit gives.
int getDeathKind(int attackerType, int attackerVariant, int shotType, int attackerSerial);
// Faces that last only while the hold runs.
bool isTransientFaceKey(int key);
// The face of the player held by an enemy of this type, or the default.
int heldObjectFaceKey(int defaultKey, int attackerType);
