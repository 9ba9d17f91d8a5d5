// These tests never need a screen or a sound card: without a driver named
// by whoever runs them, SDL's dummy drivers stand in, so that a run by hand
// behaves as the test runner's does.
#include <stdlib.h>

namespace {

const bool g_headless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
