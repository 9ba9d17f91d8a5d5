#pragma once
// Scene ids: the keys of the scene map.

enum GSceneType : int {
  kSceneSplash = 0,
  kSceneTitle = 1,
  kSceneEvent = 2,
  kSceneGame = 3,
  kSceneClear = 4,
  kSceneGallery = 5,
  kSceneLab = 6,
  kSceneFreePlay = 7,
  kSceneCount = 8,
};
