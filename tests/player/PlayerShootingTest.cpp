/*
 * Checks how key presses turn into shots and blade strikes: when a press is accepted, how many
 * rays leave and with what spread, damage and effect, and how reloads, swaps and rates hold back
 * the next one. Tests set fields of the gun, tap a key, step frames and then read the targets'
 * hits. Ammunition is spent in the frame of the press and the rays land one frame later, so most
 * tests step once more after Shoot. Table tests play all their cases in one level and call Settle
 * between them, so that nothing pending from one case reaches the next.
 */
#include "PlayerLevel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace playertest {
namespace {

class PlayerShootingTest : public PlayerLevel {
protected:
    // The muzzle stands at (0.6, -1) while the player faces right.
    Target* Ahead() { return AddTarget({5, -1}, {1, 1}); }
    // Has already run the frame of the press when it returns, so the ammunition is spent but the
    // rays have not yet landed.
    void Shoot() { Tap(Key::J); }
    // Lets every pending reload, swap lock and delayed call run out, then readies the gun again.
    void Settle() {
        // The wait comes first: a reload or delayed call still running could otherwise change the
        // state after it is set below. Recorded hits are not cleared here; tests that reuse a
        // target do that themselves.
        Seconds(3);
        gun->ResetBullet();
        player->SetState(GunHandlerState::AVAILABLE);
        services->Audio().ClearCalls();
    }
};

TEST_F(PlayerShootingTest, ARayHitsOneFrameAfterThePressForItsDamage) {
    Target* target = Ahead();
    Press(Key::J);
    Frames(1);
    EXPECT_EQ(gun->bullet(), 29) << "spent at the press";
    EXPECT_EQ(SoundsOf("fire"), 1);
    EXPECT_TRUE(target->hits.empty()) << "the ray goes a frame later";
    // The key is still held, but this frame is well within the 0.25 s rate, so no second shot
    // mixes in.
    Frames(1);
    ASSERT_EQ(target->hits.size(), 1u);
    const auto& hit = target->hits[0];
    EXPECT_EQ(hit.force, (Vector2{0, 0}));
    // The target is centred at x = 5 and 1 wide, so its near face is at 4.5. The ray is level
    // because the fixture's accuracy is 1.
    EXPECT_FLOAT_EQ(hit.point.x, 4.5f);
    EXPECT_FLOAT_EQ(hit.point.y, -1);
    EXPECT_EQ(hit.instigator, player->gameObject());
    EXPECT_EQ(hit.bodyPart, BODYPART::NONE);
    EXPECT_FALSE(hit.effect);
    EXPECT_EQ(hit.forceEffect, WEAPON_EFFECT::NONE);
}

TEST_F(PlayerShootingTest, ClosedGatesRefuseTheShotSilently) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool fires;
    };
    // Pairs of cases close in on a limit from both sides: 0.2 s against 0.35 s for the lock after
    // taking a gun, and 0.2 s against 0.25 s for the rate.
    const Case cases[] = {
        {"gun ready", [] {}, true},
        {"blade in hand: the press only takes the gun", [this] { player->SetMelee(); }, false},
        {"gun taken in hand 0.2 s ago",
         [this] {
             player->SetGun(gun);
             Seconds(0.2f);
         },
         false},
        {"gun taken in hand 0.35 s ago",
         [this] {
             player->SetGun(gun);
             Seconds(0.35f);
         },
         true},
        {"no ammunition", [this] { gun->bullet(0); }, false},
        {"within the rate of the last shot",
         [this] { player->lastTimeShooting = static_cast<float>(Time::time) - 0.2f; }, false},
        {"rate of the last shot just passed",
         [this] { player->lastTimeShooting = static_cast<float>(Time::time) - 0.25f; }, true},
        {"reloading", [this] { player->ReloadGun(); }, false},
        {"swapping", [this] { player->SetState(GunHandlerState::SWAPPING); }, false},
    };
    Target* target = Ahead();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        // Cleared after Settle, since a ray left over from the previous case could still land
        // during its wait.
        target->hits.clear();
        // The comma operator runs the arrangement first and reads the ammunition afterwards, so
        // the empty-gun case starts from 0 and not from 30.
        const int before = (c.arrange(), gun->bullet());
        services->Audio().ClearCalls();
        Shoot();
        Frames(1);
        EXPECT_EQ(gun->bullet(), c.fires ? before - 1 : before);
        EXPECT_EQ(target->hits.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(SoundsOf("fire"), c.fires ? 1 : 0);
    }
}

