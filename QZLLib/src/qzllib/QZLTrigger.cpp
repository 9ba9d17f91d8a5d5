/*
 * Bounds-checked access to the flags: get and set first pass the index through checkBounds, so a
 * bad read gives false and a bad write changes nothing.
 */
#include "qzllib/QZLTrigger.h"

#include <cstddef>

#include "qzllib/QZLError.h"

bool QZLTrigger::checkBounds(int index) const {
  const bool inside = index >= 0 && index < kSize;
  QZLError(inside, "%s:invalid type:%d {0,%d}", "QZLTrigger::checkBounds", index, kSize);
  return inside;
}

bool QZLTrigger::get(int index) const {
  if (!checkBounds(index)) return false;
  return m_abFlags[static_cast<std::size_t>(index)];
}

void QZLTrigger::set(int index, bool value) {
  if (!checkBounds(index)) return;
  m_abFlags[static_cast<std::size_t>(index)] = value;
}

void QZLTrigger::clear() { m_abFlags.fill(false); }
