#pragma once
// The debug command line on key I.
void processDebugConsole();
