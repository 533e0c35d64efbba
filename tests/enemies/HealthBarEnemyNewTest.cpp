/*
 * Pins down how an enemy's health bar follows its owner, shows a new value and hides again. Each
 * test starts with a bar made by CreateFor that has already run one frame, then moves the owner or
 * calls UpdateValue and steps time. Visibility is read from the alpha of the images and health
 * from the horizontal scale of the fill.
 */
#include "enemies/HealthBarEnemyNew.h"

#include "EnemiesTestWorld.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/SpriteRenderer.h"

using namespace platform;

namespace {

class HealthBarTest : public EnemiesTestWorld {
protected:
    // The base SetUp has to come first, because Place and CreateFor need the running level. The
    // bar's place is the owner's plus the offset: (2, -1) and (0, 1.5) give (2, 0.5).
    void SetUp() override {
        EnemiesTestWorld::SetUp();
        owner = Place("Owner", {2, -1});
        bar = HealthBarEnemyNew::CreateFor(owner, {0, 1.5f, 0});
        ASSERT_NE(bar, nullptr);
        Step();
    }
    float Alpha() const {
        EXPECT_FLOAT_EQ(bar->backgroundImage->color.a, bar->barImage->color.a); // both parts fade together
        return bar->barImage->color.a;
    }
    float Fill() const { return bar->healthBar->transform()->localScale().x; }

    GameObject* owner = nullptr;
    HealthBarEnemyNew* bar = nullptr;
};

TEST_F(HealthBarTest, TemplateStartsHiddenFullAndFollowsItsOwner) {
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(bar->healthBar->transform()->localScale().z, 0);
    EXPECT_EQ(bar->transform()->position(), (Vector3{2, 0.5f, 0}));

    owner->transform()->SetPosition({-3, 0});
    owner->transform()->SetLocalScale({-1, 1, 1});
    Step();
    // Mirroring takes only the sign of the owner's x scale: -1 turns the bar to -1, while 2 leaves
    // it at 1, so a large owner does not stretch its bar.
    bar->MirrorWith(*owner->transform());
    EXPECT_EQ(bar->transform()->position(), (Vector3{-3, 1.5f, 0}));
    EXPECT_EQ(bar->transform()->localScale(), (Vector3{-1, 1, 0}));
    owner->transform()->SetLocalScale({2, 1, 1});
    bar->MirrorWith(*owner->transform());
    EXPECT_EQ(bar->transform()->localScale(), (Vector3{1, 1, 0}));
}

// An enemy walking in at the edge of the view shows its whole bar: the bar keeps inside the view.
TEST_F(HealthBarTest, ABarAtTheViewsEdgeStaysWholeInTheView) {
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const float right = camera->ViewportToWorldPoint({1, 0, 0}).x;
    const float left = camera->ViewportToWorldPoint({0, 0, 0}).x;
    float half = bar->backgroundImage->bounds().extents().x;
    if (half <= 0) half = 0.5f; // no sprites in this world: the bar's stand-in width
    // The owner stands on the right edge, well past it, and past the left edge; in each case both
    // ends of the bar must stay inside, give or take a rounding margin.
    for (float x : {right, right + 3, left - 1}) {
        owner->transform()->SetPosition({x, -1});
        Step();
        EXPECT_GE(bar->transform()->position().x - half, left - 1e-4f) << x;
        EXPECT_LE(bar->transform()->position().x + half, right + 1e-4f) << x;
    }
    owner->transform()->SetPosition({1, -1});
    Step();
    EXPECT_FLOAT_EQ(bar->transform()->position().x, 1) << "inside the view it follows its owner";
}

TEST_F(HealthBarTest, ShowsForOneSecondThenFadesOutInHalfASecond) {
    const Color fillColour = bar->oriBarImage;
    bar->UpdateValue(0.5f);
    EXPECT_EQ(Alpha(), 1);
    // The whole colour is compared, alpha included, so showing the bar must restore its original
    // tint as well as its opacity.
    EXPECT_EQ(bar->barImage->color, fillColour);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);

    StepSeconds(0.96f);
    EXPECT_EQ(Alpha(), 1);
    // The fade began at 1 s and lasts 0.5 s, so at 1.26 s alpha should be near 1 - 0.26 / 0.5 =
    // 0.48. The wide limits allow for a frame or so of difference.
    StepSeconds(0.3f); // 1.26 s: half-way through the fade
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f);
    StepSeconds(0.3f); // 1.56 s
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(bar->gameObject()->activeSelf()); // hidden, not gone: the next hit shows it again
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

TEST_F(HealthBarTest, NewValueDuringTheFadeShowsItFullyAgain) {
    bar->UpdateValue(0.8f);
    // At 1.2 s the bar is 0.2 s into its fade, with alpha near 0.6; the two ASSERTs make sure the
    // new value really arrives mid-fade.
    StepSeconds(1.2f);
    ASSERT_LT(Alpha(), 1);
    ASSERT_GT(Alpha(), 0);

    bar->UpdateValue(0.6f);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    // The first fade would have ended about 0.3 s after the new value, so full alpha at 0.96 s
    // shows that the wait began afresh.
    StepSeconds(0.96f); // neither the old fade nor the old delayed hide comes back
    EXPECT_EQ(Alpha(), 1);
    StepSeconds(0.6f);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(HealthBarTest, ZeroOrLessShowsAnEmptyFillAndSwitchesTheBarOff) {
    for (float fraction : {0.0f, -0.4f}) {
        SCOPED_TRACE(fraction);
        // The previous round left the bar switched off, so it is switched on again to make the
        // check below mean something. A negative fraction must give a fill of 0, not a flipped
        // one.
        bar->gameObject()->SetActive(true);
        bar->UpdateValue(fraction);
        EXPECT_EQ(Fill(), 0);
        EXPECT_FALSE(bar->gameObject()->activeSelf());
    }
}

TEST_F(HealthBarTest, ValueGivenBeforeTheBarsFirstFrameIsShown) {
    HealthBarEnemyNew* fresh = HealthBarEnemyNew::CreateFor(owner, {0, 1, 0});
    // No frame runs between creation and this call, so the bar's first frame must not put back its
    // hidden, full starting state.
    fresh->UpdateValue(0.3f);
    Step();
    EXPECT_EQ(fresh->barImage->color.a, 1);
    EXPECT_FLOAT_EQ(fresh->healthBar->transform()->localScale().x, 0.3f);
}

} // namespace
