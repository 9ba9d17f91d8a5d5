#pragma once
// Stand-in: the map command kinds and map items are not read yet.

class QZLMapData {
 public:
  void loadCommandList() {}
};
