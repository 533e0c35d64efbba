#pragma once

#include "platform/resources/FieldVisitor.h"

#include <string_view>

namespace platform {

// Physics fields sit behind setters so that a change reaches the world; templates reach them the same way.
template <class T, class Getter, class Setter>
void DescribeProperty(FieldVisitor& visitor, std::string_view name, Getter get, Setter set) {
    T value = get();
    const T before = value;
    visitor.Field(name, value);
    if (!(value == before)) set(value);
}

} // namespace platform
