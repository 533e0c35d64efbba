#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

#include <string_view>
#include <vector>

namespace platform {
class Button;
class FieldVisitor;
class RectTransform;
} // namespace platform

// A panel whose buttons the keyboard and the game controller move between while it is the topmost one
// shown.
struct NavigationScope {
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Button> back;  // what Escape (controller B) presses; none: Escape does nothing
    platform::Ref<platform::Button> first; // focused when the panel comes up; else the first in reading order
    // Seconds after the focus first lands on one of the panel's buttons in which Enter, Space and the pad's
    // A press nothing: a level's panels that come up by themselves (won, lost) appear under a player still
    // pressing the same keys to shoot, who must see the panel, not skip it.
    float pressDelay = 0;

    void Describe(platform::FieldVisitor& visitor);
};

// Keyboard and controller play of the menus: arrows (d-pad, left stick) move the focus to the nearest
// button that way, Tab and Shift+Tab go through the buttons in reading order, Enter or Space (A) presses
// the focused button and Escape (B) goes back. The focus frame shows from the first key press and hides
// again when a finger or the mouse takes over.
class MenuNavigation : public platform::Component {
public:
    std::vector<NavigationScope> scopes; // later entries lie over earlier ones
    platform::Ref<platform::RectTransform> highlight;
    float padding = 10; // canvas units the frame stands out around the button

    platform::Button* Focused() const { return focused.Get(); }
    bool FocusShown() const { return keyboardMode; }
    // The buttons of the topmost scope shown that can be pressed now, in reading order.
    std::vector<platform::Button*> Candidates() const;

    // What the keys do. `direction` is on screen: x to the right, y downwards.
    void Move(platform::Vector2 direction);
    void Cycle(int step);
    void Press();
    void Back();

    void Update() override;
    void LateUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    int TopScope() const;
    // The buttons of the topmost panel shown that can be pressed now, in the panel's order, into
    // `pressable`; Candidates() puts them in reading order.
    void CollectPressable() const;
    void RefreshFocus();
    void ReadDevices();
    void PlaceHighlight();

    platform::Ref<platform::Button> focused;
    std::vector<platform::Ref<platform::Button>> lastFocus; // per scope, to come back to
    int scopeIndex = -1;
    bool keyboardMode = false;
    platform::Vector2 stickBefore;
    double focusSince = 0; // unscaled time the focus came to the topmost panel
    // Kept from frame to frame: the focus is checked every frame, and that must not build lists.
    mutable std::vector<platform::Button*> pressable;
};
