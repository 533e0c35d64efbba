#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace platform {

// Brings the service layers' work onto the main thread, between the game's own code: work posted
// from any thread (an analytics check finishing on its worker) and the per-frame clocks of the layers
// (advert latencies and the video countdown run on real time, so a paused game does not stop them).
//
// The dispatcher lives on a hidden object of the persistent scene that the layers create when they are
// first used, as a device SDK keeps a hidden object of its own; it survives scene changes. Without an
// engine nothing runs until RunPending is called, which tests may do directly.
class ServiceDispatcher : public Component {
public:
    // Safe from any thread.
    static void Post(std::function<void()> work);
    // Main thread. A ticker is told the real seconds of each frame, after the posted work.
    static int AddTicker(std::function<void(float realSeconds)> ticker);
    static void RemoveTicker(int id);

    // Main thread: creates the hidden object in the current engine when there is none.
    static void EnsureRunning();
    static bool IsRunning();

    // Runs the posted work and then the tickers; what the hidden object does each frame.
    static void RunPending(float realSeconds);
    // Drops posted work that has not run (tests).
    static void DiscardPosted();

    void Update() override;
};

} // namespace platform
