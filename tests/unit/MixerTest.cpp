// The sound mixer over the recorder: effects by line, one piece of music
// at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/DXMixerManager.h"

namespace {

using testing_support::TempWorkDir;

// Each test gets a fresh work directory holding five music files, registered in order as music 0
// to 4, so index 5 is the first one past the list unless a test adds another path.
class Mixer : public ::testing::Test {
 protected:
  Mixer() {
    for (int i = 0; i < 5; ++i) {
      const std::string name = "bgm0" + std::to_string(i) + ".ogg";
      // The file is written with forward slashes under the work directory, but the mixer is given
      // the backslash path; the recorded loadSoundFile arguments carry that backslash path as
      // given.
      m_dir.write("data/music/" + name, "ogg");
      m_mixer.addMusic("data\\music\\" + name);
    }
  }

  // Turns the recorder's log into strings so a test can compare the whole ordered sequence of
  // platform calls with one equality.
  std::vector<std::string> callNames() const {
    std::vector<std::string> names;
    for (const recorder::Call& call : recorder::calls()) names.push_back(call.toString());
    return names;
  }

  // Members are built in declaration order, so the work directory exists before the constructor
  // writes into it and adds the music paths.
  TempWorkDir m_dir;
  DXMixerManager m_mixer;
};

// A second request for the piece already current returns 0 without loading, setting the volume or
// playing again: the log holds one load, one volume set at 255 and one play.
TEST_F(Mixer, SameMusicTwiceLoadsOnceAndDoesNotRestart) {
  EXPECT_EQ(m_mixer.playMusic(3, true), 0);
  const DXSoundHandle handle = m_mixer.m_nMusicHandle;
  EXPECT_EQ(m_mixer.playMusic(3, true), 0);
  EXPECT_EQ(recorder::countCalls("loadSoundFile"), 1);
  EXPECT_EQ(recorder::soundPlayCount(handle), 1);
  EXPECT_EQ(m_mixer.m_nMusicIndex, 3);
  EXPECT_EQ(callNames(), (std::vector<std::string>{"loadSoundFile(3,\"data\\music\\bgm03.ogg\")",
                                                   "setSoundHandleVolume(255," + std::to_string(handle) + ")",
                                                   "playSoundHandle(" + std::to_string(handle) + ",3,1)"}));
}

// playMusic(2, false) puts 1 in the middle play argument where playMusic(3, true) put 3, so the
// loop flag shows in the log.
TEST_F(Mixer, AnotherMusicReleasesThePreviousFirst) {
  m_mixer.playMusic(1, true);
  const std::string first = std::to_string(m_mixer.m_nMusicHandle);
  // Only the calls made by the switch are compared.
  recorder::clearCalls();
  m_mixer.playMusic(2, false);
  const std::string second = std::to_string(m_mixer.m_nMusicHandle);
  EXPECT_EQ(callNames(), (std::vector<std::string>{"stopSoundHandle(" + first + ")",
                                                   "releaseSoundHandle(" + first + ",0)",
                                                   "loadSoundFile(3,\"data\\music\\bgm02.ogg\")",
                                                   "setSoundHandleVolume(255," + second + ")",
                                                   "playSoundHandle(" + second + ",1,1)"}));
  // The old handle is released before the new load, so one sound stays loaded.
  EXPECT_EQ(recorder::loadedSoundCount(), 1);
}

// Once the recorder reports the piece as no longer playing, asking for it again still returns 0
// and makes no call. Only stopMusic resets index and handle to -1 and releases the sound, after
// which the same index loads and plays again.
TEST_F(Mixer, EndedPieceStaysSilentUntilStoppedThenPlaysAgain) {
  m_mixer.playMusic(3, false);
  recorder::setSoundPlaying(m_mixer.m_nMusicHandle, false);
  recorder::clearCalls();
  EXPECT_EQ(m_mixer.playMusic(3, true), 0);
  EXPECT_TRUE(recorder::calls().empty());

  m_mixer.stopMusic();
  EXPECT_EQ(m_mixer.m_nMusicHandle, -1);
  EXPECT_EQ(m_mixer.m_nMusicIndex, -1);
  EXPECT_EQ(recorder::loadedSoundCount(), 0);
  EXPECT_EQ(m_mixer.playMusic(3, true), 0);
  EXPECT_EQ(recorder::countCalls("loadSoundFile"), 1);
  EXPECT_EQ(recorder::soundPlayCount(m_mixer.m_nMusicHandle), 1);
}

// The missing file is music 5. Its load fails with -1, yet the index stays 5 with handle -1 and no
// message box. A repeat request returns 0 without loading, and stopMusic issues no stopSoundHandle
// for the -1 handle. Loading is tried again only after that stop, giving two loads in all.
TEST_F(Mixer, MusicThatFailsToLoadStaysCurrentSilentlyUntilStopped) {
  m_mixer.addMusic("data\\music\\missing.ogg");
  EXPECT_EQ(m_mixer.playMusic(5, true), -1);
  EXPECT_EQ(m_mixer.m_nMusicIndex, 5);
  EXPECT_EQ(m_mixer.m_nMusicHandle, -1);
  EXPECT_EQ(recorder::countCalls("setSoundHandleVolume"), 0);
  EXPECT_TRUE(recorder::boxes().empty());

  EXPECT_EQ(m_mixer.playMusic(5, true), 0);
  EXPECT_EQ(recorder::countCalls("loadSoundFile"), 1);
  m_mixer.stopMusic();
  EXPECT_EQ(recorder::countCalls("stopSoundHandle"), 0);
  m_mixer.playMusic(5, true);
  EXPECT_EQ(recorder::countCalls("loadSoundFile"), 2);
}

TEST_F(Mixer, IndexOutsideTheMusicListChangesNothing) {
  m_mixer.playMusic(1, true);
  const DXSoundHandle handle = m_mixer.m_nMusicHandle;
  recorder::clearCalls();
  // 5 is one past the five pieces, 100 far past them, and -1 and -7 below zero; each returns -1
  // with no call.
  for (const int index : {5, 100, -1, -7}) EXPECT_EQ(m_mixer.playMusic(index, true), -1) << index;
  EXPECT_TRUE(recorder::calls().empty());
  EXPECT_EQ(m_mixer.m_nMusicIndex, 1);
  EXPECT_EQ(m_mixer.m_nMusicHandle, handle);
}

TEST_F(Mixer, StopWithoutMusicTouchesNoSound) {
  m_mixer.stopMusic();
  EXPECT_TRUE(recorder::calls().empty());
}

// A failed effect keeps its slot as -1, so se02 is still index 2 and not shifted down. Each load,
// effect or music, passes 3.0 as its first argument. The failure is reported once as a message box
// naming the path.
TEST_F(Mixer, FailedEffectKeepsItsLineAsMinusOneAndIsReported) {
  m_dir.write("data/se/se00.ogg", "ogg");
  m_dir.write("data/se/se02.ogg", "ogg");
  m_mixer.add("data\\se\\se00.ogg");
  m_mixer.add("data\\se\\se01.ogg");
  m_mixer.add("data\\se\\se02.ogg");

  ASSERT_EQ(m_mixer.m_vecSE.size(), 3u);
  EXPECT_GE(m_mixer.getSE(0), 0);
  EXPECT_EQ(m_mixer.getSE(1), -1);
  EXPECT_GE(m_mixer.getSE(2), 0);
  EXPECT_EQ(recorder::soundPath(m_mixer.getSE(2)), "data\\se\\se02.ogg");
  for (const recorder::Call& load : recorder::callsNamed("loadSoundFile")) EXPECT_EQ(load.args[0], 3.0);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "DXMixerManager::add:Load music handle:-1:[data\\se\\se01.ogg]");