TEST_F(PlayerShootingTest, AVolleySpendsOneUnitWhateverItsRays) {
    struct Case {
        const char* what;
        int rays;
        bool dualShot;
        NumberArrow arrows;
        size_t hits;
    };
    // Hits are the rays, doubled by the double boost and doubled again by a dual gun: 2 rays with
    // both give 2 x 2 x 2 = 8.
    const Case cases[] = {
        {"one ray", 1, false, NumberArrow::Single, 1},
        {"three rays", 3, false, NumberArrow::Single, 3},
        {"no rays", 0, false, NumberArrow::Single, 0},
        {"double boost doubles the volley", 3, false, NumberArrow::Double, 6},
        {"dual gun fires a second volley", 2, true, NumberArrow::Single, 4},
        {"double boost doubles both volleys", 2, true, NumberArrow::Double, 8},
    };
    FakeBoost boost;
    // The run mode holds a pointer, so changing boost inside the loop is enough to change what the
    // player sees.
    runMode.boosts = &boost;
    Target* target = Ahead();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        target->hits.clear();
        gun->maxBulletPerShoot = c.rays;
        gun->dualShot = c.dualShot;
        boost.arrows = c.arrows;
        Shoot();
        Seconds(0.2f); // past the second volley's 0.1 s
        EXPECT_EQ(target->hits.size(), c.hits);
        // One unit for the whole shot, even with no rays or with a second volley.
        EXPECT_EQ(gun->bullet(), 29);
        // The sound belongs to a volley, not to a ray: a dual gun plays it twice, while the double
        // boost adds none.
        EXPECT_EQ(SoundsOf("fire"), c.dualShot ? 2 : 1);
    }
}

TEST_F(PlayerShootingTest, EveryRayOfAVolleyDrawsItsOwnSpread) {
    auto* wall = AddTarget({10.6f, -1}, {1, 40}); // its face at x = 10.1, 10.5 from where the rays start
    gun->maxBulletPerShoot = 3;
    // Allows slopes up to 1 - 0.5 = 0.5 either way. Over the 10.5 to the wall that is at most 5.25
    // up or down, well inside its height of 40, so no ray can miss.
    gun->accuracy = 0.5f;
    Press(Key::J);
    Frames(1);
    EXPECT_TRUE(wall->hits.empty());
    Frames(1);
    ASSERT_EQ(wall->hits.size(), 3u);
    std::set<float> slopes;
    for (const auto& hit : wall->hits) {
        // Rise over run from the start of the rays at (-0.4, -1), which is the muzzle's x of 0.6
        // less one unit.
        const float slope = (hit.point.y + 1) / (hit.point.x + 0.4f);
        EXPECT_LE(std::fabs(slope), 0.5f + 1e-4f);
        // A set drops duplicates, so three entries remain only if all three rays took different
        // slopes.
        slopes.insert(slope);
    }
    EXPECT_EQ(slopes.size(), 3u) << "a fan, not one line";
}

