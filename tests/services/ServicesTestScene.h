#pragma once

#include "core/GlobalValue.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/resources/Settings.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AnalyticsService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/FirebaseManager.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace services::test {

// An engine with an empty "Menu" scene, the data folder in a fresh temporary folder, the in-memory
// store, the services' settings from tests/fixtures/services (short latencies) and every service
// layer and static flag back at its start.
class ServicesScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::Settings::Load(std::filesystem::path(LASTEVAC_TEST_FIXTURES) / "services" /
                                             "settings.json"));
        platform::DataFolder::Set(data.Path());
        platform::PlayerPrefs::Close();
        platform::PlayerPrefs::DeleteAll();
        platform::AnalyticsService::Reset();
        platform::AdMediation::Instance().Reset();
        Tavin::FirebaseManager::initialized = false;
        engine.Scenes().RegisterBuilder("Menu", [](platform::Scene&) { return true; });
        engine.Scenes().SwitchNow("Menu");
    }
    void TearDown() override {
        platform::AnalyticsService::Reset();
        platform::AdMediation::Instance().Reset();
        Tavin::FirebaseManager::initialized = false;
        platform::DataFolder::Reset();
        platform::Settings::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Frames until `done` holds, at most `limit` seconds; the scaled time it took.
    double Until(const std::function<bool()>& done, double limit) {
        double start = platform::Time::time;
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) engine.Frame(1.0f / 60);
        return platform::Time::time - start;
    }

    // The analytics events written so far.
    std::vector<nlohmann::ordered_json> Events() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(data.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    TempFolder data;
    platform::Engine engine;
};

} // namespace services::test
