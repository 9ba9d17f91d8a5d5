// The program: its global objects, in the order they must be built, and
// the entry function.
#include "GFrameLoop.h"
#include "GStaticData.h"
#include "qzllib/QZLLog.h"

// The log first, so that the hub's constructor can already log; the hub's
// constructor reads the data files before main() runs.
QZLLog g_log;
GStaticData g_staticData;

int main() { return runSorven(); }
