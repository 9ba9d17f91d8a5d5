#pragma once
// The test back end of the platform: nothing is shown or heard, every call
// that draws, plays or shows something is recorded with its arguments, and
// the input, the clock and the answers of modal dialogs are scripted.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/InputRecording.h"

namespace recorder {

struct Call {
  std::string name;          // the platform operation, e.g. "drawImageRotated"
  std::vector<double> args;  // its numeric arguments in call order
  std::string text;          // its text argument (drawText, SaveDrawScreen, boxes)

  std::string toString() const;
};

struct Box {
  std::string caption;
  std::string text;
};

// Back to the state of a fresh process: no images, sounds, calls, input.
void reset();

// --- What happened ---
const std::vector<Call>& calls();
std::vector<Call> callsNamed(const std::string& name);
int countCalls(const std::string& name);
void clearCalls();
const std::vector<Box>& boxes();
void clearBoxes();
int sleepCalls();  // number of Sleep calls since the last reset
// What the program wrote to the standard error stream (UTF-8), kept here
// instead of printed, so that the expected reports of the error-path tests
// do not read as failures in the test output.
const std::string& standardError();
void clearStandardError();

// --- Images and sounds ---
std::string imagePath(int handle);    // the path an image was loaded from
std::string soundPath(int handle);
int soundPlayCount(int handle);
void setSoundPlaying(int handle, bool playing);  // e.g. a piece that ended
int loadedSoundCount();                          // handles not yet released
// Picture files read so far: loads of a file already read with the same
// colour key share its picture and read nothing.
int picturesRead();

// --- Scripted input ---
void setPadBits(int bits);
void setKeyDown(int key, bool down);
void releaseAllKeys();
// Answers of promptTextInput, in order; when none is queued it answers 2.
void pushTextInput(int result, const std::string& text);
// The input of the frames to come, as a recording holds it: each
// pumpMessages takes the next (the pad bits and exactly its keys held), as
// the SDL back end takes its input at the end of a frame. Once they are
// used up, the input stays as the last one left it.
void queueFrameInput(const std::vector<inputrecording::FrameInput>& frames);
std::size_t queuedFrameInput();

// --- Clock and window ---
void setMilliseconds(int now);
// Milliseconds that each presentFrame adds to the clock: the cost of a frame.
void setFrameCost(int ms);
void setClosing(bool closing);  // pumpMessages reports the window closing
void setInitResult(int result); // what initPlatform answers
bool isInitialised();
int windowWidth();
int windowHeight();
double windowScale();
bool windowed();
std::string windowTitle();

}  // namespace recorder
