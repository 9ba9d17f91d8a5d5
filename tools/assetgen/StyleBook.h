#pragma once
// The style files of tools/assets: extra pictures, looks for groups of
// generated frames, and sound overrides. The line formats are described in
// tools/assets/README.txt.

#include <string>
#include <vector>

#include "Sounds.h"

namespace assetgen {

struct StyleRule {
  std::string prefix;  // compared with a frame's BASE, separators and case folded
  std::string style;
  std::vector<std::string> params;
};

struct ExtraPicture {
  std::string path;  // relative to the working folder, as data paths are
  int width = 0;
  int height = 0;
  std::string style;
  std::vector<std::string> params;
};

struct SoundOverride {
  std::string path;
  SoundKind kind = SoundKind::Beep;
  float seconds = 0.0f;  // 0: the kind's own length
};

class StyleBook {
 public:
  // Reads every *.txt of the folder in name order; a missing folder is an
  // empty book. Bad lines are skipped with a warning.
  void loadFolder(const std::string& folder);
  // One file's text; where names the file in warnings.
  void parse(const std::string& text, const std::string& where);

  // The rule with the longest prefix of base (the later one of equals).
  const StyleRule* ruleFor(const std::string& base) const;
  const SoundOverride* soundFor(const std::string& dataPath) const;

  const std::vector<ExtraPicture>& pictures() const { return m_pictures; }
  const std::vector<SoundOverride>& sounds() const { return m_sounds; }

 private:
  std::vector<StyleRule> m_rules;
  std::vector<ExtraPicture> m_pictures;
  std::vector<SoundOverride> m_sounds;
};

// A data path folded for comparison: '/' separators, lower-case ASCII.
std::string comparablePath(const std::string& dataPath);

}  // namespace assetgen
