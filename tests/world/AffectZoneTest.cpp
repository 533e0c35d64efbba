/*
 * Runs effect zones, their buttons and their manager in a small scene, at a fixed 0.02 s a frame,
 * and compares what enemies receive with the expected times, damage and sounds. Some tests start a
 * zone directly, others go the player's way: press a button, tap a zone, wait out the cooldown.
 * The test enemy writes down each call and then passes it on to the real enemy, so both the calls
 * and the resulting health can be checked. The manager hides the zones in the first frame, so a
 * test that starts one directly has to switch it on first.
 */
#include "world/AffectZone.h"

#include "audio/SoundManager.h"
#include "enemies/Enemy.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/AutoDestroy.h"
#include "world/AffectZoneButton.h"
#include "world/AffectZoneManager.h"
#include "world/SpawnSystemHelper.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A real enemy that also notes when the zone calls it.
class WatchedEnemy : public Enemy {
public:
    // The time is game time at the moment of the call, so the gaps between strikes can be measured
    // afterwards.
    struct Call {
        double time;
        float damage;
        const GameObject* instigator;
        WEAPON_EFFECT effect; // of the record handed over; NONE also when there was none
        bool withRecord;
    };
    std::vector<Call> hits;
    std::vector<double> freezes; // times
    std::vector<double> poisons;
    float frozenFor = 0, poisonDamage = 0, poisonTime = 0;

    // Notes the call before passing it on, so it is counted whatever the enemy then makes of it.
    void TakeDamage(float damage, Vector2 force, Vector2 hitPoint, GameObject* instigator, BODYPART bodyPart,
                    const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override {
        hits.push_back({Time::time, damage, instigator,
                        weaponEffect ? weaponEffect->effectType : WEAPON_EFFECT::NONE,
                        weaponEffect != nullptr});
        Enemy::TakeDamage(damage, force, hitPoint, instigator, bodyPart, weaponEffect, forceEffect);
    }
    void Freeze(float time, GameObject* instigator) override {
        freezes.push_back(Time::time);
        frozenFor = time;
        Enemy::Freeze(time, instigator);
    }
    // Counts calls, not poisonings: the zone calls this at each pulse, even while the enemy is
    // already poisoned. Damage and time are those of the latest call.
    void Poison(float damage, float time, GameObject* instigator) override {
        poisons.push_back(Time::time);
        poisonDamage = damage;
        poisonTime = time;
        Enemy::Poison(damage, time, instigator);
    }
};

// Makes the static Input start its frame together with the engine's, so queued presses and
// releases are taken up frame by frame.
class InputFrame : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
};

