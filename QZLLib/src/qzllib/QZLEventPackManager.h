#pragma once
// Stand-in: the numbered event packs are not read yet.

class QZLEventPackManager {};
