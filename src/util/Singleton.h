#pragma once

#include <memory>

namespace Korvel::DesignPattern {

// A plain object made on first use and kept for the whole run.
template <class T> class Singleton {
public:
    static T* Instance() {
        if (!instance) instance = std::make_unique<T>();
        return instance.get();
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
};

} // namespace Korvel::DesignPattern
