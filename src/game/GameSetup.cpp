#include "game/GameSetup.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/KeyBindings.h"
#include "enemies/HealthBarEnemyNew.h"
#include "game/GameControls.h"
#include "game/GameOptions.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/BotRun.h"
#include "game/bot/BotShop.h"
#include "platform/app/SceneSprites.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/EnumNames.h"
#include "player/GunTemplates.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"
#include "world/LevelEnemyManager.h"

#include <algorithm>
#include <optional>

namespace game {
namespace {

// Until the player has chosen, each weapon slot carries its first gun owned from the start, as the
// weapon choice offers on a fresh install.
void PickStartingGuns() {
    // Whether a gun is picked or unlocked is asked of its GunTypeID component, so a copy of every
    // gun is made for the questions and destroyed at the end.
    std::vector<platform::GameObject*> copies = InstantiateEveryGun();
    std::vector<GunTypeID*> guns;
    for (auto* copy : copies)
        if (auto* gun = copy->GetComponent<GunTypeID>()) guns.push_back(gun);
    for (GUNTYPE slot : {GUNTYPE::typeA, GUNTYPE::typeB}) {
        // A gun already picked for the slot is kept, and the loop below then stops at once. A slot
        // with no unlocked gun stays without a pick.
        bool picked = std::any_of(guns.begin(), guns.end(), [&](GunTypeID* g) {
            return g->gunType == slot && GlobalValue::isPicked(*g);
        });
        for (auto* gun : guns) {
            if (picked) break;
            if (gun->gunType == slot && gun->isUnlocked()) {
                GlobalValue::pickGun(*gun);
                picked = true;
            }
        }
    }
    for (auto* copy : copies) platform::GameObject::Destroy(copy);
}

// `--level N` plays level N as if it had been chosen on the map: the run-long game mode that the logo
// scene would have made exists, the level number is set, and the level scene loads.
void StartLevel(platform::Engine& engine, int level, std::optional<int> shopBudget) {
    // The holder sits in the persistent scene so that the switch to the level does not take it
    // away, and it is switched on only after the mode has been attached.
    auto* holder = engine.Scenes().PersistentScene().CreateGameObject("GameMode", nullptr, false);
    if (auto mode = platform::ComponentRegistry::Create("GameMode"))
        holder->AddComponent(std::move(mode));
    else
        platform::Log::Warning("no game mode in this build; the level runs as if opened on its own");
    holder->SetActive(true);
    // Guns, purchases and the level number are all settled before SwitchNow, so the level finds
    // them when it loads.
    PickStartingGuns();
    if (shopBudget)
        for (const auto& purchase : ShopWithBudget(*shopBudget)) platform::Log::Info("bot shop: " + purchase);
    GlobalValue::levelPlaying = level;
    engine.Scenes().SwitchNow("Playing");
}

// A bot (or an idle player) takes the seat of every level scene that loads.
void SeatBot(platform::Engine& engine, const GameOptions& options) {
    if (!options.bot && !options.idle) return;
    BotRun::Settings settings;
    settings.play = options.bot && !options.idle;
    settings.allLevels = options.allLevels;
    settings.lastLevel = std::max(1, LastContiguousLevel());
    BotRun::Begin(settings);
    engine.Scenes().AddSceneLoadedListener([](platform::Scene& scene) {
        if (scene.name() != "Playing" || !BotRun::Current()) return;
        BotRun::Current()->LevelStarted();
        scene.CreateGameObject("Bot")->AddComponent<BotPlayer>();
    });
}

// In a window a picture is baked when first drawn; in a level that is mid-fight, when the first of an
// enemy, a blast or a pickup appears. A level scene bakes at its load everything its objects and the
// templates they can spawn show, and the enemies' health bar, which the code names.
void BakeLevelSpritesAtLoad(platform::Engine& engine) {
    engine.Scenes().AddSceneLoadedListener([](platform::Scene& scene) {
        static constexpr std::string_view byCode[] = {HealthBarEnemyNew::TemplatePath};
        if (scene.name() == "Playing" || scene.name() == "Tutorial")
            platform::BakeSceneSprites(scene, byCode);
    });
}

// A state without a name is reported as Menu.
std::string StateName(GameState state) {
    auto name = platform::EnumToString(state);
    return name.empty() ? std::string("Menu") : std::string(name);
}

} // namespace

platform::GameEntry MakeGameEntry() {
    platform::GameEntry entry;
    entry.program = "lastevac";
    entry.description = "Last Evac: fight through the waves and reach the helicopter.";
    entry.options = OptionTable();
    entry.input = ControlsTable();
    entry.controlsNote =
        "A zone key offers the effect zones; pressed again it strikes the zone nearest you.\n"
        "Touch: drag on the left half to walk, tap the on-screen buttons for the rest.";
    entry.setup = [](platform::Engine& engine, const platform::LaunchOptions& launch) {
        KeyBindings::LoadStored();
        BakeLevelSpritesAtLoad(engine);
        SeatBot(engine, ReadGameOptions(launch.game));
    };
    entry.start = [](platform::Engine& engine, const platform::LaunchOptions& launch) {
        const GameOptions options = ReadGameOptions(launch.game);
        if (options.level || (options.allLevels && BotRun::Current())) {
            StartLevel(engine, options.level.value_or(1), options.bot ? options.botCoins : std::nullopt);
            return;
        }
        engine.Scenes().SwitchNow(options.scene.empty() ? "Logo" : options.scene);
    };
    entry.report = [](nlohmann::json& report) {
        auto* manager = GameManager::Instance();
        GameState state = manager ? manager->State : GameState::Menu;
        report["state"] = StateName(state);
        report["outcome"] = state == GameState::Success    ? "victory"
                            : state == GameState::GameOver ? "defeat"
                                                           : "none";
        report["level"] = GlobalValue::levelPlaying;
        report["coins"] = GlobalValue::SavedCoins();
        report["levelPass"] = GlobalValue::LevelPass();
        int spawned = 0, gone = 0;
        if (auto* enemies = LevelEnemyManager::Instance()) {
            for (auto& enemy : enemies->listEnemySpawned) {
                ++spawned;
                if (!enemy || !enemy->activeInHierarchy()) ++gone; // enemies end deactivated when they die
            }
        }
        report["enemiesSpawned"] = spawned;
        report["kills"] = gone;
        PlayerController* player = manager ? manager->Player.Get() : nullptr;
        report["playerHealth"] = player ? player->currentHealth : 0.0f;
        if (const BotRun* run = BotRun::Current()) run->Report(report);
    };
    entry.shutdown = [] { BotRun::End(); };
    return entry;
}

} // namespace game
