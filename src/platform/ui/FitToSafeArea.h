#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

#include <string_view>

namespace platform {

// Shrinks a UI object (about its pivot, with everything on it) until it lies inside the canvas's safe
// area less `margin` units (left and right, top and bottom), so a window laid out for 16:9 still shows whole
// on a 4:3 tablet or a 21:9 phone. It never grows the object. Applied by the layout pass on top of the
// transform's own scale.
class FitToSafeArea : public Component {
public:
    // Canvas units kept free between the object and the safe area's edges: room for what overhangs it (a
    // ribbon over its top edge, a close button over its corner) or stands beside it (page arrows).
    Vector2 margin{8, 8};

    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};

} // namespace platform
