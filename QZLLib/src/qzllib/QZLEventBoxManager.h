#pragma once
// Stand-in: the event boxes of the current map are not read yet.

class QZLEventBoxManager {};
