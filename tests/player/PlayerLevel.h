/*
 * Sets up everything a player needs to act and offers helpers to press keys, step time and read
 * back hits and sounds. SetUp starts the services and the scene, adds the managers, pool, armoury
 * and player, and then runs frames until the gun is ready. Key events are only queued and take
 * effect when Frames steps the engine; the outcome is then found in the targets' hits, the
 * recorded audio calls and the state of the gun and player. Derived fixtures can change the
 * resource root, the pooled templates or the player by overriding the virtual methods.
 */
#pragma once

// A small level to play the player in, headless: input, physics and silent audio from the engine's
// services, a main camera, the level's managers, an armoury with one gun, a pool with the effect
// templates of tests/fixtures/player, targets that record their hits, and the player.

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/EngineServices.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "player/IBoostState.h"
#include "player/PlayerController.h"
#include "player/PlayerMeleeWeapon.h"
#include "player/PlayerSpineHelper.h"
#include "support/HeadlessHarness.h"
#include "support/TestRunMode.h"
#include "world/SpawnSystemHelper.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace playertest {

using namespace platform;

// Frames of 1/64 s add up exactly, so time gates compare without rounding.
constexpr float frame = 1.0f / 64.0f;

inline int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

// Anything that can be hurt, remembering every hit.
class Target : public Component, public ICanTakeDamage {
public:
    // The arguments of one TakeDamage call. The instigator is a plain pointer that the record does
    // not own.
    struct Hit {
        float damage;
        Vector2 force;
        Vector2 point;
        GameObject* instigator;
        BODYPART bodyPart;
        // Empty when the call passed a null effect, so a test can tell "no effect" from an effect
        // with default values.
        std::optional<WeaponEffect> effect;
        WEAPON_EFFECT forceEffect;
    };
    std::vector<Hit> hits;

