/*
 * Sends finger and mouse events through whole engine frames and checks who receives them: a
 * button, a drag handler or the game world. Touch, Move and Lift just queue an event; the Frame
 * call after them delivers it, so counters and held states are read after a frame. ButtonLog and
 * StickArea record the UI's side, and WorldInput counts the presses the UI left alone. A press is
 * tied to the widget it started on until it is lifted, and most checks follow from that rule.
 */
#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using platform::test::UiScene;

namespace {

// Counts the events of a button.
struct ButtonLog {
    int clicks = 0, downs = 0, ups = 0;
    // The callbacks keep a pointer to this log, so it must stay at the same address for as long as
    // the button can fire.
    void Watch(Button* button) {
        button->onClick.push_back([this] { ++clicks; });
        button->onDown.push_back([this] { ++downs; });
        button->onUp.push_back([this] { ++ups; });
    }
};

// The game world's side: presses that did not start on a widget.
class WorldInput : public Component {
public:
    // Asks the UI about each new press, which works because the press has been routed by the time
    // components update. If the UI ran later, a tap on a button would count here too.
    void Update() override {
        for (const Pointer& p : Input::Pointers())
            if (p.phase == PointerPhase::Down && !UiSystem::Current()->PointerOverUi(p.id)) ++presses;
    }
    int presses = 0;
};

// An on-screen stick area: writes down every event it gets.
class StickArea : public Component, public IPointerHandler {
public:
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    // Gives lines such as "drag 7 340,400 d40": event, pointer, position in pixels with y down,
    // and horizontal movement. Fractions are cut off, and vertical movement is left out.
    void Note(const char* what, const PointerEvent& e) {
        events.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " " +
                         std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)) + " d" +
                         std::to_string(static_cast<int>(e.delta.x)));
    }
    std::vector<std::string> events;
};

class PointerRoutingTest : public UiScene {};

} // namespace

