#pragma once

#include "platform/input/FrameInput.h"

#include <span>
#include <string>
#include <string_view>

namespace platform::InputRecordFormat {

// The text form of recorded input; InputRecorder.h describes the whole file.

inline constexpr std::string_view Magic = "LASTEVAC-INPUT";
inline constexpr int Version = 1;
// Hard limits that keep a damaged or hostile file from costing more than a few megabytes.
inline constexpr std::size_t MaxFileBytes = 16u << 20;
inline constexpr std::size_t MaxLineBytes = 1024;
inline constexpr std::size_t MaxNameBytes = 256;
inline constexpr int MaxMetadata = 64;

// One record without its frame number, e.g. "key down Space" or "vaxis Horizontal 0.5".
std::string Format(const InputEvent& event);
std::string Format(const VirtualInputChange& change);

// Reads one record (the tokens after the frame number) into `frame`; false with `error` set otherwise.
bool Parse(std::span<const std::string_view> tokens, FrameInput& frame, std::string& error);

// Names and metadata values travel as one token: bytes outside '!'..'~', and '%', become %XX.
std::string Escape(std::string_view text);
bool Unescape(std::string_view token, std::string& text);

// Shortest text that reads back as exactly the same float.
std::string FormatFloat(float value);
bool ParseFloat(std::string_view token, float& value); // finite values only
bool ParseInt(std::string_view token, long long min, long long max, long long& value);

// Splits at single spaces; false when the line has empty tokens (doubled, leading or trailing spaces).
bool SplitTokens(std::string_view line, std::vector<std::string_view>& tokens);

} // namespace platform::InputRecordFormat
