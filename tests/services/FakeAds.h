/*
 * Stands in for the SDK beneath GameADManager, so that its logic can run without adverts. Requests
 * end up in one list with their unit and game time, in the order they were made. No result comes
 * back for a load until a test calls the event method for it.
 */
#pragma once

#include "platform/core/Time.h"
#include "services/GameADManager.h"

#include <string>
#include <vector>

namespace services::test {

// The advert bookkeeping with an SDK side that only writes down what it is asked; tests play the
// SDK's events themselves.
class FakeAds : public GameADManager {
public:
    static constexpr const char* videoUnit = "aaaaaaaaaaaa0001";
    static constexpr const char* openUnit = "bbbbbbbbbbbb0002";

    struct Request {
        std::string what;
        std::string unit;
        double time;
    };
    std::vector<Request> requests;
    std::function<void()> endInit;

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& r : requests) n += r.what == what;
        return n;
    }

    std::string RewardAdsadUnitId() const override { return videoUnit; }
    std::string AppOpenAdUnitId() const override { return openUnit; }
    void InitializeAds(std::function<void()> EndInit) override {
        Note("init", "");
        // Kept rather than called, so that a test chooses the moment at which initialisation ends.
        endInit = std::move(EndInit);
    }
    using GameADManager::IsRewardedAd;
    using GameADManager::LoadRewardedAd;
    bool IsRewardedAd(const std::string&) override { return true; }
    // An override hides the base's other overloads of the same name. The using declarations bring
    // them back, so tests can still pass a callback to LoadRewardedAd.
    void LoadRewardedAd(const std::string& unit) override { Note("load", unit); }
    void ShowRewardAds(const std::string& unit) override { Note("show", unit); }
    void LoadOpenAds(const std::string& unit) override { Note("open", unit); }
    // Closes the advert within the same call, so nothing is left waiting for a dismissal.
    void ShowOpenAds() override { OnAppOpenDismissedEvent(); }

private:
    void Note(const char* what, const std::string& unit) {
        requests.push_back({what, unit, platform::Time::time});
    }
};

} // namespace services::test