  recorder::clearCalls();
  // Playing a -1 slot returns -1 and calls nothing.
  EXPECT_EQ(m_mixer.playSE(1), -1);
  EXPECT_TRUE(recorder::calls().empty());
}

TEST_F(Mixer, EffectOutsideTheListIsMinusOneAndPlaysNothing) {
  m_dir.write("data/se/se00.ogg", "ogg");
  m_mixer.add("data\\se\\se00.ogg");
  recorder::clearCalls();
  // With a one-entry list, 1 is the first index past the end; -1, 34 and 100000 are out of range
  // as well.
  for (const int index : {-1, 1, 34, 100000}) {
    EXPECT_EQ(m_mixer.getSE(index), -1) << index;
    EXPECT_EQ(m_mixer.playSE(index), -1) << index;
    EXPECT_EQ(m_mixer.playSEUnlessPlaying(index), -1) << index;
  }
  EXPECT_TRUE(recorder::calls().empty());
}

// playSE restarts the effect on every call, giving two plays, while playSEUnlessPlaying returns -1
// as long as the recorder reports the handle playing. After setSoundPlaying(false) it plays,
// bringing the count to 3.
TEST_F(Mixer, EffectsPlayOnceFromTheStartAndUnlessPlayingWaits) {
  m_dir.write("data/se/se00.ogg", "ogg");
  m_mixer.add("data\\se\\se00.ogg");
  const DXSoundHandle handle = m_mixer.getSE(0);
  EXPECT_EQ(m_mixer.playSE(0), 0);
  EXPECT_EQ(m_mixer.playSE(0), 0);
  EXPECT_EQ(m_mixer.playSEUnlessPlaying(0), -1);
  EXPECT_EQ(recorder::soundPlayCount(handle), 2);
  recorder::setSoundPlaying(handle, false);
  EXPECT_EQ(m_mixer.playSEUnlessPlaying(0), 0);
  EXPECT_EQ(recorder::soundPlayCount(handle), 3);
  for (const recorder::Call& play : recorder::callsNamed("playSoundHandle")) {
    EXPECT_EQ(play.args, (std::vector<double>{double(handle), 1, 1}));
  }
}

