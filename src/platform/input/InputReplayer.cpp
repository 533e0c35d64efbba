/*
 * Turns the text of a recording into two lists, device events and virtual changes, and deals them
 * out frame by frame. Open reads the file and passes it to Load, which walks the lines and lets
 * ParseLine check and store them. Frame numbers may not fall from line to line, so both lists end
 * up sorted and TakeFrame needs just one forward-moving cursor in each. A failure in Open or Load
 * ends in Fail, which empties the object and leaves only the message.
 */
#include "platform/input/InputReplayer.h"

#include "platform/input/InputRecordFormat.h"

#include <filesystem>
#include <fstream>
#include <limits>

namespace platform {

namespace Format = InputRecordFormat;

void InputReplayer::Clear() {
    *this = InputReplayer{};
}

bool InputReplayer::Fail(std::string_view source, int lineNumber, const std::string& message) {
    std::string full(source);
    if (lineNumber > 0) full += ":" + std::to_string(lineNumber);
    full += ": " + message;
    Clear(); // `message` may be our own error text: it is copied above
    error = std::move(full);
    return false;
}

bool InputReplayer::Open(const std::string& path) {
    std::error_code ec;
    // With the error code overload a missing path does not throw; it gives false, just as a
    // directory does.
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(path, 0, "no such input recording");
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(path, 0, "cannot read: " + ec.message());
    if (size > Format::MaxFileBytes)
        return Fail(path, 0,
                    "too large (" + std::to_string(size) + " bytes, at most " +
                        std::to_string(Format::MaxFileBytes) + ")");
    std::ifstream in(path, std::ios::binary);
    // One byte more than allowed tells a file that grew since the size check from one that fits.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    // Asking for one byte more than the size normally runs into the end of the file and sets
    // failbit, so only bad() counts as an error. For a 100-byte file gcount is 100; 101 means it
    // grew.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return Fail(path, 0, "cannot read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > size) return Fail(path, 0, "changed while being read");
    return Load(text, path);
}

bool InputReplayer::Load(std::string_view text, std::string_view source) {
    Clear();
    if (text.size() > Format::MaxFileBytes) return Fail(source, 0, "too large");
    int lineNumber = 0;
    std::size_t start = 0;
    // A last line without '\n' is still read, and a final '\n' adds no empty line: for "a\nb\n"
    // start goes 0, 2, 4 and stops at the size.
    while (start < text.size()) {
        ++lineNumber;
        std::size_t newline = text.find('\n', start);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > Format::MaxLineBytes) return Fail(source, lineNumber, "line too long");
        for (unsigned char c : line)
            if (c < ' ' || c == 0x7f) return Fail(source, lineNumber, "unexpected control character");
        if (lineNumber == 1) {
            std::string expected = std::string(Format::Magic) + " " + std::to_string(Format::Version);
            // The magic is compared before the version, so a foreign file and a recording of
            // another version get different messages.
            if (line.substr(0, Format::Magic.size() + 1) != std::string(Format::Magic) + " ")
                return Fail(source, lineNumber, "not an input recording");
            if (line != expected)
                return Fail(source, lineNumber,
                            "unsupported version '" + Format::Escape(line.substr(Format::Magic.size() + 1)) +
                                "'");
            continue;
        }
        if (!ParseLine(line)) return Fail(source, lineNumber, error);
    }
    if (lineNumber == 0) return Fail(source, 0, "empty file");
    if (!seenEnd) return Fail(source, 0, "truncated: the end line is missing");
    return true;
}

bool InputReplayer::ParseLine(std::string_view line) {
    auto fail = [this](std::string message) {
        error = std::move(message);
        return false;
    };
    if (seenEnd) return fail("text after the end line");
    std::vector<std::string_view> tokens;
    if (!Format::SplitTokens(line, tokens))
        return fail(line.empty() ? "empty line" : "fields must be separated by single spaces");

    if (tokens[0] == "meta") {
        if (seenRecord) return fail("metadata after the first record");
        std::string value;
        // A key without a value leaves value empty. Repeated keys are all stored, and Metadata
        // returns the first.
        bool valid = tokens.size() >= 2 && tokens.size() <= 3 && tokens[1].size() <= Format::MaxNameBytes &&
                     static_cast<int>(metadata.size()) < Format::MaxMetadata &&
                     (tokens.size() == 2 || Format::Unescape(tokens[2], value));
        if (!valid) return fail("bad metadata line");
        metadata.emplace_back(std::string(tokens[1]), std::move(value));
        return true;
    }

    if (tokens[0] == "end") {
        long long frames = 0;
        if (tokens.size() != 2 || !Format::ParseInt(tokens[1], 0, std::numeric_limits<int>::max(), frames))
            return fail("bad end line");
        // Frames count from 0, so the last one must lie below the total: "end 10" goes with frame
        // 9 but not with frame 10.
        if (seenRecord && lastFrame >= frames)
            return fail("frame " + std::to_string(lastFrame) + " lies beyond the end at " +
                        std::to_string(frames));
        frameCount = static_cast<int>(frames);
        seenEnd = true;
        return true;
    }

    long long frame = 0;
    // The limit is one below the int maximum so that frame + 1, as TakeFrame computes it, still
    // fits an int.
    if (!Format::ParseInt(tokens[0], 0, std::numeric_limits<int>::max() - 1, frame))
        return fail("expected a frame number, found '" + Format::Escape(tokens[0]) + "'");
    if (seenRecord && frame < lastFrame)
        return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
    FrameInput parsed;
    if (!Format::Parse(std::span(tokens).subspan(1), parsed, error)) return false;
    // Set only after the whole record has parsed. Equal frame numbers pass the check above, since
    // one frame can have several records.
    seenRecord = true;
    lastFrame = static_cast<int>(frame);
    for (auto& event : parsed.deviceEvents) deviceEvents.push_back({lastFrame, event});
    for (auto& change : parsed.virtualChanges) virtualChanges.push_back({lastFrame, std::move(change)});
    return true;
}

std::optional<std::string> InputReplayer::Metadata(std::string_view key) const {
    for (const auto& [k, v] : metadata)
        if (k == key) return v;
    return std::nullopt;
}

// Entries of earlier frames are passed over and lost. With events at 3, 3 and 5, TakeFrame(4)
// returns none and uses up both 3s, then TakeFrame(5) returns the last. Asking for the same frame
// again gives empty input.
FrameInput InputReplayer::TakeFrame(int frame) {
    FrameInput input;
    while (deviceCursor < deviceEvents.size() && deviceEvents[deviceCursor].frame <= frame) {
        if (deviceEvents[deviceCursor].frame == frame)
            input.deviceEvents.push_back(deviceEvents[deviceCursor].item);
        ++deviceCursor;
    }
    while (virtualCursor < virtualChanges.size() && virtualChanges[virtualCursor].frame <= frame) {
        if (virtualChanges[virtualCursor].frame == frame)
            input.virtualChanges.push_back(virtualChanges[virtualCursor].item);
        ++virtualCursor;
    }
    if (frame >= nextFrame) nextFrame = frame + 1;
    return input;
}

} // namespace platform
