/*
 * Steps a real engine frame by frame and counts how long effects live before they are destroyed,
 * switched off or make their sound. Tests build an effect switched off, set its fields, then
 * switch it on, which starts its countdown. FramesUntil drives the engine and yields the count
 * that is compared with the expected one.
 */
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/AutoDestroy.h"
#include "presentation/AutoDisableParticleSystemHelper.h"
#include "presentation/ShellParticleSound.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A power of two is exact in binary floating point, so delays come out as whole frames: 0.25 s is
// 16 and 0.5 s is 32.
constexpr float Frame = 1.0f / 64;

class EffectLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine.Scenes().RegisterBuilder("Fx", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Fx"));
    }
    // The object starts switched off so that its components can be configured before
    // SetActive(true) sets them going.
    GameObject* Inactive(const char* name) {
        return engine.Scenes().GetActiveScene().CreateGameObject(name, nullptr, false);
    }
    // Frames until `done` holds, at most `limit`; the count, or -1.
    template <class F> int FramesUntil(F done, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(Frame);
            if (done()) return i;
        }
        return -1;
    }
    Engine engine;
};

TEST_F(EffectLifetimeTest, AutoDestroyEndsTheObjectOneFramePlusItsDelayAfterEachSwitchOn) {
    struct Case {
        float delay;
        bool onlyDisactive;
        int frames;
    };
    // The count is one frame plus delay * 64, so 0.25 s gives 1 + 16 = 17, and a zero delay still
    // takes one frame.
    const Case cases[] = {{0, false, 1}, {0, true, 1}, {0.25f, true, 1 + 16}, {0.5f, false, 1 + 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << (c.onlyDisactive ? " off" : " destroy"));
        GameObject* effect = Inactive("Effect");
        auto* timer = effect->AddComponent<AutoDestroy>();
        timer->onlyDisactive = c.onlyDisactive;
        timer->Init(c.delay);
        effect->SetActive(true);
        // Destruction empties the Ref, while the raw pointer would dangle, so the condition below
        // tests held before it asks for activeSelf.
        Ref<GameObject> held(effect);
        int frames = FramesUntil([&] { return !held || !held->activeSelf(); });
        EXPECT_EQ(frames, c.frames);
        if (c.onlyDisactive) {
            ASSERT_TRUE(held);
            held->SetActive(true); // back from the pool: a fresh countdown
            EXPECT_EQ(FramesUntil([&] { return !held->activeSelf(); }), c.frames);
        } else {
            EXPECT_FALSE(held);
        }
    }
}

TEST_F(EffectLifetimeTest, SwitchingAnAutoDestroyOffEarlyEndsItsCountdown) {
    GameObject* effect = Inactive("Effect");
    auto* timer = effect->AddComponent<AutoDestroy>();
    timer->Init(0.25f);
    effect->SetActive(true);
    Ref<GameObject> held(effect);
    // The condition is never true, so exactly 8 frames run, short of the 17 the countdown needs.
    // The 64 frames after the switch-off would be more than enough for a countdown still running.
    FramesUntil([] { return false; }, 8);
    effect->SetActive(false);
    FramesUntil([] { return false; }, 64);
    EXPECT_TRUE(held); // not destroyed while switched off
}

TEST_F(EffectLifetimeTest, ParticleEffectSwitchesOffAtTheFirstHalfSecondCheckWithoutLiveParticles) {
    struct Case {
        bool onlyDeactivate;
        float lifetime;
        int frames; // checks come every 32 frames
    };
    // A 0.7 s life is about 45 frames, so the check at 32 still finds particles and the one at 64
    // does not. A 0.2 s life is about 13 frames, over before the first check.
    const Case cases[] = {{true, 0.7f, 64}, {false, 0.2f, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetime);
        GameObject* effect = Inactive("Blood");
        // The particles are on a child, as effects built of several systems have them.
        GameObject* child = engine.Scenes().GetActiveScene().CreateGameObject("Drops", effect->transform());
        auto* system = child->AddComponent<ParticleSystem>();
        system->lifetime = {c.lifetime, c.lifetime};
        system->duration = 0.1f;
        effect->AddComponent<AutoDisableParticleSystemHelper>()->OnlyDeactivate = c.onlyDeactivate;
        effect->SetActive(true);
        Ref<GameObject> held(effect);
        EXPECT_EQ(FramesUntil([&] { return !held || !held->activeSelf(); }), c.frames);
        EXPECT_EQ(static_cast<bool>(held), c.onlyDeactivate);
    }
}

TEST_F(EffectLifetimeTest, EffectsDrawFromTheCosmeticStreamOnly) {
    Random::InitState(7);
    // The value is drawn from a temporary made from the shared stream, which leaves the shared one
    // where it was. The same draw at the end matches only if the effect's random speeds and
    // directions came from elsewhere.
    const float before = RandomStream(Random::Stream()).Value();
    GameObject* effect = Inactive("Splat");
    auto* system = effect->AddComponent<ParticleSystem>();
    system->startSpeed = {1, 5};
    system->coneAngle = 90;
    effect->SetActive(true);
    FramesUntil([] { return false; }, 4);
    EXPECT_EQ(RandomStream(Random::Stream()).Value(), before);
}

TEST_F(EffectLifetimeTest, ShellsClinkOncePerSwitchOn) {
    GameObject* shells = Inactive("Shells");
    auto* system = shells->AddComponent<ParticleSystem>();
    system->burstCount = 3;
    system->gravity = 20;
    system->startSpeed = {1, 1};
    system->collideWithFloor = true;
    auto* sound = shells->AddComponent<ShellParticleSound>();
    shells->SetActive(true);
    EXPECT_TRUE(sound->allowPlaySound);
    // The flag drops at the first clink. FramesUntil gives -1 if no shell lands within 64 frames
    // (one second), hence the test for a positive count.
    EXPECT_EQ(FramesUntil([&] { return !sound->allowPlaySound; }, 64) > 0, true);
    shells->SetActive(false);
    shells->SetActive(true);
    EXPECT_TRUE(sound->allowPlaySound);
}

} // namespace