// A level with physics, input, a main camera at (0, 0, -10) seeing 5 units up and down, a pool holding the
// zones' effects, a sound manager on a silent mixer and two zones 4 x 2 at x = 0 and x = 10.
class AffectZoneTest : public ::testing::Test {
protected:
    // 0.02 s a frame. The expected gaps and waiting times in the tests are worked out from it.
    static constexpr float frame = 1.0f / 50;

    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        Input::Reset();
        // A fixed seed repeats the same staggers and poison ticks on each run; the checks still
        // allow the whole range.
        Random::InitState(11);
        ASSERT_TRUE(Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES));
        engine.AddSystem(&input);
        engine.Scenes().RegisterBuilder("Playing", [this](Scene& scene) {
            scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>()->soundClick = Clip("click");
            auto* view = scene.CreateGameObject("Main Camera");
            view->SetTag(Camera::MainCameraTag);
            view->transform()->SetPosition({0, 0, -10});
            camera = view->AddComponent<Camera>();
            auto* pool = scene.CreateGameObject("Pool")->AddComponent<SpawnSystemHelper>();
            // Two copies of each effect are made ahead. The builder can use the templates because
            // they are members, initialised before SetUp runs.
            pool->objectsToPreload = {strikeFX, iceFX, poisonFX};
            pool->objectsToPreloadTimes = {2, 2, 2};
            manager = scene.CreateGameObject("AffectZoneManager")->AddComponent<AffectZoneManager>();
            // The first zone covers x from -2 to 2 and the second from 8 to 12, both y from -1 to
            // 1. The tests place enemies and taps by these edges, and the gap between 2 and 8
            // belongs to no zone.
            for (float x : {0.0f, 10.0f}) {
                auto* object = scene.CreateGameObject("Zone");
                object->transform()->SetPosition({x, 0, 0});
                auto* box = object->AddComponent<BoxCollider2D>();
                box->SetSize({4, 2});
                box->SetIsTrigger(true);
                auto* zone = object->AddComponent<AffectZone>();
                zone->lightingFX = strikeFX;
                zone->frozenFX = iceFX;
                zone->poisonFX = poisonFX;
                zone->lightingSound = Clip("lightning");
                zone->forzenSound = Clip("frost");
                zone->poisonSound = Clip("poison");
                manager->affectZoneList.emplace_back(zone);
                zones.push_back(zone);
            }
            return true;
        });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Step(); // the pool makes its copies; the manager hides the zones
        // Forgets what was played during start-up, so later counts hold only the test's own
        // sounds.
        audio.ClearCalls();
    }
    // The input system is taken out and the static state reset, so the next test does not start
    // with this one's time or pressed buttons.
    void TearDown() override {
        engine.RemoveSystem(&input);
        Input::Reset();
        Time::Reset();
        Log::SetQuiet(false);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(frame);
    }
    // Rounds to the nearest frame: 0.44 s is 22 frames, even when the float division lands just
    // under 22.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frame + 0.5f)); }
    // The small tolerance avoids an extra frame when the summed frame times end a hair below the
    // target.
    void StepUntil(double time) {
        while (Time::time < time - 1e-6) Step();
    }

    // The box is 0.8 wide and 1.6 high around the point, so an enemy at x = -1 covers -1.4 to
    // -0.6. Run a frame after placing it, before the zone is started, so that the enemy has
    // started too.
    static WatchedEnemy* PlaceEnemy(Vector2 at) {
        auto* object = GameObject::Create("Enemy");
        object->SetLayer(LayerMask::NameToLayer("Enemy"));
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize({0.8f, 1.6f});
        box->SetIsTrigger(true);
        return object->AddComponent<WatchedEnemy>();
    }

    // A press and release of the mouse over a world point.
    void Tap(Vector2 world) {
        // The camera measures screen y from the bottom and the input from the top, hence the flip.
        // A point at y = 0.5 in a view from -5 to 5 lies 55% up the screen, which is 45% down from
        // the top.
        const Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
        const Vector2 at{screen.x, static_cast<float>(Camera::ScreenSize().height) - screen.y};
        // Press and release go into separate frames, so each is seen as a change of its own.
        Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, at));
        Step();
        Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, at));
        Step();
    }

    // Builds the parts the zone button works with: a picture to fill, a button to press, a group
    // to disable and a text for the countdown. A frame has to run before the button is used, and
    // its first cooldown starts then.
    AffectZoneButton* MakeButton(AffectZoneType type) {
        auto* object = GameObject::Create("EffectButton");
        object->AddComponent<UiImage>();
        auto* button = object->AddComponent<AffectZoneButton>();
        button->affectType = type;
        object->AddComponent<Button>();
        object->AddComponent<CanvasGroup>();
        button->timerTxt.Reset(GameObject::Create("Timer", object->transform())->AddComponent<Text>());
        return button;
    }

    static TemplateRef MakeTemplate(const std::string& path, const std::string& json) {
        std::string error;
        auto made = Template::Parse(json, path, &error);
        // ASSERT cannot be used in a function that returns a value, so a parse error is reported
        // here and the test goes on.
        EXPECT_TRUE(made) << error;
        return TemplateRef(made);
    }
    // The pooled copies of an effect now shown, with the life their countdown was given.
    static std::vector<float> ShownLives(const std::string& name) {
        // Copies waiting in the pool are switched off and left out. An effect looked up here must
        // carry an AutoDestroy, because the result is read without a null check.
        std::vector<float> lives;
        for (auto* object : Engine::Current()->AllObjects())
            if (object && object->Name() == name && object->activeSelf())
                lives.push_back(object->GetComponent<AutoDestroy>()->destroyAfterTime);
        return lives;
    }
    // The samples do not matter on the silent mixer; the name is what the sound counts compare.
    static AudioClipPtr Clip(const std::string& name) {
        return std::make_shared<AudioClip>(name, std::vector<float>(441, 0.5f));
    }
    // Counts the plays requested since the calls were last cleared.
    int OneShots(const std::string& clip) const {
        int count = 0;
        for (const auto& call : audio.Calls())
            if (call.kind == AudioCallKind::OneShot && call.clip == clip) ++count;
        return count;
    }

    const TemplateRef strikeFX = MakeTemplate(
        "Prefabs/ZoneTestStrike",
        R"({ "name": "ZoneTestStrike", "components": [ { "type": "AutoDestroy", "onlyDisactive": true } ] })");
    const TemplateRef iceFX = MakeTemplate(
        "Prefabs/ZoneTestIce",
        R"({ "name": "ZoneTestIce", "components": [ { "type": "AutoDestroy", "onlyDisactive": true } ] })");
    const TemplateRef poisonFX = MakeTemplate(
        "Prefabs/ZoneTestPoison",
        R"({ "name": "ZoneTestPoison", "components": [ { "type": "AutoDestroy", "onlyDisactive": true } ] })");

    // Members are built from top to bottom and destroyed in reverse. The mixer and the input
    // system therefore outlive the engine, and the physics goes before the engine it refers to.
    AudioSystem audio{AudioSystem::Mode::Silent};
    InputFrame input;
    Engine engine;
    PhysicsSystem physics{engine};
    Camera* camera = nullptr;
    AffectZoneManager* manager = nullptr;
    std::vector<AffectZone*> zones;
};

