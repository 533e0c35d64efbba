// The in-level HUD speaks the look of the other screens: the gold coin, the shop's boost pictures, zone
// buttons that cannot be taken for boosts, a toggle that says what it opens, sound switches that show on
// and off, and prices in coins.
#include "LevelScene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <set>

using namespace hudtest;

namespace {

class HudLookTest : public LevelScene {
protected:
    // A missing image gives a text with its path instead of a null access, so a failed comparison
    // says which widget was not found.
    static std::string Sprite(const std::string& path) {
        auto* image = Get<UiImage>(path);
        return image ? image->sprite : std::string("(no image at " + path + ")");
    }
    // Every text shown under `path`.
    static std::vector<std::string> Texts(const std::string& path) {
        std::vector<std::string> found;
        // A std::function, because the lambda has to call itself by name. It captures by
        // reference, which is fine as it never leaves this call.
        std::function<void(Transform*)> walk = [&](Transform* at) {
            // An inactive text is skipped, but the walk still goes on to its children; they are
            // inactive in the hierarchy as well and add nothing.
            if (auto* text = at->gameObject()->GetComponent<Text>();
                text && at->gameObject()->activeInHierarchy())
                found.push_back(text->text);
            for (Transform* child : at->children()) walk(child);
        };
        // The path must exist, since the result of Find is used unchecked.
        walk(Find(path)->transform());
        return found;
    }
    static const std::string controls;
};
// Ends in a slash, so widget names are appended directly.
const std::string HudLookTest::controls = "/Canvas/UI/Controls/";

TEST_F(HudLookTest, CoinsBoostsAndZonesHaveTheGamesPictures) {
    // Set before the level opens, so that there is a freeze boost to use when its button is
    // pressed further down.
    GlobalValue::ItemFreeze(1);
    OpenLevel(1);
    EXPECT_EQ(Sprite("/Canvas/UI/Hud/CoinIcon"), "coin") << "the gold coin of the home screen and the shop";

    ASSERT_TRUE(Press(controls + "Boost/Toggle"));
    // Being a set, it ignores order but not repetition: two boosts sharing a picture would leave
    // two entries and fail the comparison with three names. The zone checks at the end look their
    // icons up in it, so it has to be filled first.
    std::set<std::string> boostIcons;
    for (const char* boost : {"DoubleArrow", "PoisonArrow", "FreezeArrow"}) {
        SCOPED_TRACE(boost);
        ASSERT_TRUE(Shown(controls + "Boost/" + boost));
        boostIcons.insert(Sprite(controls + "Boost/" + boost));
        // A count such as "x1" passes, while a name or a price on the button fails.
        for (const std::string& text : Texts(controls + "Boost/" + boost))
            EXPECT_TRUE(text.starts_with("x")) << "only the count is written, not '" << text << "'";
    }
    EXPECT_EQ(boostIcons,
              (std::set<std::string>{"menu_item_double_arrow", "menu_item_poison", "menu_item_freeze"}))
        << "the shop's pictures of the boosts";
    EXPECT_NE(Sprite(controls + "Boost/Toggle/Icon"), "") << "the toggle shows what it opens";
    EXPECT_EQ(Texts(controls + "Boost/Toggle"), std::vector<std::string>{"BOOST"});

    // The running boost's icon is looked up only after this press and two more frames, which give
    // the panel time to show it.
    ASSERT_TRUE(Press(controls + "Boost/FreezeArrow"));
    Frames(2);
    EXPECT_EQ(Sprite(controls + "Boost/Active/FA/Icon"), "menu_item_freeze")
        << "a running boost shows its picture";

    for (const char* zone : {"ZoneLighting", "ZoneFrozen", "ZonePoison"}) {
        SCOPED_TRACE(zone);
        const std::string icon = Sprite(controls + zone + "/Icon");
        EXPECT_TRUE(icon.starts_with("hud_zone_")) << icon;
        EXPECT_FALSE(boostIcons.contains(icon)) << "a zone never looks like a boost";
    }
}

TEST_F(HudLookTest, PricesAreInCoinsAndThePauseSwitchesShowOnAndOff) {
    OpenLevel(1);
    for (const char* support : {"Grenade", "Rocket"}) {
        SCOPED_TRACE(support);
        const std::string price = Get<Text>(controls + support + "/Price")->text;
        EXPECT_FALSE(price.empty());
        EXPECT_EQ(price.find('$'), std::string::npos) << price;
        EXPECT_EQ(Sprite(controls + support + "/PriceCoin"), "coin");
    }

    // The sound and music switches belong to the pause panel, so the level is paused before they
    // are pressed.
    ASSERT_TRUE(Press(controls + "Pause"));
    ASSERT_TRUE(Shown("/Canvas/PauseUI"));
    struct Case {
        const char* button;
        const char* on;
        const char* off;
    };
    // Each switch is expected to start on and is pressed twice, off and on again, so the second
    // case begins with the sound restored. Press runs two frames, so the icon is read after the
    // panel has had time to change it.
    for (const Case& c : {Case{"Sound", "menu_icon_sound_on", "menu_icon_sound_off"},
                          Case{"Music", "menu_icon_music_on", "menu_icon_music_off"}}) {
        SCOPED_TRACE(c.button);
        const std::string icon = std::string("/Canvas/PauseUI/") + c.button + "/Icon";
        EXPECT_EQ(Sprite(icon), c.on);
        ASSERT_TRUE(Press(std::string("/Canvas/PauseUI/") + c.button));
        EXPECT_EQ(Sprite(icon), c.off);
        ASSERT_TRUE(Press(std::string("/Canvas/PauseUI/") + c.button));
        EXPECT_EQ(Sprite(icon), c.on);
    }
}

} // namespace
