/*
 * Gives widgets their shared link to a RectTransform and the field descriptions they have in
 * common.
 */
#include "platform/ui/Graphic.h"

#include "platform/resources/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    // Looked up on each call, so no cached pointer can go stale.
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

void Graphic::DescribeGraphic(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

} // namespace platform
