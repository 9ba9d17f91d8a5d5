// The per-frame algorithm of the arm groups, by the parent's type.
#include "GArmManager.h"

// Stand-in: the arms are posed, moved, fired and revived by the parent's
// type with the arm groups; until then they stand still.
void GArmManager::algorithm() {}
