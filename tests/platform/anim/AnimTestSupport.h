/*
 * Gives animation tests a running engine, an animated object and a record of which clip hooks
 * fired. AnimatorTest switches to an empty scene, MakeAnimated puts an Animator with a parsed
 * controller on a new object, and Frames or a direct Evaluate then moves time on. A HookRecorder
 * added to that same object collects the calls in firing order for the test to compare.
 */
#pragma once

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace platform::animtest {

// Records the clip hooks it was given, with the animator's state and normalised time at the call.
class HookRecorder : public Component {
public:
    struct Call {
        std::string hook;
        std::string state;
        float normalizedTime;
    };

    explicit HookRecorder(std::vector<std::string> hooks) {
        // The lambda copies the name because the vector it comes from dies with the constructor;
        // it also holds this, so it may only run while the recorder lives.
        for (auto& hook : hooks)
            RegisterHook(hook, [this, hook] {
                auto* animator = GetComponent<Animator>();
                // Without an Animator on the same object the call is still recorded, with an empty
                // state and time 0.
                calls.push_back({hook, animator ? animator->CurrentStateName() : "",
                                 animator ? animator->GetCurrentStateNormalizedTime() : 0});
            });
    }
    int Count(const std::string& hook) const {
        int n = 0;
        for (auto& c : calls) n += c.hook == hook ? 1 : 0;
        return n;
    }
    std::vector<std::string> Hooks() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.hook);
        return out;
    }
    std::vector<Call> calls;
};

inline std::shared_ptr<const AnimationSet> Parse(const std::string& json,
                                                 const std::string& file = "test.json") {
    // A bad controller fails the test but does not stop it: the caller goes on with a null set.
    auto set = AnimationLibrary::ParseController(json, file);
    EXPECT_TRUE(set) << "controller did not parse: " << json;
    return set;
}

// An engine with an empty scene, stepping frames of 1/60 s.
class AnimatorTest : public ::testing::Test {
public:
    void SetUp() override {
        Log::SetQuiet(true);
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
    }
    void TearDown() override { Log::SetQuiet(false); }

    Animator* MakeAnimated(const std::string& json, const std::string& name = "Actor") {
        // A second call points object and animator at the new object and leaves the old one in the
        // scene, so tests that loop destroy it first.
        object = GameObject::Create(name);
        animator = object->AddComponent<Animator>();
        animator->SetController(Parse(json));
        return animator;
    }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    Engine engine;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

} // namespace platform::animtest
