#pragma once
// The image sets by number: a set's number is its place among the lines of
// the image-set list that are not comments.

#include <cstddef>
#include <memory>
#include <vector>

#include "qzllib/QZLException.h"
#include "qzllib/QZLSprite.h"

class AbstractImageSetContainer {
 public:
  AbstractImageSetContainer() = default;
  virtual ~AbstractImageSetContainer() = default;
  AbstractImageSetContainer(const AbstractImageSetContainer&) = delete;
  AbstractImageSetContainer& operator=(const AbstractImageSetContainer&) = delete;

  // For numbers the program itself chooses: a number outside the list is a
  // bug and throws QZLException "Out of bounds vecSprites to[<index>]".
  QZLSprite* getSprite(int index) const {
    QZLSprite* sprite = findSprite(index);
    if (sprite == nullptr && !isValidIndex(index)) throw QZLException("Out of bounds vecSprites to[%d]", index);
    return sprite;
  }
  // For numbers that come from data files: none outside the list.
  QZLSprite* findSprite(int index) const {
    return isValidIndex(index) ? m_vecSprites[static_cast<std::size_t>(index)].get() : nullptr;
  }
  int getSpriteCount() const { return static_cast<int>(m_vecSprites.size()); }
  // A set is never null, so the numbers of the sets after it stay right.
  void addSprite(std::unique_ptr<QZLSprite> sprite) {
    m_vecSprites.push_back(sprite ? std::move(sprite) : std::make_unique<QZLSprite>());
  }

 protected:
  bool isValidIndex(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_vecSprites.size();
  }

  std::vector<std::unique_ptr<QZLSprite>> m_vecSprites;
};