// Each effect with its defaults on an enemy standing in the zone, next to one standing outside it.
TEST_F(AffectZoneTest, EachEffectWorksForItsTimeOnTheEnemiesInTheZone) {
    // Health is given as a range because poison ticks vary: from 100, three ticks of 8 or 9 take
    // 24 to 27 and leave 73 to 76.
    struct Case {
        AffectZoneType type;
        int hits;    // damage calls on the enemy
        int freezes; // calls of the enemy's freeze
        int poisons; // calls of the enemy's poison: one a pulse
        float hiddenBy;
        int healthLeftMin, healthLeftMax; // after 4 s
        const char* sound;
        int sounds;
        const char* effect;
        float effectLife; // 0: the effect's own
    };
    // The counts follow from a working time of 3 s. Lightning pulses at 0, about 1.2 and about 2.4
    // s, and a fourth would come too late. Poison pulses at 0, 0.52, 1.04, 1.56, 2.08 and 2.6 s,
    // which makes six, and the next at 3.12 s is past the end.
    const Case cases[] = {
        // Pulses at once, then every 1 s plus one 0.1-0.2 s stagger and a frame: three strikes of 10.
        {AffectZoneType::Lighting, 3, 0, 0, 3.05f, 70, 70, "lightning", 3, "ZoneTestStrike", 0},
        // One pulse: 10 damage and 3 s of frost, then the zone hides after the enemy's stagger.
        {AffectZoneType::Frozen, 1, 1, 0, 0.3f, 90, 90, "frost", 1, "ZoneTestIce", 3},
        // A pulse every 0.52 s for 3 s; only the first one poisons: three ticks of 8 or 9.
        {AffectZoneType::Poison, 0, 0, 6, 3.05f, 73, 76, "poison", 6, "ZoneTestPoison", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToString(c.type)));
        audio.ClearCalls();
        // One enemy stands well inside the first zone, the other at x = 5 in the gap between both.
        WatchedEnemy* inside = PlaceEnemy({-1, 0});
        WatchedEnemy* outside = PlaceEnemy({5, 0});
        AffectZone* zone = zones[0];
        zone->gameObject()->SetActive(true);
        // Starting the zone directly skips the manager's choice, which would have set this flag.
        // Setting it by hand lets the later check show that the zone clears it when it ends.
        manager->isAffectZoneWorking = true;
        Step(); // the enemies start
        const double begin = Time::time;
        zone->Active(c.type);

        // Early enough that only the first pulse has happened, so exactly one effect copy can be
        // showing.
        StepUntil(begin + 0.1);
        EXPECT_TRUE(zone->isActived);
        const std::vector<float> lives = ShownLives(c.effect);
        ASSERT_EQ(lives.size(), 1u) << "one effect on the one enemy struck";
        if (c.effectLife > 0) {
            EXPECT_EQ(lives[0], c.effectLife);
        }

        StepUntil(begin + c.hiddenBy);
        EXPECT_FALSE(zone->gameObject()->activeSelf());
        EXPECT_FALSE(zone->isActived);
        EXPECT_FALSE(manager->isAffectZoneWorking);
        // The wait goes on after the zone has hidden, so that the last poison ticks are in the
        // health and a late pulse would show in the counts.
        StepUntil(begin + 4);

        ASSERT_EQ(inside->hits.size(), size_t(c.hits));
        for (size_t i = 0; i < inside->hits.size(); ++i) {
            const auto& hit = inside->hits[i];
            EXPECT_EQ(hit.damage, 10);
            EXPECT_EQ(hit.instigator, zone->gameObject());
            EXPECT_EQ(hit.withRecord, c.type == AffectZoneType::Lighting);
            EXPECT_EQ(hit.effect,
                      c.type == AffectZoneType::Lighting ? WEAPON_EFFECT::LIGHTING : WEAPON_EFFECT::NONE);
            if (i > 0) {
                // At least 1 + 0.1 + 0.02 = 1.12 s. At most 1 + 0.2 + 0.02 = 1.22 s, plus a frame
                // of rounding each for the rate and the stagger, which gives 1.26 s.
                const double gap = hit.time - inside->hits[i - 1].time;
                // The rate, one stagger and a frame, each rounded up to whole frames.
                EXPECT_GE(gap, 1.12 - 1e-4);
                EXPECT_LE(gap, 1.26 + 1e-4);
            }
        }
        EXPECT_EQ(inside->freezes.size(), size_t(c.freezes));
        // Without a freeze the noted length is still its initial 0, so it is compared only when
        // one was expected.
        if (c.freezes) {
            EXPECT_EQ(inside->frozenFor, 3);
        }
        EXPECT_EQ(inside->poisons.size(), size_t(c.poisons));
        if (c.poisons) {
            EXPECT_EQ(inside->poisonDamage, 10);
            EXPECT_EQ(inside->poisonTime, 3);
        }
        EXPECT_GE(inside->currentHealth, c.healthLeftMin);
        EXPECT_LE(inside->currentHealth, c.healthLeftMax);
        EXPECT_EQ(OneShots(c.sound), c.sounds);
        EXPECT_TRUE(outside->hits.empty() && outside->freezes.empty() && outside->poisons.empty());

        // Both enemies go before the next case, which uses the same zone and spots; otherwise old
        // enemies would be struck too and the count of shown effects would be off.
        GameObject::Destroy(inside->gameObject());
        GameObject::Destroy(outside->gameObject());
        Step();
    }
}

