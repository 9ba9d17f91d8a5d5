#pragma once
// The drawing of one frame, caught on its way to the platform and played
// back on its own: the bare loop of the busiest frame draws exactly what
// the game frame drew (the same pictures, sizes, angles, blends, boxes and
// texts), without the game's work around it. The bench targets link with
// the platform's drawing operations wrapped (see bench/CMakeLists.txt).

namespace drawcapture {

// Starts a new capture: what is drawn from now on is also kept.
void start();
void stop();
// The pictures drawn during the capture.
int spriteCount();
// Issues the captured operations again, in their order.
void replay();

}  // namespace drawcapture