TEST_F(PointerRoutingTest, TopmostWidgetThatAcceptsThePressGetsIt) {
    // Two overlapping buttons under the tap at (200, 200); "front" is drawn later, so it is on top.
    struct Case {
        const char* name;
        std::function<void(Button* back, Button* front)> arrange;
        int backClicks, frontClicks;
        // Kept apart from the click counts because a disabled button gives no click and still
        // keeps the press from the world.
        bool overUi;
    } cases[] = {
        {"front on top", [](Button*, Button*) {}, 0, 1, true},
        {"front's group lets presses through",
         [](Button*, Button* front) {
             // Compare with the next case: blocksRaycasts takes the button out of the hit test, so
             // back gets the tap, while interactable leaves it in the way and merely silences it.
             front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         1, 0, true},
        {"front's group not interactable: catches the press, does nothing",
         [](Button*, Button* front) {
             front->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         },
         0, 0, true},
        {"front not interactable: catches the press, does nothing",
         [](Button*, Button* front) { front->interactable = false; }, 0, 0, true},
        {"front hidden", [](Button*, Button* front) { front->gameObject()->SetActive(false); }, 1, 0, true},
        {"front's image not a raycast target",
         [](Button*, Button* front) { front->GetComponent<UiImage>()->raycastTarget = false; }, 1, 0, true},
        {"back's canvas sorts above",
         [this](Button* back, Button*) {
             GameObject* over = CreateCanvas("Over", 1);
             // Passing false keeps the local placement, so back sits at (200, 200) on the new
             // canvas as well.
             back->transform()->SetParent(over->transform(), false);
         },
         1, 0, true},
        {"a group above both lets presses through to the world",
         [](Button* back, Button* front) {
             GameObject* holder = CreateUiObject("Holder", back->transform()->parent());
             // The holder fills the canvas, so its bottom-left corner is the canvas's and both
             // buttons stay under the tap after moving into it.
             RectTransform::Of(holder)->Stretch();
             holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             back->transform()->SetParent(holder->transform(), false);
             front->transform()->SetParent(holder->transform(), false);
         },
         0, 0, false},
    };
    auto* world = GameObject::Create("World")->AddComponent<WorldInput>();
    for (const Case& c : cases) {
        // Each button is 100 units wide: back spans 150 to 250 and front 170 to 270 on both axes,
        // so (200, 200) lies in both.
        Button* back = MakeButton("back", {200, 200});
        Button* front = MakeButton("front", {220, 220});
        ButtonLog backLog, frontLog;
        backLog.Watch(back);
        frontLog.Watch(front);
        c.arrange(back, front);
        world->presses = 0;

        Touch(1, {200, 200});
        Frame();
        // Read while the finger is still down, since a lifted pointer is forgotten.
        EXPECT_EQ(ui->PointerOverUi(1), c.overUi) << c.name;
        EXPECT_EQ(world->presses, c.overUi ? 0 : 1) << c.name;
        Lift(1, {200, 200});
        Frame();
        EXPECT_EQ(backLog.clicks, c.backClicks) << c.name;
        EXPECT_EQ(frontLog.clicks, c.frontClicks) << c.name;

        // Clears the case's objects so that leftover buttons cannot catch the next tap. The roots
        // are searched as well because one case moves back to a canvas of its own; the world
        // counter and the fixture's canvas stay for the next round.
        for (GameObject* root : engine.Scenes().GetActiveScene().GetRootGameObjects())
            if (root != canvas && root != world->gameObject()) GameObject::Destroy(root);
        for (Transform* child : canvas->transform()->children()) GameObject::Destroy(child->gameObject());
        Frame();
    }
}

TEST_F(PointerRoutingTest, TwoFingersHoldTwoButtonsAtOnce) {
    Button* fire = MakeButton("fire", {1100, 150});
    Button* melee = MakeButton("melee", {950, 150});
    ButtonLog fireLog, meleeLog;
    fireLog.Watch(fire);
    meleeLog.Watch(melee);

    Touch(1, {1100, 150});
    // Both presses arrive in the same frame, so each pointer has to be tracked by its own id.
    Touch(2, {950, 150});
    Frame();
    EXPECT_TRUE(fire->IsHeld());
    EXPECT_TRUE(melee->IsHeld());
    EXPECT_EQ(fireLog.downs, 1);
    EXPECT_EQ(meleeLog.downs, 1);
    EXPECT_EQ(fire->GetComponent<UiImage>()->tint(), fire->pressedColor);

    // One finger lifts on its button: that one clicks; the other is still held.
    Lift(1, {1110, 140});
    Move(2, {960, 160});
    Frame();
    EXPECT_EQ(fireLog.clicks, 1);
    EXPECT_EQ(fireLog.ups, 1);
    EXPECT_TRUE(melee->IsHeld());
    EXPECT_EQ(meleeLog.ups, 0);

    // Dragged off before lifting: the press ends without a click.
    Move(2, {600, 400});
    // (600, 400) is well outside melee, which spans 900 to 1000 across and 100 to 200 up.
    Frame();
    EXPECT_TRUE(melee->IsHeld()) << "a press belongs to the button it started on";
    Lift(2, {600, 400});
    Frame();
    EXPECT_EQ(meleeLog.clicks, 0);
    EXPECT_EQ(meleeLog.ups, 1);
    EXPECT_EQ(melee->GetComponent<UiImage>()->tint(), melee->normalColor);

    // Two fingers on one hold control: it lets go when the last one does.
    Touch(3, {1100, 150});
    Touch(4, {1090, 160});
    Frame();
    Lift(3, {1100, 150});
    Frame();
    EXPECT_TRUE(fire->IsHeld());
    Lift(4, {1090, 160});
    Frame();
    // Down and up belong to the hold, clicks to the fingers. The second finger adds no down and
    // the first lift no up, so this hold brings both counts from 1 to 2. Each finger lifts on the
    // button and clicks, which brings clicks from 1 to 3.
    EXPECT_EQ(fireLog.downs, 2);
    EXPECT_EQ(fireLog.ups, 2);
    EXPECT_EQ(fireLog.clicks, 3);
}

TEST_F(PointerRoutingTest, PressesThatStartOnWidgetsNeverReachTheWorld) {
    auto* world = GameObject::Create("World")->AddComponent<WorldInput>();
    MakeButton("pause", {1200, 650});
    GameObject* panel = Widget("panel", {300, 300}, {200, 200}); // a plain image catches presses too
    GameObject* label = CreateUiObject("coins", canvas->transform());
    RectTransform::Of(label)->Place({0, 0}, {200, 50}, {640, 600});
    label->AddComponent<Text>()->text = "123"; // labels let presses through

    struct Tap {
        const char* where;
        Vector2 at;
        bool overUi;
    } taps[] = {{"button", {1200, 650}, true},
                {"panel", {300, 300}, true},
                {"label", {640, 600}, false},
                {"open ground", {640, 360}, false}};
    for (const Tap& tap : taps) {
        world->presses = 0;
        Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, Pixel(tap.at)));
        Frame();
        EXPECT_EQ(ui->IsPointerOverGameObject(MousePointerId), tap.overUi) << tap.where;
        EXPECT_EQ(world->presses, tap.overUi ? 0 : 1) << tap.where;
        // Still the UI's while held, wherever it moves.
        Input::QueueEvent(InputEvent::MouseMoved(Pixel({640, 360})));
        // (640, 360) is open ground, so a fresh hit test would say false for the button and the
        // panel. The answer has to come from where the press began.
        Frame();
        EXPECT_EQ(ui->PointerOverUi(MousePointerId), tap.overUi) << tap.where;
        Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, Pixel({640, 360})));
        Frame();
        // The first frame delivers the release, and the pointer may still be reported during it.
        // After the second it must be gone.
        Frame();
        EXPECT_FALSE(ui->PointerOverUi(MousePointerId)) << tap.where << ": forgotten once lifted";
    }
    (void)panel;
}

