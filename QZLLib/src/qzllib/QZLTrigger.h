#pragma once
// A fixed row of boolean collision flags. Every access checks its index: a
// bad one is reported, reads as false and is never written, so a caller's
// mistake cannot touch memory beside the flags.

#include <array>

class QZLTrigger {
 public:
  static constexpr int kSize = 7;

  bool get(int index) const;
  void set(int index, bool value);
  void clear();  // every flag false

  // True for an index inside the row; otherwise reports it and gives false.
  bool checkBounds(int index) const;
  int size() const { return kSize; }

 private:
  std::array<bool, kSize> m_abFlags{};
};
