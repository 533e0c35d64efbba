#pragma once

#include "platform/input/FrameInput.h"

#include <fstream>
#include <string>
#include <string_view>

namespace platform {

// Writes the input of a play, frame by frame, so that InputReplayer can feed it again.
//
// The file is text, one record a line, each line ending in '\n', fields separated by one space:
//
//   LASTEVAC-INPUT 1                     magic and format version
//   meta seed 42                         up to 64 key/value lines before the first record (no value: empty)
//   <frame> key down|up <Key>            <frame>: 0 for the first frame recorded, never decreasing
//   <frame> mouse down|up <MouseButton> <x> <y>
//   <frame> mouse move <x> <y>
//   <frame> finger down|move|up <id> <x> <y>
//   <frame> pad add|remove <id>
//   <frame> pad down|up <id> <ControllerButton>
//   <frame> pad axis <id> <ControllerAxis> <value>
//   <frame> vaxis <name> <value>         a virtual axis set by an on-screen control
//   <frame> vbutton down|up <name>       a virtual button pressed or released
//   end <frames>                         number of frames recorded; a file without it is incomplete
//
// Codes are the enumerator names of InputCodes.h. Numbers are decimal; floats are written in their
// shortest exact form so that a replay reproduces every bit. Names and metadata values are escaped
// (bytes outside '!'..'~', and '%', become %XX). Frames without input have no lines. Within a frame
// the device events come first, then the virtual changes, each in the order they were applied.
//
// The recording goes to "<path>.part" and replaces <path> only when Close succeeds, so an unfinished
// recording never overwrites a good one.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool Open(const std::string& path);
    // Before the first frame only; keys are letters, digits, '_', '-' and '.'.
    bool SetMetadata(std::string_view key, std::string_view value);
    // One call per frame, empty frames included, so frame numbers match the game's.
    void WriteFrame(const FrameInput& frame);
    bool Close();

    bool IsOpen() const { return out.is_open(); }
    int FrameCount() const { return frames; }
    const std::string& Error() const { return error; }

private:
    bool Fail(std::string message);

    std::ofstream out;
    std::string path;
    std::string partPath;
    std::string error;
    int frames = 0;
    int metadataCount = 0;
};

} // namespace platform
