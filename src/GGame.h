#pragma once
// Stand-in for the run state: only the three flags that stop the world.

class GGame {
 public:
  // True when the pause, freeze or stop flag is set.
  bool isFrozen() const { return m_bPause || m_bFreeze || m_bStop; }

  bool m_bPause = false;
  bool m_bFreeze = false;
  bool m_bStop = false;
};
