/*
 * Checks the level map: what each level button shows, how pages turn, what starting a level does,
 * how loud the map music is, and how keys and a controller move the focus. The tests build on the
 * home scene fixture, and those that need progress store the number of passed levels before the
 * scene loads. ShowMap then opens the map through the main menu and runs a few frames, after which
 * buttons, strip position and sounds can be read.
 */
#include "HomeSceneFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/Level.h"
#include "ui/MapControllerUI.h"

#include <algorithm>
#include <map>

using namespace menutest;

namespace {

// The three looks of a level button; the test expects exactly one of its three containers to be
// active.
enum class Shows { Locked, Opening, Passed };

const char* Name(Shows state) {
    return state == Shows::Locked ? "locked" : state == Shows::Opening ? "opening" : "passed";
}

class LevelMapTest : public HomeScene {
protected:
    // Loading and showing are separate steps, so a test can change a level button in between,
    // before the map opens.
    void OpenMap() {
        OpenHome();
        ShowMap();
    }
    // The home scene is loaded already.
    void ShowMap() {
        auto* home = MainMenuHomeScene::Instance();
        ASSERT_NE(home, nullptr);
        home->OpenMenuScene();
        home->OpenMap(true);
        Frames(3);
        ASSERT_TRUE(Shown("/Canvas/MapUI"));
    }
    MapControllerUI* Map() { return Get<MapControllerUI>("/Canvas/MapUI"); }
    // Ten levels share a world, and subtracting 1 first keeps level 10 in world 1: (10 - 1) / 10 +
    // 1 = 1, while level 11 gives 2 and level 30 gives 3.
    static std::string LevelPath(int level) {
        return "/Canvas/MapUI/Strip/World " + std::to_string((level - 1) / 10 + 1) + "/Level " +
               std::to_string(level);
    }
    Button* NextButton() { return Get<Button>("/Canvas/MapUI/Next"); }
    Button* PreButton() { return Get<Button>("/Canvas/MapUI/Pre"); }
    // The strip moves left as pages go forward, so page index n lies at minus n times the step.
    float StripX() { return Get<RectTransform>("/Canvas/MapUI/Strip")->anchoredPosition().x; }
    // Counts from the last ClearCalls on, so a test clears the list before the part it wants to
    // measure.
    int OneShots(const std::string& clip) {
        return static_cast<int>(std::count_if(
            services->Audio().Calls().begin(), services->Audio().Calls().end(),
            [&](const AudioCall& call) { return call.kind == AudioCallKind::OneShot && call.clip == clip; }));
    }
};

TEST_F(LevelMapTest, ButtonsShowWhatHasBeenPassedAndTheMapOpensOnTheNextLevel) {
    struct Case {
        int levelPass;
        int alwaysOpen; // a button set to be playable whatever has been passed (0: none)
        int page;
    };
    // Passing 12 levels makes 13 the next one, which is on the second page, index 1; the other two
    // cases open on index 0.
    for (const Case& c : {Case{0, 0, 0}, Case{5, 9, 0}, Case{12, 0, 1}}) {
        SCOPED_TRACE("LevelPass " + std::to_string(c.levelPass));
        // Wipes what the previous case stored; the scene is then loaded afresh, so its buttons
        // start from this case's progress.
        PlayerPrefs::DeleteAll();
        GlobalValue::LevelPass(c.levelPass);
        ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
        Frames(1);
        // Set before the map is shown, so the button already has it when its look is checked.
        if (c.alwaysOpen) Get<Level>(LevelPath(c.alwaysOpen))->isUnlock = true;
        ShowMap();

        // Keyed by the number each button carries, so two buttons with the same number would
        // collapse into one entry and the count of 30 would fail.
        std::map<int, Level*> buttons;
        for (Level* level : FindObjectsOfType<Level>()) buttons[level->level] = level;
        ASSERT_EQ(buttons.size(), 30u) << "ten buttons on each of the three pages";
        for (auto [number, level] : buttons) {
            ASSERT_EQ(level->world, (number - 1) / 10 + 1);
            // The next level is tested first. With 5 passed and 9 always open, level 6 is opening,
            // 1 to 5 and 9 look passed, and the rest are locked.
            const Shows expected = number == c.levelPass + 1                         ? Shows::Opening
                                   : number <= c.levelPass || number == c.alwaysOpen ? Shows::Passed
                                                                                     : Shows::Locked;
            SCOPED_TRACE("level " + std::to_string(number) + " should be " + Name(expected));
            EXPECT_EQ(level->openingContainer->activeSelf(), expected == Shows::Opening);
            EXPECT_EQ(level->passedContainer->activeSelf(), expected == Shows::Passed);
            EXPECT_EQ(level->lockContainer->activeSelf(), expected == Shows::Locked);
            EXPECT_EQ(level->GetComponent<Button>()->interactable, expected != Shows::Locked);
            EXPECT_EQ(level->numberTxt->text, std::to_string(number));
        }
        EXPECT_EQ(Map()->CurrentPos(), c.page);
        EXPECT_FLOAT_EQ(StripX(), -Map()->step * static_cast<float>(c.page));
    }
}

TEST_F(LevelMapTest, PagesTurnOneAtATimeBehindTheFadeAndStopAtTheEnds) {
    OpenMap();
    const float step = Map()->step;
    EXPECT_TRUE(NextButton()->interactable);
    EXPECT_FALSE(PreButton()->interactable);

    // A second press while the page turns is ignored: one click, one page.
    services->Audio().ClearCalls();
    // The first click starts a turn and closes the map to presses; the second arrives in the same
    // frame and has no effect.
    NextButton()->Click();
    NextButton()->Click();
    Frames(2);
    EXPECT_FALSE(Map()->AllowPressButton());
    EXPECT_GT(Get<CanvasGroup>("/BlackScreen/Black")->alpha, 0.0f) << "the turn is hidden behind the fade";
    Seconds(0.2f);
    // The turn has ended after 2 + 12 frames, so the next click counts. Two turns from index 0
    // lead to index 2.
    EXPECT_TRUE(Map()->AllowPressButton());
    NextButton()->Click();
    Seconds(0.3f);
    // Two sounds for three clicks: the ignored click is silent as well.
    EXPECT_EQ(OneShots("soundClick"), 2);
    EXPECT_EQ(Map()->CurrentPos(), 2);
    EXPECT_FLOAT_EQ(StripX(), -2 * step);
    EXPECT_FALSE(NextButton()->interactable);
    EXPECT_TRUE(PreButton()->interactable);
    // The fade takes longer to clear than the page takes to turn, so it gets extra time before it
    // is checked.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("/BlackScreen/Black")->alpha, 0.0f);

    // Forward on the last page clicks and stays.
    Map()->Next();
    // Next is called on the map itself because its button is no longer interactable. The click
    // sound plays, but no turn starts, so presses stay allowed.
    EXPECT_TRUE(Map()->AllowPressButton());
    EXPECT_EQ(OneShots("soundClick"), 3);
    EXPECT_EQ(Map()->CurrentPos(), 2);

    PreButton()->Click();
    Seconds(0.3f);
    EXPECT_EQ(Map()->CurrentPos(), 1);
    EXPECT_FLOAT_EQ(StripX(), -step);
    EXPECT_TRUE(NextButton()->interactable);
    EXPECT_TRUE(PreButton()->interactable);
}

TEST_F(LevelMapTest, AWorldBeyondTheLastPageStopsTheStripAtTheLastPage) {
    OpenMap();
    // World 5 becomes page index 4, while the strip stops at index 2, the last of the three pages.
    // The page buttons follow the strip and leave only the way back open.
    Map()->SetCurrentWorld(5);
    Frames(1);
    EXPECT_FLOAT_EQ(Map()->NewPosX(), -2 * Map()->step);
    EXPECT_FLOAT_EQ(StripX(), -2 * Map()->step);
    EXPECT_EQ(Map()->CurrentPos(), 4) << "the page count grows unclamped";
    EXPECT_FALSE(NextButton()->interactable);
    EXPECT_TRUE(PreButton()->interactable);
}

TEST_F(LevelMapTest, ALevelWithoutATemplateStaysOnTheMap) {
    GlobalValue::LevelPass(99);
    ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
    Frames(1);
    auto* level = Get<Level>(LevelPath(30));
    // Only the number changes, not the object's name, so the path for level 30 still found this
    // button.
    level->level = 999;
    ShowMap();
    LogCapture capture;
    level->Play();
    Frames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Level 999 has no level template (Levels/Level 999); staying on the map"));
    EXPECT_TRUE(Shown("/Canvas/MapUI"));
    EXPECT_FALSE(Shown("/Canvas/ChooseWeapon"));
    // Still the value from SetUp: the level was turned down before it became the current one.
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
}

TEST_F(LevelMapTest, MusicSwitchedOffStaysOffForTheMapMusic) {
    GlobalValue::isMusic = false;
    OpenHome();
    // Drops the calls made while the home scene opened, so the loop below sees those that came
    // with the map.
    services->Audio().ClearCalls();
    MainMenuHomeScene::Instance()->OpenMap(true);
    Frames(2);
    bool played = false;
    for (const AudioCall& call : services->Audio().Calls()) {
        // The music is still started when it is switched off, but at volume 0. The flag makes sure
        // the loop met such a call, as it would otherwise pass without checking a volume.
        if (call.kind != AudioCallKind::Play || call.clip != "musicLevel1") continue;
        played = true;
        EXPECT_EQ(call.volume, 0.0f);
    }
    EXPECT_TRUE(played);
}

TEST_F(LevelMapTest, ArrowsMoveTheFocusToTheNearestButtonThatWay) {
    // With 5 passed, levels 1 to 6 can be pressed and 7 onwards are locked. Down from 2 therefore
    // lands on 6, and Left from 6 finds nothing and leaves the focus where it is.
    GlobalValue::LevelPass(5);
    OpenMap();
    auto* navigation = Navigation();
    Tap(Key::Down); // the first press only shows the focus
    ASSERT_TRUE(navigation->FocusShown());
    ASSERT_EQ(navigation->Focused(), Get<Button>(LevelPath(1)));
    struct Step {
        Key key;
        std::string to;
    };
    // Locked levels and the page-back button of page 1 cannot be pressed, so the focus passes them by.
    const Step steps[] = {{Key::Right, LevelPath(2)},
                          {Key::Down, LevelPath(6)},
                          {Key::Left, LevelPath(6)},
                          {Key::Up, LevelPath(1)},
                          {Key::Up, "/Canvas/MapUI/Back"}};
    for (const Step& step : steps) {
        Tap(step.key);
        EXPECT_EQ(navigation->Focused(), Get<Button>(step.to))
            << step.to << " but "
            << (navigation->Focused() ? navigation->Focused()->gameObject()->Name() : "none");
    }

    // A game controller: the d-pad moves, A presses, B goes back.
    auto pad = [&](ControllerButton button) {
        Input::QueueEvent(InputEvent::ControllerPressed(0, button));
        Frames(1);
        Input::QueueEvent(InputEvent::ControllerReleased(0, button));
        Frames(1);
    };
    Input::QueueEvent(InputEvent::ControllerConnected(0));
    // The arrow steps ended on the Back button, so one move down returns to level 1, which A then
    // starts.
    pad(ControllerButton::DpadDown);
    EXPECT_EQ(navigation->Focused(), Get<Button>(LevelPath(1)));
    pad(ControllerButton::A);
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/ChooseWeapon"));
    // B closes the weapon choice and leaves the map open, so Escape below still has the map to
    // close.
    pad(ControllerButton::B);
    Frames(1);
    EXPECT_FALSE(Shown("/Canvas/ChooseWeapon"));

    Tap(Key::Escape);
    Frames(2);
    EXPECT_FALSE(Shown("/Canvas/MapUI")) << "Escape presses the map's back button";
}

} // namespace