TEST_F(AffectZoneTest, LightningStrikesWhoeverStandsInTheZoneAtEachPulse) {
    WatchedEnemy* stays = PlaceEnemy({-1, 0});
    WatchedEnemy* leaves = PlaceEnemy({1, 0});
    // Starts above the second zone, clear of both, and is moved in later.
    WatchedEnemy* arrives = PlaceEnemy({10, 5});
    zones[0]->gameObject()->SetActive(true);
    Step();
    const double begin = Time::time;
    zones[0]->Active(AffectZoneType::Lighting);
    // Half a second lies between the first pulse and the second, which comes after 1.12 s at the
    // earliest. Moving the enemies now changes who is found by the second pulse.
    StepUntil(begin + 0.5); // the first pulse is over
    leaves->transform()->SetPosition({5, 0, 0});
    arrives->transform()->SetPosition({0.5f, 0, 0});
    StepUntil(begin + 4);

    EXPECT_EQ(stays->hits.size(), 3u);
    EXPECT_EQ(leaves->hits.size(), 1u);
    // At least one hit is asked for, because the test is about when the strikes begin.
    ASSERT_GE(arrives->hits.size(), 1u);
    EXPECT_GT(arrives->hits[0].time, begin + 1) << "struck from the next pulse on";
    for (auto* enemy : {stays, leaves, arrives})
        for (const auto& hit : enemy->hits) EXPECT_LE(hit.time, begin + 3 + 1e-4) << "the zone works 3 s";
}

