#pragma once

// A level to fight enemies in, headless: physics and a silent mixer whose calls the tests read, a main
// camera, the level's managers (game state, sound, floating texts), a pool with the game's effect
// templates and a few of the tests' own, and a player whose hits are written down.

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/SmartEnemyGrounded.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateRef.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "presentation/FloatingText.h"
#include "presentation/FloatingTextManager.h"
#include "support/HeadlessHarness.h"
#include "support/ShippedResources.h"
#include "world/SpawnSystemHelper.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace enemytest {

using namespace platform;

// Frames of 1/64 s add up exactly, so waits of whole seconds end on a known frame.
constexpr float frame = 1.0f / 64.0f;

inline int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

// Anything that can be hurt, writing down every hit with the time it came.
class Target : public Component, public ICanTakeDamage {
public:
    struct Hit {
        float damage;
        Vector2 point;
        GameObject* instigator;
        double time;
        bool hadEffect;
    };
    std::vector<Hit> hits;

    void TakeDamage(float damage, Vector2, Vector2 hitPoint, GameObject* instigator, BODYPART,
                    const WeaponEffect* weaponEffect, WEAPON_EFFECT) override {
        hits.push_back({damage, hitPoint, instigator, Time::time, weaponEffect != nullptr});
    }
};

class EnemyLevel : public ::testing::Test {
protected:
    // Effect templates of the tests' own: empty objects, counted while they are switched on.
    static constexpr const char* effectNames[] = {"TestHit",  "TestBlood",  "TestBlast",
                                                  "TestGibs", "TestVanish", "TestShatter"};

    void SetUp() override {
        Random::InitState(7);
        ASSERT_TRUE(UseShippedResources());
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Scene& scene = engine.Scenes().GetActiveScene();

        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>();
        GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        level = GameObject::Create("GameManager")->AddComponent<GameManager>();

        for (const char* name : effectNames)
            effects.emplace_back(Template::Parse(std::string("{ \"name\": \"") + name + "\" }",
                                                 std::string("Tests/Enemies/") + name, nullptr));
        auto* poolObject = scene.CreateGameObject("Pool", nullptr, false);
        auto* pool = poolObject->AddComponent<SpawnSystemHelper>();
        for (const auto& effect : effects) Preload(*pool, effect, 8);
        for (const char* path : PooledTemplates()) Preload(*pool, TemplateRef(path), 6);
        poolObject->SetActive(true);

        auto* textsObject = scene.CreateGameObject("FloatingTextManager", nullptr, false);
        textsObject->AddComponent<FloatingTextManager>()->FloatingText = TemplateRef("Prefabs/FloatingText");
        textsObject->SetActive(true);

        BuildPlayer(PlayerStart());
        Step();
        level->State = GameState::Playing;
        audio.ClearCalls();
    }

    virtual Vector2 PlayerStart() const { return {6, 0}; }
    // Game templates the pool holds besides the tests' own effects.
    virtual std::vector<const char*> PooledTemplates() const {
        return {"Prefabs/FloatingText", "Prefabs/Coin"};
    }

    static void Preload(SpawnSystemHelper& pool, const TemplateRef& source, int copies) {
        pool.objectsToPreload.push_back(source);
        pool.objectsToPreloadTimes.push_back(copies);
    }
    const TemplateRef& Effect(const char* name) const {
        for (size_t i = 0; i < std::size(effectNames); ++i)
            if (std::string_view(effectNames[i]) == name) return effects[i];
        return effects.front();
    }

    // The player: a box on the Player layer that records hits, and the level's player controller standing
    // still (switched off, so only its place counts).
    void BuildPlayer(Vector2 at) {
        auto* object = engine.Scenes().GetActiveScene().CreateGameObject("Player", nullptr, false);
        object->SetLayer(Layer("Player"));
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize({0.7f, 1.6f});
        box->SetOffset({0, 0.8f});
        box->SetIsTrigger(true);
        player = object->AddComponent<Target>();
        controller = object->AddComponent<PlayerController>();
        controller->SetEnabled(false);
        object->SetActive(true);
        level->Player = controller;
    }
    void MovePlayer(Vector2 to) { player->transform()->SetPosition(to); }

