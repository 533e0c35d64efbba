// A window bakes the pictures a scene shows when it first draws them and frees them when the next scene
// comes: the home screen and a level share few sprites.
#include "HomeSceneFixture.h"
#include "game/GameSetup.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/SpriteRenderer.h"
#include "support/TestRunMode.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace menutest {
namespace {

std::set<std::string> SpritesWithTextures(const SpriteLibrary& sprites) {
    std::set<std::string> names;
    for (const Sprite& s : sprites.All())
        if (s.texture != NoTexture) names.insert(s.name);
    return names;
}

class WindowPictures : public HomeScene {
protected:
    void SetUp() override {
        HomeScene::SetUp();
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: the window tests need X (run under xvfb-run)";
        // The software renderer keeps its pages in memory, as a phone without a GPU context would.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        services.reset();
        LaunchOptions window;
        window.window = SizeInt{1280, 590};
        services = std::make_unique<EngineServices>(engine, window);
        unsetenv("SDL_RENDER_DRIVER");
        if (!services->HasWindow()) GTEST_SKIP() << "no window could be opened";
    }
};

TEST_F(WindowPictures, EachSceneBakesWhatItShowsAndTheNextFreesIt) {
    SpriteLibrary& sprites = services->Sprites();
    EXPECT_TRUE(SpritesWithTextures(sprites).empty()) << "nothing is baked before a scene draws";
    OpenHome();
    Seconds(1); // the buttons come in
    const std::set<std::string> home = SpritesWithTextures(sprites);
    EXPECT_FALSE(home.empty());
    EXPECT_LT(home.size(), sprites.Count() / 2) << "the home screen shows a small part of the art";

    GlobalValue::levelPlaying = 30;
    ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
    Frames(3);
    const std::set<std::string> level = SpritesWithTextures(sprites);
    int drawnHere = 0;
    for (SpriteRenderer* renderer : SpriteRenderer::Registered()) {
        const Sprite* sprite = renderer->isActiveAndEnabled() ? renderer->ResolvedSprite() : nullptr;
        if (!sprite) continue;
        ++drawnHere;
        EXPECT_NE(sprite->texture, NoTexture) << sprite->name << " is drawn without its picture";
    }
    EXPECT_GT(drawnHere, 0);
    int homeOnly = 0;
    for (const std::string& name : home) homeOnly += level.count(name) ? 0 : 1;
    EXPECT_GT(homeOnly, 0) << "the home screen's own pictures went with it";
    for (const Sprite& s : sprites.All()) {
        if (s.texture == NoTexture) {
            EXPECT_FALSE(s.image.HasPixels()) << s.name << " keeps a baked copy";
        }
    }

    // Back home, its pictures are baked again and the level's go.
    ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
    Frames(2);
    Seconds(1);
    const std::set<std::string> homeAgain = SpritesWithTextures(sprites);
    EXPECT_TRUE(std::includes(homeAgain.begin(), homeAgain.end(), home.begin(), home.end()));
    int levelOnly = 0;
    for (const std::string& name : level) levelOnly += homeAgain.count(name) ? 0 : 1;
    EXPECT_GT(levelOnly, 0) << "the level's own pictures went with it";
}

// In play nothing stops a frame to bake: a level scene has, as soon as it is loaded, the pictures of
// everything its waves, barrels, zones and pickups can bring, and the home screen bakes nothing ahead.
TEST_F(WindowPictures, ALevelBakesAtLoadWhatItCanSpawnAndLeavingFreesIt) {
    TestRunMode launched;
    launched.throughLogo = true; // the level chosen below is the one that loads
    game::MakeGameEntry().setup(engine, LaunchOptions{});
    SpriteLibrary& sprites = services->Sprites();
    const std::vector<std::string> spawned = {
        "walker_leg",     "walker_torso",   "walker_head",     "walker_arm",        "runner_head",
        "caller_head",    "heavy_torso",    "boss_brute_arm",  "fx_blast_flash",    "fx_barrel_shard",
        "rocket",         "rocket_flame",   "zone_marker",     "fx_lightning_bolt", "fx_ice_block",
        "healthbar_back", "healthbar_fill", "menu_focus_frame"};
    OpenHome();
    Seconds(1);
    for (const std::string& name : spawned) {
        ASSERT_NE(sprites.Find(name), nullptr) << name;
        EXPECT_EQ(sprites.Find(name)->texture, NoTexture) << name << " is baked ahead on the home screen";
    }

    GlobalValue::levelPlaying = 10;
    ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
    for (const std::string& name : spawned) {
        const Sprite& sprite = *sprites.Find(name);
        EXPECT_NE(sprite.texture, NoTexture) << name << " waits for its first use";
        EXPECT_FALSE(sprite.image.HasPixels()) << name << " keeps a baked copy";
    }
    for (const char* elsewhere : {"night_sky", "menu_home_backdrop"})
        EXPECT_EQ(sprites.Find(elsewhere)->texture, NoTexture) << elsewhere << " is not this level's";

    ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
    Frames(2);
    for (const std::string& name : spawned)
        EXPECT_EQ(sprites.Find(name)->texture, NoTexture) << name << " outlives its level";
}

} // namespace
} // namespace menutest