    // Only records: a target has no health and never dies, so it can take any number of hits in
    // one test.
    void TakeDamage(float damage, Vector2 force, Vector2 hitPoint, GameObject* instigator, BODYPART bodyPart,
                    const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override {
        // Copies the effect itself, not the pointer, so the record stays valid after the caller's
        // object is gone.
        std::optional<WeaponEffect> effect;
        if (weaponEffect) effect = *weaponEffect;
        hits.push_back({damage, force, hitPoint, instigator, bodyPart, effect, forceEffect});
    }
};

// The boost panel as the gun sees it.
class FakeBoost : public IBoostState {
public:
    // The defaults stand for no boost. Tests hook the object in through runMode.boosts and change
    // these fields between shots.
    NumberArrow arrows = NumberArrow::Single;
    WEAPON_EFFECT effect = WEAPON_EFFECT::NONE;
    NumberArrow NumberOfArrows() const override { return arrows; }
    WEAPON_EFFECT Effect() const override { return effect; }
};

inline AudioClipPtr Clip(const char* name) {
    // The name is what matters, because SoundsOf finds a clip's calls by it; the samples are mere
    // filler.
    return std::make_shared<AudioClip>(name, std::vector<float>(64, 0.5f));
}

class PlayerLevel : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes spread and damage rolls the same on each run, so tests that look at
        // their distribution give a steady result.
        Random::InitState(7);
        Resources::SetRoot(Root());
        AnimationLibrary::SetRoot(LASTEVAC_SOURCE_RESOURCES "/Animations");
        game.StartServices();
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));

        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();

        sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
        sound->swapGun = Clip("swap");
        sound->soundNotEnoughCoin = Clip("notEnoughCoin");
        level = GameObject::Create("GameManager")->AddComponent<GameManager>();

        // Inactive until its lists are filled, so the pool does not wake with nothing to preload.
        auto* poolObject = engine.Scenes().GetActiveScene().CreateGameObject("Pool", nullptr, false);
        pool = poolObject->AddComponent<SpawnSystemHelper>();
        for (const char* path : PooledTemplates()) {
            // The two lists run in parallel, so each path needs its own count at the same index.
            pool->objectsToPreload.emplace_back(std::string(path));
            pool->objectsToPreloadTimes.push_back(4);
        }
        poolObject->SetActive(true);

        BuildArmoury();
        BuildPlayer();
        Frames(1); // everything starts
        level->State = GameState::Playing;
        // 32 frames. The shooting tests show the lock still closed after 0.2 s and open after 0.35
        // s, so this leaves a margin.
        Seconds(0.5f); // past the lock of the gun taken at start
        services->Audio().ClearCalls();
    }

    // This and the other virtual methods are called from SetUp, not from the constructor, so
    // overrides in derived fixtures take effect.
    virtual const char* Root() const { return LASTEVAC_TEST_FIXTURES "/player"; }
    virtual std::vector<const char*> PooledTemplates() const {
        return {"Prefabs/Tracer", "Prefabs/Flash", "Prefabs/Shell", "Prefabs/Blow", "Prefabs/Grenade"};
    }

    void BuildArmoury() {
        auto* holder = engine.Scenes().GetActiveScene().CreateGameObject("Armoury", nullptr, false);
        armoury = holder->AddComponent<GunManager>();
        // Added while the holder is still inactive, so the rifle goes into listGun only and the
        // armoury itself decides to carry it on waking.
        gun = AddGun("rifle");
        holder->SetActive(true);
    }
    GunTypeID* AddGun(const char* id) {
        auto* added = GameObject::Create(id)->AddComponent<GunTypeID>();
        added->gunID = id;
        added->maxBullet = 30;
        // Exactly 16 frames, which lets tests count shots in frames.
        added->rate = 0.25f;
        added->accuracy = 1; // straight rays unless a test wants spread
        added->UpgradeSteps = {{0, 100}};
        added->soundFire = Clip("fire");
        armoury->listGun.emplace_back(added);
        // An armoury that has woken has already built its carried list, so a gun added later, such
        // as a test's second gun, has to be appended here. Before that the branch is skipped, or
        // the gun could end up in the list twice.
        if (armoury->Instance() == armoury && armoury->awakeCalled())
            armoury->listGunPicked.emplace_back(added);
        return added;
    }

    // A player standing at (0, -2) facing right, its muzzle 0.6 ahead at chest height.
    virtual void BuildPlayer() {
        // Kept inactive until the muzzle, blade, masks and grenade are assigned, so the components
        // wake with all of them in place.
        auto* object = engine.Scenes().GetActiveScene().CreateGameObject("Player", nullptr, false);
        object->SetLayer(Layer("Player"));
        object->transform()->SetPosition({0, -2, 0});
        object->AddComponent<BoxCollider2D>()->SetOffset({0, 0.8f});
        auto* muzzle = GameObject::Create("Muzzle", object->transform());
        muzzle->transform()->SetLocalPosition({0.6f, 1, 0});
        auto* blade = GameObject::Create("Blade", object->transform());
        // With the player at (0, -2) the blade's check point is at (0.8, -1.1), and it reaches 0.5
        // around that.
        blade->transform()->SetLocalPosition({0.8f, 0.9f, 0});
        spine = object->AddComponent<PlayerSpineHelper>();
        spine->firePointObj = muzzle;
        melee = object->AddComponent<PlayerMeleeWeapon>();
        melee->checkPoint = blade;
        melee->radiusCheck = 0.5f;
        player = object->AddComponent<PlayerController>();
        // The same layer that AddTarget uses by default, so a target added without a layer can be
        // hit.
        player->targetLayer = LayerMask::Layer(Layer("Enemy"));
        player->blockWayLayerMask = LayerMask::Layer(Layer("Fence"));
        player->grenade = TemplateRef(std::string("Prefabs/Grenade"));
        object->SetActive(true);
    }

    // A box on the Enemy layer that records its hits.
    Target* AddTarget(Vector2 centre, Vector2 size, const char* layer = "Enemy") {
        auto* object = GameObject::Create("Target");
        object->SetLayer(Layer(layer));
        object->transform()->SetPosition(centre);
        object->AddComponent<BoxCollider2D>()->SetSize(size);
        return object->AddComponent<Target>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(frame);
    }
    // Rounds to the nearest whole frame: 0.5 s gives 32 frames, 0.2 s is 12.8 and gives 13, and
    // 0.35 s is 22.4 and gives 22.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / frame + 0.5f)); }
    // Queues the event only; nothing happens until the next frame is run.
    static void Press(Key key) { Input::QueueEvent(InputEvent::KeyPressed(key)); }
    static void Release(Key key) { Input::QueueEvent(InputEvent::KeyReleased(key)); }
    // Pressed for one frame, then let go.
    void Tap(Key key) {
        // Runs exactly one frame. The release stays queued, so the key counts as up only from the
        // frame after that.
        Press(key);
        Frames(1);
        Release(key);
    }
    int SoundsOf(const std::string& clip) {
        // Counts since the last ClearCalls, not since the start of the test.
        int count = 0;
        for (auto& call : services->Audio().Calls())
            if (call.kind == AudioCallKind::OneShot && call.clip == clip) ++count;
        return count;
    }
    Vector2 Position() const { return player->transform()->position().XY(); }
    TestRunMode runMode;  // outlives the engine, whose scenes may still ask it
    HeadlessHarness game; // the engine and its headless services, every static reset around them
    // Both references point into the harness, which must therefore be declared above them. The
    // second one refers to the owning pointer itself, so it also sees services created later, in
    // SetUp.
    Engine& engine = game.engine;
    std::unique_ptr<EngineServices>& services = game.services;
    Camera* camera = nullptr;
    SoundManager* sound = nullptr;
    GameManager* level = nullptr;
    SpawnSystemHelper* pool = nullptr;
    GunManager* armoury = nullptr;
    GunTypeID* gun = nullptr;
    PlayerSpineHelper* spine = nullptr;
    PlayerMeleeWeapon* melee = nullptr;
    PlayerController* player = nullptr;
};

} // namespace playertest
