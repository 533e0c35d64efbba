#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// Panels and markers set in the scene are optional: an unset one is simply left out.
inline void UiShow(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (auto* target = object.Get()) target->SetActive(shown);
}

inline bool UiShown(const platform::Ref<platform::GameObject>& object) {
    auto* target = object.Get();
    return target && target->activeSelf();
}
