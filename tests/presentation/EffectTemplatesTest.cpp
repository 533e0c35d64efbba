/*
 * Loads the shipped effect templates and plays them through the pool, checking that they parse
 * without errors, draw resolved sprites and switch themselves off. The suite sets the resource
 * root and loads the sounds once, while each test gets its own engine, sprite library, renderer
 * and pool. The last test looks at references inside two templates instead of playing them.
 */
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "presentation/FloatingText.h"
#include "presentation/ShellParticleSound.h"
#include "world/SpawnSystemHelper.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

// The effect templates as the game ships them: they load without a problem, draw with sprites that exist,
// and hand themselves back to the pool.
class EffectTemplatesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::SetQuiet(true);
        ASSERT_TRUE(Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES));
        SoundLibrary::Instance().LoadAll(Resources::Root(), SoundLibrary::Synthesis::Immediate);
    }
    static void TearDownTestSuite() { Log::SetQuiet(false); }

    void SetUp() override {
        Time::Reset();
        // The capture must exist before LoadAll to collect its messages. Only those that mention
        // Effects.json fail the test; problems in other sprite data are left out.
        LogCapture bake;
        sprites.LoadAll(Resources::Root());
        for (auto& entry : bake.Entries())
            EXPECT_EQ(entry.message.find("Effects.json"), std::string::npos) << entry.message;
        engine.Scenes().RegisterBuilder("Level", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Level"));
        pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
    }

    // Members are built in this order and destroyed in reverse. The render system takes the
    // engine, the device and the sprites, so it must stay below them.
    Engine engine;
    HeadlessRenderDevice device{320, 180};
    SpriteLibrary sprites;
    RenderSystem render{engine, device, &sprites};
    SpawnSystemHelper* pool = nullptr;
};

TEST_F(EffectTemplatesTest, WorldEffectsLoadCleanlyDrawAndReturnToThePool) {
    const char* paths[] = {"Prefabs/HitFX", "Prefabs/BloodFX", "Prefabs/Shell", "Prefabs/MuzzleFlash",
                           "Prefabs/Tracer"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // An empty cache makes Load read the template anew, so the errors listed below belong to
        // this load.
        Resources::ClearCache();
        auto loaded = Resources::Load(path);
        ASSERT_NE(loaded, nullptr);
        for (auto& error : loaded->Errors()) ADD_FAILURE() << error;
        TemplateRef effect(path);
        // One copy is put in the pool before GetNextObject asks for it.
        SpawnSystemHelper::PreloadObject(effect, 1);
        engine.Frame(1.0f / 60);

        GameObject* copy = SpawnSystemHelper::GetNextObject(effect, true);
        ASSERT_NE(copy, nullptr);
        copy->transform()->SetPosition({1, 0, 0});
        int drawnFrames = 0, frames = 0;
        // At most 120 frames of 1/60 s, two seconds. The loop also ends when the copy switches
        // off, so activeSelf afterwards tells which of the two happened.
        for (; frames < 120 && copy->activeSelf(); ++frames) {
            engine.Frame(1.0f / 60);
            bool drew = false;
            // However many renderers have a sprite, a frame adds at most 1 to drawnFrames, and the
            // test needs just one such frame.
            for (auto* r : FindObjectsOfType<SpriteRenderer>()) drew = drew || r->ResolvedSprite();
            drawnFrames += drew;
        }
        EXPECT_FALSE(copy->activeSelf()) << "still on after two seconds";
        EXPECT_GT(drawnFrames, 0);
        // The copy still exists, only switched off, so the search has to pass over inactive
        // objects for this to hold.
        EXPECT_TRUE(FindObjectsOfType<SpriteRenderer>().empty()); // nothing left on screen
    }
}

TEST_F(EffectTemplatesTest, ShellClinksWithTheShellSoundAndTheFloatingTextHasItsLabel) {
    GameObject* shell = Instantiate(TemplateRef("Prefabs/Shell"));
    ASSERT_NE(shell, nullptr);
    auto* sound = shell->GetComponent<ShellParticleSound>();
    ASSERT_NE(sound, nullptr);
    // The sound is named in the template, so a null here means that the name did not resolve to a
    // loaded sound.
    ASSERT_NE(sound->shellSound, nullptr);
    EXPECT_EQ(sound->shellSound->Name(), "shell");

    auto loaded = Resources::Load("Prefabs/FloatingText");
    ASSERT_NE(loaded, nullptr);
    for (auto& error : loaded->Errors()) ADD_FAILURE() << error;
    GameObject* text = Instantiate(*loaded);
    ASSERT_NE(text, nullptr);
    auto* floating = text->GetComponent<FloatingText>();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->floatingText);
}

} // namespace
