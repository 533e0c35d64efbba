/*
 * Drives coroutines and delayed calls by stepping the engine in fixed frames of 1/60 second, then
 * reads what a component logged or counted. The routines write the frame number at which they run,
 * so a test can tell in which frame a wait ended and not only that it ended. Code before the first
 * wait runs inside StartCoroutine; later parts run only while Frames advances the engine. The
 * tests cover frame, scaled, real-time and end-of-frame waits, nesting, and the ways work is
 * ended: stopping, cancelling, deactivating and destroying.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;

    // Logs before each wait, so n waits give n frame entries, and "done" follows in the step after
    // the last wait.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame " + std::to_string(Time::frameCount));
            co_await NextFrame();
        }
        log.push_back("done");
    }
    Routine Scaled(float seconds) {
        co_await WaitSeconds(seconds);
        log.push_back("scaled at " + std::to_string(Time::frameCount));
    }
    Routine Real(float seconds) {
        co_await WaitRealSeconds(seconds);
        log.push_back("real at " + std::to_string(Time::frameCount));
    }
    Routine Child() {
        log.push_back("child begins");
        co_await WaitSeconds(0.1f);
        log.push_back("child ends");
    }
    Routine Parent() {
        log.push_back("parent begins");
        co_await Child();
        log.push_back("parent resumes");
    }
    Routine EndOfFrameCo() {
        co_await EndOfFrame();
        log.push_back("end of frame " + std::to_string(Time::frameCount));
    }
    // Never finishes by itself, so a rising tick count means that the routine is still alive.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    void Tick() { ++ticks; }
    void Once() { log.push_back("invoked at " + std::to_string(Time::frameCount)); }
    int ticks = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
        // The runner is created after the scene switch, because a switch takes the objects of the
        // scene before it.
        runner = GameObject::Create("runner")->AddComponent<Runner>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    }
    Engine engine;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartRunsToFirstWaitThenOneStepAFrame) {
    runner->StartCoroutine(runner->Frames(2));
    // The entry is there before any frame has run, which shows that StartCoroutine itself runs the
    // routine up to its first wait.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame 0"}));
    Frames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame 0", "frame 1", "done"}));
}

TEST_F(RoutineTest, WaitsHonourTimeScale) {
    struct Case {
        float scale;
        float seconds;
        bool realTime;
        int expectedFrame; // the frame on which the wait completes
    };
    // 1/60 s frames: 0.5 s of scaled time is 30 frames at scale 1 and 15 at scale 2; real time ignores it.
    for (Case c : {Case{1, 0.5f, false, 30}, Case{2, 0.5f, false, 15}, Case{0, 0.5f, true, 30}}) {
        // The runner is shared by the three cases, so the log is emptied to keep the size check
        // below to one entry per case.
        runner->log.clear();
        Time::timeScale = c.scale;
        // The frame counter runs on from case to case, so the expected frame is counted from here
        // and not from zero.
        std::int64_t start = Time::frameCount;
        runner->StartCoroutine(c.realTime ? runner->Real(c.seconds) : runner->Scaled(c.seconds));
        // Forty frames leave room beyond the longest expected wait of 30.
        Frames(40);
        ASSERT_EQ(runner->log.size(), 1u) << "scale " << c.scale;
        std::string expected =
            std::string(c.realTime ? "real at " : "scaled at ") + std::to_string(start + c.expectedFrame);
        // Takes the number after the last space of the entry. One frame of slack is allowed
        // because 1/60 is not exact in a float, and summed steps may reach half a second one frame
        // early or late.
        EXPECT_NEAR(std::stoi(runner->log[0].substr(runner->log[0].rfind(' '))), start + c.expectedFrame, 1)
            << "scale " << c.scale;
    }
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZero) {
    Time::timeScale = 0;
    runner->StartCoroutine(runner->Scaled(0.1f));
    // At scale 0 no scaled time passes, so even 100 frames, over a second and a half of real time,
    // must not use up a wait of 0.1 s.
    Frames(100);
    EXPECT_TRUE(runner->log.empty());
    Time::timeScale = 1;
    // 0.1 s is 6 frames at 1/60 s; the seventh covers rounding.
    Frames(7);
    EXPECT_EQ(runner->log.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineCompletesBeforeParentResumes) {
    runner->StartCoroutine(runner->Parent());
    // The child's 0.1 s wait takes about 6 of these 10 frames, and the parent can only log its
    // last entry after that.
    Frames(10);
    EXPECT_EQ(runner->log,
              (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    Frames(1);
    std::int64_t frame = Time::frameCount;
    runner->StartCoroutine(runner->EndOfFrameCo());
    Frames(1);
    // The routine starts between frames, so the next frame is number frame + 1. The wait has to
    // end within that frame and not in the one after.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"end of frame " + std::to_string(frame + 1)}));
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutinesAndInvokes) {
    RoutineId id = runner->StartCoroutine(runner->Forever());
    Frames(3);
    // One tick comes from StartCoroutine itself and one from each of the three frames.
    EXPECT_EQ(runner->ticks, 4);
    runner->StopCoroutine(id);
    Frames(3);
    EXPECT_EQ(runner->ticks, 4);

    runner->StartCoroutine(runner->Forever());
    runner->InvokeRepeating(&Runner::Tick, 0, 0.1f);
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    // Read after the deactivation, so the tick that StartCoroutine made at once is already
    // included and only later ticks would show.
    int before = runner->ticks;
    Frames(30);
    EXPECT_EQ(runner->ticks, before);
    // Reactivating the object does not bring the repeating call back.
    EXPECT_FALSE(runner->IsInvoking());

    // Work started after one deactivation ends at the next one too.
    runner->StartCoroutine(runner->Forever());
    runner->Invoke(&Runner::Tick, 0.1f);
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    before = runner->ticks;
    Frames(30);
    EXPECT_EQ(runner->ticks, before);
}

TEST_F(RoutineTest, InvokeRunsOnceAfterItsDelayAndCanBeCancelled) {
    runner->Invoke(&Runner::Once, 0.25f);
    EXPECT_TRUE(runner->IsInvoking(&Runner::Once));
    // 0.25 s is 15 frames, so 20 frames are enough for the call to happen, and a second call would
    // show in the log.
    Frames(20);
    EXPECT_EQ(runner->log.size(), 1u);
    EXPECT_FALSE(runner->IsInvoking(&Runner::Once));

    runner->Invoke(&Runner::Once, 0.25f);
    runner->Invoke(&Runner::Tick, 0.25f);
    // Cancelling goes by method: Tick was scheduled with the same delay and must still run, while
    // the log stays at its one entry from before.
    runner->CancelInvoke(&Runner::Once);
    Frames(20);
    EXPECT_EQ(runner->log.size(), 1u);
    EXPECT_EQ(runner->ticks, 1);
}

TEST_F(RoutineTest, InvokeRepeatingFollowsItsRate) {
    runner->InvokeRepeating(&Runner::Tick, 0.0f, 0.5f);
    Frames(61); // a little over a second: at 0, 0.5 and 1.0
    EXPECT_EQ(runner->ticks, 3);
}

// Invokes call through the stored member pointer: it must reach the right object (also when Component
// is not the first base) and a repeating call may stop or restart itself from inside.
namespace {
struct Counted {
    virtual ~Counted() = default;
    int counted = 0;
};
class SecondBase : public Counted, public Component {
public:
    void Repeat() {
        // The condition holds on the second call alone, so the restart happens once and later
        // calls just count. The cancel and the new schedule are both made while the cancelled call
        // is still running.
        if (++counted == 2) {
            CancelInvoke(&SecondBase::Repeat);
            InvokeRepeating(&SecondBase::Repeat, 1, 1);
        }
    }
};
} // namespace

TEST_F(RoutineTest, InvokesReachTheirOwnerAndMayRescheduleThemselves) {
    auto* first = GameObject::Create("first")->AddComponent<SecondBase>();
    auto* second = GameObject::Create("second")->AddComponent<SecondBase>();
    first->InvokeRepeating(&SecondBase::Repeat, 0, 0.1f);
    Frames(12); // at 0 and 0.1, then restarted one second later
    EXPECT_EQ(first->counted, 2);
    // The second object schedules nothing, so a count here would mean that a call reached the
    // wrong instance.
    EXPECT_EQ(second->counted, 0);
    EXPECT_TRUE(first->IsInvoking(&SecondBase::Repeat));
    // The restart came at about 0.1 s, so the third call is due near 1.1 s. The 72 frames run so
    // far make 1.2 s, well before a fourth call at about 2.1 s.
    Frames(60);
    EXPECT_EQ(first->counted, 3);
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
    runner->StartCoroutine(runner->Forever());
    GameObject::Destroy(runner->gameObject());
    Frames(3);
    // The engine is asked for its total, since the runner has been destroyed by now and can't be
    // read.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

} // namespace

namespace {
// Starts a routine from inside Update, once, and keeps the frame numbers of its start and its
// resumption. A value of -1 means that the point has not been reached.
class StartsInUpdate : public Component {
public:
    void Update() override {
        if (started) return;
        started = true;
        StartCoroutine(Waits());
    }
    Routine Waits() {
        startFrame = Time::frameCount;
        co_await NextFrame();
        resumeFrame = Time::frameCount;
    }
    bool started = false;
    std::int64_t startFrame = -1;
    std::int64_t resumeFrame = -1;
};
} // namespace

TEST_F(RoutineTest, NextFrameWaitedDuringUpdateResumesInTheFollowingFrame) {
    auto* c = GameObject::Create("starter")->AddComponent<StartsInUpdate>();
    Frames(1);
    ASSERT_GE(c->startFrame, 0);
    // The wait began in the middle of this frame, so the rest of the same frame must not count as
    // the next one.
    EXPECT_EQ(c->resumeFrame, -1);
    Frames(1);
    EXPECT_EQ(c->resumeFrame, c->startFrame + 1);
}
