#include "platform/render/device/BandWorkers.h"

namespace platform {

BandWorkers::BandWorkers(unsigned threads) {
    for (unsigned i = 1; i < threads; ++i) workers.emplace_back([this] { Work(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& w : workers) w.join();
}

void BandWorkers::TakeBands(std::uint32_t run, int bands, const std::function<void(int)>* paint) {
    std::uint64_t claim = next.load();
    for (;;) {
        if (static_cast<std::uint32_t>(claim >> 32) != run) return;
        auto band = static_cast<int>(claim & 0xffffffffu);
        if (band >= bands) return;
        if (!next.compare_exchange_weak(claim, claim + 1)) continue;
        (*paint)(band);
        if (finished.fetch_add(1) + 1 == bands) {
            // The lock makes sure the caller is either not yet waiting or already asleep.
            std::lock_guard lock(mutex);
            done.notify_one();
        }
        claim = next.load();
    }
}

void BandWorkers::Run(int bands, const std::function<void(int)>& paint) {
    if (bands <= 0) return;
    if (workers.empty() || bands == 1) {
        for (int band = 0; band < bands; ++band) paint(band);
        return;
    }
    std::uint32_t run = 0;
    {
        std::lock_guard lock(mutex);
        run = ++runNumber;
        job = &paint;
        jobBands = bands;
        finished.store(0);
        next.store(static_cast<std::uint64_t>(run) << 32);
    }
    wake.notify_all();
    TakeBands(run, bands, &paint);
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished.load() == bands; });
    // Workers that wake from now on find the run closed.
    job = nullptr;
}

void BandWorkers::Work() {
    std::uint32_t seen = 0;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || (job && runNumber != seen); });
        if (stopping) return;
        seen = runNumber;
        const std::function<void(int)>* paint = job;
        int bands = jobBands;
        lock.unlock();
        // The run cannot end while this worker holds a band of it, so `paint` is valid at each call.
        TakeBands(seen, bands, paint);
        lock.lock();
    }
}

} // namespace platform
