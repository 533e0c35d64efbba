// The preview's pages live in lastevac_preview, which tools/CMakeLists.txt links in when the tools are
// built; a build without tools has nothing to test here.
#if __has_include("RigCatalog.h")

#include "GridLayout.h"
#include "PreviewController.h"
#include "RigCatalog.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/RigBuilder.h"
#include "platform/anim/RigPart.h"
#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace preview {
namespace {

using namespace platform;
using Strings = std::vector<std::string>;

// The names keep the order of the row's clips, so comparing them also checks that order.
std::vector<std::string> ClipNames(const RigSheetRow& row) {
    Strings names;
    for (const auto& clip : row.clips) names.push_back(clip->name);
    return names;
}

class RigSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        AnimationLibrary::SetRoot(LASTEVAC_TEST_FIXTURES "/tools/Animations");
        // "body" is the only sprite there is, which is what makes the rig's 'arm' a missing one.
        // The load returns 1 for this one sprite.
        ASSERT_EQ(sprites.LoadFromString(R"({ "sprites": [ { "name": "body", "size": [4, 4], "shapes": [
                      { "type": "rect", "rect": [0, 0, 4, 4], "fill": "#ff0000" } ] } ] })",
                                         "Sprites/test.json"),
                  1);
    }
    void TearDown() override {
        // The library's cache is static: animations read from the fixture folder would otherwise
        // stay behind for later tests.
        AnimationLibrary::ClearCache();
        Log::SetQuiet(false);
    }

    SpriteLibrary sprites;
};

// Rig "Rigs/Hero" plays controller "Hero" and the set over it; the set's row holds only the clip it
// replaces. Art faults go to the rig's rows and to the log, files that fit no rig to the notes.
TEST_F(RigSheetTest, EachRigPlaysItsControllerAndTheSetsOverItAndNamesItsFaults) {
    // The capture has to exist before the sheet is read, since the warnings are logged during the
    // reading.
    LogCapture capture;
    RigSheet sheet = ReadRigSheet(sprites);

    EXPECT_EQ(sheet.rigCount, 2);
    // Two rigs give three rows because "Rigs/Hero" has one for its controller and one for the set
    // over it, while the statue still gets a row with no clips.
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[0].rigName, "Rigs/Hero");
    EXPECT_EQ(sheet.rows[0].setName, "Hero");
    EXPECT_EQ(ClipNames(sheet.rows[0]), (Strings{"idle", "wave"}));
    EXPECT_EQ(sheet.rows[1].setName, "Guns/Big");
    EXPECT_EQ(ClipNames(sheet.rows[1]), (Strings{"big_wave"}));
    EXPECT_EQ(sheet.rows[2].rigName, "Rigs/Statue");
    EXPECT_TRUE(sheet.rows[2].clips.empty());
    EXPECT_TRUE(sheet.rows[2].problems.empty()) << "the statue's sprite exists";

    // 'arm' is missing on two parts, Body/Arm and Leg, and they share one line. The unknown path
    // is named with the clip that keys it.
    EXPECT_EQ(sheet.rows[0].problems, (Strings{"no sprite 'arm' (Body/Arm, Leg)",
                                               "clip 'idle' keys 'Body/Tail', which the rig does not have"}))
        << "one line per missing sprite and per unknown path, however many parts or curves use it";
    EXPECT_EQ(sheet.rows[1].problems, (Strings{"clip 'big_wave' keys 'Hat', which the rig does not have"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Rigs/Hero: no sprite 'arm' (Body/Arm, Leg)"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Rigs/Hero with Guns/Big: clip 'big_wave' keys 'Hat', which the rig "
                                 "does not have"));

    EXPECT_EQ(sheet.notes, (Strings{"Rigs/Statue has no controller named 'Statue': shown in its rest pose",
                                    "Loner plays on no rig under Rigs/"}));
}

