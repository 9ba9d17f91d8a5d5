#pragma once
// What the back ends tell the input recording: the input each frame takes
// and the answers of the text entry. Nothing is kept unless the program
// asked for a recording.

#include <string>

#include "platform/InputRecording.h"

namespace platformcommon {

bool isRecordingInput();
void recordFrameInput(const inputrecording::FrameInput& input);
// Only an entered line keeps its text.
void recordTextAnswer(int result, const std::string& text);

}  // namespace platformcommon
