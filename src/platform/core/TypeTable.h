#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace platform {

// What a caller has learned about each dynamic type (whether it casts to some base and where that base
// sits, say), in a small table keyed by the type_info's address. A type has a home place and the next few
// to fall back on, so two types of one scene that want the same home keep their answers instead of
// pushing each other out on every look-up; only more types than that share a neighbourhood displace each
// other, in turn. Used from one thread, as everything in a scene is.
template <class Value, std::size_t Places = 128, std::size_t Ways = 4> class TypeTable {
    static_assert(Ways > 0 && Ways <= Places);

public:
    // The place of `type`, and whether it held `type` already; a new place holds a default Value.
    Value& Find(const std::type_info* type, bool& known) {
        const std::size_t home = reinterpret_cast<std::uintptr_t>(type) >> 4;
        Entry* empty = nullptr;
        for (std::size_t way = 0; way < Ways; ++way) {
            Entry& entry = entries[(home + way) % Places];
            if (entry.type == type) {
                known = true;
                return entry.value;
            }
            if (!entry.type && !empty) empty = &entry;
        }
        Entry& taken = empty ? *empty : entries[(home + nextWay++ % Ways) % Places];
        taken = Entry{type, Value{}};
        known = false;
        return taken.value;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        Value value{};
    };
    Entry entries[Places];
    std::size_t nextWay = 0;
};

} // namespace platform
