#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

#include <optional>
#include <string_view>

// Makes every screen shape see the same world width: the one a reference screen sees at the wanted half
// height. A wider screen sees less height (about the view's middle), never more width; a taller one sees
// more sky above the same ground, never more of the level. The view is fitted again whenever the window
// changes shape.
class FixedCamera : public platform::Component {
public:
    float orthographicSize = 3.8f; // half height wanted at the reference resolution
    float fixedWidth = 0;          // half width that follows from it

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Fit();

    bool fitted = false;
    float referenceY = 0;   // the camera's height as the scene placed it, for the reference shape
    float fittedAspect = 0; // the screen shape the view was last fitted to
};
