#pragma once

#include "platform/app/EngineServices.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"

#include <memory>

// One test's engine, headless. It owns the Engine and, when the test asks, the services of a headless
// run (silent mixer, headless render device, input, physics: StartServices). Building it and taking it
// down put back, in this one place, every static that the engine and the game keep from one run to the
// next: Time, Input, the analytics layer, the data folder, the launch options and the progress store
// (in memory, empty). A fixture holds one (`HeadlessHarness game;`) where it held an Engine.
class HeadlessHarness {
public:
    // The statics above, as a fresh start of the game would find them.
    static void ResetStatics();

    HeadlessHarness() = default;
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    // The services of a headless run (or of `options`), made once.
    platform::EngineServices& StartServices(const platform::LaunchOptions& options = Headless());
    static platform::LaunchOptions Headless() {
        platform::LaunchOptions options;
        options.headless = true;
        return options;
    }

private:
    // First in, last out: the statics are reset before the engine exists and after it is gone.
    struct CleanStatics {
        CleanStatics() { ResetStatics(); }
        ~CleanStatics() { ResetStatics(); }
    } cleanStatics;

public:
    platform::Engine engine;
    // Before the engine goes: the services hang on it.
    std::unique_ptr<platform::EngineServices> services;
};