TEST_F(PlayerShootingTest, RaysStartOneUnitBehindTheMuzzle) {
    struct Case {
        const char* what;
        bool facingRight;
        float targetX;
        bool hit;
    };
    // The muzzle is 0.6 ahead of the player, at x = 0.6 facing right and -0.6 facing left.
    const Case cases[] = {
        {"facing right, a target between the player and the muzzle", true, 0.1f, true},
        {"facing right, a target 1.5 behind the muzzle", true, -0.9f, false},
        {"facing left, a target between the player and the muzzle", false, -0.1f, true},
        {"facing left, a target 1.5 behind the muzzle", false, 0.9f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        // Turning about the y axis mirrors the muzzle to x = -0.6, so the rays start at 0.4
        // instead of -0.4. The target at 0.9 is then behind the start, and the one at -0.1 in
        // front of it.
        player->transform()->SetEulerAngles({0, c.facingRight ? 0.0f : 180.0f, 0});
        Target* target = AddTarget({c.targetX, -1}, {0.2f, 1});
        Shoot();
        Frames(1);
        EXPECT_EQ(target->hits.size(), c.hit ? 1u : 0u);
        // Switched off so that it cannot stop a ray meant for the next case's target.
        target->gameObject()->SetActive(false);
    }
}

TEST_F(PlayerShootingTest, DamageIsAWholeNumberBetweenTheGunsMinimumAndFullDamage) {
    struct Case {
        int minPercentAffect;
        int damage;
        int lowest;
    };
    // The lowest roll is the percentage of the full damage, rounded down: 50% of 37 is 18.5, which
    // gives 18.
    const Case cases[] = {{90, 100, 90}, {100, 100, 100}, {50, 37, 18}};
    Target* target = Ahead();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minPercentAffect);
        Settle();
        target->hits.clear();
        gun->minPercentAffect = c.minPercentAffect;
        gun->UpgradeRangeDamage(c.damage);
        // One shot then yields 80 damage rolls, enough to judge their range without waiting for
        // the rate.
        gun->maxBulletPerShoot = 80;
        Shoot();
        Frames(1);
        ASSERT_EQ(target->hits.size(), 80u);
        float low = 1e9f, high = -1e9f;
        for (const auto& hit : target->hits) {
            EXPECT_EQ(hit.damage, std::floor(hit.damage));
            low = std::min(low, hit.damage);
            high = std::max(high, hit.damage);
        }
        EXPECT_GE(low, c.lowest);
        EXPECT_LE(high, c.damage);
        // The rolls must come within a tenth of the range, plus 1, of each end. For 90 to 100 the
        // smallest may be at most 92 and the largest must be at least 98.
        EXPECT_LE(low, c.lowest + 0.1f * (c.damage - c.lowest) + 1) << "the rolls reach down";
        EXPECT_GE(high, c.damage - 0.1f * (c.damage - c.lowest) - 1) << "and up";
    }
}

TEST_F(PlayerShootingTest, AutomaticGunsFireWhileHeldSingleShotOncePerPress) {
    struct Case {
        const char* what;
        ShootingMethob method;
        int presses;
        int framesHeld;
        int framesApart;
        int shots;
    };
    // Rate 0.25 s is 16 frames.
    const Case cases[] = {
        {"automatic, held 1 s", ShootingMethob::AutoShoot, 1, 64, 0, 4},
        {"single shot, held 1 s", ShootingMethob::SingleShoot, 1, 64, 0, 1},
        {"single shot, pressed 4 times slower than the rate", ShootingMethob::SingleShoot, 4, 1, 20, 4},
        {"single shot, pressed 4 times faster than the rate", ShootingMethob::SingleShoot, 4, 1, 3, 1},
    };
    // Held for 64 frames, the automatic gun fires in the first frame and then at least 16 frames
    // apart, so a fifth shot could not come before frame 65, when the release is handled. Quick
    // presses are 1 + 3 = 4 frames apart, so the last three fall within the rate of the first;
    // slow ones are 21 apart and all count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        gun->shootingMethob = c.method;
        for (int i = 0; i < c.presses; ++i) {
            Press(Key::J);
            Frames(c.framesHeld);
            Release(Key::J);
            Frames(c.framesApart);
        }
        Frames(1);
        // Settle refills the gun to 30, so the difference is the number of shots in this case.
        EXPECT_EQ(30 - gun->bullet(), c.shots);
    }
}

