// The boost panel of the level scene as a player meets it: the toggle opens and closes it, the hide
// sound belongs to a visible close, and a running boost's seconds sit under that boost's own button.
#include "LevelScene.h"
#include "platform/ui/Text.h"
#include "ui/BoostItemUI.h"

using namespace hudtest;

namespace {

const std::string panel = "/Canvas/UI/Controls/Boost";

class BoostPanelInLevelTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        GlobalValue::ItemDoubleArrow(2);
        GlobalValue::ItemPoison(2);
        GlobalValue::ItemFreeze(2);
        OpenLevel(1);
        boost = BoostItemUI::Instance();
        ASSERT_NE(boost, nullptr);
    }
    bool ItemsShown() {
        return Shown(panel + "/DoubleArrow") && Shown(panel + "/PoisonArrow") &&
               Shown(panel + "/FreezeArrow");
    }
    bool ItemsHidden() {
        return !Shown(panel + "/DoubleArrow") && !Shown(panel + "/PoisonArrow") &&
               !Shown(panel + "/FreezeArrow");
    }
    BoostItemUI* boost = nullptr;
};

TEST_F(BoostPanelInLevelTest, TheToggleOpensAndClosesThePanelWithOneSoundEach) {
    EXPECT_TRUE(ItemsHidden()) << "the panel starts closed";
    ASSERT_TRUE(Press(panel + "/Toggle"));
    EXPECT_TRUE(ItemsShown());
    EXPECT_TRUE(boost->IsPanelOpen());
    EXPECT_EQ(OneShots("BTsoundOpen"), 1);
    ASSERT_TRUE(Press(panel + "/Toggle"));
    EXPECT_TRUE(ItemsHidden());
    EXPECT_EQ(OneShots("BTsoundHide"), 1);

    // The auto-hide timer of the first opening must not sound over the closed panel.
    Seconds(4);
    EXPECT_EQ(OneShots("BTsoundHide"), 1);
    EXPECT_EQ(OneShots("BTsoundOpen"), 1);
}

TEST_F(BoostPanelInLevelTest, APanelLeftOpenClosesItselfOnceAfterTheLastBoost) {
    ASSERT_TRUE(Press(panel + "/Toggle"));
    Seconds(2);
    ASSERT_TRUE(Press(panel + "/DoubleArrow"));
    EXPECT_EQ(OneShots("BTsoundUseBoost"), 1);
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 1);
    Seconds(2);
    EXPECT_TRUE(ItemsShown()) << "a boost action restarts the auto-hide time";
    Seconds(1.2f);
    EXPECT_TRUE(ItemsHidden());
    EXPECT_EQ(OneShots("BTsoundHide"), 1);
    Seconds(5);
    EXPECT_EQ(OneShots("BTsoundHide"), 1) << "no stray hide sound after a boost";
}

// Each boost started from its button shows its seconds left straight below that button.
TEST_F(BoostPanelInLevelTest, EachRunningBoostCountsDownUnderItsOwnButton) {
    struct Case {
        const char* button;
        const char* timer;
    };
    boost->FA_Time = 2;
    for (const Case& c : {Case{"DoubleArrow", "DA"}, Case{"FreezeArrow", "FA"}, Case{"PoisonArrow", "PA"}}) {
        SCOPED_TRACE(c.button);
        if (!boost->IsPanelOpen()) {
            ASSERT_TRUE(Press(panel + "/Toggle"));
        }
        ASSERT_TRUE(Press(panel + "/" + c.button));
        Frames(2);
        const std::string timer = panel + "/Active/" + c.timer;
        ASSERT_TRUE(Shown(timer));
        const RectF under = ScreenRect(panel + "/" + c.button);
        const RectF shown = ScreenRect(timer);
        EXPECT_NEAR(shown.x + shown.width / 2, under.x + under.width / 2, 1.0f);
        EXPECT_GT(shown.y, under.y) << "below the button (input coordinates grow downwards)";
        EXPECT_FALSE(Get<Text>(timer + "/Time")->text.empty());
        if (std::string(c.button) == "FreezeArrow") Seconds(2.5f); // poison and freeze exclude each other
    }
}

} // namespace
