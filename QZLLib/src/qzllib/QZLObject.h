#pragma once
// The root of every game object. It holds nothing; its one job is the
// virtual destructor, so that managers can delete any object through it.

class QZLObject {
 public:
  QZLObject() = default;
  virtual ~QZLObject() = default;
  QZLObject(const QZLObject&) = delete;
  QZLObject& operator=(const QZLObject&) = delete;
};
