#pragma once
// Finds every picture and sound that the data names, the way the game will
// look for them, and writes a generated stand-in for each.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DataText.h"
#include "Painters.h"
#include "Sounds.h"
#include "StyleBook.h"

namespace assetgen {

// The TileKind of each chip id (index) from the ids and section names of
// the block files, the player's file last: an id open in one file and a
// wall in another is a barrier for one side only; id 0 is never drawn.
std::vector<int> combineTileKinds(const std::vector<std::map<int, std::string>>& files);

// The look of each of idCount chip ids from ranges "first-last=look" of the
// terrain style's words (a bad range is warned about and left out); ids in
// no range keep look 0.
std::vector<int> terrainLooks(const std::vector<std::string>& ranges, std::size_t idCount);

class Generator {
 public:
  Generator(const PathMapper& paths, const StyleBook& styles);

  // The start-up picture, which no data file names.
  void addLoadingPicture();
  // data\image\ImageSetFileList.dat, its sprite files and sequence files.
  void collectImageSets();
  // The "picture" lines of the style files; they win over frames.
  void collectExtraPictures();
  // data\se\SE.txt, data\music\Music.txt and the "sound" lines.
  void collectSounds();

  // The labelled (debug) look instead of the game look.
  void setLabelled(bool labelled) { m_labelled = labelled; }

  // Writes everything collected; false when some file could not be written.
  bool writeAll();
  // The picture that writeAll writes for a data path, or nothing for a path
  // that no collected picture has.
  std::optional<Canvas> paintCollected(const std::string& dataPath) const;

 private:
  struct PictureJob {
    std::string dataPath;
    std::string extension;
    PictureRequest request;
    bool fromStyleFile = false;
  };
  struct SoundJob {
    std::string dataPath;
    SoundKind kind = SoundKind::Beep;
    int index = 0;
    float seconds = 0.0f;
  };

  // The request as painted: the labelled look applied, grown to its style.
  PictureRequest finalRequest(const PictureJob& job) const;
  void collectSprite(int setIndex, const std::string& spritePath, Rgb key);
  void collectSequence(int setIndex, int keyIndex, const std::string& sequencePath, Rgb key);
  void addPicture(PictureJob job);
  void collectSoundList(const std::string& listPath, const std::string& folder, SoundKind kind);
  void addSound(SoundJob job);
  // The kind of each chip id from the block files (the player's last).
  std::vector<int> terrainKinds(const std::vector<std::string>& blockFiles) const;

  const PathMapper& m_paths;
  const StyleBook& m_styles;
  // Keyed by the output file, so a picture named twice is made once, and in
  // a fixed order: the same data always gives the same files.
  std::map<std::string, PictureJob> m_pictures;
  std::map<std::string, SoundJob> m_sounds;
  bool m_labelled = false;
};

}  // namespace assetgen
