/*
 * Checks how settings and scene files reach the running engine. Settings supply the layer names,
 * tags and scene list; the scene manager then accepts names from that list and builds each scene
 * from its file. A probe component writes to a shared journal when it wakes, which shows what was
 * already connected at that moment. Settings and the resource root are global, so the fixture
 * points them at the test folder before and after each test.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Settings.h"
#include "platform/resources/Tags.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shared by all probes and cleared in SetUp, so a test sees only the objects it woke itself.
std::vector<std::string> journal;

class TestSceneProbe : public Component {
public:
    // Has no body in this class; the registration macro has to supply it.
    std::string_view TypeName() const override;
    // Makes both fields settable from a scene file, the panel as a reference to another object.
    void Describe(FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("panel", panel);
    }
    // Adds the panel's name only if the reference is already set, so the entry shows whether
    // references were connected before waking.
    void Awake() override { journal.push_back(label + ".Awake" + (panel ? " with " + panel->Name() : "")); }
    std::string label;
    Ref<GameObject> panel;
};
REGISTER_COMPONENT(TestSceneProbe);

const std::string fixtures = LASTEVAC_TEST_FIXTURES "/resources";

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Log::SetQuiet(true);
        Resources::SetRoot(fixtures);
    }
    void TearDown() override {
        Log::SetQuiet(false);
        Resources::SetRoot(fixtures);
    }
    Engine engine;
};

TEST_F(SceneFileTest, SettingsNameLayersTagsAndOtherValues) {
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // The game's own settings have this layer and the fixtures do not, so -1 also shows which file
    // is loaded.
    EXPECT_EQ(LayerMask::NameToLayer("Helicopter"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(LayerMask::LayerToName(12), "Fence");
    // Layer 31 is a valid index without a name and 40 is past the last layer; both give an empty
    // string.
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Bits 7 and 8 make 128 + 256 = 384. The unknown name adds no bit and does not spoil the rest.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy", "Nope"}).value, (1u << 7) | (1u << 8));
    EXPECT_TRUE(LayerMask::GetMask({"Enemy"}).Contains(8));
    EXPECT_TRUE(Tags::IsDefined("Through"));
    EXPECT_FALSE(Tags::IsDefined("MainCamera"));
    EXPECT_EQ(Settings::GetString("ads.rewardedUnit"), "unit-1");
    EXPECT_DOUBLE_EQ(Settings::GetNumber("ads.fillRate"), 0.8);
    EXPECT_EQ(Settings::GetString("ads.missing", "none"), "none");

    // The game's own settings file: 32 layers with the game's layers, and the scenes in build order.
    ASSERT_TRUE(Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES));
    EXPECT_EQ(Settings::GetStrings("layers").size(), 32u);
    // A missing name gives -1, so this proves that each layer exists as well as that it comes
    // after "UI" at 5.
    for (const char* name :
         {"Ground", "Player", "Enemy", "Projectile", "Item", "Barrel", "Fence", "Helicopter"})
        EXPECT_GE(LayerMask::NameToLayer(name), 6) << name;
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(Settings::Scenes(), (std::vector<std::string>{"Logo", "Game", "Playing", "Tutorial"}));
}

TEST_F(SceneFileTest, MalformedSettingsAreReportedAndDefaultsHold) {
    LogCapture capture;
    // A field of the wrong type does not fail the load: the file is valid JSON, so it returns true
    // and logs the problem.
    EXPECT_TRUE(Settings::Load(fixtures + "/BadSettings/settings.json"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "settings.json:2:13: layers: expected an array of up to 32 layer names"));
    // The rejected list falls back to the built-in layers and not to those loaded before, where
    // "Enemy" was 8.
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Settings::Scenes(), (std::vector<std::string>{"Logo"})) << "the good entries still apply";

    // Cleared before each load so that entry 0 belongs to that load.
    capture.Clear();
    EXPECT_FALSE(Settings::Load(fixtures + "/BadSettings/broken.json"));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // parser's wording open.
    EXPECT_EQ(capture.Entries()[0].message.rfind("broken.json:3:10: ", 0), 0u)
        << capture.Entries()[0].message;
    // Text that is not valid JSON gives up everything: even the "Logo" from the load before is
    // gone.
    EXPECT_TRUE(Settings::Scenes().empty());
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");

    capture.Clear();
    EXPECT_FALSE(Settings::Load(fixtures + "/BadSettings/none.json"));
    // A missing file is only a warning, unlike a broken one. at(0) throws if nothing was logged,
    // which fails the test cleanly.
    EXPECT_EQ(capture.Entries().at(0).level, LogLevel::Warning);
}

TEST_F(SceneFileTest, SceneManagerBuildsScenesFromFiles) {
    // Has to come before the first switch, as it connects scene names to the files under the
    // resource root.
    Resources::InstallSceneLoader(engine.Scenes());
    ASSERT_TRUE(engine.Scenes().SwitchNow("Logo"));
    Scene& logo = engine.Scenes().GetActiveScene();
    EXPECT_EQ(logo.name(), "Logo");
    EXPECT_EQ(logo.buildIndex(), 0);

    auto roots = logo.GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->Name(), "Manager");
    EXPECT_EQ(roots[2]->Name(), "Bonus");
    EXPECT_EQ(roots[2]->transform()->position(), (Vector3{3, 4, 0}));
    GameObject* panel = roots[1]->transform()->Find("Panel")->gameObject();
    // The panel sits under a later root than the manager that refers to it, so the order of
    // objects in the file does not limit references.
    EXPECT_EQ(roots[0]->GetComponent<TestSceneProbe>()->panel.Get(), panel);
    // A reference to another object of the scene is set before any object wakes; the inactive panel sleeps.
    EXPECT_EQ(journal, (std::vector<std::string>{"manager.Awake with Panel"}));

    // Requested as "Menu", the scene that is active after one frame bears the name "Game".
    engine.Scenes().LoadScene("Menu");
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.Scenes().GetActiveScene().name(), "Game");
    EXPECT_EQ(engine.Scenes().GetActiveScene().GetRootGameObjects().at(0)->layer(),
              LayerMask::NameToLayer("UI"));

    LogCapture capture;
    // The two failures differ: "Tutorial" is not in the fixtures' scene list at all, while
    // "Playing" is listed but has no file.
    EXPECT_FALSE(engine.Scenes().SwitchNow("Tutorial"));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error,
        "Scene 'Tutorial' couldn't be loaded because it has not been added to the build settings"));
    EXPECT_FALSE(engine.Scenes().SwitchNow("Playing"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Resources: scene 'Playing' has no file (" + fixtures +
                                                      "/Scenes/Playing.json)"));
}

TEST_F(SceneFileTest, ResourceFolderIsFoundFromTheExecutable) {
    auto candidates = Resources::RootCandidates("/opt/game/bin/lastevac");
    // Guards the indexing below. The folder beside the executable comes first, then the installed
    // data folder, and the source tree is the last resort.
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], std::filesystem::path("/opt/game/bin/resources"));
    EXPECT_EQ(candidates[1], std::filesystem::path("/opt/game") / LASTEVAC_DATA_SUBDIR / "resources");
    EXPECT_EQ(candidates.back(), std::filesystem::path(LASTEVAC_SOURCE_RESOURCES));

    // Whatever the working directory, some candidate holds the game's data.
    auto previous = std::filesystem::current_path();
    // From the root directory, a path relative to the project cannot match by luck. The working
    // directory belongs to the whole process, so it is restored before the result is checked.
    std::filesystem::current_path("/");
    auto root = Resources::FindRoot("lastevac");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(root / "settings.json")) << root;
}

} // namespace
