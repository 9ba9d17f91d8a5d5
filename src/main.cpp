// The program: its global objects, in the order they must be built, and
// the entry function.
#include <cstdio>
#include <cstring>

#include "GFrameLoop.h"
#include "GStaticData.h"
#include "qzllib/QZLLog.h"

// The log first, so that the hub's constructor can already log; the hub's
// constructor reads the data files before main() runs.
QZLLog g_log;
GStaticData g_staticData;

// The game takes no argument. The one switch is a developer's tool that
// leaves the game as it is: --record <file> writes the run's input for the
// tests to play back (see the README). Anything else is ignored.
int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--record") != 0) continue;
    if (!recordRunInput(argv[i + 1])) {
      std::fprintf(stderr, "cannot write the recording %s\n", argv[i + 1]);
      return 1;
    }
    break;
  }
  return runSorven();
}
