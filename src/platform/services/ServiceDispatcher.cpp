/*
 * Collects work from other threads in a locked queue and runs it, followed by the tickers, from
 * one component's Update. Post may be called from any thread, while tickers and the running
 * component are touched without a lock and belong to the main thread. The state is static, so work
 * posted before EnsureRunning waits in the queue.
 */
#include "platform/services/ServiceDispatcher.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct DispatcherState {
    std::mutex postedLock;
    std::vector<std::function<void()>> posted; // guarded by postedLock
    std::vector<std::pair<int, std::function<void(float)>>> tickers;
    // Ids only count up, so the id of a removed ticker is not handed out again.
    int nextTicker = 1;
    Ref<ServiceDispatcher> running;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

} // namespace

void ServiceDispatcher::Post(std::function<void()> work) {
    auto& state = State();
    std::lock_guard lock(state.postedLock);
    state.posted.push_back(std::move(work));
}

int ServiceDispatcher::AddTicker(std::function<void(float)> ticker) {
    auto& state = State();
    state.tickers.emplace_back(state.nextTicker, std::move(ticker));
    return state.nextTicker++;
}

void ServiceDispatcher::RemoveTicker(int id) {
    std::erase_if(State().tickers, [id](const auto& entry) { return entry.first == id; });
}

void ServiceDispatcher::EnsureRunning() {
    auto& state = State();
    if (state.running) return;
    auto* engine = Engine::Current();
    // Without an engine nothing is recorded, so a later call can still create the object.
    if (!engine) return;
    GameObject* holder = engine->Scenes().PersistentScene().CreateGameObject("[Services]");
    state.running.Reset(holder->AddComponent<ServiceDispatcher>());
}

bool ServiceDispatcher::IsRunning() {
    return static_cast<bool>(State().running);
}

void ServiceDispatcher::RunPending(float realSeconds) {
    auto& state = State();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(state.postedLock);
        // Taking the whole queue frees the lock before any work runs. Work that posts more would
        // otherwise block on the mutex its own thread holds; what it posts waits for the next
        // call.
        work.swap(state.posted);
    }
    for (auto& item : work)
        if (item) item();
    // Since the loop walks a copy, a ticker removed by an earlier one still runs this time, and
    // one added meanwhile starts with the next call.
    auto tickers = state.tickers; // a ticker may remove itself
    for (auto& [id, ticker] : tickers) ticker(realSeconds);
}

void ServiceDispatcher::DiscardPosted() {
    auto& state = State();
    std::lock_guard lock(state.postedLock);
    state.posted.clear();
}

void ServiceDispatcher::Update() {
    // A second dispatcher (a copied object) must not run the work twice.
    if (State().running.Get() != this) return;
    RunPending(Time::unscaledDeltaTime);
}

} // namespace platform
