#pragma once
// Stand-in for the object container: there are no game objects yet.

class GObjectManager {
 public:
  void clear() {}
};
