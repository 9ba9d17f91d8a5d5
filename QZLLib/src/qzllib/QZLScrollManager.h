#pragma once
// Cameras by tag. Only tag 0, the main camera, is ever used.

#include <map>
#include <memory>

#include "qzllib/QZLScroller.h"

class QZLScrollManager {
 public:
  void addScroller(std::unique_ptr<QZLScroller> scroller);
  QZLScroller* getScroller() const;

 private:
  std::map<int, std::unique_ptr<QZLScroller>> m_mapScrollers;
};
