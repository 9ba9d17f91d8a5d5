#pragma once
// The debug command line on key I, open in every scene and every build.
// While I is held at the console's point of the frame a modal one-line
// entry opens, and the line entered is carried out as one command: jump to
// a map and scene, hand out a power-up, start an event pack, switch on the
// debug aids, mark the hardest difficulty cleared, jump to the name entry,
// kill the player, or show help.

#include <functional>
#include <string>

// Once per frame, after the scene and the fade, before the frame is shown.
void processDebugConsole();

// Carries out one entered line as one command. What it throws is the
// caller's to catch.
void runDebugCommand(const std::string& line);

// Runs a command so that nothing it throws ends the frame: any exception
// shows the "error" box and the game goes on.
void runCaughtDebugCommand(const std::function<void()>& command);
