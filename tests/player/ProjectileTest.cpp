/*
 * Fires simple shots and arrows through a small physics level and checks what they strike, what
 * damage and sound follow, and when they end. The tests place trigger boxes, launch projectiles at
 * them, step the engine by fixed frames, then read back the hits recorded by the test components,
 * the silent mixer's call list and the projectiles' own state. The table-driven tests run their
 * cases in one shared level, so each pass destroys its objects and runs a frame before the next
 * places new ones at the same spots. Passes that count sounds also clear the call list first.
 */
#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "core/ICanTakeDamageBodyPart.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "player/ArrowProjectile.h"
#include "player/SimpleProjectile.h"
#include "world/SpawnSystemHelper.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records the hits it takes so a test can check their number, damage, place and instigator. The
// force, body part and weapon effects are dropped because these tests do not look at them.
class DamageTaker : public Component, public ICanTakeDamage {
public:
    struct Call {
        float damage;
        Vector2 hitPoint;
        GameObject* instigator;
    };
    std::vector<Call> calls;
    void TakeDamage(float damage, Vector2, Vector2 hitPoint, GameObject* instigator, BODYPART,
                    const WeaponEffect*, WEAPON_EFFECT) override {
        calls.push_back({damage, hitPoint, instigator});
    }
};

// Counts its hits so that a count of zero proves the projectile passed without calling it.
class BodyPartTaker : public Component, public ICanTakeDamageBodyPart {
public:
    int calls = 0;
    void TakeDamage(float, Vector2, Vector2, GameObject*, const WeaponEffect*, float, float, float) override {
        ++calls;
    }
};

// A level with physics, a sound manager on a silent mixer, and 1/50 s frames (one physics step each).
class ProjectileTest : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 50;

    void SetUp() override {
        // Logging, time and random state are set through static calls and outlive a fixture, so
        // each test starts by putting them in a known state. The fixed seed makes random draws
        // repeat from run to run.
        Log::SetQuiet(true);
        Time::Reset();
        Random::InitState(3);
        ASSERT_TRUE(Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES));
        // The builder has to be registered before SwitchNow asks for the scene by its name.
        engine.Scenes().RegisterBuilder("Playing", [](Scene& scene) {
            scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
            auto* pool = scene.CreateGameObject("Pool")->AddComponent<SpawnSystemHelper>();
            pool->objectsToPreload = {TemplateRef("Prefabs/HitFX")};
            pool->objectsToPreloadTimes = {2};
            return true;
        });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Step();
        // Sounds played while the level started must not count towards a test.
        audio.ClearCalls();
    }
    void TearDown() override {
        Time::Reset();
        Log::SetQuiet(false);
    }

    void Step(int frames = 1, float seconds = frame) {
        for (int i = 0; i < frames; ++i) engine.Frame(seconds);
    }
    // Adding a half before the cast rounds to the nearest frame. 0.3 / 0.02 may come out a hair
    // under 15 in floating point, and a bare cast would then run 14 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frame + 0.5f)); }

    static GameObject* Place(const std::string& name, Vector2 at, const char* layer, Vector2 box) {
        auto* object = GameObject::Create(name);
        object->SetLayer(LayerMask::NameToLayer(layer));
        object->transform()->SetPosition(at);
        auto* collider = object->AddComponent<BoxCollider2D>();
        collider->SetSize(box);
        // A trigger reports contacts without pushing, so a target that is meant to be ignored does
        // not hold the shot up either.
        collider->SetIsTrigger(true);
        return object;
    }

    // Launches a shot that covers 0.2 units a frame (10 units a second at 1/50 s). The mask
    // includes "Projectile" so that two shots can meet, and the two clips have different names so
    // that a test can tell which kind of hit was heard.
    SimpleProjectile* Shot(const std::string& name, Vector2 at, Vector2 direction, GameObject* owner) {
        auto* shot = Place(name, at, "Projectile", {0.2f, 0.2f})->AddComponent<SimpleProjectile>();
        shot->LayerCollision = LayerMask::GetMask({"Enemy", "Ground", "Projectile"});
        shot->Speed = 10;
        shot->soundHitEnemy = Clip("hitEnemy");
        shot->soundHitNothing = Clip("hitNothing");
        shot->Initialize(owner, direction, {0, 0}, false, false, 0, nullptr);
        return shot;
    }

    // An arrow at `at` with its tip ("head") 0.4 ahead of its centre, flying without gravity.
    ArrowProjectile* Arrow(Vector2 at) {
        auto* object = Place("Arrow", at, "Projectile", {0.8f, 0.1f});
        // The box is 0.8 long, so 0.4 puts the tip exactly at its front edge.
        GameObject::Create("head", object->transform())->transform()->SetLocalPosition({0.4f, 0, 0});
        // The body goes on first so that it is already there when the arrow component is added.
        object->AddComponent<Rigidbody2D>();
        auto* arrow = object->AddComponent<ArrowProjectile>();
        arrow->LayerCollision = LayerMask::GetMask({"Enemy", "Ground"});
        arrow->soundHitEnemy = Clip("hitEnemy");
        arrow->soundHitNothing = Clip("hitNothing");
        return arrow;
    }

    // A parse failure is reported with the parser's message but does not stop the test, since
    // ASSERT cannot be used in a function that returns a value.
    static TemplateRef MakeTemplate(const std::string& path, const std::string& json) {
        std::string error;
        auto made = Template::Parse(json, path, &error);
        EXPECT_TRUE(made) << error;
        return TemplateRef(made);
    }
    // Objects already marked for destruction are left out, so something on its way out does not
    // count as present.
    static int CountNamed(const std::string& name) {
        int count = 0;
        for (auto* object : Engine::Current()->AllObjects())
            if (object && !object->destroyPending() && object->Name() == name) ++count;
        return count;
    }
    // The samples are mere filler. The name matters, because OneShots finds the clip's calls by
    // it.
    static AudioClipPtr Clip(const std::string& name) {
        return std::make_shared<AudioClip>(name, std::vector<float>(441, 0.5f));
    }
    // Counts from the last ClearCalls, so the number covers one pass only if that pass cleared the
    // list.
    int OneShots(const std::string& clip) const {
        int count = 0;
        for (const auto& call : audio.Calls())
            if (call.kind == AudioCallKind::OneShot && call.clip == clip) ++count;
        return count;
    }

    // The order of these members matters: physics takes a reference to the engine, so the engine
    // must be built before it and is destroyed after it.
    AudioSystem audio{AudioSystem::Mode::Silent};
    Engine engine;
    PhysicsSystem physics{engine};
};

