/*
 * Runs a ParticleSystem inside an Engine, frame by frame, and checks where its particles are, how
 * many live and what is drawn for them. The fixture makes a switched-off object carrying the
 * system; a test sets the fields, switches the object on and advances frames of 1/64 second.
 * Switching on only starts play: the burst is born in the next frame, so a position or field set
 * before that frame still counts.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleCollisionReceiver.h"
#include "platform/render/components/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

constexpr float Frame = 1.0f / 64; // sums of it are exact, so cycle ends fall on known frames

class Clink : public Component, public ParticleCollisionReceiver {
public:
    std::vector<Vector2> touches;
    // Keeps the position by value, so it can still be compared once later frames have moved or
    // removed the particle.
    void OnParticleCollision(ParticleSystem&, const Particle& particle) override {
        touches.push_back(particle.position);
    }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine.Scenes().RegisterBuilder("Fx", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Fx"));
        // Made switched off, so that a test can set the fields before SetActive(true) starts play.
        holder = engine.Scenes().GetActiveScene().CreateGameObject("Sparks", nullptr, false);
        system = holder->AddComponent<ParticleSystem>();
        system->burstCount = 4;
        // Equal ends leave nothing to chance: a particle lives 1 second, which is 64 frames, and
        // leaves at speed 2 along +x with no spread.
        system->lifetime = {1, 1};
        system->startSpeed = {2, 2};
        system->direction = 0;
        system->coneAngle = 0;
        system->sprites = {"spark"};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Frame);
    }
    int VisibleRenderers() const {
        int shown = 0;
        // A renderer counts as long as it holds the sprite, so one that kept "spark" after its
        // particle died would make the total too high.
        for (auto* r : FindObjectsOfType<SpriteRenderer>()) shown += r->sprite == "spark";
        return shown;
    }

    Engine engine;
    GameObject* holder = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, ABurstLeavesFromWhereTheObjectIsAtTheNextStepAndDiesAfterItsLifetime) {
    system->gravity = 10;
    holder->SetActive(true); // plays on switch-on, as a pooled effect does
    holder->transform()->SetPosition({5, 1, 0});
    EXPECT_TRUE(system->isPlaying());
    // The burst is born in this frame, after the move, and has not flown yet, so its position
    // equals (5, 1) exactly.
    Frames(1);
    ASSERT_EQ(system->particleCount(), 4);
    EXPECT_EQ(system->Particles()[0].position, (Vector2{5, 1}));
    EXPECT_EQ(VisibleRenderers(), 4);

    Frames(32); // half a second of flight
    // At age 0.5 s, x is 6 and y about 1 - 1.25 = -0.25. Falling in steps of 1/64 s can differ
    // from the exact curve by about 0.04, hence the wide tolerance for y.
    const Particle& p = system->Particles()[0];
    EXPECT_FLOAT_EQ(p.position.x, 5 + 2 * 0.5f);
    EXPECT_NEAR(p.position.y, 1 - 0.5f * 10 * 0.25f, 0.1f); // falling under gravity
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);                       // fading over its life
    EXPECT_TRUE(system->IsAlive());

    // Brings the age to 65/64 s, just past the lifetime. The reference p must not be used from
    // here on, as its particle is gone.
    Frames(33);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(VisibleRenderers(), 0);
}

TEST_F(ParticleSystemTest, RenderersFollowTheLiveParticlesThroughReplays) {
    system->burstCount = 6;
    system->lifetime = {0.2f, 0.6f}; // they die one after another
    system->angularVelocity = {90, 90};
    system->endSizeScale = 3;
    holder->SetActive(true);
    // The sizes are asserted before the loop indexes both lists. A failed ASSERT leaves only this
    // lambda, so the frames after it still run.
    auto expectInStep = [&] {
        ASSERT_EQ(VisibleRenderers(), system->particleCount());
        const auto shown = system->ParticleRenderers();
        ASSERT_EQ(shown.size(), system->Particles().size());
        for (size_t i = 0; i < shown.size(); ++i) {
            const Particle& p = system->Particles()[i];
            EXPECT_EQ(shown[i]->transform()->localEulerAngles().z, p.rotation);
            EXPECT_EQ(shown[i]->transform()->localScale().x, p.size);
        }
    };
    for (int replay = 0; replay < 2; ++replay) {
        // 45 frames are 0.70 s, longer than the longest life of 0.6 s, so a replay has emptied the
        // system before Play starts the next one.
        for (int i = 0; i < 45; ++i) {
            Frames(1);
            expectInStep();
        }
        EXPECT_EQ(system->particleCount(), 0);
        system->Play();
    }
}

TEST_F(ParticleSystemTest, EmissionFollowsTheObjectsTurnAndMirror) {
    struct Case {
        Vector3 euler;
        Vector3 scale;
        Vector2 heading;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {1, 0}},
        {{0, 180, 0}, {1, 1, 1}, {-1, 0}}, // a character facing left
        {{0, 0, 90}, {1, 1, 1}, {0, 1}},
        {{0, 0, 0}, {-1, 1, 1}, {-1, 0}},
    };
    holder->SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.y << " " << c.euler.z << " " << c.scale.x);
        // No frame runs in this test, so the burst of switching on is never born; clearing the
        // last case's particle makes index 0 the one just emitted.
        system->Clear();
        holder->transform()->SetLocalEulerAngles(c.euler);
        holder->transform()->SetLocalScale(c.scale);
        system->Emit(1);
        Vector2 v = system->Particles()[0].velocity;
        EXPECT_NEAR(v.x, 2 * c.heading.x, 1e-4f);
        EXPECT_NEAR(v.y, 2 * c.heading.y, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsUntilStoppedAndSwitchingOffClears) {
    system->looping = true;
    system->duration = 0.125f; // 8 frames
    system->maxParticles = 10;
    holder->SetActive(true);
    // Bursts fall in frames 1, 9 and 17, all within one lifetime of 64 frames, so the counts add
    // up: 4, 8, then 12 cut to 10.
    Frames(1);
    EXPECT_EQ(system->particleCount(), 4);
    Frames(8); // the second cycle's burst
    EXPECT_EQ(system->particleCount(), 8);
    Frames(8); // the third is cut at maxParticles
    EXPECT_EQ(system->particleCount(), 10);

    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    // This ends at frame 67: the burst of frame 1 is 66/64 s old and gone, that of frame 9 is
    // 58/64 s old and lives on with the 2 from frame 17.
    Frames(50);
    EXPECT_EQ(system->particleCount(), 10 - 4); // no new ones; the first burst has died
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(VisibleRenderers(), 0);

    system->Play();
    Frames(1);
    EXPECT_EQ(system->particleCount(), 4);
    holder->SetActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(VisibleRenderers(), 0);
}

TEST_F(ParticleSystemTest, PausedTimeFreezesParticles) {
    holder->SetActive(true);
    Frames(1);
    Vector2 before = system->Particles()[0].position;
    Time::timeScale = 0;
    // At normal speed this would be 1.56 s, past the lifetime of 1 s, so the particle must stop
    // ageing as well as moving.
    Frames(100);
    EXPECT_EQ(system->Particles()[0].position, before);
    Time::timeScale = 1;
}

TEST_F(ParticleSystemTest, ParticlesLandOnTheFloorBelowTheirBirthAndTellTheReceivers) {
    auto* clink = holder->AddComponent<Clink>();
    system->gravity = 20;
    system->direction = 90;
    system->startSpeed = {1, 1};
    system->collideWithFloor = true;
    system->floorDepth = 0.5f;
    system->burstCount = 2;
    holder->SetActive(true);
    holder->transform()->SetPosition({0, 2, 0});
    // The floor lies at 2 - 0.5 = 1.5. Thrown up at speed 1 against gravity 20, a particle gets
    // there after about 0.28 s; 40 frames are 0.625 s, so both have landed and neither has reached
    // the end of its life.
    Frames(40);
    ASSERT_EQ(system->particleCount(), 2);
    for (const Particle& p : system->Particles()) {
        EXPECT_FLOAT_EQ(p.position.y, 1.5f);
        EXPECT_TRUE(p.grounded);
    }
    ASSERT_GE(clink->touches.size(), 2u);
    EXPECT_FLOAT_EQ(clink->touches[0].y, 1.5f);
}

} // namespace
