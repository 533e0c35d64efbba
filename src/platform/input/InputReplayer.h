#pragma once

#include "platform/input/FrameInput.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Reads a recording made by InputRecorder (format described there) and hands back each frame's input.
// The whole file is checked before the first frame is played: a damaged, truncated or oversized file
// is refused with a message naming the line, so a replay never stops half way.
class InputReplayer {
public:
    bool Open(const std::string& path);
    // `source` names the text in error messages.
    bool Load(std::string_view text, std::string_view source = "input recording");

    const std::string& Error() const { return error; }
    std::optional<std::string> Metadata(std::string_view key) const;
    int FrameCount() const { return frameCount; }

    // The input of `frame` (0 = the first frame replayed). Frames are asked for in increasing order;
    // frames that are skipped are dropped.
    FrameInput TakeFrame(int frame);
    // True once every recorded frame has been taken.
    bool Finished() const { return nextFrame >= frameCount; }

private:
    template <typename T> struct Timed {
        int frame;
        T item;
    };

    bool ParseLine(std::string_view line);
    bool Fail(std::string_view source, int lineNumber, const std::string& message);
    void Clear();

    std::vector<std::pair<std::string, std::string>> metadata;
    std::vector<Timed<InputEvent>> deviceEvents;
    std::vector<Timed<VirtualInputChange>> virtualChanges;
    std::size_t deviceCursor = 0;
    std::size_t virtualCursor = 0;
    int frameCount = 0;
    int nextFrame = 0;
    int lastFrame = 0;
    bool seenRecord = false;
    bool seenEnd = false;
    std::string error;
};

} // namespace platform
