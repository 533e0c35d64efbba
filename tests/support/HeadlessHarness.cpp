/*
 * Puts the engine's and the game's static state back to a fresh start and creates the headless
 * services on demand.
 */
#include "support/HeadlessHarness.h"

#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/AnalyticsService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

void HeadlessHarness::ResetStatics() {
    platform::Time::Reset();
    platform::Input::Reset();
    platform::AnalyticsService::Reset();
    // Close comes first so that DeleteAll empties the in-memory store and not one opened before
    // it.
    platform::PlayerPrefs::Close(); // back to the in-memory store
    platform::PlayerPrefs::DeleteAll();
    platform::DataFolder::Reset();
    platform::Application::SetOptionsForTest({});
}

platform::EngineServices& HeadlessHarness::StartServices(const platform::LaunchOptions& options) {
    // Once the services exist, the options of later calls are ignored.
    if (!services) services = std::make_unique<platform::EngineServices>(engine, options);
    return *services;
}
