#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Threads kept for painting a frame in bands of rows. Starting threads for each frame cost the frame
// a quarter of a millisecond on the calling thread alone; these wait for the next frame instead.
// Bands are handed out one at a time and the calling thread takes them too, so a worker the system has
// put aside leaves its share to the others rather than hold up the frame.
class BandWorkers {
public:
    // At most `threads` threads work on one run, the caller included.
    explicit BandWorkers(unsigned threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    unsigned ThreadCount() const { return static_cast<unsigned>(workers.size()) + 1; }

    // Calls paint(band) once for every band in [0, bands), on the workers and on the calling thread;
    // returns when every call has returned. One run at a time.
    void Run(int bands, const std::function<void(int band)>& paint);

private:
    void Work();
    // Paints bands of the given run until none is left; a run that has ended hands out none.
    void TakeBands(std::uint32_t run, int bands, const std::function<void(int)>* paint);

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    // The run being painted, as the workers read it under the mutex.
    const std::function<void(int)>* job = nullptr;
    int jobBands = 0;
    std::uint32_t runNumber = 0;
    bool stopping = false;
    // The run number (high half) and the next band to hand out (low half), changed together so a
    // worker late for one run cannot take a band of the next.
    std::atomic<std::uint64_t> next{0};
    std::atomic<int> finished{0};
};

} // namespace platform
