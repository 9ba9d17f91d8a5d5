#pragma once
// The command numbers of the event-script language and the keywords of the
// sub-modes, by position: a line's keyword is looked up in these lists.

#include <array>
#include <cstdint>
#include <string_view>

namespace QZLScenarioCommand {
enum Type : std::int32_t {
  NONE = -1,  // a line whose keyword is not one of the sixteen
  TALK = 0,
  EMOTION = 1,
  SELECT = 2,
  MAP = 3,
  MUSIC = 4,
  SE = 5,
  BG = 6,
  BG_IMAGE = 7,
  DARK = 8,
  IMAGE = 9,
  UNLOCK = 10,
  FADE = 11,
  CREATE = 12,
  SCROLL = 13,
  OBJECT_MANAGER = 14,
  WAIT = 15,
};
}  // namespace QZLScenarioCommand

inline constexpr std::array<std::string_view, 16> kScenarioCommandKeywords = {
    "TALK", "EMOTION", "SELECT", "MAP",    "MUSIC",  "SE",     "BG",             "BG_IMAGE",
    "DARK", "IMAGE",   "UNLOCK", "FADE",   "CREATE", "SCROLL", "OBJECT_MANAGER", "WAIT"};

namespace QZLSelectMode {
enum Type : std::int32_t { STOP = 0, ROLL = 1 };
}  // namespace QZLSelectMode

namespace QZLScrollMode {
enum Type : std::int32_t { CONSTANT = 0, REDUCE = 1 };
}  // namespace QZLScrollMode
inline constexpr std::array<std::string_view, 2> kScrollModeKeywords = {"CONSTANT", "REDUCE"};

namespace QZLObjectManagerSubcommand {
enum Type : std::int32_t { CREATE = 0, FACE = 1, STATE = 2, MOVE = 3, RECOGNIZE = 4, REMOVE = 5 };
}  // namespace QZLObjectManagerSubcommand
inline constexpr std::array<std::string_view, 6> kObjectManagerSubcommandKeywords = {
    "CREATE", "FACE", "STATE", "MOVE", "RECOGNIZE", "REMOVE"};

// The QZLObjectType values by the words a script names them with.
inline constexpr std::array<std::string_view, 6> kScenarioObjectTypeKeywords = {"PLAYER",  "ENEMY", "SHOT",
                                                                                "NEUTRAL", "ITEM",  "EFFECT"};

// The position of text in a keyword list (exact, case counts), or -1.
template <std::size_t N>
constexpr int findScenarioKeyword(const std::array<std::string_view, N>& keywords, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (keywords[i] == text) return static_cast<int>(i);
  }
  return -1;
}
