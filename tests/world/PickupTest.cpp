/*
 * Plays collectable items against a real engine, physics and store, and checks what the player
 * gains and what remains of the item. SetUp builds a small level and runs one frame so that its
 * components start. A contact test then puts an item where it overlaps the player's collider at
 * the origin, and Step advances the engine until the item has reacted. Coins go back to the pool
 * and are only switched off, whereas hearts, ammunition packs and gun pickups are instantiated for
 * the test and must be destroyed after collection. Coin totals are read back through GlobalValue.
 */
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"
#include "presentation/FloatingText.h"
#include "presentation/FloatingTextManager.h"
#include "world/BulletPack.h"
#include "world/CoinItem.h"
#include "world/CollectGunItem.h"
#include "world/HearthItem.h"
#include "world/SpawnSystemHelper.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A level with the pool (the real coin template and a floating text), the floating-text manager, an
// armoury carrying a pistol (50 rounds) and a rifle (99), and a player whose body collider stands at the
// origin. Progress is kept in a store file of its own, so "saved" means on disk.
class PickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        // mkdtemp overwrites the six X characters in place, so the path must be a mutable string,
        // and dataDir is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "lastevac-pickup-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        ASSERT_TRUE(PlayerPrefs::Open(dataDir));
        ASSERT_TRUE(Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES));
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));

        std::string syntax;
        floatingText = TemplateRef(Template::Parse(
            R"({ "name": "FloatingText", "components": [ { "type": "FloatingText" } ],
                 "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] })",
            "Prefabs/PickupTestText", &syntax));
        ASSERT_TRUE(floatingText) << syntax;
        auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        // The two lists run in parallel: one coin, so a second drop has to reuse the first, and
        // two texts, so the labels of two drops can be shown together.
        pool->objectsToPreload = {coin, floatingText};
        pool->objectsToPreloadTimes = {1, 2};
        GameObject::Create("Texts")->AddComponent<FloatingTextManager>()->FloatingText = floatingText;

        level = GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Created switched off, so that the gun manager does not begin before listGun is filled;
        // SetActive below switches the finished armoury on.
        auto* holder = SceneManager::Current()->GetActiveScene().CreateGameObject("Armoury", nullptr, false);
        armoury = holder->AddComponent<GunManager>();
        for (auto [id, magazine] : {std::pair{"pistol", 50}, std::pair{"rifle", 99}}) {
            auto* gun = GameObject::Create(id)->AddComponent<GunTypeID>();
            gun->gunID = id;
            gun->maxBullet = magazine;
            armoury->listGun.emplace_back(gun);
        }
        holder->SetActive(true); // a level opened on its own carries every gun
        auto* body = GameObject::Create("Player");
        body->AddComponent<BoxCollider2D>()->SetSize({0.7f, 1.6f});
        player = body->AddComponent<PlayerController>();
        engine.Frame(1.0f / 60); // everything starts; the pool makes its copies
        ASSERT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, and the error_code overload keeps a
        // failed deletion from throwing out of the teardown.
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        Log::SetQuiet(false);
    }

    // Enough frames for a fixed step, so trigger contacts are sent.
    void Step() {
        for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 50);
    }
    GunTypeID* Gun(const std::string& id) {
        for (auto& gun : armoury->listGun)
            if (gun->gunID == id) return gun.Get();
        return nullptr;
    }
    std::vector<FloatingText*> ShownTexts() const { return FindObjectsOfType<FloatingText>(); }
    // Returns what survived on disk; the folder is a parameter because a static function cannot
    // read dataDir. EXPECT is used rather than ASSERT, since a fatal assertion needs a function
    // that returns void.
    static int CoinsOnDisk(const std::filesystem::path& folder) {
        PlayerPrefs::Close(); // a fresh connection reads only what reached the file
        EXPECT_TRUE(PlayerPrefs::Open(folder));
        return GlobalValue::SavedCoins();
    }

    AudioSystem audio{AudioSystem::Mode::Silent};
    Engine engine;
    // Takes the engine by reference, so it is declared after the engine and destroyed before it.
    PhysicsSystem physics{engine};
    std::filesystem::path dataDir;
    TemplateRef coin{"Prefabs/Coin"};
    TemplateRef floatingText;
    GameManager* level = nullptr;
    GunManager* armoury = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PickupTest, TouchedCoinIsSavedAtOnceShowsItsValueAndReturnsToThePoolForTheNextDrop) {
    ASSERT_EQ(level->Player.Get(), player);
    const int before = GlobalValue::SavedCoins();
    int expected = before;
    // The second round drops the same pooled coin with a different value: the total stands 12 and
    // then 19 above the start, so a coin that kept its old value would show 24.
    for (int value : {12, 7}) {
        SCOPED_TRACE(value);
        GameObject* dropped = SpawnSystemHelper::GetNextObject(coin, Vector2{0.1f, 0.4f}, true);
        ASSERT_NE(dropped, nullptr);
        dropped->GetComponent<CoinItem>()->Init(value);
        Step();
        expected += value;
        EXPECT_EQ(CoinsOnDisk(dataDir), expected);
        EXPECT_FALSE(dropped->activeSelf()) << "switched off, not destroyed";
        EXPECT_FALSE(dropped->destroyPending());

        auto texts = ShownTexts();
        ASSERT_EQ(texts.size(), value == 12 ? 1u : 2u);
        FloatingText* text = texts.back();
        ASSERT_TRUE(text->floatingText);
        EXPECT_EQ(text->floatingText->text, "+" + std::to_string(value));
        EXPECT_EQ(text->currentPos, (Vector2{0.1f, 0.4f})) << "over the coin, no offset";
        EXPECT_FLOAT_EQ(text->floatingText->color.g, 0.92156863f);
        EXPECT_FLOAT_EQ(text->floatingText->color.b, 0.015686275f);
    }
    // The pool holds one coin: the second drop was the first coin again, paying its new value.
    EXPECT_EQ(GlobalValue::SavedCoins(), before + 19);
}