TEST_F(ProjectileTest, ContactsAreSortedByLayerOwnerAndKind) {
    enum class Target { Damageable, BodyPart, Wall, SameOwnerShot, OtherOwnerShot };
    struct Case {
        const char* what;
        const char* layer;
        Target target;
        bool isOwner;
        // With 0 here the shot deals its own 30. Any other value, such as 12.5, replaces that.
        float newDamage;
        bool ends;
        float damage; // dealt to a damageable target; 0: none
        const char* sound;
    };
    const Case cases[] = {
        {"damageable, no damage set at launch", "Enemy", Target::Damageable, false, 0, true, 30, "hitEnemy"},
        {"damageable, damage set at launch", "Enemy", Target::Damageable, false, 12.5f, true, 12.5f,
         "hitEnemy"},
        {"damageable on a layer outside the mask", "Item", Target::Damageable, false, 0, false, 0, nullptr},
        {"the owner", "Enemy", Target::Damageable, true, 0, false, 0, nullptr},
        {"a body part", "Enemy", Target::BodyPart, false, 0, false, 0, nullptr},
        {"a wall", "Ground", Target::Wall, false, 0, true, 0, "hitNothing"},
        {"a shot of the same owner", "Projectile", Target::SameOwnerShot, false, 0, false, 0, nullptr},
        {"a shot of another owner", "Projectile", Target::OtherOwnerShot, false, 0, true, 0, "hitNothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.ClearCalls();
        // The shooter stands 3 units above the line of flight, so it can be on the "Enemy" layer
        // without getting in the way.
        auto* owner = Place("Shooter", {-5, 3}, "Enemy", {0.5f, 0.5f});
        GameObject* struck = nullptr;
        DamageTaker* taker = nullptr;
        BodyPartTaker* part = nullptr;
        switch (c.target) {
        case Target::SameOwnerShot:
        case Target::OtherOwnerShot: {
            auto* other = Place("Stranger", {-5, -3}, "Enemy", {0.5f, 0.5f});
            // The two shots start 1 unit apart and close at 20 units a second. With boxes 0.2 wide
            // they touch after 0.8 units, about 0.04 s, well inside the time stepped below.
            struck = Shot("Oncoming", {0, 0}, {-1, 0}, c.target == Target::SameOwnerShot ? owner : other)
                         ->gameObject();
            break;
        }
        default:
            // In the owner case no target is made; the shooter itself is moved into the line of
            // fire.
            struck = c.isOwner ? owner : Place("Target", {0, 0}, c.layer, {0.5f, 0.5f});
            struck->transform()->SetPosition({0, 0, 0});
            // The owner gets a recorder too, so its empty list shows that the shot spared it, not
            // that nobody was counting.
            if (c.target == Target::Damageable) taker = struck->AddComponent<DamageTaker>();
            if (c.target == Target::BodyPart) part = struck->AddComponent<BodyPartTaker>();
        }
        if (!c.isOwner) struck->SetLayer(LayerMask::NameToLayer(c.layer));
        SimpleProjectile* shot = Shot("Shot", {-1, 0}, {1, 0}, owner);
        // Set after Shot has called Initialize, so the launch cannot replace it.
        shot->NewDamage = c.newDamage;

        StepSeconds(0.3f); // 3 units: through the target and out

        if (c.target == Target::OtherOwnerShot) {
            // The first of the two to be told ends, and with it the contact: the other is not told.
            EXPECT_NE(shot->gameObject()->activeSelf(), struck->activeSelf()) << "they do not pass";
        } else {
            EXPECT_EQ(!shot->gameObject()->activeSelf(), c.ends);
        }
        if (!c.ends) {
            // A shot that is not stopped goes from x = -1 to about 2. At 1.5 it is clearly beyond
            // the target, whose right side is at 0.25, with room for a few frames of difference.
            EXPECT_GT(shot->transform()->position().x, 1.5f) << "flies on through";
        }
        if (taker) {
            ASSERT_EQ(taker->calls.size(), c.damage > 0 ? 1u : 0u);
            if (c.damage > 0) {
                EXPECT_EQ(taker->calls[0].damage, c.damage);
                EXPECT_EQ(taker->calls[0].instigator, owner);
                // The boxes first touch when the shot's centre is 0.35 short of the target's (0.25
                // + 0.1), and one frame carries it 0.2 at most, so a correct hit point lies well
                // within 0.5 of the origin.
                EXPECT_LT(std::abs(taker->calls[0].hitPoint.x), 0.5f) << "struck where the shot was";
            }
        }
        if (part) {
            EXPECT_EQ(part->calls, 0) << "body parts are passed through";
        }
        if (c.target == Target::SameOwnerShot) {
            EXPECT_TRUE(struck->activeSelf()) << "the other one flies on too";
        }
        // The null check comes first because building a std::string from a null pointer is
        // undefined. Both clips are counted in each case, so playing the wrong sound fails as
        // surely as playing none.
        EXPECT_EQ(OneShots("hitEnemy"), c.sound && std::string(c.sound) == "hitEnemy" ? 1 : 0);
        EXPECT_EQ(OneShots("hitNothing"), c.sound && std::string(c.sound) == "hitNothing" ? 1 : 0);

        for (auto* object : {owner, struck, shot->gameObject()}) GameObject::Destroy(object);
        // The second shooter was made inside the switch and no pointer to it is left here, so it
        // is found by name.
        for (auto* leftover : Engine::Current()->AllObjects())
            if (leftover && leftover->Name() == "Stranger") GameObject::Destroy(leftover);
        Step();
    }
}

TEST_F(ProjectileTest, LifetimeEndsOrTurnsAnExplodingShotHome) {
    struct Case {
        const char* what;
        bool explosion;
        bool canGoBack;
        int explosions;
        // 10 units a second for 0.2 s ends at x = 2. The returning shot covers the same 2 units
        // back to its owner at 0.
        float endX; // where the shot was last seen
    };
    const Case cases[] = {
        {"plain shot ends where its time ran out", false, false, 0, 2},
        {"exploding shot blows up there", true, false, 1, 2},
        {"returning shot is caught by its owner, unexploded", true, true, 0, 0},
    };
    // The blast needs nothing but a name, since CountNamed is all that looks for it.
    const TemplateRef blast = MakeTemplate("Prefabs/ProjectileTestBlast", R"({ "name": "TestBlast" })");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner has no collider, so catching the returning shot cannot depend on a physics
        // contact.
        auto* owner = GameObject::Create("Owner");
        auto* shot = Place("Shot", {0, 0}, "Projectile", {0.2f, 0.2f})->AddComponent<SimpleProjectile>();
        shot->Speed = 10;
        // The component already exists here, so its running counter is given the new lifetime
        // along with the lifetime itself.
        shot->timeToLive = shot->timeToLiveCounter = 0.2f;
        shot->ExplosionObj = blast;
        shot->Initialize(owner, {1, 0}, {0, 0}, c.explosion, c.canGoBack, 0, nullptr);

        StepSeconds(0.1f);
        EXPECT_TRUE(shot->gameObject()->activeSelf());
        StepSeconds(0.4f); // out for 0.2 s, and back for as long again
        EXPECT_FALSE(shot->gameObject()->activeSelf());
        // The tolerance is one frame's travel, 0.2, plus a little for rounding, because a shot can
        // only end on a frame.
        EXPECT_NEAR(shot->transform()->position().x, c.endX, 0.21f);
        EXPECT_EQ(CountNamed("TestBlast"), c.explosions);

        GameObject::Destroy(owner);
        GameObject::Destroy(shot->gameObject());
        // The shot creates the blast itself, so the test holds no pointer to it. One left over
        // would be counted in the next case.
        for (auto* leftover : Engine::Current()->AllObjects())
            if (leftover && leftover->Name() == "TestBlast") GameObject::Destroy(leftover);
        Step();
    }
}

