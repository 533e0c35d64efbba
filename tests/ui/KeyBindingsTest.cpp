// Rebinding keys in the settings of the home scene as shipped, and keeping the choice for the next start.
#include "core/KeyBindings.h"

#include "game/GameControls.h"
#include "platform/input/InputBindings.h"
#include "ui/HomeSceneFixture.h"
#include "ui/KeyBindingsPanel.h"

#include <string>

using namespace menutest;

namespace {

class KeyBindingsTest : public HomeScene, public ::testing::WithParamInterface<Press> {
protected:
    void TearDown() override {
        HomeScene::TearDown();
        InputBindings::Install(game::ControlsTable()); // the next test starts from the game's keys
    }
    static constexpr const char* keysPanel = "/Canvas/Settings/KeysPanel";
    void OpenKeys(Press how) {
        OpenHome();
        ASSERT_TRUE(PressButton("/Canvas/StartUI/TapToStart", how));
        Frames(1);
        ASSERT_TRUE(PressButton("/Canvas/Home/SettingsButton", how));
        Frames(1);
        ASSERT_TRUE(PressButton("/Canvas/Settings/Window/Keys", how));
        Frames(1);
        ASSERT_TRUE(Shown(keysPanel));
    }
    std::string Row(const std::string& id) { return std::string(keysPanel) + "/Window/Rows/" + id; }
    std::string RowKeys(const std::string& id) { return Get<Text>(Row(id) + "/Keys")->text; }
    static Key ShootKey() { return InputBindings::FindButton("Shoot")->keys[0]; }
};

TEST_P(KeyBindingsTest, ARowTakesTheNextKeyAndTheChoiceIsKeptForTheNextStart) {
    OpenKeys(GetParam());
    EXPECT_EQ(RowKeys("Shoot"), "J / Space");
    ASSERT_TRUE(PressButton(Row("Shoot"), GetParam()));
    Frames(1);
    EXPECT_EQ(RowKeys("Shoot"), "press a key");
    Tap(Key::L);
    EXPECT_EQ(RowKeys("Shoot"), "L");
    EXPECT_EQ(ShootKey(), Key::L);
    EXPECT_TRUE(Shown(keysPanel)) << "the key chose, it did not navigate";
    EXPECT_EQ(PlayerPrefs::GetString("KeysShoot"), "L");

    // A key another action has: that action takes the old key, so nothing is left without one.
    ASSERT_TRUE(PressButton(Row("Melee"), GetParam()));
    Frames(1);
    Tap(Key::L);
    EXPECT_EQ(RowKeys("Melee"), "L");
    EXPECT_EQ(ShootKey(), Key::K);

    // Escape keeps the old key and the panel.
    ASSERT_TRUE(PressButton(Row("Horizontal+"), GetParam()));
    Frames(1);
    Tap(Key::Escape);
    EXPECT_EQ(RowKeys("Horizontal+"), "D / →");
    EXPECT_TRUE(Shown(keysPanel));

    // The next start reads the stored keys over the game's own.
    InputBindings::Install(game::ControlsTable());
    KeyBindings::LoadStored();
    EXPECT_EQ(ShootKey(), Key::K);
    EXPECT_EQ(InputBindings::FindButton("Melee")->keys[0], Key::L);

    ASSERT_TRUE(PressButton(std::string(keysPanel) + "/Window/Defaults", GetParam()));
    EXPECT_EQ(ShootKey(), Key::J);
    EXPECT_FALSE(PlayerPrefs::HasKey("KeysShoot"));
}

INSTANTIATE_TEST_SUITE_P(ByEveryInput, KeyBindingsTest, ::testing::Values(Press::Mouse, Press::Keyboard),
                         [](const ::testing::TestParamInfo<Press>& info) { return PressName(info.param); });

TEST(KeyBindingsStoreTest, StoredValuesThatNameNoKeysAreLeftOut) {
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    InputBindings::Install(game::ControlsTable());
    PlayerPrefs::SetString("KeysShoot", "Banana");
    PlayerPrefs::SetString("KeysMelee", "Escape");  // kept for cancelling
    PlayerPrefs::SetString("KeysGrenade", "A B C"); // more keys than a slot has
    PlayerPrefs::SetString("KeysRocket", "M");
    KeyBindings::LoadStored();
    EXPECT_EQ(InputBindings::FindButton("Shoot")->keys[0], Key::J);
    EXPECT_EQ(InputBindings::FindButton("Melee")->keys[0], Key::K);
    EXPECT_EQ(InputBindings::FindButton("Grenade")->keys[0], Key::G);
    EXPECT_EQ(InputBindings::FindButton("Rocket")->keys[0], Key::M);
    InputBindings::Install(game::ControlsTable());
    PlayerPrefs::DeleteAll();
}

} // namespace
