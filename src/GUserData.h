#pragma once
// Stand-in for the saved state: nothing is read or written yet.

#include <cstdint>

class GUserData {
 public:
  void save() {}
};

class GSystemSetting {
 public:
  std::int32_t m_nWindowSizeIndex = 0;  // 0 normal, 1 double
  std::int32_t m_nWindowed = 1;         // 1 window, else full screen
};
