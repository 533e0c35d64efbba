/*
 * These tests pin down how keys, controllers, fingers, the mouse and on-screen controls merge into
 * named axes, buttons and pointers. Events and virtual changes wait in a queue until BeginFrame,
 * which also moves the one-frame edges and pointer phases along. The Frame helper does both steps,
 * and most tests run a sequence of frames in which each one builds on what earlier frames left
 * held. Input is static, so the fixture resets it around each test.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace platform {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Called without events it still crosses a frame boundary, which is how the tests let down and
    // up edges expire.
    static void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const auto& event : events) Input::QueueEvent(event);
        Input::BeginFrame();
    }
};

TEST_F(InputTest, ReadingAnAxisAddsTheVirtualAndTheDeviceValue) {
    ASSERT_TRUE(VirtualInput::RegisterAxis("Horizontal"));
    VirtualInput::SetAxis("Horizontal", 0.5f);
    VirtualInput::SetAxis("Vertical", 0.5f); // nobody registered it: dropped
    Input::QueueEvent(InputEvent::KeyPressed(Key::D));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "nothing counts before the frame boundary";

    // The virtual 0.5 and the D key's 1 are added to 1.5. Vertical stays 0 because its virtual
    // value was set without a registration.
    Input::BeginFrame();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.5f) << "the sum is not clamped";
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    LogCapture capture;
    // A second registration is refused with a warning and does not reset the axis: it still holds
    // 0.5.
    EXPECT_FALSE(VirtualInput::RegisterAxis("Horizontal"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Virtual axis \"Horizontal\" is already registered"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
    // With the virtual axis gone only the device part remains, the 1 from the held D key.
    VirtualInput::UnregisterAxis("Horizontal");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputTest, DeviceAxesTakeTheSourcePushedFurthest) {
    struct Case {
        const char* what;
        std::initializer_list<InputEvent> events;
        float horizontal, vertical;
    };
    const int pad = 4;
    // Device sources are not summed with each other. In the key and stick row a sum would give 1 -
    // 0.5 = 0.5, but the key wins with 1. The stick rows fit a dead zone of 0.2 with the rest
    // stretched to the full range: 0.15 reads as 0, and 0.6 as (0.6 - 0.2) / (1 - 0.2) = 0.5. Only
    // opposite keys cancel.
    const Case cases[] = {
        {"left and right keys cancel",
         {InputEvent::KeyPressed(Key::A), InputEvent::KeyPressed(Key::Right)},
         0,
         0},
        {"up is positive", {InputEvent::KeyPressed(Key::W)}, 0, 1},
        {"arrow down", {InputEvent::KeyPressed(Key::Down)}, 0, -1},
        {"stick inside the dead zone",
         {InputEvent::ControllerAxisMoved(pad, ControllerAxis::LeftX, 0.15f)},
         0,
         0},
        {"stick rescaled past the dead zone",
         {InputEvent::ControllerAxisMoved(pad, ControllerAxis::LeftX, -0.6f),
          InputEvent::ControllerAxisMoved(pad, ControllerAxis::LeftY, 1.0f)},
         -0.5f,
         1},
        {"key beats a half-pushed stick",
         {InputEvent::KeyPressed(Key::D), InputEvent::ControllerAxisMoved(pad, ControllerAxis::LeftX, -0.6f)},
         1,
         0},
        {"d-pad", {InputEvent::ControllerPressed(pad, ControllerButton::DpadLeft)}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held keys outlast a frame, so without this reset the W of one row would still count in
        // the next.
        Input::Reset();
        Frame(c.events);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
    }
}

TEST_F(InputTest, ButtonEdgesLastOneFrameAndSeveralSourcesCountAsOneButton) {
    struct Reading {
        bool held, down, up;
        bool operator==(const Reading&) const = default;
    };
    // Reads all three states together, so each step below also proves that the other two did not
    // change.
    auto shoot = [] {
        return Reading{Input::GetButton("Shoot"), Input::GetButtonDown("Shoot"), Input::GetButtonUp("Shoot")};
    };

    Frame({InputEvent::KeyPressed(Key::J)});
    EXPECT_EQ(shoot(), (Reading{true, true, false}));
    EXPECT_TRUE(Input::GetKeyDown(Key::J));
    Frame();
    EXPECT_EQ(shoot(), (Reading{true, false, false}));
    EXPECT_FALSE(Input::GetKeyDown(Key::J));
    EXPECT_TRUE(Input::GetKey(Key::J));
    // J and Space both feed Shoot. The button goes down with the first source and up with the
    // last, so neither the extra press nor the first release makes an edge.
    Frame({InputEvent::KeyPressed(Key::Space)});
    EXPECT_EQ(shoot(), (Reading{true, false, false})) << "second source while held: no new press";
    Frame({InputEvent::KeyReleased(Key::J)});
    EXPECT_EQ(shoot(), (Reading{true, false, false})) << "one source still holds it";
    Frame({InputEvent::KeyReleased(Key::Space)});
    EXPECT_EQ(shoot(), (Reading{false, false, true}));
    Frame();
    EXPECT_EQ(shoot(), (Reading{false, false, false}));

    // A tap shorter than a frame still reads as a press.
    Frame({InputEvent::KeyPressed(Key::K), InputEvent::KeyReleased(Key::K)});
    // Both edges are set in the same frame while the held state is already false; code that looks
    // only at GetButton would miss the tap.
    EXPECT_TRUE(Input::GetButtonDown("Melee"));
    EXPECT_TRUE(Input::GetButtonUp("Melee"));
    EXPECT_FALSE(Input::GetButton("Melee"));

    // The on-screen button and the right trigger feed the same name.
    ASSERT_TRUE(VirtualInput::RegisterButton("Shoot"));
    // Virtual buttons obey the frame boundary too: the press is invisible until the next Frame
    // call.
    VirtualInput::SetButtonDown("Shoot");
    EXPECT_FALSE(Input::GetButton("Shoot"));
    Frame();
    EXPECT_EQ(shoot(), (Reading{true, true, false}));
    // The on-screen release and the trigger pull land in the same frame. Shoot is expected to be
    // held at its end and to report a new press, although it was already held in the frame before.
    VirtualInput::SetButtonUp("Shoot");
    Frame({InputEvent::ControllerAxisMoved(1, ControllerAxis::RightTrigger, 0.9f)});
    EXPECT_TRUE(Input::GetButtonDown("Shoot"));
    EXPECT_TRUE(Input::GetButton("Shoot"));
}

TEST_F(InputTest, FingersAndTheMouseArePointersOfTheirOwn) {
    using P = PointerPhase;
    auto pointers = [] { return Input::Pointers(); };

    Frame({InputEvent::FingerPressed(10, {100, 600})});
    EXPECT_EQ(pointers(), (std::vector<Pointer>{{10, {100, 600}, P::Down}}));

    // The comparison depends on order: fingers come first in the order they touched, and the mouse
    // follows under its own id.
    Frame({InputEvent::FingerPressed(11, {1200, 650}), InputEvent::MousePressed(MouseButton::Left, {5, 6})});
    EXPECT_EQ(pointers(),
              (std::vector<Pointer>{
                  {10, {100, 600}, P::Held}, {11, {1200, 650}, P::Down}, {MousePointerId, {5, 6}, P::Down}}));

    // A lifted finger stays in the list for one frame with phase Up and its release position, so
    // the game can see where it ended. By the next frame it is gone.
    Frame({InputEvent::FingerReleased(11, {1210, 640}), InputEvent::FingerMoved(10, {130, 590})});
    EXPECT_EQ(pointers(),
              (std::vector<Pointer>{
                  {10, {130, 590}, P::Held}, {11, {1210, 640}, P::Up}, {MousePointerId, {5, 6}, P::Held}}));

    Frame({InputEvent::MouseReleased(MouseButton::Left, {9, 9})});
    EXPECT_EQ(pointers(), (std::vector<Pointer>{{10, {130, 590}, P::Held}, {MousePointerId, {9, 9}, P::Up}}));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));

    // Touched and lifted between two frames: down in this one, up in the next, so a tap still clicks.
    Frame({InputEvent::FingerPressed(12, {50, 50}), InputEvent::FingerReleased(12, {51, 50})});
    ASSERT_NE(Input::FindPointer(12), nullptr);
    EXPECT_EQ(Input::FindPointer(12)->phase, P::Down);
    // The release was held back, so it takes this empty frame to show Up and one more to remove
    // the pointer.
    Frame();
    EXPECT_EQ(Input::FindPointer(12)->phase, P::Up);
    Frame();
    // Finger 10 has had no event for several frames and still reads Held at its last position.
    EXPECT_EQ(pointers(), (std::vector<Pointer>{{10, {130, 590}, P::Held}}));
}

TEST_F(InputTest, UnpluggingThePlayingControllerIsReportedAndReleasesItsButtons) {
    Frame({InputEvent::ControllerConnected(3), InputEvent::ControllerConnected(5)});
    EXPECT_TRUE(Input::ControllerConnectedThisFrame());
    EXPECT_EQ(Input::ControllerCount(), 2);
    // Pressing a button makes pad 3 the one in use; merely connecting does not single out either
    // pad.
    Frame({InputEvent::ControllerPressed(3, ControllerButton::A)});
    EXPECT_TRUE(Input::GetButton("Shoot"));
    EXPECT_FALSE(Input::ControllerConnectedThisFrame());

    Frame({InputEvent::ControllerDisconnected(5)});
    EXPECT_TRUE(Input::ControllerDisconnectedThisFrame());
    EXPECT_FALSE(Input::PlayingControllerDisconnected()) << "the spare pad was not the one in use";

    // No release event is sent for the held A. The disconnect itself must let go of Shoot and
    // produce its up edge, or the button would stay stuck.
    Frame({InputEvent::ControllerDisconnected(3)});
    EXPECT_TRUE(Input::PlayingControllerDisconnected());
    EXPECT_EQ(Input::ControllerCount(), 0);
    EXPECT_FALSE(Input::GetButton("Shoot"));
    EXPECT_TRUE(Input::GetButtonUp("Shoot"));
    // The disconnect report lasts one frame, like the button edges.
    Frame();
    EXPECT_FALSE(Input::PlayingControllerDisconnected());
}

} // namespace
} // namespace platform
