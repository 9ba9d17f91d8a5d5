#pragma once
// Every image set of the game with the platform images of their frames,
// loaded once at start-up from data\image\ImageSetFileList.dat and kept for
// the whole run. A frame refers to its picture by its place in the handle
// list; a picture that failed to load keeps its place as -1, so the places
// of all later pictures stay right and drawing it simply draws nothing.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "qzllib/AbstractImageSetContainer.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLSettingFile.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLSpriteEntry.h"

class QZLDXImageSetContainer : public AbstractImageSetContainer {
 public:
  // Pictures of the image sets treat this colour as transparent unless a
  // list line names another.
  static constexpr int kDefaultColorKey[3] = {255, 0, 255};
  static constexpr const char* kListPath = "data\\image\\ImageSetFileList.dat";

  QZLDXImageSetContainer() = default;
  ~QZLDXImageSetContainer() override = default;

  // Reads the list and appends one set per line that is not a comment.
  void load();

  // The current frame of the sequence, centred on (x, y), turned by the
  // angle in degrees, scaled (never below 0.00001) and mirrored for a
  // facing > 0 (the pictures face left). A blend mode other than 0 is set
  // for this draw only. A null sequence draws nothing.
  void drawSequence(const QZLSequence* sequence, int x, int y, int facing, int blendMode, int blendValue,
                    double angle, double scale) const;
  // The current frame with its top-left corner at (x, y), as it stands.
  void drawSequencePlain(const QZLSequence* sequence, int x, int y) const;

  // The handle at an image index; outside the list throws QZLException
  // "Out of bounds <count>".
  DXImageHandle getImageHandle(int imageIndex) const;
  // Appends a handle (also -1) and answers its image index.
  int addImageHandle(DXImageHandle handle);

  // The key's sequence for the facing in the set of that number, or none
  // when either is missing: for numbers and keys that come from data.
  QZLSequence* findSequence(int setIndex, int key, int facing = -1) const;

  // True the first time a missing set or key is noted, so each one is
  // reported once rather than on every frame that asks for it.
  bool noteMissing(int setIndex, int key);

  std::vector<DXImageHandle> m_vecImageHandles;

 private:
  std::set<std::pair<int, int>> m_setReportedMissing;
};

// The sequence files read so far by one load of the list, by their path as
// written. Many sets share sprite files, so most sequence files are named
// several times; each is read once, and every later use takes its keys from
// here. A file whose reading was reported is read again at every use, so
// that its report stands in the log as often as without the cache.
using QZLSequenceFileCache = std::map<std::string, QZLSettingMap>;

// A sprite file: one sequence file per line; line i becomes key i.
std::unique_ptr<QZLSprite> loadSprite(QZLDXImageSetContainer& container, const std::string& path,
                                      QZLSequenceFileCache* cache = nullptr);
// A sequence file: its frames' pictures are loaded into the container and
// the sequence is returned in slot [0] of a new entry.
std::unique_ptr<QZLSpriteEntry> loadSequence(const std::string& path, QZLDXImageSetContainer& container,
                                             QZLSequenceFileCache* cache = nullptr);
