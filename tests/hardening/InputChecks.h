#pragma once

// What every reader of data from outside the program promises for any input whatever: it either takes
// the input or refuses it with a message that says what is wrong, it never crashes or hangs, and what it
// takes reads back the same. The fuzz targets run these checks on generated inputs and abort on a broken
// promise; the fixture test runs them on every input that once broke one.

#include "core/CoinData.h"
#include "core/SaveDataUtil.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputRecordFormat.h"
#include "platform/input/InputReplayer.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Settings.h"
#include "platform/resources/Tags.h"
#include "platform/resources/Template.h"
#include "platform/storage/BinaryFormatter.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hardening {

struct Verdict {
    bool accepted = false;
    std::string error; // why the input was refused
    std::string fault; // a broken promise; empty when the reader behaved
};

namespace detail {

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

inline int LineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// "<file>:<line>:<column>: <what>" with a place inside the text (a column may stand just past the
// line's end, where a value was missing) and something said after it.
inline bool NamesFilePlace(const std::string& message, std::string_view file, std::string_view text) {
    const std::string prefix = std::string(file) + ":";
    if (!message.starts_with(prefix)) return false;
    std::size_t at = prefix.size();
    auto number = [&](int& value) {
        std::size_t digits = 0;
        value = 0;
        while (at < message.size() && message[at] >= '0' && message[at] <= '9' && digits < 9) {
            value = value * 10 + (message[at++] - '0');
            ++digits;
        }
        return digits > 0;
    };
    int line = 0, column = 0;
    if (!number(line) || line < 1 || line > LineCount(text) || message.compare(at++, 1, ":") != 0)
        return false;
    if (!number(column) || column < 1) return false;
    std::size_t lineStart = 0;
    for (int i = 1; i < line; ++i) lineStart = text.find('\n', lineStart) + 1;
    std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    if (static_cast<std::size_t>(column) > lineEnd - lineStart + 1) return false;
    return message.compare(at, 2, ": ") == 0 && message.size() > at + 2;
}

} // namespace detail

// The save-file record on its own: refused with a message, or read into one object whose written form
// reads back to the very same bytes; a record of the coin bar's class must then give its coin.
inline Verdict CheckSaveFileBytes(std::span<const std::uint8_t> bytes) {
    using platform::BinaryFormatter;
    Verdict verdict;
    auto object = BinaryFormatter::Deserialize(bytes, verdict.error);
    if (!object) {
        if (verdict.error.empty()) verdict.fault = "the save file was refused without a message";
        return verdict;
    }
    const auto written = BinaryFormatter::Serialize(*object);
    std::string again;
    auto reread = BinaryFormatter::Deserialize(written, again);
    if (!reread) {
        verdict.fault = "a record that was read cannot be read again once written: " + again;
        return verdict;
    }
    if (BinaryFormatter::Serialize(*reread) != written) {
        verdict.fault = "a record does not read back to what was written";
        return verdict;
    }
    auto coins = CoinData::FromSerialized(*object, verdict.error);
    if (!coins) {
        if (verdict.error.empty()) verdict.fault = "a record of another class was refused without a message";
        return verdict;
    }
    std::string ownError;
    auto own = BinaryFormatter::Deserialize(BinaryFormatter::Serialize(coins->ToSerialized()), ownError);
    auto ownCoins = own ? CoinData::FromSerialized(*own, ownError) : std::nullopt;
    if (!ownCoins || ownCoins->coin != coins->coin) {
        verdict.fault = "the coin bar's own record of " + std::to_string(coins->coin) + " does not read back";
        return verdict;
    }
    verdict.accepted = true;
    return verdict;
}

// The same bytes as data02.txt in `dataFolder`, through the game's own loader: the same verdict, the
// reason in the log, and the file as it was.
inline Verdict CheckSaveFile(std::span<const std::uint8_t> bytes, const std::filesystem::path& dataFolder) {
    Verdict verdict = CheckSaveFileBytes(bytes);
    if (!verdict.fault.empty()) return verdict;
    const auto file = dataFolder / "data02.txt";
    if (!detail::WriteBytes(file, bytes)) {
        verdict.fault = "cannot write " + file.string() + " for the check";
        return verdict;
    }
    platform::DataFolder::Set(dataFolder);
    platform::LogCapture capture;
    auto loaded = SaveDataUtil::LoadData<CoinData>("data02", true);
    platform::DataFolder::Reset();
    if (loaded.has_value() != verdict.accepted) {
        verdict.fault = loaded ? "the loader took a record that the reader refuses"
                               : "the loader refused a record that the reader takes";
    } else if (!loaded) {
        const std::string prefix = "[LoadData]: Exception: data02 ";
        bool said = std::any_of(capture.Entries().begin(), capture.Entries().end(), [&](const auto& e) {
            return e.level == platform::LogLevel::Error && e.message.starts_with(prefix) &&
                   e.message.size() > prefix.size();
        });
        if (!said) verdict.fault = "a refused save file left no reason in the log";
    }
    if (verdict.fault.empty() && !std::ranges::equal(detail::ReadBytes(file), bytes))
        verdict.fault = "loading changed the save file";
    return verdict;
}