    // A ground enemy made in code: a body box, a detection box around it, hit and die sounds of the tests'
    // own, the tests' hit and blood effects, and no pause after it notices the player.
    SmartEnemyGrounded* MakeEnemy(Vector2 at,
                                  const std::function<void(GameObject&, SmartEnemyGrounded&)>& tune = {}) {
        auto* object = engine.Scenes().GetActiveScene().CreateGameObject("Enemy", nullptr, false);
        object->SetLayer(Layer("Enemy"));
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize({0.8f, 1.6f});
        box->SetOffset({0, 0.8f});
        box->SetIsTrigger(true);
        auto* check = object->AddComponent<CheckTargetHelper>();
        check->checkTargetType = CheckTargetHelper::CheckTargetType::Box;
        check->size = {4, 3};
        check->targetLayer = LayerMask::GetMask({"Player"});
        auto* enemy = object->AddComponent<SmartEnemyGrounded>();
        enemy->startBehavior = STARTBEHAVIOR::NONE;
        enemy->delayChasePlayerWhenDetect = 0;
        enemy->soundHit = {Clip("hit")};
        enemy->soundDie = {Clip("die")};
        enemy->hitFX = Effect("TestHit");
        enemy->bloodPuddleFX = Effect("TestBlood");
        if (tune) tune(*object, *enemy);
        object->SetActive(true);
        return enemy;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(frame);
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / frame + 0.5f)); }

    // Every event of the rig's clips finds the hook it calls on the object, and each state plays
    // through, which also binds every keyed part of the rig.
    void ExpectClipsHookedAndStatesPlayable(GameObject& object) {
        auto* animator = object.GetComponent<Animator>();
        ASSERT_TRUE(animator && animator->HasController());
        EXPECT_GT(animator->GetClipLength("Die"), 0);
        for (const auto& clip : animator->controller()->Clips())
            for (const auto& event : clip->events) {
                const auto& parts = object.Components();
                EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                                        [&](const auto& c) { return c->HasHook(event.function); }))
                    << clip->name << ": " << event.function;
            }
        Step();
        for (const auto& state : animator->controller()->Controller().states) {
            animator->Play(state.name);
            animator->Evaluate(0);
            animator->Evaluate(2.5f);
        }
    }

    static AudioClipPtr Clip(const std::string& name) {
        return std::make_shared<AudioClip>(name, std::vector<float>(64, 0.5f));
    }
    int OneShots(const std::string& clip) const {
        int count = 0;
        for (const auto& call : audio.Calls())
            if (call.kind == AudioCallKind::OneShot && call.clip == clip) ++count;
        return count;
    }
    static std::vector<GameObject*> ActiveNamed(const std::string& name) {
        std::vector<GameObject*> found;
        for (auto* object : Engine::Current()->AllObjects())
            if (object && !object->destroyPending() && object->activeInHierarchy() && object->Name() == name)
                found.push_back(object);
        return found;
    }
    // The texts of the floating texts showing now.
    static std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (auto* text : FindObjectsOfType<FloatingText>())
            if (text->floatingText) texts.push_back(text->floatingText->text);
        return texts;
    }

    // A hit of plain damage from `from`.
    static void Hit(Enemy& enemy, float damage, GameObject* from, Vector2 force = {0, 0},
                    const WeaponEffect* effect = nullptr, WEAPON_EFFECT forceEffect = WEAPON_EFFECT::NONE) {
        enemy.TakeDamage(damage, force, Vector2(enemy.transform()->position()) + Vector2{0, 1}, from,
                         BODYPART::BODY, effect, forceEffect);
    }

    AudioSystem audio{AudioSystem::Mode::Silent};
    HeadlessHarness game; // the engine, and every static reset around it
    Engine& engine = game.engine;
    PhysicsSystem physics{engine};
    GameManager* level = nullptr;
    Target* player = nullptr;
    PlayerController* controller = nullptr;
    std::vector<TemplateRef> effects;
};

} // namespace enemytest