// Lines starting with # or ; and blank lines are skipped, while a missing effect file keeps its
// line as a -1 slot: five SE.txt lines give three effects and three Music.txt lines give two
// paths. The three loadSoundFile calls are the three effect lines, missing one included.
TEST(MixerLists, SoundListsLoadEffectsAndNameMusicByLine) {
  TempWorkDir dir;
  dir.writeLines("data/se/SE.txt", {"# effects", "se00.ogg", "", "missing.ogg", "se02.ogg"});
  dir.writeLines("data/music/Music.txt", {"bgm00.ogg", "; none", "bgm01.ogg"});
  dir.write("data/se/se00.ogg", "ogg");
  dir.write("data/se/se02.ogg", "ogg");
  DXMixerManager mixer;
  loadSoundLists(mixer);

  ASSERT_EQ(mixer.m_vecSE.size(), 3u);
  EXPECT_EQ(recorder::soundPath(mixer.getSE(0)), "data\\se\\se00.ogg");
  EXPECT_EQ(mixer.getSE(1), -1);
  EXPECT_EQ(recorder::soundPath(mixer.getSE(2)), "data\\se\\se02.ogg");
  EXPECT_EQ(mixer.m_vecMusicPaths, (std::vector<std::string>{"data\\music\\bgm00.ogg", "data\\music\\bgm01.ogg"}));
  // Music is loaded only when it is played.
  EXPECT_EQ(recorder::countCalls("loadSoundFile"), 3);
  EXPECT_EQ(mixer.m_nMusicIndex, -1);
  EXPECT_EQ(mixer.m_nMusicHandle, -1);
  EXPECT_EQ(mixer.m_nVolume, 255);
}

}  // namespace