TEST_F(PickupTest, CoinCollectedTwiceInOneStepPaysOnce) {
    // Placed at x = 5, away from the player, and no frame is run, so the direct Collect calls are
    // the only thing that can pay.
    GameObject* dropped = SpawnSystemHelper::GetNextObject(coin, Vector2{5, 0}, true);
    auto* item = dropped->GetComponent<CoinItem>();
    const int before = GlobalValue::SavedCoins();
    item->Collect();
    item->Collect(); // a second collider of the player touching in the same pass
    // Init is not called here, so the expected gain of 5 is the value the coin carries without it.
    EXPECT_EQ(GlobalValue::SavedCoins(), before + 5);
    EXPECT_EQ(ShownTexts().size(), 1u);
}

TEST_F(PickupTest, HeartHealsUpToFullHealthOnceAndIsRemoved) {
    struct Case {
        float health;
        int amount;
        float healed;
    };
    // 90 + 30 = 120 is cut to 100, 50 + 30 = 80 stays as it is, and at 100 nothing is gained, yet
    // the heart is still used up.
    for (auto c : {Case{90, 30, 100}, Case{50, 30, 80}, Case{100, 30, 100}}) {
        SCOPED_TRACE(c.health);
        player->currentHealth = c.health;
        auto* heart = Instantiate(TemplateRef("Prefabs/Heart"), Vector3{0, 0.5f, 0}, Vector3{});
        ASSERT_NE(heart, nullptr);
        heart->GetComponent<HearthItem>()->amount = c.amount;
        // A Ref turns false once its object is destroyed, which the raw pointer cannot show.
        Ref<GameObject> placed(heart);
        Step();
        EXPECT_FLOAT_EQ(player->currentHealth, c.healed);
        EXPECT_FALSE(placed) << "removed once collected";
    }
}

TEST_F(PickupTest, AmmunitionPackFillsEveryCarriedGunEachUpToItsMagazine) {
    Gun("rifle")->bullet(80);
    Gun("pistol")->bullet(10);
    Ref<GameObject> pack(Instantiate(TemplateRef("Prefabs/BulletPack"), Vector3{0.2f, 0, 0}, Vector3{}));
    ASSERT_TRUE(pack);
    Step();
    EXPECT_EQ(Gun("rifle")->bullet(), 99) << "80 + 30 capped at 99";
    EXPECT_EQ(Gun("pistol")->bullet(), 40) << "the other carried gun gains too";
    EXPECT_FALSE(pack);
}

TEST_F(PickupTest, GunPickupOfTheGunInHandRefillsItAndKeepsItInHand) {
    ASSERT_TRUE(player->gunTypeID);
    ASSERT_EQ(player->gunTypeID->gunID, "pistol");
    Gun("pistol")->bullet(3);
    auto* pickup = Instantiate(TemplateRef("Prefabs/GunPickup"), Vector3{0, 0.3f, 0}, Vector3{});
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(pickup->GetComponent<CollectGunItem>()->gunTypeID) << "names its gun through its child";
    // The gun is chosen before Step, because the contact that reads it happens during those
    // frames.
    pickup->GetComponent<CollectGunItem>()->gunTypeID->gunID = "pistol";
    Ref<GameObject> placed(pickup);
    Step();
    EXPECT_EQ(Gun("pistol")->bullet(), 50);
    EXPECT_EQ(player->gunTypeID->gunID, "pistol");
    EXPECT_EQ(armoury->listGunPicked.size(), 2u) << "no second copy of a carried gun";
    EXPECT_FALSE(placed);
}

TEST_F(PickupTest, PickupTemplatesLoadCleanly) {
    for (const char* path : {"Prefabs/Coin", "Prefabs/Heart", "Prefabs/BulletPack", "Prefabs/GunPickup"}) {
        SCOPED_TRACE(path);
        auto loaded = Resources::Load(path);
        ASSERT_NE(loaded, nullptr);
        // Each load error becomes a failure of its own, so one run lists them all under the path
        // that SCOPED_TRACE adds.
        for (const auto& error : loaded->Errors()) ADD_FAILURE() << error;
    }
}

} // namespace