TEST_F(PlayerShootingTest, PoisonAndFreezeBoostsPutTheirEffectOnEveryRay) {
    struct Case {
        WEAPON_EFFECT boost;
        bool carried;
    };
    // The last row shows that not every boost travels with the rays: LIGHTING is set, yet the hits
    // carry no effect.
    const Case cases[] = {{WEAPON_EFFECT::NONE, false},
                          {WEAPON_EFFECT::POISON, true},
                          {WEAPON_EFFECT::FREEZE, true},
                          {WEAPON_EFFECT::LIGHTING, false}};
    FakeBoost boost;
    runMode.boosts = &boost;
    Target* target = Ahead();
    gun->maxBulletPerShoot = 2;
    // A default-built effect serves as the reference: the boost may set the type, and all the
    // compared numbers must stay at their defaults.
    const WeaponEffect defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumToString(c.boost));
        Settle();
        target->hits.clear();
        boost.effect = c.boost;
        Shoot();
        Frames(1);
        ASSERT_EQ(target->hits.size(), 2u);
        for (const auto& hit : target->hits) {
            // An ASSERT, because the lines below dereference the effect and must not be reached
            // when it is missing.
            ASSERT_EQ(hit.effect.has_value(), c.carried);
            if (!c.carried) continue;
            EXPECT_EQ(hit.effect->effectType, c.boost);
            EXPECT_EQ(hit.effect->normalDamageMin, defaults.normalDamageMin);
            EXPECT_EQ(hit.effect->normalDamageMax, defaults.normalDamageMax);
            EXPECT_EQ(hit.effect->poisonChance, defaults.poisonChance);
            EXPECT_EQ(hit.effect->poisonTime, defaults.poisonTime);
            EXPECT_EQ(hit.effect->poisonDamagePerSec, defaults.poisonDamagePerSec);
            EXPECT_EQ(hit.effect->freezeChance, defaults.freezeChance);
            EXPECT_EQ(hit.effect->freezeTime, defaults.freezeTime);
            EXPECT_EQ(hit.forceEffect, WEAPON_EFFECT::NONE);
        }
    }
}

TEST_F(PlayerShootingTest, ReloadsHoldTheGunForItsReloadTime) {
    gun->reloadTime = 0.5f;
    player->ReloadGun();
    EXPECT_EQ(player->GunState, GunHandlerState::RELOADING);
    Seconds(0.5f);
    EXPECT_EQ(player->GunState, GunHandlerState::AVAILABLE);
    // The end of ReloadGun also sets the time of the last shot, so the rate counts from here. The
    // one-second wait below lets it pass.
    EXPECT_FLOAT_EQ(player->lastTimeShooting, static_cast<float>(Time::time));

    // A pump gun reloads after every shot.
    Seconds(1);
    gun->reloadPerShoot = true;
    Shoot();
    Frames(1);
    EXPECT_EQ(player->GunState, GunHandlerState::RELOADING);
    // About 0.3 s into a reload of 0.5 s, so the next press must be refused; the further 0.25 s
    // then carries the time past its end.
    Seconds(0.3f);
    Shoot();
    EXPECT_EQ(gun->bullet(), 29) << "no shot while pumping";
    Seconds(0.25f);
    EXPECT_EQ(player->GunState, GunHandlerState::AVAILABLE);
    Shoot();
    EXPECT_EQ(gun->bullet(), 28);
}

TEST_F(PlayerShootingTest, AnEmptyGunIsSwappedForTheNextOneAfterTheRate) {
    // Added after the armoury has woken, so AddGun also puts it on the carried list, behind the
    // rifle.
    GunTypeID* pistol = AddGun("pistol");
    gun->bullet(1);
    Shoot();
    // 13 frames after the shot, still short of the 16 of the rate. The 6 frames of the next wait
    // bring it to 19, past the swap.
    Seconds(0.2f);
    EXPECT_EQ(player->gunTypeID.Get(), gun);
    Seconds(0.1f);
    EXPECT_EQ(player->gunTypeID.Get(), pistol);

    // A gun with ammunition left stays in hand.
    Seconds(1);
    Shoot();
    Seconds(0.5f);
    EXPECT_EQ(player->gunTypeID.Get(), pistol);
}