// 50 units a second over one 0.1 s frame (five physics steps): 5 units between two looks at the arrow,
// diagonally past a target 0.05 thick that no single step touches.
TEST_F(ProjectileTest, FastArrowHitsAThinTargetWithItsTipOnTheHitPoint) {
    struct Case {
        const char* what;
        bool damageable;
        float staysFor; // seconds it hangs where it struck
        const char* sound;
    };
    const Case cases[] = {
        {"target: damaged, gone by the next frame", true, 0, "hitEnemy"},
        {"wall: stuck for 3 s", false, 3, "hitNothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.ClearCalls();
        // The target is 8 tall and spans y from -4 to 4, so the falling path cannot slip under it.
        auto* target = Place("Thin", {2, 0}, c.damageable ? "Enemy" : "Ground", {0.05f, 8});
        DamageTaker* taker = c.damageable ? target->AddComponent<DamageTaker>() : nullptr;
        ArrowProjectile* arrow = Arrow({0, 0});
        // The velocity (40, -30) has length 50 and direction (0.8, -0.6), which is also the nose
        // direction checked below. With 30 and 31 given, the damage must come out as exactly 30.
        arrow->Init(30, 31, {40, -30}, 0, false, nullptr, WEAPON_EFFECT::NONE, -1);

        Step(1, 0.1f);

        ASSERT_TRUE(arrow->isHit);
        // The line (0, 0) -> (4, -3) meets the target's left face x = 1.975 at y = -1.48125.
        const Vector3 tip = arrow->transform()->Find("head")->position();
        EXPECT_NEAR(tip.x, 1.975f, 1e-3f);
        EXPECT_NEAR(tip.y, -1.48125f, 1e-3f);
        EXPECT_NEAR(arrow->transform()->right().x, 0.8f, 1e-4f) << "nose along the path";
        EXPECT_NEAR(arrow->transform()->right().y, -0.6f, 1e-4f) << "nose along the path";
        EXPECT_EQ(OneShots(c.sound), 1);
        if (taker) {
            ASSERT_EQ(taker->calls.size(), 1u);
            EXPECT_EQ(taker->calls[0].damage, 30);
            // The reported point is the arrow's centre after it was set back with its tip on the
            // target, not the tip itself: 1.975 - 0.4 * 0.8 = 1.655.
            EXPECT_NEAR(taker->calls[0].hitPoint.x, arrow->transform()->position().x, 1e-5f);
        }

        if (c.staysFor > 0) {
            // The arrow is looked at twice around the 3 s mark: after 2.9 s it must still hang
            // there, and 0.2 s later it must be gone.
            StepSeconds(c.staysFor - 0.1f);
            ASSERT_TRUE(arrow->gameObject()->activeSelf());
            EXPECT_EQ(arrow->transform()->parent(), target->transform()) << "stuck in the wall";
            EXPECT_NEAR(arrow->transform()->Find("head")->position().x, 1.975f, 1e-3f) << "and not moving";
            StepSeconds(0.2f);
        } else {
            Step();
        }
        EXPECT_FALSE(arrow->gameObject()->activeSelf());
        EXPECT_EQ(arrow->transform()->parent(), nullptr) << "back among the pool's copies";
        if (taker) {
            // Counted again after the arrow has gone, to show that ending it did not deal a second
            // hit.
            EXPECT_EQ(taker->calls.size(), 1u);
        }

        GameObject::Destroy(target);
        GameObject::Destroy(arrow->gameObject());
        Step();
    }
}

// A pooled arrow is switched on where the pool parks it and only then put where it is thrown from: the
// way between the two is no part of its flight.
TEST_F(ProjectileTest, RelaunchedArrowDoesNotStrikeAlongTheWayFromItsParkingPlace) {
    // The wall fills y from 4.75 to 5.25, right between the parking place at y = 10 and the launch
    // point at y = 0. A sweep from the old position to the new one would have to cross it.
    auto* wall = Place("Wall", {0, 5}, "Ground", {4, 0.5f});
    ArrowProjectile* arrow = Arrow({0, 10});
    // This frame runs with the arrow active at its parking place, so any position it remembers is
    // that one.
    Step();
    arrow->gameObject()->SetActive(false);
    Step();

    // The order is the point of the test: the arrow is switched on while still at y = 10 and moved
    // afterwards. It is launched through its body and not through Init, so no launch call gets a
    // chance to clear a remembered position.
    arrow->gameObject()->SetActive(true);
    arrow->transform()->SetPosition({0, 0, 0});
    arrow->rig->SetGravityScale(0);
    arrow->rig->SetVelocity({5, 0});
    Step(3);

    EXPECT_FALSE(arrow->isHit);
    EXPECT_EQ(arrow->transform()->parent(), nullptr);
    // Three frames at 5 units a second make 0.3 units, so the arrow is also flying at its proper
    // speed.
    EXPECT_NEAR(arrow->transform()->position().x, 0.3f, 1e-3f);
    GameObject::Destroy(wall);
}

// The game's own templates load cleanly and strike a player standing 3 units ahead: the arrow shot level,
// the energy ball flying itself, the rock thrown up and coming down on the player's head.
TEST_F(ProjectileTest, GameTemplatesStrikeThePlayer) {
    struct Case {
        const char* path;
        float damage;
    };
    const Case cases[] = {{"Prefabs/Projectiles/Arrow", 25},
                          {"Prefabs/Projectiles/EnergyBall", 20},
                          {"Prefabs/Projectiles/Rock", 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Declared inside the loop, so the entries belong to one template. Anything logged above
        // Info while it loads or flies fails the case.
        LogCapture log;
        auto* player = Place("Player", {3, 0}, "Player", {0.7f, 1.6f});
        auto* taker = player->AddComponent<DamageTaker>();
        auto* thrower = GameObject::Create("Thrower");
        GameObject* copy = Instantiate(TemplateRef(c.path), Vector3{0, 0, 0}, Quaternion::Identity());
        ASSERT_NE(copy, nullptr);
        // The arrow must be asked for before the body: it flies by a Rigidbody2D as well and would
        // otherwise be thrown like the rock. What has neither moves itself and is started with
        // Initialize.
        if (auto* arrow = copy->GetComponent<ArrowProjectile>()) {
            ASSERT_NE(arrow->transform()->Find("head"), nullptr);
            EXPECT_EQ(arrow->arrowImage.Get(), copy->GetComponent<SpriteRenderer>());
            arrow->Owner.Reset(thrower);
            arrow->Init(25, 26, {12, 0}, 0, false, nullptr, WEAPON_EFFECT::NONE, -1);
        } else if (auto* body = copy->GetComponent<Rigidbody2D>()) {
            copy->GetComponent<SimpleProjectile>()->Owner.Reset(thrower);
            body->SetVelocity({4, 4}); // over the top and down at x = 3 about 0.75 s later
        } else {
            copy->GetComponent<SimpleProjectile>()->Initialize(thrower, {1, 0}, {0, 0}, false, false, 0,
                                                               nullptr);
        }

        // Long enough for the slowest of the three, the rock at about 0.75 s. The arrow needs only
        // about a quarter of a second for 3 units at 12 a second.
        StepSeconds(1);

        ASSERT_EQ(taker->calls.size(), 1u);
        // The arrow's 25 comes from the Init call above. For the other two the test sets no damage
        // of its own, so 20 and 15 check what the loaded objects bring with them.
        EXPECT_EQ(taker->calls[0].damage, c.damage);
        EXPECT_EQ(taker->calls[0].instigator, thrower);
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;

        for (auto* object : {player, thrower, copy}) GameObject::Destroy(object);
        Step();
    }
}

} // namespace
