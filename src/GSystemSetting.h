#pragma once
// The window settings kept in system.sav. The program reads them at start-up
// and writes the file only when it is missing.

#include <cstdint>

class GSystemSetting {
 public:
  // system.sav into the settings. A missing file is announced and written
  // at once with the current values; false only when that write fails.
  bool load();
  // The settings into system.sav; false, without a message, when it cannot
  // be written.
  bool save();

  // 0 normal size, 1 double size; any other value leaves the window alone.
  std::int32_t m_nWindowSizeIndex = 0;
  // 1 for a window, any other value for full screen.
  std::int32_t m_nWindowed = 1;
};
