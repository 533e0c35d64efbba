/*
 * Buys grenades and rocket strikes through their buttons and keys, and checks the coins spent, the
 * sounds and what the strike hits. The fixture adds a rocket area to the player level, and
 * AddButton builds a working button with its price label. A click or key press then goes through
 * the button to the purchase, and the tests count the grenades and rockets that appear. The strike
 * tests skip the buttons and call the rocket area directly.
 */
#include "PlayerLevel.h"
#include "core/GlobalValue.h"
#include "platform/physics/Bounds.h"
#include "platform/resources/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Grenade.h"
#include "player/GrenadeBtn.h"
#include "player/RocketBtn.h"
#include "player/RocketController.h"
#include "player/RocketManager.h"

#include <fstream>
#include <set>
#include <sstream>

namespace playertest {
namespace {

// The game's rocket, read from the game's own resources.
std::shared_ptr<const Template> GameRocket() {
    // The macro expands to a string literal, which the compiler joins with the path after it. A
    // file that cannot be opened throws nothing and just leaves the text empty, so the parse
    // result is what gets checked.
    std::ifstream file(LASTEVAC_SOURCE_RESOURCES "/Prefabs/Rocket.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto parsed = Template::Parse(text.str(), "Prefabs/Rocket", &error);
    EXPECT_TRUE(parsed) << error;
    return parsed;
}

class SupportWeaponsTest : public PlayerLevel {
protected:
    void SetUp() override {
        PlayerLevel::SetUp();
        auto* area = GameObject::Create("Rocket area");
        // The area stays inactive until its collider, rocket and sound are all set, so the manager
        // does not run half set up.
        area->SetActive(false);
        area->transform()->SetPosition({0, 4});
        // Centred on (0, 4), this covers x from -8 to 8 and y from 3 to 5, the same bounds the
        // placement test checks against.
        area->AddComponent<BoxCollider2D>()->SetSize({16, 2});
        strikes = area->AddComponent<RocketManager>();
        strikes->rocket = TemplateRef(GameRocket());
        strikes->sound = Clip("rocketCall");
        area->SetActive(true);
    }
    // The label is handed over before the frame runs, because that frame fills in the price. A
    // price from the game mode must therefore be set before this call, while a price written to
    // the button afterwards replaces it.
    template <class B> B* AddButton(const char* name) {
        auto* object = GameObject::Create(name);
        object->AddComponent<Button>();
        auto* label = GameObject::Create("Price", object->transform())->AddComponent<Text>();
        auto* button = object->AddComponent<B>();
        button->priceTxt = label;
        Frames(1); // start: price and binding
        return button;
    }
    std::vector<RocketController*> Rockets() { return FindObjectsOfType<RocketController>(); }
    size_t GrenadesInTheAir() { return FindObjectsOfType<Grenade>().size(); }

    RocketManager* strikes = nullptr;
};

TEST_F(SupportWeaponsTest, ButtonsSellForThePriceOfTheGameModeOrElseForNothing) {
    struct Case {
        const char* what;
        bool rocket;
        // No value stands for a level opened without a game mode; the button then shows "0" and
        // sells even to a player with no coins.
        std::optional<int> gameModePrice;
        int coins;
        bool bought;
        int coinsAfter;
        const char* label;
    };
    const Case cases[] = {
        {"grenade, 49 coins for 50", false, 50, 49, false, 49, "50"},
        {"grenade, 50 coins for 50", false, 50, 50, true, 0, "50"},
        {"grenade, level opened on its own", false, std::nullopt, 0, true, 0, "0"},
        {"rocket, 99 coins for 100", true, 100, 99, false, 99, "100"},
        {"rocket, 130 coins for 100", true, 100, 130, true, 30, "100"},
        {"rocket, level opened on its own", true, std::nullopt, 0, true, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the button is made, since the button picks up its price in the frame
        // AddButton runs.
        runMode.grenadePrice = runMode.rocketPrice = c.gameModePrice;
        GlobalValue::SavedCoins(c.coins);
        GameObject* object = c.rocket ? AddButton<RocketBtn>("RocketBtn")->gameObject()
                                      : AddButton<GrenadeBtn>("GrenadeBtn")->gameObject();
        EXPECT_EQ(object->GetComponentInChildren<Text>()->text, c.label);
        // Rockets are compared with the number before the click, so only those the click adds
        // matter.
        const size_t rocketsBefore = Rockets().size();
        services->Audio().ClearCalls();

        object->GetComponent<Button>()->Click();

        EXPECT_EQ(GlobalValue::SavedCoins(), c.coinsAfter);
        EXPECT_EQ(SoundsOf("notEnoughCoin"), c.bought ? 0 : 1);
        if (c.rocket) {
            EXPECT_EQ(Rockets().size(), rocketsBefore + (c.bought ? 1 : 0));
            EXPECT_EQ(SoundsOf("rocketCall"), c.bought ? 1 : 0);
        } else {
            EXPECT_EQ(GrenadesInTheAir(), c.bought ? 1u : 0u);
        }
        GameObject::Destroy(object);
        // Gives a bought grenade or rocket time to finish. The grenade check expects an exact
        // count, so one still in the air would spoil the next case.
        Seconds(3);
    }
}

TEST_F(SupportWeaponsTest, DeviceButtonsBuyAndSwapWhileTheLevelIsPlayed) {
    GlobalValue::SavedCoins(1000);
    // Both prices are written after the buttons have started and so override what they read then.
    AddButton<GrenadeBtn>("GrenadeBtn")->price = 50;
    AddButton<RocketBtn>("RocketBtn")->price = 100;
    GunTypeID* pistol = AddGun("pistol");

    // The same three keys are tried while paused first, and nothing may change: not the coins, not
    // the air, not the gun. The taps after it show that the keys do work once the level is played.
    level->State = GameState::Pause;
    for (Key key : {Key::G, Key::H, Key::Q}) Tap(key);
    Frames(1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000);
    EXPECT_EQ(GrenadesInTheAir(), 0u);
    EXPECT_TRUE(Rockets().empty());
    EXPECT_EQ(player->gunTypeID.Get(), gun);

    level->State = GameState::Playing;
    Tap(Key::G);
    Frames(1);
    EXPECT_EQ(GrenadesInTheAir(), 1u);
    EXPECT_EQ(GlobalValue::SavedCoins(), 950);
    Tap(Key::H);
    Frames(1);
    EXPECT_EQ(Rockets().size(), 1u);
    EXPECT_EQ(GlobalValue::SavedCoins(), 850);
    Tap(Key::Q);
    Frames(1);
    EXPECT_EQ(player->gunTypeID.Get(), pistol);
}

TEST_F(SupportWeaponsTest, ARocketStrikeReachesEveryActiveEnemyWhereverItStands) {
    Target* close = AddTarget({1, -2}, {0.8f, 1.6f});
    // 500 units away is far beyond the 16 wide rocket area, so a strike limited by distance would
    // miss it.
    Target* farEnd = AddTarget({500, -2}, {0.8f, 1.6f});
    Target* away = AddTarget({3, -2}, {0.8f, 1.6f});
    away->gameObject()->SetActive(false);
    Target* barrel = AddTarget({2, -2}, {0.8f, 1.6f}, "Barrel");

    ASSERT_TRUE(strikes->FireRocket());
    ASSERT_EQ(Rockets().size(), 1u);
    GameObject* const rocketObject = Rockets()[0]->gameObject(); // compared by address once gone
    // Reads as false once the rocket has been destroyed, which the last check relies on. The plain
    // pointer beside it is only compared, never followed, after that.
    Ref<GameObject> rocket = rocketObject;
    // The two waits enclose the landing at 0.8 s: nothing may be hit after 0.7 s, and everything
    // must be hit after 0.9 s.
    Seconds(0.7f);
    EXPECT_TRUE(close->hits.empty()) << "the rocket is still falling";
    Seconds(0.2f); // its animation lands at 0.8 s
    for (Target* enemy : {close, farEnd}) {
        ASSERT_EQ(enemy->hits.size(), 1u);
        const auto& hit = enemy->hits[0];
        EXPECT_EQ(hit.damage, 150);
        // Force and point are the same for both enemies although they stand 499 units apart, so
        // neither value is worked out from where the enemy is.
        EXPECT_EQ(hit.force, (Vector2{0, -1}));
        EXPECT_EQ(hit.point, (Vector2{0, 0}));
        EXPECT_EQ(hit.instigator, rocketObject);
        EXPECT_EQ(hit.bodyPart, BODYPART::NONE);
        EXPECT_FALSE(hit.effect);
    }
    EXPECT_TRUE(away->hits.empty()) << "inactive";
    EXPECT_TRUE(barrel->hits.empty()) << "not an enemy";
    EXPECT_FALSE(rocket) << "gone after its strike";
}

TEST_F(SupportWeaponsTest, EveryCallPlacesANewRocketAtItsOwnPointOfTheArea) {
    // The calls follow each other with no frame between them, so no rocket can land before all
    // five are counted.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(strikes->FireRocket());
    const auto rockets = Rockets();
    ASSERT_EQ(rockets.size(), 5u);
    const Bounds area = Bounds::FromMinMax({-8, 3}, {8, 5});
    // A set keeps equal points only once, so a size of five proves that no two rockets share a
    // place.
    std::set<std::pair<float, float>> points;
    for (auto* rocket : rockets) {
        const Vector3 p = rocket->transform()->position();
        EXPECT_TRUE(area.Contains(p.XY())) << p.x << ", " << p.y;
        EXPECT_EQ(p.z, 0);
        points.insert({p.x, p.y});
    }
    EXPECT_EQ(points.size(), 5u);
}

} // namespace
} // namespace playertest
