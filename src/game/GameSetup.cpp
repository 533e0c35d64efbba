#include "game/GameSetup.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace game {

platform::GameEntry MakeGameEntry() {
    platform::GameEntry entry;
    entry.setup = [](platform::Engine&, const platform::LaunchOptions&) {};
    entry.start = [](platform::Engine& engine, const platform::LaunchOptions& options) {
        engine.Scenes().SwitchNow(options.scene.empty() ? "Logo" : options.scene);
    };
    entry.report = [](nlohmann::json& report) {
        report["outcome"] = "none";
        report["state"] = "Menu";
    };
    return entry;
}

} // namespace game
