/*
 * Records a scripted play to a file, replays it and requires every frame to read the same as it
 * did live; it also feeds the loader damaged recordings and checks the error text. A frame has a
 * fixed order: changes are queued, BeginFrame takes them in, and only then are the controls read.
 * Input is global state, so it is reset around each test and between recording and replaying. The
 * last test works with a recorder and a replayer directly, to check metadata and names that need
 * escaping.
 */
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplayer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Everything compared for one frame. The defaulted comparison covers every member, and floats must
// match exactly, so a value that loses precision in the file makes the replay test fail.
struct Reading {
    float horizontal, vertical;
    bool shoot, shootDown, shootUp, melee;
    std::vector<Pointer> pointers;
    Vector2 mouse;
    bool devKey;
    bool operator==(const Reading&) const = default;
};

// The values fill Reading by position, so their order has to follow the order of its members.
Reading Read() {
    return {Input::GetAxis("Horizontal"),
            Input::GetAxis("Vertical"),
            Input::GetButton("Shoot"),
            Input::GetButtonDown("Shoot"),
            Input::GetButtonUp("Shoot"),
            Input::GetButtonDown("Melee"),
            Input::Pointers(),
            Input::MousePosition(),
            Input::GetKey(Key::F1)};
}

// What a joystick, a fire button and the devices do over a few frames.
void PlayFrame(int frame) {
    using E = InputEvent;
    // The script ends with frame 5, while the recording runs for 8 frames. The idle frames at the
    // end check that a stretch without input is recorded and replayed too.
    switch (frame) {
    case 0:
        Input::QueueEvent(E::FingerPressed(10, {100, 600}));
        break;
    case 1:
        VirtualInput::SetAxis("Horizontal", 0.1f);
        // One third has no exact decimal form, so it comes back equal only if the file keeps
        // enough digits.
        VirtualInput::SetAxis("Vertical", 1 / 3.0f);
        Input::QueueEvent(E::KeyPressed(Key::D));
        Input::QueueEvent(E::MouseMoved({5.5f, 7.25f}));
        // A second move in the same frame: the later position has to win in the replay as it did
        // live.
        Input::QueueEvent(E::MouseMoved({6.5f, 8.25f}));
        break;
    case 2:
        Input::QueueEvent(E::FingerPressed(11, {1200, 600}));
        VirtualInput::SetButtonDown("Shoot");
        Input::QueueEvent(E::KeyPressed(Key::F1));
        break;
    case 3:
        Input::QueueEvent(E::FingerMoved(10, {140.125f, 590}));
        VirtualInput::SetAxis("Horizontal", -0.7f);
        Input::QueueEvent(E::ControllerConnected(3));
        Input::QueueEvent(E::ControllerAxisMoved(3, ControllerAxis::LeftY, -0.9f));
        Input::QueueEvent(E::ControllerPressed(3, ControllerButton::X));
        break;
    case 4:
        Input::QueueEvent(E::FingerReleased(11, {1200, 601}));
        VirtualInput::SetButtonUp("Shoot");
        Input::QueueEvent(E::KeyReleased(Key::D));
        // J goes down and up within one frame, so the replay must keep both events and their
        // order, even though the key is not held when the frame is read.
        Input::QueueEvent(E::KeyPressed(Key::J));
        Input::QueueEvent(E::KeyReleased(Key::J));
        break;
    case 5:
        Input::QueueEvent(E::ControllerDisconnected(3));
        Input::QueueEvent(E::FingerReleased(10, {140, 590}));
        break;
    default:
        break;
    }
}