TEST_F(PlayerShootingTest, ShellTracerAndFlashComeFromThePool) {
    auto* shellPoint = GameObject::Create("ShellPoint", player->transform());
    shellPoint->transform()->SetLocalPosition({0.1f, 1.1f, 0});
    gun->shellPoint = shellPoint;
    gun->shellFX = "Prefabs/Shell";
    gun->muzzleTracerFX = "Prefabs/Tracer";
    gun->muzzleFX = "Prefabs/Flash";
    gun->accuracy = 0.8f;
    // Facing left mirrors the local x values: the shell point at 0.1 comes out at x = -0.1 and the
    // muzzle at -0.6.
    player->transform()->SetEulerAngles({0, 180, 0});
    Shoot();
    Frames(1);
    auto copies = [this](const char* name) {
        std::vector<GameObject*> found;
        for (auto* object : engine.AllObjects())
            if (object->activeInHierarchy() && object->Name() == name) found.push_back(object);
        return found;
    };
    auto expectAt = [](const Transform* placed, Vector3 expected) {
        EXPECT_NEAR(placed->position().x, expected.x, 1e-5f);
        EXPECT_NEAR(placed->position().y, expected.y, 1e-5f);
        EXPECT_EQ(placed->position().z, expected.z);
    };
    ASSERT_EQ(copies("Shell").size(), 1u);
    expectAt(copies("Shell")[0]->transform(), {-0.1f, -0.9f, 0});
    ASSERT_EQ(copies("Tracer").size(), 1u);
    ASSERT_EQ(copies("Flash").size(), 1u);
    const Transform* tracer = copies("Tracer")[0]->transform();
    const Transform* flash = copies("Flash")[0]->transform();
    expectAt(tracer, {-0.6f, -1, 0});
    expectAt(flash, {-0.6f, -1, 0});
    // The flash points straight along the muzzle, whatever the spread of the ray.
    EXPECT_NEAR(flash->right().x, -1, 1e-5f);
    EXPECT_NEAR(flash->right().y, 0, 1e-5f);
    EXPECT_LT(tracer->right().x, -0.9f) << "along the ray, leftwards";
    // The tracer follows the ray instead, whose slope may reach 1 - 0.8 = 0.2.
    EXPECT_LE(std::fabs(tracer->right().y / tracer->right().x), 0.2f + 1e-4f);
}

TEST_F(PlayerShootingTest, TheBladeTakesAPressToDrawAndStrikesAtTheRate) {
    // Centred on the blade's check point at (0.8, -1.1), so it is well within the radius of 0.5.
    Target* near = AddTarget({0.8f, -1.1f}, {0.4f, 0.4f});
    Tap(Key::K);
    EXPECT_EQ(player->weaponState, WEAPON_STATE::MELEE);
    Seconds(0.5f);
    EXPECT_TRUE(near->hits.empty()) << "drawing the blade is no blow";

    Tap(Key::K);
    // 10 frames after the press, about 0.16 s; the next wait makes it 16 frames, or 0.25 s. The
    // delay of the blow has to end between the two.
    Seconds(0.15f);
    EXPECT_TRUE(near->hits.empty()) << "the blow lands after delayToSync";
    Seconds(0.1f);
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_GE(near->hits[0].damage, 40);
    EXPECT_LE(near->hits[0].damage, 50);
    EXPECT_EQ(near->hits[0].damage, std::floor(near->hits[0].damage));
    EXPECT_EQ(near->hits[0].force, (Vector2{5, 0}));

    Tap(Key::K);
    // Long enough for a delayed blow to land, so the unchanged count shows that the press was
    // refused and not merely late.
    Seconds(0.5f);
    EXPECT_EQ(near->hits.size(), 1u) << "within the blade's rate";

    // Facing left the blade is on the left, and the push still reads (5, 0).
    near->gameObject()->SetActive(false);
    Target* behind = AddTarget({-0.8f, -1.1f}, {0.4f, 0.4f});
    player->transform()->SetEulerAngles({0, 180, 0});
    // Lets the blade's rate run out, so that the next press strikes.
    Seconds(0.5f);
    Tap(Key::K);
    Seconds(0.5f);
    ASSERT_EQ(behind->hits.size(), 1u);
    EXPECT_EQ(behind->hits[0].force, (Vector2{5, 0}));

    // Back to the gun: the first press only takes it, the next fires once the gun is ready.
    Tap(Key::J);
    EXPECT_EQ(player->weaponState, WEAPON_STATE::GUN);
    EXPECT_EQ(gun->bullet(), 30);
    // The press after this wait comes about 0.22 s after the gun was taken and is refused; the one
    // after the next wait comes at about 0.33 s and fires.
    Seconds(0.2f);
    Tap(Key::J);
    EXPECT_EQ(gun->bullet(), 30);
    Seconds(0.1f);
    Tap(Key::J);
    EXPECT_EQ(gun->bullet(), 29);
}

} // namespace
} // namespace playertest