// Press, choose and cool down, with a second button that stays inert while the zones are shown.
TEST_F(AffectZoneTest, ButtonShowsTheZonesAndTheTappedOneStrikes) {
    WatchedEnemy* enemy = PlaceEnemy({10, 0});
    AffectZoneButton* lightning = MakeButton(AffectZoneType::Lighting);
    AffectZoneButton* frost = MakeButton(AffectZoneType::Frozen);
    // This frame hides the zones and starts both buttons, each with a cooldown running.
    Step();
    for (auto* zone : zones) ASSERT_FALSE(zone->gameObject()->activeSelf()) << "hidden until needed";

    lightning->GetComponent<Button>()->Click();
    EXPECT_FALSE(manager->isChecking) << "still cooling down from the start of the level";
    // Just over 2 s, enough for the cooldown that the buttons start the level with.
    StepSeconds(2.05f);
    EXPECT_TRUE(lightning->canUse);
    EXPECT_TRUE(lightning->GetComponent<CanvasGroup>()->interactable);

    lightning->GetComponent<Button>()->Click();
    EXPECT_EQ(OneShots("click"), 1);
    ASSERT_TRUE(manager->isChecking);
    for (auto* zone : zones) EXPECT_TRUE(zone->gameObject()->activeSelf()) << "every zone shown";
    // The other button needs a frame to notice that a choice is under way and to switch itself
    // off.
    Step();

    EXPECT_FALSE(frost->canUse);
    EXPECT_FALSE(frost->GetComponent<CanvasGroup>()->interactable);
    // Tried both through the button and by calling the handler directly, so the handler has to
    // refuse by itself and not rely on the disabled button. The type, the picked button and the
    // click count must all stay as they were.
    frost->GetComponent<Button>()->Click();
    frost->OnBtnClick();
    EXPECT_EQ(manager->affectType, AffectZoneType::Lighting);
    EXPECT_EQ(manager->pickedBtn.Get(), lightning);
    EXPECT_EQ(OneShots("click"), 1);

    Tap({5, 0}); // between the zones
    EXPECT_TRUE(manager->isChecking);
    for (auto* zone : zones) EXPECT_TRUE(zone->gameObject()->activeSelf()) << "still shown";

    // Inside the second zone but off its centre, so the whole area has to react to the tap.
    Tap({10.5f, 0.5f});
    EXPECT_FALSE(manager->isChecking);
    EXPECT_TRUE(manager->isAffectZoneWorking);
    EXPECT_FALSE(zones[0]->gameObject()->activeSelf());
    EXPECT_TRUE(zones[1]->gameObject()->activeSelf());
    Step(); // the first pulse follows the next physics step, which a frame may lack
    EXPECT_EQ(enemy->hits.size(), 1u) << "struck at once";
    EXPECT_FALSE(lightning->canUse);

    StepSeconds(0.44f); // half a second after the pick
    // Of the 3 s cooldown about 2.5 s are left, shown as the whole number 2. The picture fills
    // with the time gone, 0.5 / 3 or about 0.17; the tolerance of 0.01 is 0.03 s, little more than
    // a frame.
    EXPECT_EQ(lightning->timerTxt->text, "2");
    EXPECT_NEAR(lightning->GetComponent<UiImage>()->fillAmount, 0.5f / 3, 0.01f);

    // Brings the total to about 3.1 s after the pick, past both the zone's working time and the
    // cooldown.
    StepSeconds(2.6f);
    EXPECT_FALSE(manager->isAffectZoneWorking);
    EXPECT_FALSE(zones[1]->gameObject()->activeSelf());
    EXPECT_TRUE(lightning->canUse);
    EXPECT_TRUE(frost->canUse);
    EXPECT_EQ(lightning->timerTxt->text, "");
    EXPECT_EQ(lightning->GetComponent<UiImage>()->fillAmount, 1);
}

// The game's zone template and its three effects load cleanly, and frost on it leaves the ice effect on the
// enemy for the freeze's length.
TEST_F(AffectZoneTest, GameZoneTemplateShowsItsEffects) {
    // Capturing starts before the first template is loaded, so a warning from loading or placing
    // counts as well.
    LogCapture log;
    for (const char* effect :
         {"Prefabs/Zones/LightningFX", "Prefabs/Zones/FrozenFX", "Prefabs/Zones/PoisonFX"})
        SpawnSystemHelper::PreloadObject(TemplateRef(effect), 1);
    // Placed at x = 20, clear of the fixture's zones at 0 and 10.
    GameObject* copy =
        Instantiate(TemplateRef("Prefabs/Zones/AffectZone"), Vector3{20, 0, 0}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    auto* zone = copy->GetComponent<AffectZone>();
    ASSERT_NE(zone, nullptr);
    for (const TemplateRef* effect : {&zone->lightingFX, &zone->frozenFX, &zone->poisonFX})
        EXPECT_TRUE(*effect);
    WatchedEnemy* enemy = PlaceEnemy({20.5f, 0.2f});
    Step();

    zone->Active(AffectZoneType::Frozen);
    StepSeconds(0.5f);

    EXPECT_EQ(enemy->freezes.size(), 1u);
    // One copy is shown and its life equals the 3 s of the freeze, so ice and frost end together.
    EXPECT_EQ(ShownLives("FrozenFX"), std::vector<float>{3});
    EXPECT_FALSE(copy->activeSelf()) << "frost strikes once";
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;
}

} // namespace
