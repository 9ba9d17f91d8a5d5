#pragma once
// The program on an empty walled fixture map in free play, for the shot
// tests: the player stands in the middle, nothing else is on the map.

#include <gtest/gtest.h>

#include <memory>

#include "GSceneType.h"
#include "GShot.h"
#include "GShotManager.h"
#include "GStaticData.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZL3DInfo.h"

namespace testing_support {

class ShotWorld : public ::testing::Test {
 public:
  // The fixture map "emptyobjects": 12 x 14 tiles of 32 pixels, solid all
  // round, open floor from x 32 to 352 and from y 96 to 416.
  static constexpr int kEmptyMap = 5;
  static constexpr float kMiddleX = 192.0f;
  static constexpr float kMiddleY = 256.0f;

 protected:

  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(kEmptyMap, true);
    sd().m_objectManager.clear();
    placeOnGround(player(), player().m_info, kMiddleX, kMiddleY);
    player().m_info.m_fBaseY = kMiddleY;
    sd().updateViewRect();
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GShotManager& shots() { return sd().m_objectManager.m_shotManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  GShotSetting& setting(int type) { return shots().m_vecShotSettings[static_cast<std::size_t>(type)]; }

  // A shot in the live list.
  GShot& make(int type, float x = kMiddleX, float y = kMiddleY, int owner = -1, int direction = 0) {
    GShot* shot = shots().create(0, type, owner, direction, x, y);
    EXPECT_NE(shot, nullptr);
    return *shot;
  }

  // The shots of a list by type, in order.
  static std::vector<int> typesOf(const GShotManager::ObjectList& list) {
    std::vector<int> types;
    for (const auto& shot : list) types.push_back(shot->m_nType);
    return types;
  }

  TestGame m_game;
};

}  // namespace testing_support
