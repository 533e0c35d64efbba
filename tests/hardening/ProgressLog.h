/*
 * Turns the lines a writer process printed into an expected state and checks a data folder against
 * it, even when the writer was killed in the middle of a write. Lines go through Apply in the
 * order they were printed; ExpectHeldIn then opens the folder and accepts the reported values or
 * the one write under way. It keeps what it found, so the same Committed can follow another run on
 * the same folder.
 */
#pragma once

// The lines tests/hardening/ProgressWriter.cpp prints, read back into what its data folder must hold.
#include "HardeningSupport.h"
#include "core/CoinData.h"
#include "platform/core/Log.h"
#include "platform/storage/BinaryFormatter.h"
#include "platform/storage/PlayerPrefs.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace hardening {

// The first entry must be a path, since ChildProcess hands it to execv, which does not search
// PATH.
inline std::vector<std::string> WriterCommand(const std::filesystem::path& data, int frames) {
    return {LASTEVAC_PROGRESS_WRITER, "--headless", "--frames",
            std::to_string(frames),   "--data-dir", data.string()};
}

// What the data folder must hold: every write reported as done, and maybe the one under way.
struct Committed {
    std::map<std::string, int> prefs;
    std::optional<int> save;
    std::optional<std::pair<std::string, int>> prefUnderWay;
    std::optional<int> saveUnderWay;
    int writes = 0;
    int failures = 0;

    void Apply(const std::vector<std::string>& lines, std::size_t from = 0) {
        for (std::size_t i = from; i < lines.size(); ++i) Apply(lines[i]);
    }

    void Apply(const std::string& line) {
        std::istringstream in(line);
        std::string first, what, key;
        int value = 0;
        in >> first;
        const bool started = first == ">";
        const bool failed = first == "failed";
        if (started || failed)
            in >> what;
        else
            what = first;
        in >> key >> value;
        ASSERT_TRUE(in && (what == "pref" || what == "save")) << "unexpected line '" << line << "'";
        // A valid line settles whatever came before it, so at most one write is under way. "> pref
        // k 7" then "pref k 7" leaves k at 7 and adds one to writes; "failed pref k 7" keeps the
        // old value.
        prefUnderWay.reset();
        saveUnderWay.reset();
        if (failed) {
            ++failures;
            return;
        }
        if (what == "pref" && started) prefUnderWay = {key, value};
        if (what == "save" && started) saveUnderWay = value;
        if (!started) ++writes;
        if (what == "pref" && !started) prefs[key] = value;
        if (what == "save" && !started) save = value;
    }

    // Checks the folder against what was reported, then takes what is there as the new starting point.
    void ExpectHeldIn(const std::filesystem::path& folder) {
        {
            platform::LogCapture capture;
            ASSERT_TRUE(platform::PlayerPrefs::Open(folder));
            for (const auto& entry : capture.Entries())
                EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.message;
        }
        EXPECT_EQ(FilesStartingWith(folder, "prefs.sqlite3.corrupt").size(), 0u);
        // A first write that was cut short may have left its key without a report. With 5 under
        // way, 4 is entered so that the loop below visits the key and accepts a found 5.
        if (prefUnderWay && !prefs.contains(prefUnderWay->first) &&
            platform::PlayerPrefs::HasKey(prefUnderWay->first))
            prefs[prefUnderWay->first] = prefUnderWay->second - 1; // a key written for the first time
        for (auto& [key, value] : prefs) {
            // INT_MIN stands for a missing key, so a lost write shows as a mismatch.
            const int found = platform::PlayerPrefs::GetInt(key, INT_MIN);
            const bool underWay = prefUnderWay && prefUnderWay->first == key && prefUnderWay->second == found;
            EXPECT_TRUE(found == value || underWay) << key << " holds " << found << ", reported " << value;
            value = found;
        }
        platform::PlayerPrefs::Close();
        prefUnderWay.reset();

        const std::filesystem::path file = folder / "data02.txt";
        // Before the first save took there is no file; a kill during that save may leave it so.
        if (!save && (!saveUnderWay || !std::filesystem::exists(file))) {
            // Can fail only when no save is under way, as otherwise this branch is reached without
            // a file.
            EXPECT_FALSE(std::filesystem::exists(file));
            saveUnderWay.reset();
            return;
        }
        const auto bytes = ReadBytes(file);
        std::string error;
        auto object = platform::BinaryFormatter::Deserialize(bytes, error);
        auto record = object ? CoinData::FromSerialized(*object, error) : std::nullopt;
        ASSERT_TRUE(record) << "data02.txt is not a whole record (" << bytes.size() << " bytes): " << error;
        // An empty optional equals no int; with 5 saved and 6 under way, just 5 and 6 pass.
        EXPECT_TRUE(record->coin == save || record->coin == saveUnderWay)
            << "data02.txt holds " << record->coin << ", reported " << save.value_or(-1);
        EXPECT_EQ(bytes, platform::BinaryFormatter::Serialize(record->ToSerialized()));
        save = record->coin;
        saveUnderWay.reset();
    }
};

} // namespace hardening