// Called before recording and again before replaying, because Record ends with a reset. Melee is
// read but not registered as a virtual button.
void RegisterControls() {
    VirtualInput::RegisterAxis("Horizontal");
    VirtualInput::RegisterAxis("Vertical");
    VirtualInput::RegisterButton("Shoot");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InputReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // CTest runs every case in a process of its own, side by side: each needs its own file.
        path = ::testing::TempDir() + "/input_replay_test-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec";
        // Removes a file left by an earlier run with the same process number and test name, so
        // that a test never reads an old recording.
        std::filesystem::remove(path);
    }
    void TearDown() override {
        Input::Reset();
        std::filesystem::remove(path);
    }

    // Records the scripted play and returns what the game read in each frame.
    std::vector<Reading> Record() {
        RegisterControls();
        EXPECT_TRUE(Input::StartRecording(path));
        std::vector<Reading> readings;
        for (int frame = 0; frame < FrameCount; ++frame) {
            PlayFrame(frame);
            // Takes in what PlayFrame just queued; reading before this call would give the state
            // of the previous frame.
            Input::BeginFrame();
            readings.push_back(Read());
        }
        // Stopping comes before the reset and before any test opens the file, since the recording
        // appears under its path only once it is finished.
        EXPECT_TRUE(Input::StopRecording());
        Input::Reset();
        return readings;
    }

    static constexpr int FrameCount = 8;
    std::string path;
};

TEST_F(InputReplayTest, ReplayReadsExactlyWhatTheRecordedPlayRead) {
    std::vector<Reading> recorded = Record();
    // Makes sure the script changes what is read; two plays without any input would also compare
    // equal.
    ASSERT_NE(recorded[1].horizontal, recorded[0].horizontal);

    // A different start: keys held and controls touched live must not leak into the replay.
    RegisterControls();
    // This key is pressed before the replay starts and is not released, so it would shift the
    // horizontal axis if held keys carried over.
    Input::QueueEvent(InputEvent::KeyPressed(Key::A));
    Input::BeginFrame();
    ASSERT_TRUE(Input::StartReplay(path));
    std::vector<Reading> replayed;
    for (int frame = 0; frame < FrameCount; ++frame) {
        // Live keys, fingers and virtual controls arrive in every replayed frame, and none of them
        // may show in the readings.
        Input::QueueEvent(InputEvent::KeyPressed(Key::W));
        Input::QueueEvent(InputEvent::FingerPressed(99, {1, 1}));
        VirtualInput::SetAxis("Horizontal", 1);
        Input::BeginFrame();
        replayed.push_back(Read());
    }
    // True after exactly as many frames as were recorded.
    EXPECT_TRUE(Input::ReplayFinished());
    for (int frame = 0; frame < FrameCount; ++frame)
        EXPECT_EQ(replayed[frame], recorded[frame]) << "frame " << frame;
}

