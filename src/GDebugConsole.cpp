#include "GDebugConsole.h"

// Stand-in: the debug command line is not built yet.
void processDebugConsole() {}
