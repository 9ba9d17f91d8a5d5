#pragma once
// The 14 logical buttons: the first joypad merged with the keyboard,
// sampled once a frame, with the state of the frame before.

#include <array>
#include <cstdint>

class DXPadInput {
 public:
  static constexpr int kButtonCount = 14;

  DXPadInput();

  void update();
  bool isPressed(int button) const;    // held in this frame
  bool isTriggered(int button) const;  // held now, not in the frame before

  std::array<std::int32_t, kButtonCount> m_anMasks;
  std::array<std::int32_t, kButtonCount> m_anCurrent{};
  std::array<std::int32_t, kButtonCount> m_anPrevious{};
};
