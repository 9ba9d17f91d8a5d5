// The sample sound lists name an effect for every number the game plays and
// a piece for every music number, and every file of them loads.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/DXMixerManager.h"

namespace {

TEST(MixerSampleLists, EveryEffectAndPieceLoads) {
  testing_support::TempWorkDir dir(true);
  DXMixerManager mixer;
  loadSoundLists(mixer);
  EXPECT_TRUE(recorder::boxes().empty());
  ASSERT_GE(mixer.m_vecSE.size(), 34u);
  for (int i = 0; i < static_cast<int>(mixer.m_vecSE.size()); ++i) EXPECT_GE(mixer.getSE(i), 0) << i;
  ASSERT_GE(mixer.m_vecMusicPaths.size(), 11u);
  for (int i = 0; i < static_cast<int>(mixer.m_vecMusicPaths.size()); ++i) {
    mixer.playMusic(i, true);
    EXPECT_GE(mixer.m_nMusicHandle, 0) << mixer.m_vecMusicPaths[static_cast<std::size_t>(i)];
  }
  mixer.stopMusic();
}

}  // namespace
