// The controls of play act only while the level is being played: under the mission panel every on-screen
// control and key of play is pressed, and nothing moves, fires, swaps or charges until START.
#include "PlayingLevel.h"
#include "player/Grenade.h"
#include "player/GunManager.h"
#include "player/RocketController.h"
#include "world/AffectZoneManager.h"

#include <vector>

namespace playtest {
namespace {

class PlayControlsTest : public PlayingLevel {
protected:
    // What a press of a control of play would change.
    struct Snapshot {
        int coins;
        int doubleArrows, poisons, freezes;
        size_t grenades, rockets;
        const GunTypeID* gun;
        WEAPON_STATE weapon;
        float lastShot;
        bool zonesOffered;
        Vector3 position;

        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot Take() {
        const PlayerController* player = Player();
        return {GlobalValue::SavedCoins(),
                GlobalValue::ItemDoubleArrow(),
                GlobalValue::ItemPoison(),
                GlobalValue::ItemFreeze(),
                FindObjectsOfType<Grenade>().size(),
                FindObjectsOfType<RocketController>().size(),
                player->gunTypeID.Get(),
                player->weaponState,
                player->lastTimeShooting,
                AffectZoneManager::Instance()->isChecking,
                player->transform()->position()};
    }
};

TEST_F(PlayControlsTest, UnderTheMissionPanelNoControlOfPlayActsOrChargesAndAfterStartTheyDo) {
    GlobalValue::SavedCoins(200);
    GlobalValue::ItemDoubleArrow(2);
    GlobalValue::ItemPoison(2);
    GlobalValue::ItemFreeze(2);
    Open(1);
    Seconds(2.5f); // reading the mission: the zone buttons' start delay runs out meanwhile
    ASSERT_EQ(Game()->State, GameState::Menu);
    const Snapshot before = Take();

    const char* controls[] = {"UI/Controls/Grenade",
                              "UI/Controls/Rocket",
                              "UI/Controls/NextWeapon",
                              "UI/Controls/Shoot",
                              "UI/Controls/Melee",
                              "UI/Controls/ZoneLighting",
                              "UI/Controls/ZoneFrozen",
                              "UI/Controls/ZonePoison",
                              "UI/Controls/Boost/Toggle",
                              "UI/Controls/Boost/DoubleArrow",
                              "UI/Controls/Boost/PoisonArrow",
                              "UI/Controls/Boost/FreezeArrow"};
    for (const char* control : controls) {
        SCOPED_TRACE(control);
        Press(control);
        Hold(control); // and a finger held on it, as on the fire button
        Seconds(0.3f);
        Lift(control);
        Frames(2);
        EXPECT_EQ(Take(), before);
    }
    for (Key key : {Key::G, Key::H, Key::Q, Key::J, Key::K, Key::D}) {
        Input::QueueEvent(InputEvent::KeyPressed(key));
        Seconds(0.3f);
        Input::QueueEvent(InputEvent::KeyReleased(key));
        Frames(2);
    }
    EXPECT_EQ(Take(), before) << "keys follow the same rule";
    Seconds(3); // nothing was thrown or called late either
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);

    PressStart();
    Seconds(0.5f);
    Press("UI/Controls/Grenade");
    EXPECT_EQ(FindObjectsOfType<Grenade>().size(), 1u);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200 - grenadePrice);
    Press("UI/Controls/Rocket");
    EXPECT_EQ(FindObjectsOfType<RocketController>().size(), 1u);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200 - grenadePrice - rocketPrice);
    Press("UI/Controls/Boost/Toggle"); // the boost buttons show while their panel is open
    Seconds(0.5f);
    Press("UI/Controls/Boost/DoubleArrow");
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 1);
    const GunTypeID* first = Player()->gunTypeID.Get();
    Press("UI/Controls/NextWeapon");
    EXPECT_NE(Player()->gunTypeID.Get(), first);
    Press("UI/Controls/ZoneLighting");
    EXPECT_TRUE(AffectZoneManager::Instance()->isChecking);
}

} // namespace
} // namespace playtest
