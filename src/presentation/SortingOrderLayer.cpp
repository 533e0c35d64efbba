/*
 * Turns an object's height into a sorting order and writes it to a sprite renderer, a rig's root
 * renderer or both. Enabling applies the order at once; updateType then decides whether the
 * component goes away, repeats the work on a timer or waits for the next enabling.
 */
#include "presentation/SortingOrderLayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/components/RigRenderer.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(SortingOrderLayer);

namespace {
constexpr float repeatSeconds = 0.2f;
// Far beyond any play band, yet well inside int: a zero step or a wild height sorts at an edge instead of
// overflowing the conversion.
constexpr float orderLimit = 1.0e8f;
} // namespace

int SortingOrderLayer::SortingOrder() const {
    // With step 0.05 and offsetOrder 2, y = -1.5 gives 30 and so order 32, while y = 1.5 gives
    // -28.
    const float units = -transform()->position().y / step;
    // Zero height over a zero step is NaN, which clamp would let through, so it counts as 0 before
    // the conversion to int.
    const float bounded = std::isnan(units) ? 0.0f : std::clamp(units, -orderLimit, orderLimit);
    return offsetOrder + platform::Mathf::RoundToInt(bounded);
}

void SortingOrderLayer::ApplyOrder() {
    const int order = SortingOrder();
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
    if (skeleton) {
        if (platform::SpriteRenderer* root = skeleton->rootRenderer()) root->sortingOrder = order;
    }
}

void SortingOrderLayer::OnEnable() {
    if (!spriteRenderer) spriteRenderer.Reset(GetComponent<platform::SpriteRenderer>());
    ApplyOrder();
    switch (updateType) {
    case UPDATE_TYPE::None:
        // Destroys this component, not its object, so the renderers keep the order just applied.
        platform::GameObject::Destroy(this);
        break;
    case UPDATE_TYPE::Update:
        InvokeRepeating(&SortingOrderLayer::ApplyOrder, 0, repeatSeconds);
        break;
    case UPDATE_TYPE::OnEnable:
        break;
    }
}

void SortingOrderLayer::OnDisable() {
    // Ends the repetition begun in OnEnable; otherwise each new enabling would add another.
    CancelInvoke(&SortingOrderLayer::ApplyOrder);
}

void SortingOrderLayer::Describe(platform::FieldVisitor& v) {
    v.Field("updateType", updateType);
    v.Field("offsetOrder", offsetOrder);
    v.Field("step", step);
    v.Field("spriteRenderer", spriteRenderer);
    v.Field("skeleton", skeleton);
}