// Each gun's row shows the gun's own picture: the game draws it on the hands, not the clips.
TEST_F(RigSheetTest, GunSetsAreDressedWithTheirGunsPictures) {
    GunLooks looks = ReadGunLooks(LASTEVAC_TEST_FIXTURES "/tools/Prefabs/Guns");
    ASSERT_EQ(looks.size(), 2u) << "a gun with no look in hand dresses nothing";
    ASSERT_EQ(looks["Guns/Big"].size(), 1u);
    EXPECT_EQ(looks["Guns/Big"][0].path, "Image/Torso/ArmFront/Gun");
    EXPECT_EQ(looks["Guns/Big"][0].sprite, "big_gun");
    ASSERT_EQ(looks["Guns/Pair"].size(), 2u);
    EXPECT_EQ(looks["Guns/Pair"][1].path, "Body/Arm");
    EXPECT_EQ(looks["Guns/Pair"][1].sprite, "right");

    RigSheet sheet = ReadRigSheet(sprites, looks);
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_TRUE(sheet.rows[0].dress.empty());
    ASSERT_EQ(sheet.rows[1].dress.size(), 1u);
    EXPECT_EQ(sheet.rows[1].dress[0].sprite, "big_gun");
}

TEST(GridLayoutTest, ChoosesTheColumnsThatGiveTheLargestPictures) {
    struct Case {
        int count;
        RectF area;
        float caption;
        float aspect;
        int columns, rows;
    };
    // The picture's height decides. Four square pictures in 600x400 are 200 high in two columns
    // (cells of 300x200) but 150 in four (cells of 150x400). Three columns give 200 as well, so on
    // a tie the fewer columns win. At aspect 0.5 a cell of 150x400 holds a picture 300 high, and
    // the single row wins.
    const Case cases[] = {
        {12, {0, 0, 400, 300}, 0, 1, 4, 3},   // square cells fill the area exactly
        {12, {0, 0, 400, 300}, 20, 1, 4, 3},  // captions shrink the picture, not the choice
        {3, {0, 0, 900, 100}, 0, 1, 3, 1},    // a wide strip: one row
        {3, {0, 0, 100, 900}, 0, 1, 1, 3},    // a tall strip: one column
        {4, {0, 0, 600, 400}, 0, 1, 2, 2},    // square pictures: two by two
        {4, {0, 0, 600, 400}, 0, 0.5f, 4, 1}, // pictures twice as tall: one row
        {1, {0, 0, 50, 50}, 80, 1, 1, 1},     // captions taller than the area still give one cell
    };
    for (const Case& c : cases) {
        GridLayout grid = GridLayout::Fit(c.count, c.area, c.caption, c.aspect);
        EXPECT_EQ(grid.columns, c.columns) << c.count << " in " << c.area.width << "x" << c.area.height;
        EXPECT_EQ(grid.rows, c.rows) << c.count << " in " << c.area.width << "x" << c.area.height;
        // In the last case the caption of 80 is taller than the cell of 50, and the height must
        // not come out as -30.
        EXPECT_GE(grid.PictureHeight(c.caption, c.aspect), 0);
    }
    // The area starts at (10, 20) to show that cells are placed from its corner and not from zero.
    // Index 4 landing one cell right and one cell down means three columns: 4 = 1 * 3 + 1.
    GridLayout grid = GridLayout::Fit(5, {10, 20, 300, 200}, 0);
    RectF last = grid.Cell(4);
    EXPECT_FLOAT_EQ(last.x, 10 + grid.cellWidth) << "cells run in rows from the top left";
    EXPECT_FLOAT_EQ(last.y, 20 + grid.cellHeight);
}

// The tool as it runs, on the game's resources, headless: keys and clicks drive the pages.
class PreviewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Input::Reset();
        LaunchOptions options;
        options.headless = true;
        ASSERT_TRUE(LoadResources(options));
        engine = std::make_unique<Engine>();
        // The services keep to this engine, so it is made before them and, in TearDown, destroyed
        // after them.
        services = std::make_unique<EngineServices>(*engine, options);
        engine->Scenes().RegisterBuilder("Preview", [](Scene&) { return true; });
        engine->Scenes().SwitchNow("Preview");
        controller = GameObject::Create("Preview")->AddComponent<PreviewController>();
        controller->Open(PageKind::Sprites);
        Frame();
    }
    void TearDown() override {
        engine->Scenes().UnloadAll(); // the pages hold textures of the services' device
        services.reset();
        engine.reset();
        Input::Reset();
        // The quit request is static and the Escape test sets it; left standing, it would be seen
        // by the next test that asks.
        Application::ResetQuit();
        Log::SetQuiet(false);
    }

    void Frame() { engine->Frame(1.0f / 60.0f); }
    // Press and release get a frame each, so the page sees the key go down and then up, and a
    // second press of the same key counts as a new one.
    void Press(Key key) {
        Input::QueueEvent(InputEvent::KeyPressed(key));
        Frame();
        Input::QueueEvent(InputEvent::KeyReleased(key));
        Frame();
    }
    // The release is at the same point as the press, so it stays within whatever was pressed.
    void Click(Vector2 at) {
        Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, at));
        Frame();
        Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, at));
        Frame();
    }
    // The list covers all calls since the audio system was made and is not cleared between checks,
    // so an expected list in a test grows with each sound played.
    std::vector<std::string> OneShots() const {
        Strings clips;
        for (const AudioCall& call : AudioSystem::Current()->Calls())
            if (call.kind == AudioCallKind::OneShot) clips.push_back(call.clip);
        return clips;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<EngineServices> services;
    PreviewController* controller = nullptr;
};

