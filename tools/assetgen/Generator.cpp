/*
 * Gathers every picture and sound that the game's data lists and the style files name, then paints
 * or synthesizes each one and writes it to its output path. collectImageSets walks the set list,
 * each sprite file and each sequence file, and turns every sequence into one PictureJob per frame.
 * addPicture and addSound drop paths the source folder already has, and they key jobs by output
 * path so a file named twice is made once. For pictures, a style-file job replaces a frame job;
 * for sounds, the first naming wins. Collect first, then call writeAll or paintCollected;
 * setLabelled only changes finalRequest, so it can be set at any point before painting.
 */
#include "Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "OutputFiles.h"

namespace assetgen {

namespace {

// Key colour used when a set line gives no ";r,g,b" part, or gives fewer than three values.
constexpr Rgb kDefaultKey{255, 0, 255};
// Frame size used when SRC_RECT is absent or rejected.
constexpr int kDefaultFrameSide = 32;
// Upper bound on the frames made for one sequence.
constexpr int kMaxFrames = 1000;

// atoi gives 0 for text that is not a number, and the clamp keeps the value inside a byte, so
// "300" becomes 255 and "-5" becomes 0.
std::uint8_t colorByte(const std::string& text) { return static_cast<std::uint8_t>(std::clamp(std::atoi(text.c_str()), 0, 255)); }

// Returns the text after the last '/' of the mapped path, or the whole mapped path when it has no
// '/'.
std::string lastComponent(const std::string& dataPath) {
  const std::string mapped = mapSeparators(dataPath);
  const std::size_t slash = mapped.rfind('/');
  return slash == std::string::npos ? mapped : mapped.substr(slash + 1);
}

// Cuts at the last dot, so "a.b.png" becomes "a.b"; a name with no dot comes back unchanged.
std::string withoutExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The size the frame needs so that its source rectangle lies inside it.
bool sourceRectSize(const std::string& value, int& width, int& height) {
  // SRC_RECT is read as x,y,w,h, and the frame must reach its far corner; "8,4,16,16.5" gives 24 x
  // 21 after rounding up. Pieces after the fourth are ignored.
  const std::vector<std::string> pieces = split(value, ",");
  if (pieces.size() < 4) return false;
  const double right = std::atof(pieces[0].c_str()) + std::atof(pieces[2].c_str());
  const double bottom = std::atof(pieces[1].c_str()) + std::atof(pieces[3].c_str());
  // The check is written negated so that NaN also fails; on failure width and height are left as
  // they were, so the caller keeps 32 x 32.
  if (!(right >= 1.0 && right <= 4096.0 && bottom >= 1.0 && bottom <= 4096.0)) return false;
  width = static_cast<int>(std::ceil(right));
  height = static_cast<int>(std::ceil(bottom));
  return true;
}

}  // namespace

// Kinds are stored as ints in a vector indexed by id and grown as ids appear; ids that no file
// names stay 0.
std::vector<int> combineTileKinds(const std::vector<std::map<int, std::string>>& files) {
  // Limits the vector to 65536 entries whatever ids a file holds.
  constexpr int kMaxId = 1 << 16;
  auto kindOf = [](const std::string& name) {
    // Section names not in this table map to TileKind::None.
    static const std::map<std::string, TileKind> kNames = {
        {"EMPTY", TileKind::Floor},          {"BLOCK", TileKind::Wall},
        {"SLOPE_L", TileKind::SlopeL},       {"SLOPE_R", TileKind::SlopeR},
        {"SLOPE_L_HALF_A", TileKind::SlopeLHalfA}, {"SLOPE_L_HALF_B", TileKind::SlopeLHalfB},
        {"SLOPE_R_HALF_A", TileKind::SlopeRHalfA}, {"SLOPE_R_HALF_B", TileKind::SlopeRHalfB},
        {"THROUGH_UP", TileKind::OneWay},    {"EMPTY_DRAW_FRONT", TileKind::Front}};
    const auto it = kNames.find(name);
    return it == kNames.end() ? TileKind::None : it->second;
  };
  std::vector<int> kinds;
  for (std::size_t f = 0; f < files.size(); ++f) {
    for (const auto& [id, name] : files[f]) {
      // Ids outside 1..65535 are skipped.
      if (id <= 0 || id >= kMaxId) continue;  // 0 is never drawn
      if (kinds.size() <= static_cast<std::size_t>(id)) kinds.resize(static_cast<std::size_t>(id) + 1, 0);
      const TileKind k = kindOf(name);
      int& slot = kinds[static_cast<std::size_t>(id)];
      const TileKind earlier = static_cast<TileKind>(slot);
      // The first naming sets the slot, and so does a later file that agrees; a conflict other
      // than floor against wall keeps the earlier kind. A slot that already holds a barrier
      // matches neither case below, so later files leave it alone.
      if (earlier == TileKind::None || earlier == k) {
        slot = static_cast<int>(k);
      } else if (earlier == TileKind::Floor && k == TileKind::Wall) {
        // Open for the earlier files, a wall for this one.
        slot = static_cast<int>(f + 1 == files.size() ? TileKind::BarrierPlayer : TileKind::BarrierOthers);
      } else if (earlier == TileKind::Wall && k == TileKind::Floor) {
        // Example with two files: id 5 BLOCK in the first and EMPTY in the last (the player's)
        // gives BarrierOthers; the reverse order gives BarrierPlayer.
        slot = static_cast<int>(f + 1 == files.size() ? TileKind::BarrierOthers : TileKind::BarrierPlayer);
      }
    }
  }
  return kinds;
}

// Only references are kept, so the PathMapper and StyleBook must outlive the Generator.
Generator::Generator(const PathMapper& paths, const StyleBook& styles) : m_paths(paths), m_styles(styles) {}

// Fixed 640 x 480 picture, hashed from its data path like the others.
void Generator::addLoadingPicture() {
  PictureJob job;
  job.dataPath = "Loading.png";
  job.extension = "png";
  job.request.width = 640;
  job.request.height = 480;
  job.request.style = "loading";
  job.request.label = "SORVEN";
  job.request.hash = hashText(job.dataPath);
  // Goes through addPicture, so a Loading.png that the source already has is kept.
  addPicture(std::move(job));
}

void Generator::collectImageSets() {
  const std::string listPath = "data\\image\\ImageSetFileList.dat";
  // The path is written as the game names it; readLines resolves it.
  const std::optional<QZLLineList> lines = m_paths.readLines(listPath);
  if (!lines) return;  // no image sets yet: nothing to make
  int setIndex = 0;
  for (const std::string& line : *lines) {
    // A leading '*' is dropped before the line is parsed.
    const std::string body = line[0] == '*' ? line.substr(1) : line;
    // A line is either a bare sprite path or "path;r,g,b".
    const std::vector<std::string> pieces = split(body, ";");
    Rgb key = kDefaultKey;
    std::string spritePath = body;
    if (pieces.size() >= 2) {
      spritePath = pieces[0];
      const std::vector<std::string> rgb = split(pieces[1], ",");
      if (rgb.size() >= 3) {
        key = {colorByte(rgb[0]), colorByte(rgb[1]), colorByte(rgb[2])};
      } else {
        warn("invalid sprite key color setting[" + line + "] too few values; using 255,0,255");
      }
    }
    // setIndex counts every line, including those whose sprite file fails, so indices follow line
    // positions.
    collectSprite(setIndex, spritePath, key);
    ++setIndex;
  }
}

void Generator::collectSprite(int setIndex, const std::string& spritePath, Rgb key) {
  // Each line of the sprite file is a sequence path; keyIndex is its position, counted even when
  // that sequence is rejected.
  const std::optional<QZLLineList> sequencePaths = m_paths.readLines(spritePath);
  if (!sequencePaths) {
    warn("image set " + std::to_string(setIndex) + ": cannot open sprite file [" + spritePath + "]");
    return;
  }
  int keyIndex = 0;
  for (const std::string& sequencePath : *sequencePaths) {
    collectSequence(setIndex, keyIndex, sequencePath, key);
    ++keyIndex;
  }
}

void Generator::collectSequence(int setIndex, int keyIndex, const std::string& sequencePath, Rgb key) {
  // Prefix shared by every warning about this sequence.
  const std::string where = "image set " + std::to_string(setIndex) + " key " + std::to_string(keyIndex) + " [" +
                            sequencePath + "]: ";
  const std::optional<QZLSettingMap> settings = m_paths.readSettings(sequencePath);
  if (!settings) {
    warn(where + "cannot open the sequence file");
    return;
  }
  const std::string base = getSettingString("BASE", *settings);
  const std::string ext = getSettingString("EXT", *settings);
  if (base == kMissingSettingText || ext == kMissingSettingText) {
    warn(where + "no BASE or no EXT; no pictures made");
    return;
  }
  if (!isPictureExtension(ext)) {
    warn(where + "cannot make pictures of type [" + ext + "]");
    return;
  }
  if (const std::string reason = unsafePathReason(mapSeparators(base)); !reason.empty()) {
    warn(where + "refused BASE [" + base + "]: " + reason);
    return;
  }
  // Without FRAME_LIST the game still loads one frame.
  const std::string frameList = getSettingString("FRAME_LIST", *settings);
  // Each comma-separated entry counts as one frame, whatever its value: "0,1,2,1" gives four
  // frames, numbered 1 to 4 below.
  int frames = static_cast<int>(split(frameList, ",").size());
  if (frames > kMaxFrames) {
    warn(where + "more than " + std::to_string(kMaxFrames) + " frames; making the first ones only");
    frames = kMaxFrames;
  }
  int width = kDefaultFrameSide, height = kDefaultFrameSide;
  const std::string rect = getSettingString("SRC_RECT", *settings);
  // An absent SRC_RECT is not warned about; only one that is present and rejected is.
  if (rect != kMissingSettingText && !sourceRectSize(rect, width, height)) {
    warn(where + "unusable SRC_RECT [" + rect + "]; making 32x32 pictures");
  }

  PictureRequest request;
  request.width = width;
  request.height = height;
  // Label and hash come from BASE, so every frame of a sequence shares them.
  request.label = lastComponent(base);
  request.hash = hashText(comparablePath(base));
  request.frameCount = frames;
  request.key = key;
  request.setIndex = setIndex;
  request.keyIndex = keyIndex;
  // Without a style rule the request keeps its default style and params.
  if (const StyleRule* rule = m_styles.ruleFor(base)) {
    request.style = rule->style;
    request.params = rule->params;
  }
  // For terrain, params from the fourth on are sorted: words without '=' are block file paths,
  // words with '=' are look ranges.
  if (request.style == "terrain" && request.params.size() > 3) {
    std::vector<std::string> blockFiles, looks;
    for (auto it = request.params.begin() + 3; it != request.params.end(); ++it) {
      (it->find('=') == std::string::npos ? blockFiles : looks).push_back(*it);
    }
    request.tileKinds = terrainKinds(blockFiles);
    // The looks vector is sized to the kinds vector, so every chip id has a look.
    request.tileLooks = terrainLooks(looks, request.tileKinds.size());
  }
  for (int k = 1; k <= frames; ++k) {
    PictureJob job;
    // BASE "data/x/run" with ext "png" and three frames gives run1.png, run2.png and run3.png;
    // detail reads like "2.0.3".
    job.dataPath = base + std::to_string(k) + "." + ext;
    job.extension = ext;
    job.request = request;
    job.request.frame = k;
    job.request.detail = std::to_string(setIndex) + "." + std::to_string(keyIndex) + "." + std::to_string(k);
    addPicture(std::move(job));
  }
}

std::vector<int> Generator::terrainKinds(const std::vector<std::string>& blockFiles) const {
  std::vector<std::map<int, std::string>> files;
  for (const std::string& path : blockFiles) {
    const std::optional<QZLLineList> lines = m_paths.readLines(path);
    if (!lines) {
      warn("terrain: cannot read the block file [" + path + "]; its tiles are left out");
      // An empty map takes the unreadable file's place, so the last entry is still the player's
      // file.
      files.emplace_back();
      continue;
    }
    files.push_back(parseBlockKinds(*lines));
  }
  return combineTileKinds(files);
}

// Example: "10-20=rock" sets ids 10 to 20 to the index that terrainLookIndex gives "rock". first
// is raised to 0 and the loop stops at idCount; a reversed range sets nothing; later ranges
// overwrite earlier ones.
std::vector<int> terrainLooks(const std::vector<std::string>& ranges, std::size_t idCount) {
  std::vector<int> looks(idCount, 0);
  for (const std::string& range : ranges) {
    const std::size_t eq = range.find('=');
    const std::size_t dash = range.find('-');
    const int look = terrainLookIndex(range.substr(eq + 1));
    // Rejects a range with no dash, a dash after '=', or a look name that terrainLookIndex does
    // not know (a negative index).
    if (dash == std::string::npos || dash > eq || look < 0) {
      warn("terrain: unusable look [" + range + "]; write first-last=look with a look of the generator's own");
      continue;
    }
    const int first = std::atoi(range.substr(0, dash).c_str());
    const int last = std::atoi(range.substr(dash + 1, eq - dash - 1).c_str());
    for (int id = std::max(first, 0); id <= last && static_cast<std::size_t>(id) < idCount; ++id) {
      looks[static_cast<std::size_t>(id)] = look;
    }
  }
  return looks;
}

void Generator::collectExtraPictures() {
  // These jobs are marked fromStyleFile, so in addPicture they replace a frame job with the same
  // output path, whichever order the collect calls run in.
  for (const ExtraPicture& p : m_styles.pictures()) {
    PictureJob job;
    job.dataPath = p.path;
    job.extension = extensionOf(p.path);
    job.request.width = p.width;
    job.request.height = p.height;
    job.request.style = p.style;
    job.request.params = p.params;
    // The label is the file name without its extension.
    job.request.label = withoutExtension(lastComponent(p.path));
    job.request.hash = hashText(comparablePath(p.path));
    job.fromStyleFile = true;
    addPicture(std::move(job));
  }
}

void Generator::addPicture(PictureJob job) {
  if (m_paths.sourceHas(job.dataPath)) return;  // drawn by hand: kept
  // A path with no output path is dropped without a warning.
  const std::optional<std::string> host = m_paths.outputPath(job.dataPath);
  if (!host) return;
  const auto it = m_pictures.find(*host);
  if (it == m_pictures.end()) {
    m_pictures.emplace(*host, std::move(job));
    return;
  }
  PictureJob& earlier = it->second;
  if (job.fromStyleFile) {
    // When two style-file lines share an output path, the later one wins.
    earlier = std::move(job);  // an explicit line says exactly what it wants
  } else if (!earlier.fromStyleFile) {
    // Named by two sequences: big enough for both source rectangles.
    earlier.request.width = std::max(earlier.request.width, job.request.width);
    // Two frame jobs merge to the larger size on each axis: 32x32 and 48x24 give 48x32; every
    // other field stays the earlier job's. A frame job arriving after a style-file job leaves that
    // job unchanged.
    earlier.request.height = std::max(earlier.request.height, job.request.height);
  }
}

void Generator::collectSounds() {
  collectSoundList("data\\se\\SE.txt", "data\\se\\", SoundKind::Beep);
  collectSoundList("data\\music\\Music.txt", "data\\music\\", SoundKind::Music);
  for (const SoundOverride& s : m_styles.sounds()) {
    SoundJob job;
    job.dataPath = s.path;
    job.kind = s.kind;
    // The modulo keeps the index of a style-file sound in 0..96.
    job.index = static_cast<int>(hashText(comparablePath(s.path)) % 97u);
    job.seconds = s.seconds;
    addSound(std::move(job));  // a sound the lists also name keeps its list place
  }
}

void Generator::collectSoundList(const std::string& listPath, const std::string& folder, SoundKind kind) {
  const std::optional<QZLLineList> lines = m_paths.readLines(listPath);
  if (!lines) return;
  // Indices count list lines from 0 in file order, including lines that addSound later rejects.
  int index = 0;
  for (const std::string& line : *lines) {
    SoundJob job;
    job.dataPath = folder + line;
    job.kind = kind;
    job.index = index++;
    // A matching "sound" line changes the kind and length but keeps the list index.
    if (const SoundOverride* s = m_styles.soundFor(job.dataPath)) {
      job.kind = s->kind;
      job.seconds = s->seconds;
    }
    addSound(std::move(job));
  }
}

void Generator::addSound(SoundJob job) {
  // Only ogg and wav are made, compared case-insensitively; the type is checked before the source
  // folder is.
  const std::string ext = lowerAscii(extensionOf(job.dataPath));
  if (ext != "ogg" && ext != "wav") {
    warn("cannot make a sound of type [" + ext + "]: [" + job.dataPath + "]");
    return;
  }
  if (m_paths.sourceHas(job.dataPath)) return;
  const std::optional<std::string> host = m_paths.outputPath(job.dataPath);
  if (!host) return;
  m_sounds.emplace(*host, std::move(job));  // the first naming wins
}

PictureRequest Generator::finalRequest(const PictureJob& job) const {
  // Works on a copy, so the collected job never changes and the labelled switch can differ between
  // calls.
  PictureRequest request = job.request;
  if (m_labelled) {
    const std::string labelled = labelledStyleOf(request.style);
    // A game look's params say how it looks, not what it is: the labelled
    // box shows the picture's own name instead.
    if (labelled != request.style) request.params.clear();
    request.style = labelled;
    request.labelled = true;
  }
  // growToStyle adjusts the copy last, after the style is settled.
  growToStyle(request);
  return request;
}

// Uses the same lookup and finalRequest as writeAll, so it returns what writeAll would write.
std::optional<Canvas> Generator::paintCollected(const std::string& dataPath) const {
  const std::optional<std::string> host = m_paths.outputPath(dataPath);
  if (!host) return std::nullopt;
  const auto it = m_pictures.find(*host);
  if (it == m_pictures.end()) return std::nullopt;
  return paintPicture(finalRequest(it->second));
}

bool Generator::writeAll() {
  bool ok = true;
  for (const auto& [host, job] : m_pictures) {
    // The write comes before "&& ok" so that one failure does not stop the files that follow from
    // being written.
    ok = writePicture(host, job.extension, paintPicture(finalRequest(job))) && ok;
  }
  for (const auto& [host, job] : m_sounds) {
    // The samples depend only on kind, index and seconds; an ogg also receives a hash of its
    // comparable path.
    const std::vector<float> samples = synthesize(job.kind, job.index, job.seconds);
    if (lowerAscii(extensionOf(job.dataPath)) == "ogg") {
      ok = writeOggVorbis(host, samples, hashText(comparablePath(job.dataPath))) && ok;
    } else {
      ok = writeWav(host, samples) && ok;
    }
  }
  return ok;
}

}  // namespace assetgen
