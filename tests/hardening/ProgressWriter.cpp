// Development helper of the crash-safety and full-disk tests, never shipped: the game's own main loop
// and start-up (command line, data folder, log, store, resources, scenes) with one object added that
// saves progress on every frame, the way a level saves coins, stars and the coin bar's save file.
//
//   progress_writer --headless --frames F --data-dir DIR
//
// It prints to stdout, one line each and flushed at once:
//   start <coins>               the balance found in the store at start
//   > <what> <key> <value>      a write is about to start
//   <what> <key> <value>        that write returned and reads back
//   failed <what> <key> <value> that write returned but did not take
// where <what> is "pref" (a PlayerPrefs integer) or "save" (the data02 save file, key "data02"). A test
// that kills the process knows from this which writes were committed and which one was under way.
#include "core/CoinData.h"
#include "core/GlobalValue.h"
#include "core/SaveDataUtil.h"
#include "game/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

#include <cstdio>
#include <string>

namespace {

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class ProgressWriter : public platform::Component {
public:
    void Start() override {
        coins = GlobalValue::SavedCoins();
        Say("start " + std::to_string(coins));
    }

    void Update() override {
        ++coins;
        const int level = coins % 50 + 1;
        WritePref("Coins", coins, [&] { GlobalValue::SavedCoins(coins); });
        WritePref("LevelStars" + std::to_string(level), coins % 4,
                  [&] { GlobalValue::LevelStar(level, coins % 4); });

        const std::string what = "save data02 " + std::to_string(coins);
        Say("> " + what);
        SaveDataUtil::SaveData("data02", CoinData{coins}, true);
        auto back = SaveDataUtil::LoadData<CoinData>("data02", true);
        Say(back && back->coin == coins ? what : "failed " + what);
    }

private:
    template <class Write> void WritePref(const std::string& key, int value, Write write) {
        const std::string what = "pref " + key + " " + std::to_string(value);
        Say("> " + what);
        write();
        Say(platform::PlayerPrefs::GetInt(key, value - 1) == value ? what : "failed " + what);
    }

    int coins = 0;
};

} // namespace

int main(int argc, char** argv) {
    platform::GameEntry entry = game::MakeGameEntry();
    auto gameStart = entry.start;
    entry.start = [gameStart](platform::Engine& engine, const platform::LaunchOptions& options) {
        if (gameStart) gameStart(engine, options);
        auto* writer = platform::GameObject::Create("ProgressWriter");
        platform::GameObject::DontDestroyOnLoad(writer);
        writer->AddComponent<ProgressWriter>();
    };
    return platform::RunApplication(argc, argv, entry);
}