// The pair of pistols puts one in each hand, the back one shown although the rig keeps it put away.
TEST_F(PreviewControllerTest, TheSoldierIsDressedWithEachGunOfThePair) {
    GunLooks looks = ReadGunLooks(Resources::Root() / "Prefabs" / "Guns");
    ASSERT_TRUE(looks.contains("Guns/DualPistols"));
    auto rig = AnimationLibrary::LoadRig("Rigs/Soldier");
    ASSERT_TRUE(rig);
    auto* soldier = GameObject::Create("Soldier");
    RigBuilder::Build(soldier, *rig);
    DressCharacter(soldier, looks["Guns/DualPistols"]);
    for (const DressedPart& dressed : looks["Guns/DualPistols"]) {
        Transform* part = soldier->transform()->Find(dressed.path);
        ASSERT_NE(part, nullptr) << dressed.path;
        EXPECT_EQ(part->gameObject()->GetComponent<RigPart>()->sprite, dressed.sprite);
        EXPECT_TRUE(part->gameObject()->activeSelf()) << dressed.path;
    }
}

TEST_F(PreviewControllerTest, KeysAndTabsSwitchPagesAndEscapeQuits) {
    const int sprites = 0, rigs = 1, sounds = 2;
    EXPECT_EQ(controller->CurrentPage(), sprites);
    Press(Key::Tab);
    EXPECT_EQ(controller->CurrentPage(), rigs);
    Press(Key::Right);
    EXPECT_EQ(controller->CurrentPage(), sounds);
    Press(Key::Right);
    EXPECT_EQ(controller->CurrentPage(), sprites) << "the last page wraps to the first";
    Press(Key::Left);
    EXPECT_EQ(controller->CurrentPage(), sounds) << "and back";
    // Shift is only queued here, so it goes down in the same frame as Tab, ahead of it. It stays
    // down until the release queued below, which arrives with the click's first frame.
    Input::QueueEvent(InputEvent::KeyPressed(Key::LeftShift));
    Press(Key::Tab);
    EXPECT_EQ(controller->CurrentPage(), rigs) << "Shift+Tab goes back";
    Input::QueueEvent(InputEvent::KeyReleased(Key::LeftShift));
    Click({20, 20}); // inside the first tab
    EXPECT_EQ(controller->CurrentPage(), sprites);

    EXPECT_FALSE(Application::QuitRequested());
    Press(Key::Escape);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(PreviewControllerTest, SoundsPlayByNumberAndEnterAndByClick) {
    // Sounds are numbered from 1 and names from 0, so typing 1 and then 2 selects number 12, which
    // is names[11].
    Strings names = SoundLibrary::Instance().Names();
    ASSERT_GE(names.size(), 12u) << "the game has fewer sounds than this test types";
    controller->ShowPage(2);
    Press(Key::Digit1);
    Press(Key::Digit2);
    EXPECT_TRUE(OneShots().empty()) << "typing a number only selects";
    Press(Key::Enter);
    EXPECT_EQ(OneShots(), (Strings{names[11]}));

    Click({60, 65}); // inside the first row, top left of the list
    EXPECT_EQ(OneShots(), (Strings{names[11], names[0]}));
    // The click left the selection on names[0], so one step down reaches names[1]. Had it stayed
    // on the typed number, Space would play a later sound.
    Press(Key::Down);
    Press(Key::Space);
    EXPECT_EQ(OneShots(), (Strings{names[11], names[0], names[1]})) << "the click selected the row it played";
}

} // namespace
} // namespace preview

#endif