// A template or level file, and the same text as a scene file (taken when either reads cleanly).
// Resources::SetRoot must have been called (templates may place others by path). Every problem names the file
// and a line of it; whatever parses is then placed in a throwaway engine, so the loaded fields also meet the
// components' own hooks.
inline Verdict CheckTemplateText(std::string_view text) {
    using platform::Template;
    Verdict verdict;
    auto judge = [&](std::shared_ptr<const Template> parsed, const std::string& syntaxError,
                     const std::string& file) {
        if (!parsed) {
            if (!detail::NamesFilePlace(syntaxError, file, text))
                verdict.fault = "syntax error without file, line and column: '" + syntaxError + "'";
            if (verdict.error.empty()) verdict.error = syntaxError;
            return;
        }
        for (const auto& error : parsed->Errors()) {
            if (!detail::NamesFilePlace(error, file, text)) {
                verdict.fault = "error without file, line and column: '" + error + "'";
                return;
            }
            if (verdict.error.empty()) verdict.error = error;
        }
    };

    platform::Resources::ClearCache();
    std::string syntaxError;
    auto parsed = Template::Parse(text, "Fuzz/Input", &syntaxError);
    judge(parsed, syntaxError, "Fuzz/Input.json");
    if (!verdict.fault.empty()) return verdict;

    syntaxError.clear();
    auto scene = Template::ParseScene(text, "FuzzScene", &syntaxError);
    judge(scene, syntaxError, "Scenes/FuzzScene.json");
    if (!verdict.fault.empty()) return verdict;
    verdict.accepted = (parsed && parsed->Errors().empty()) || (scene && scene->Errors().empty());
    if (verdict.accepted) verdict.error.clear();

    if (parsed) {
        platform::Engine engine;
        engine.Scenes().RegisterBuilder("Empty", [](platform::Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
        platform::Instantiate(*parsed);
    }
    platform::Resources::ClearCache();
    return verdict;
}

// A recording: refused with a message naming the source, or played to its end; the frames it gives,
// written out again, read back to the same frames.
inline Verdict CheckReplayText(std::string_view text) {
    namespace Format = platform::InputRecordFormat;
    Verdict verdict;
    platform::InputReplayer replayer;
    if (!replayer.Load(text, "fuzz.rec")) {
        verdict.error = replayer.Error();
        if (!verdict.error.starts_with("fuzz.rec") || verdict.error.size() <= 10)
            verdict.fault = "a refused recording gave no message naming it: '" + verdict.error + "'";
        return verdict;
    }
    verdict.accepted = true;

    // Frames without input cost nothing, so a long recording is only walked up to a limit.
    constexpr int walkedFrames = 1 << 16;
    const int frames = std::min(replayer.FrameCount(), walkedFrames);
    std::string lines = std::string(Format::Magic) + " " + std::to_string(Format::Version) + "\n";
    std::vector<std::string> played;
    for (int frame = 0; frame < frames; ++frame) {
        auto input = replayer.TakeFrame(frame);
        for (const auto& event : input.deviceEvents)
            played.push_back(std::to_string(frame) + " " + Format::Format(event));
        for (const auto& change : input.virtualChanges)
            played.push_back(std::to_string(frame) + " " + Format::Format(change));
    }
    if (replayer.FrameCount() <= walkedFrames && !replayer.Finished()) {
        verdict.fault = "every frame was taken but the replay is not finished";
        return verdict;
    }
    for (const auto& line : played) lines += line + "\n";
    lines += "end " + std::to_string(frames) + "\n";

    platform::InputReplayer again;
    if (!again.Load(lines, "rewritten.rec")) {
        verdict.fault = "the frames played, written again, are refused: " + again.Error();
        return verdict;
    }
    std::vector<std::string> replayed;
    for (int frame = 0; frame < frames; ++frame) {
        auto input = again.TakeFrame(frame);
        for (const auto& event : input.deviceEvents)
            replayed.push_back(std::to_string(frame) + " " + Format::Format(event));
        for (const auto& change : input.virtualChanges)
            replayed.push_back(std::to_string(frame) + " " + Format::Format(change));
    }
    if (replayed != played) verdict.fault = "the frames played, written again, read back differently";
    return verdict;
}

// settings.json: a file that cannot be used leaves the defaults and an error; a usable one may drop bad
// entries, each with its file and line; the values then answer every kind of question without harm.
inline Verdict CheckSettingsText(std::span<const std::uint8_t> bytes, const std::filesystem::path& file) {
    using platform::Settings;
    Verdict verdict;
    if (!detail::WriteBytes(file, bytes)) {
        verdict.fault = "cannot write " + file.string() + " for the check";
        return verdict;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string name = file.filename().string();
    platform::LogCapture capture;
    verdict.accepted = Settings::Load(file);
    for (const auto& entry : capture.Entries()) {
        if (entry.level != platform::LogLevel::Error) continue;
        if (verdict.error.empty()) verdict.error = entry.message;
        if (!detail::NamesFilePlace(entry.message, name, text))
            verdict.fault = "settings error without file, line and column: '" + entry.message + "'";
    }
    if (!verdict.fault.empty()) return verdict;
    if (!verdict.accepted && verdict.error.empty())
        verdict.fault = "refused settings left no error in the log";
    if (!verdict.accepted && Settings::Values() != nlohmann::json::object())
        verdict.fault = "refused settings left values behind";
    if (verdict.accepted) verdict.accepted = verdict.error.empty();

    // Every getter, on every top-level key and on the keys the engine reads itself.
    std::vector<std::string> keys = {"layers", "tags", "scenes", "sceneAliases", "ads.rewardedUnit", "a.b.c"};
    for (auto it = Settings::Values().begin(); it != Settings::Values().end() && keys.size() < 64; ++it)
        keys.push_back(it.key());
    for (const auto& key : keys) {
        Settings::GetString(key);
        Settings::GetInt(key);
        Settings::GetNumber(key);
        Settings::GetBool(key);
        Settings::GetStrings(key);
    }
    Settings::Scenes();
    Settings::SceneAliases();
    for (int layer = 0; layer < 32; ++layer)
        platform::LayerMask::NameToLayer(platform::LayerMask::LayerToName(layer));
    platform::Tags::IsDefined("Player");
    Settings::Reset();
    return verdict;
}

} // namespace hardening
