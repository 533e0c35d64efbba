/*
 * Exercises the enemies' two ways of finding a victim: CheckTargetHelper, which looks for
 * something on the Player layer along lines or inside a box or circle, and EnemyMeleeAttack, which
 * strikes what stands within its radius. Small Target objects take the player's place and write
 * down the hits they receive, while the real player is parked far away so that no query meets it.
 * The tests place a looker or a swinger at the origin, call its check directly and then read back
 * its fields, the recorded hits, the sounds and the floating texts.
 */
#include "EnemyLevel.h"
#include "enemies/EnemyMeleeAttack.h"

#include <algorithm>

namespace enemytest {
namespace {

using CheckType = CheckTargetHelper::CheckTargetType;

class DetectionTest : public EnemyLevel {
protected:
    Vector2 PlayerStart() const override { return {0, 40}; } // out of every test's way

    // Callers set distances, sizes and offsets afterwards, since those are read when CheckTarget
    // runs. checkPoint stays unset, so the look starts from the helper's own object.
    CheckTargetHelper* Looker(CheckType type) {
        auto* helper = GameObject::Create("Looker")->AddComponent<CheckTargetHelper>();
        helper->checkTargetType = type;
        helper->targetLayer = LayerMask::GetMask({"Player"});
        return helper;
    }
    // A small thing on the player's layer.
    Target* Thing(Vector2 at, const char* name = "Thing", Vector2 size = {0.1f, 0.1f}) {
        auto* object = GameObject::Create(name);
        object->SetLayer(Layer("Player"));
        object->transform()->SetPosition(at);
        // The box makes the object visible to physics queries, and the Target beside it receives
        // the damage.
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return object->AddComponent<Target>();
    }
};

// Five intervals make six lines from the check point to a segment of height `width` at the far end.
TEST_F(DetectionTest, TheLookAheadFanReachesFromTheTopToTheBottomOfItsFarEnd) {
    CheckTargetHelper* look = Looker(CheckType::LookAHead);
    look->detectDistance = 5;
    look->width = 4;
    look->numberLineCheck = 5;
    struct Case {
        int direction;
        Vector2 thing;
        bool seen;
    };
    // The lines end 4 / 5 = 0.8 apart, at 2, 1.2, 0.4, -0.4, -1.2 and -2. A thing is 0.1 high, so
    // one centred on 2.3 starts at 2.25, above the top line, and one at 0.8 spans 0.75 to 0.85 and
    // slips between two lines.
    const Case cases[] = {
        {1, {5, 2}, true},     {1, {5, -2}, true},    {-1, {-5, 2}, true},
        {-1, {-5, -2}, true},  {1, {5, 2.3f}, false}, {1, {5, -2.3f}, false}, // beyond the fan's ends
        {1, {5, 0.8f}, false}, // between two lines (at 2, 1.2, 0.4, ...)
        {0, {-5, 2}, true},    // anything but 1 looks left
        {-1, {5, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.thing.x << "," << c.thing.y);
        Target* thing = Thing(c.thing);
        EXPECT_EQ(look->CheckTarget(c.direction), c.seen);
        // The direction is kept as it was given, so 0 stays 0 even though the look went left.
        EXPECT_EQ(look->dir, c.direction);
        // limitUp is the top of the far segment: detectDistance to the side looked at, and half of
        // width up.
        EXPECT_EQ(look->limitUp, (Vector3{c.direction == 1 ? 5.0f : -5.0f, 2, 0}));
        EXPECT_EQ(look->CheckTargetManual(c.direction, 5), c.seen);
        // The frame after Destroy lets the object really go, so that it can't be seen in the next
        // case.
        GameObject::Destroy(thing->gameObject());
        Step();
    }
}

TEST_F(DetectionTest, TheLastLineThatHitsNamesTheTarget) {
    CheckTargetHelper* look = Looker(CheckType::LookAHead);
    look->width = 4;
    Target* top = Thing({5, 2}, "Top");
    Target* bottom = Thing({5, -2}, "Bottom");
    ASSERT_TRUE(look->CheckTarget(1));
    // Both things are hit, by the first line and by the last. The lines run from top to bottom and
    // each hit overwrites target, so the lower thing remains.
    EXPECT_EQ(look->target.Get(), bottom->gameObject());
    bottom->gameObject()->SetActive(false);
    ASSERT_TRUE(look->CheckTarget(1));
    EXPECT_EQ(look->target.Get(), top->gameObject());
}

TEST_F(DetectionTest, AFanOfNoIntervalsIsOneLineToTheMiddleAndANegativeOneSeesNothing) {
    CheckTargetHelper* look = Looker(CheckType::LookAHead);
    // With no intervals there is no step to divide the height by, so the single line must aim at
    // the middle, where the thing stands.
    look->numberLineCheck = 0;
    Thing({5, 0});
    EXPECT_TRUE(look->CheckTarget(1));
    look->numberLineCheck = -1;
    EXPECT_FALSE(look->CheckTarget(1));
}

TEST_F(DetectionTest, BoxAndCircleOffsetsFollowTheDirection) {
    Thing({-2, 0});
    for (CheckType type : {CheckType::Box, CheckType::Circle}) {
        SCOPED_TRACE(static_cast<int>(type));
        CheckTargetHelper* look = Looker(type);
        look->size = {1, 1};
        look->radius = 0.5f;
        look->boxOffset = {2, 0};
        look->circleOffset = {2, 0};
        // Both offsets are set, but only the one belonging to the looker's shape is expected to
        // change.
        Vector2& offset = type == CheckType::Box ? look->boxOffset : look->circleOffset;
        // The check writes the turned offset back into the field: 2 becomes -2 and finds the
        // thing, then direction 1 makes it 2 again and misses. The sign left by one call must not
        // upset the next.
        EXPECT_TRUE(look->CheckTarget(-1));
        EXPECT_EQ(offset, (Vector2{-2, 0}));
        EXPECT_FALSE(look->CheckTarget(1));
        EXPECT_EQ(offset, (Vector2{2, 0}));
    }
}

TEST_F(DetectionTest, AnUnsetCheckPointIsTheEnemyItself) {
    CheckTargetHelper* look = Looker(CheckType::Circle);
    // Away from the origin, a look that started at the world's centre would miss the thing at
    // 10.5, so a hit proves that the helper's own place was used.
    look->transform()->SetPosition({10, 0});
    look->radius = 1;
    Thing({10.5f, 0});
    EXPECT_TRUE(look->CheckTarget(1));
    EXPECT_EQ(look->checkPoint.Get(), look->gameObject());
}

class MeleeBlowTest : public DetectionTest {
protected:
    // The swinger stays at the origin and is its own check point, so a target's x is also its
    // distance from the blow's centre.
    EnemyMeleeAttack* Swinger() {
        auto* object = GameObject::Create("Swinger");
        auto* melee = object->AddComponent<EnemyMeleeAttack>();
        melee->checkPoint = object;
        melee->targetLayer = LayerMask::GetMask({"Player"});
        melee->radiusCheck = 1;
        melee->soundAttacks = {Clip("swing")};
        return melee;
    }
};

TEST_F(MeleeBlowTest, ABlowStrikesNoMoreTargetsThanItsLimitInQueryOrder) {
    EnemyMeleeAttack* melee = Swinger();
    Target* first = Thing({0.3f, 0}, "First");
    Target* second = Thing({-0.3f, 0}, "Second");
    // Reach is tested on the plain radius, the blow itself a fifth wider.
    Target* edge = Thing({1.1f, 0}, "Edge");
    melee->criticalPercent = 0;
    struct Case {
        int limit;
        size_t first, second, edge;
        int swings;
    };
    // With a limit of 1 only the target made first is struck; with 3 the blow reaches all of them,
    // and the swing sounds once for each target struck.
    for (const Case& c : {Case{1, 1, 0, 0, 1}, Case{3, 1, 1, 1, 3}}) {
        SCOPED_TRACE(c.limit);
        for (Target* t : {first, second, edge}) t->hits.clear();
        audio.ClearCalls();
        melee->maxTargetPerHit = c.limit;
        ASSERT_TRUE(melee->CheckPlayer(true));
        melee->Check4Hit();
        EXPECT_EQ(first->hits.size(), c.first);
        EXPECT_EQ(second->hits.size(), c.second);
        EXPECT_EQ(edge->hits.size(), c.edge);
        Step();
        EXPECT_EQ(OneShots("swing"), c.swings);
    }
    ASSERT_FALSE(first->hits.empty());
    EXPECT_EQ(first->hits[0].instigator, melee->gameObject());
    EXPECT_FALSE(first->hits[0].hadEffect);
}

TEST_F(MeleeBlowTest, CriticalBlowsDoubleTheDamageAndSaySo) {
    EnemyMeleeAttack* melee = Swinger();
    Target* target = Thing({0.5f, 0});
    struct Case {
        int percent;
        float low, high;
        bool said;
    };
    // Plain damage is drawn from 18 to 22, and a critical blow doubles both ends to 36 and 44.
    // Percentages of 0 and 100 take luck out of the choice, and twenty blows sample the draw.
    for (const Case& c : {Case{0, 18, 22, false}, Case{100, 36, 44, true}}) {
        SCOPED_TRACE(c.percent);
        melee->criticalPercent = c.percent;
        target->hits.clear();
        Step(60); // earlier texts are gone
        for (int i = 0; i < 20; ++i) melee->Check4Hit();
        ASSERT_EQ(target->hits.size(), 20u);
        for (const auto& hit : target->hits) {
            EXPECT_GE(hit.damage, c.low);
            EXPECT_LE(hit.damage, c.high);
            EXPECT_EQ(hit.damage, static_cast<float>(static_cast<int>(hit.damage))); // whole numbers
        }
        const auto texts = ShownTexts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "CRIT!") > 0, c.said);
    }
}

TEST_F(MeleeBlowTest, TheEndOfASwingEndsTheAttackASecondLater) {
    EnemyMeleeAttack* melee = Swinger();
    melee->EndCheck4Hit();
    melee->EndCheck4Hit(); // the second call replaces the first
    EXPECT_TRUE(melee->IsInvoking(&EnemyMeleeAttack::EndAttack));
    // One second is 64 frames of 1/64 s, enough for the delayed EndAttack to run and clear the
    // attacking flag.
    Seconds(1);
    EXPECT_FALSE(melee->IsInvoking(&EnemyMeleeAttack::EndAttack));
    EXPECT_FALSE(melee->isAttacking());
}

} // namespace
} // namespace enemytest
