#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// An event of a service layer with any number of handlers, each removable by the id Add returned.
// A handler may add or remove handlers (itself included) while the event runs: removed ones that have
// not run yet are skipped, added ones wait for the next time.
template <class... Args> class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers.emplace_back(nextId, std::move(handler));
        return nextId++;
    }
    void Remove(int id) {
        std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { handlers.clear(); }
    size_t Count() const { return handlers.size(); }

    void Invoke(const Args&... args) const {
        auto snapshot = handlers;
        for (auto& [id, handler] : snapshot)
            if (Contains(id) && handler) handler(args...);
    }

private:
    bool Contains(int id) const {
        return std::any_of(handlers.begin(), handlers.end(),
                           [id](const auto& entry) { return entry.first == id; });
    }

    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
};

} // namespace platform