TEST_F(PointerRoutingTest, DragsGoToTheHandlerThePressStartedOn) {
    GameObject* area = Widget("stickArea", {320, 360}, {640, 720});
    auto* stick = area->AddComponent<StickArea>();
    // The knob is centred on the area's bottom-left corner and reaches 30 units into it, so the
    // first press at (300, 320) hits the area itself.
    Widget("knob", {0, 0}, {60, 60}, area->transform()); // a child widget without a handler: bubbles up

    Touch(7, {300, 320});
    Frame();
    Move(7, {340, 320});
    Frame();
    Frame(); // no movement, no drag
    // Now outside the area, which ends at x = 640, yet the drag still goes to it. The movement
    // counts from the last position: 900 - 340 = 560.
    Move(7, {900, 320});
    Frame();
    Lift(7, {900, 320});
    Frame();
    EXPECT_EQ(stick->events, (std::vector<std::string>{"down 7 300,400 d0", "drag 7 340,400 d40",
                                                       "drag 7 900,400 d560", "up 7 900,400 d0"}))
        << "lifted outside the area: no click";

    // Pressed through the child widget, lifted inside: the event bubbles to the handler and clicks.
    stick->events.clear();
    Touch(8, {20, 20}); // the knob, centred on the area's bottom-left corner
    Frame();
    Lift(8, {20, 20});
    Frame();
    EXPECT_EQ(stick->events,
              (std::vector<std::string>{"down 8 20,700 d0", "up 8 20,700 d0", "click 8 20,700 d0"}));
}

TEST_F(PointerRoutingTest, HoldControlsLetGoWhenTheyStopBeingUsable) {
    Button* fire = MakeButton("fire", {1100, 150});
    ButtonLog log;
    log.Watch(fire);

    Touch(1, {1100, 150});
    Frame();
    fire->gameObject()->SetActive(false);
    // No frame runs between hiding and this check: deactivating the button must release the hold
    // at once. The later lift must then add neither a second up nor a click.
    EXPECT_EQ(log.ups, 1) << "hidden while held";
    Lift(1, {1100, 150});
    Frame();
    EXPECT_EQ(log.clicks, 0);
    EXPECT_EQ(log.ups, 1);

    fire->gameObject()->SetActive(true);
    Touch(2, {1100, 150});
    Frame();
    // Here the hold ends in the next frame, not at the assignment. The finger is still on the
    // button when it lifts, so the missing click is due to the lost hold and not to the position.
    fire->interactable = false;
    Frame();
    EXPECT_EQ(log.ups, 2) << "made not interactable while held";
    EXPECT_EQ(fire->GetComponent<UiImage>()->tint(), fire->disabledColor);
    Lift(2, {1100, 150});
    Frame();
    EXPECT_EQ(log.clicks, 0);
}
