/*
 * Writes an input recording as text: a header line, metadata, one line per event or change, and a
 * closing line. The order of calls is Open, then SetMetadata, then WriteFrame once per frame, then
 * Close. The text goes to a ".part" file that Close renames to the target, so a file already there
 * stays in place until the new one is complete.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/input/InputRecordFormat.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform {

InputRecorder::~InputRecorder() {
    // A destructor has no result to return, so a failure to finish the file goes to the log.
    if (IsOpen() && !Close()) Log::Error(error);
}

bool InputRecorder::Fail(std::string message) {
    error = std::move(message);
    return false;
}

bool InputRecorder::Open(const std::string& target) {
    if (IsOpen()) return Fail("Input recording is already open: " + path);
    path = target;
    partPath = target + ".part";
    frames = 0;
    metadataCount = 0;
    error.clear();
    // Binary mode keeps each '\n' a single byte on Windows as well.
    out.open(partPath, std::ios::binary | std::ios::trunc);
    if (!out) return Fail("Cannot write input recording " + partPath);
    out << InputRecordFormat::Magic << ' ' << InputRecordFormat::Version << '\n';
    return true;
}

bool InputRecorder::SetMetadata(std::string_view key, std::string_view value) {
    auto keyChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; };
    if (!IsOpen() || frames > 0) return Fail("Input recording metadata must come before the first frame");
    if (key.empty() || key.size() > InputRecordFormat::MaxNameBytes ||
        !std::all_of(key.begin(), key.end(), keyChar))
        return Fail("Bad input recording metadata key '" + std::string(key) + "'");
    if (value.size() > InputRecordFormat::MaxNameBytes || metadataCount >= InputRecordFormat::MaxMetadata)
        return Fail("Input recording metadata too large");
    ++metadataCount;
    out << "meta " << key;
    // The space is written only with a value, since SplitTokens refuses a line that ends in one.
    if (!value.empty()) out << ' ' << InputRecordFormat::Escape(value);
    out << '\n';
    return true;
}

void InputRecorder::WriteFrame(const FrameInput& frame) {
    if (!IsOpen()) return;
    for (const auto& event : frame.deviceEvents)
        out << frames << ' ' << InputRecordFormat::Format(event) << '\n';
    for (const auto& change : frame.virtualChanges)
        out << frames << ' ' << InputRecordFormat::Format(change) << '\n';
    // Frames without input write no line but still count: with input in frames 0 and 3 of 5, the
    // lines start with 0 and 3, and "end 5" keeps the full length.
    ++frames;
}

bool InputRecorder::Close() {
    if (!IsOpen()) return error.empty();
    out << "end " << frames << '\n';
    out.flush();
    // A failed write leaves the stream in a failed state, so this check also covers the earlier
    // WriteFrame calls, which report nothing themselves.
    bool written = static_cast<bool>(out);
    out.close();
    if (!written || out.fail()) return Fail("Writing input recording " + partPath + " failed");
    std::error_code ec;
    std::filesystem::rename(partPath, path, ec);
    if (ec) return Fail("Cannot replace " + path + ": " + ec.message());
    return true;
}

} // namespace platform