TEST_F(InputReplayTest, BrokenRecordingsAreRefusedWithTheirLine) {
    Record();
    const std::string good = ReadFile(path);
    // The header is 17 characters long with its line break. The handwritten cases below start with
    // the same text, so a change of format stops the test here.
    ASSERT_EQ(good.substr(0, 17), "LASTEVAC-INPUT 1\n");
    InputReplayer replayer;
    ASSERT_TRUE(replayer.Load(good)) << replayer.Error();
    EXPECT_EQ(replayer.FrameCount(), FrameCount);

    // Every cut short of the end line is a truncated file.
    std::size_t endLine = good.rfind("end ");
    // The longest cut ends right after "end ", before the frame count. A file that lacks only its
    // final line break is not among the cuts.
    for (std::size_t length = 0; length < endLine + 5; ++length) {
        InputReplayer cut;
        EXPECT_FALSE(cut.Load(std::string_view(good).substr(0, length))) << length;
        EXPECT_FALSE(cut.Error().empty());
    }

    const std::string header = "LASTEVAC-INPUT 1\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "rec: empty file"},
        {"hello\n", "rec:1: not an input recording"},
        {"LASTEVAC-INPUT 2\nend 0\n", "rec:1: unsupported version '2'"},
        {header + "0 key down A\n", "rec: truncated: the end line is missing"},
        {header + "0 key down Nope\nend 1\n", "rec:2: unknown key 'Nope'"},
        {header + "3 key down A\n1 key up A\nend 4\n", "rec:3: frame 1 comes after frame 3"},
        {header + "5 key down A\nend 2\n", "rec:3: frame 5 lies beyond the end at 2"},
        {header + "0 finger down 1 1e999 0\nend 1\n", "rec:2: bad coordinate '1e999'"},
        {header + "0 pad axis 1 LeftX nan\nend 1\n", "rec:2: bad axis value 'nan'"},
        {header + "99999999999999999999 key down A\nend 1\n",
         "rec:2: expected a frame number, found '99999999999999999999'"},
        {header + "end 99999999999999\n", "rec:2: bad end line"},
        {header + "0  key down A\nend 1\n", "rec:2: fields must be separated by single spaces"},
        {header + "0 key down A\nend 1\n0 key up A\n", "rec:4: text after the end line"},
        {header + "0 vaxis Hor%4 1\nend 1\n", "rec:2: bad name 'Hor%254'"},
        {header + "0 vaxis " + std::string(300, 'x') + " 1\nend 1\n", "rec:2: bad name"},
        {header + std::string("0 key down A\0\nend 1\n", 20), "rec:2: unexpected control character"},
        {header + std::string(2000, 'x') + "\nend 0\n", "rec:2: line too long"},
        {header + "0 pad down 1\nend 1\n", "rec:2: 'pad down' needs 3 fields, found 2"},
        {header + "0 key down A\nmeta seed 1\nend 1\n", "rec:3: metadata after the first record"},
    };
    for (const Case& c : cases) {
        InputReplayer bad;
        EXPECT_FALSE(bad.Load(c.text, "rec"));
        // Only the beginning is compared, so an expected text may leave out the tail, as the one
        // for the 300-character name does.
        EXPECT_EQ(bad.Error().substr(0, c.error.size()), c.error);
        // A refused recording leaves no frames behind, not even those read before the bad line.
        EXPECT_EQ(bad.FrameCount(), 0);
    }

    InputReplayer missing;
    EXPECT_FALSE(missing.Open(path + ".missing"));
    EXPECT_EQ(missing.Error(), path + ".missing: no such input recording");
    // The capture has to exist before StartReplay, which reports the failure through the log as
    // well as by returning false.
    LogCapture capture;
    EXPECT_FALSE(Input::StartReplay(path + ".missing"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Cannot replay input: " + path + ".missing: no such input recording"));
    EXPECT_FALSE(Input::IsReplaying());
}

TEST_F(InputReplayTest, MetadataAndEscapedNamesRoundTrip) {
    auto& system = Input::System();
    auto recorder = std::make_unique<InputRecorder>();
    ASSERT_TRUE(recorder->Open(path));
    // Metadata is set before any input is recorded, matching the loader, which refuses it after
    // the first record.
    EXPECT_TRUE(recorder->SetMetadata("seed", "42"));
    // The value holds a space and a percent sign. Spaces separate fields and the percent sign
    // starts an escape, so both must survive the trip through the file.
    EXPECT_TRUE(recorder->SetMetadata("level", "Level 7%"));
    // Ownership moves to the input system here, so the local pointer is empty afterwards and the
    // recording is finished through the system.
    system.StartRecording(std::move(recorder));
    system.Virtual().RegisterAxis("move x");
    system.QueueVirtualChange({VirtualInputChange::Kind::Axis, "move x", -0.25f});
    // The queued change is taken in by this call and so belongs to frame 0, the frame asked for
    // below.
    system.BeginFrame();
    EXPECT_FALSE(std::filesystem::exists(path)) << "only a finished recording replaces the file";
    ASSERT_TRUE(system.StopRecording());

    InputReplayer replayer;
    ASSERT_TRUE(replayer.Open(path)) << replayer.Error();
    EXPECT_EQ(replayer.Metadata("seed"), "42");
    EXPECT_EQ(replayer.Metadata("level"), "Level 7%");
    // A key that was never set gives no value at all, which keeps it distinct from one set to an
    // empty text.
    EXPECT_EQ(replayer.Metadata("missing"), std::nullopt);
    FrameInput frame = replayer.TakeFrame(0);
    ASSERT_EQ(frame.virtualChanges.size(), 1u);
    EXPECT_EQ(frame.virtualChanges[0],
              (VirtualInputChange{VirtualInputChange::Kind::Axis, "move x", -0.25f}));
}

} // namespace
} // namespace platform
