/*
 * Lets keys and a controller work the menus by keeping one button focused. Each scope ties a panel
 * to its first and back buttons, and the topmost open panel decides which buttons count. Update
 * first brings the focus in line with the panels and then reads the devices, which move the focus,
 * press it or go back. LateUpdate then draws the highlight around the result. `keyboardMode`
 * decides whether that highlight shows.
 */
#include "ui/MenuNavigation.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

using platform::Button;
using platform::ControllerButton;
using platform::Key;
using platform::Vector2;

REGISTER_COMPONENT(MenuNavigation);

namespace {

Vector2 Centre(const Button* button) {
    const platform::RectF r = platform::RectTransform::Of(button->gameObject())->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Buttons on the pages of a strip that are slid away are not there to be pressed.
bool OnScreen(const Button* button) {
    // Partly visible is enough. On a screen 1280 wide, a button whose left edge is at 1279 still
    // counts and one at 1280 does not. A button without a canvas or without area is left out.
    auto* rect = platform::RectTransform::Of(button->gameObject());
    const platform::RectF r = rect->ScreenRect();
    const platform::Canvas* canvas = rect->canvas();
    if (!canvas || r.width <= 0 || r.height <= 0) return false;
    const platform::SizeInt screen = canvas->ScreenSize();
    return r.x < static_cast<float>(screen.width) && r.x + r.width > 0 &&
           r.y < static_cast<float>(screen.height) && r.y + r.height > 0;
}

bool PadDown(ControllerButton button) {
    return platform::Input::System().Devices().ControllerButtonDown(button);
}

// Rows are told apart by more than a few pixels, so buttons on one line read left to right.
bool ReadsBefore(const Button* a, const Button* b) {
    // Smaller y comes first, as screen y grows downwards. Centres at y 100 and 110 count as one
    // row and go by x, while 100 and 120 are two rows.
    const Vector2 ca = Centre(a), cb = Centre(b);
    if (std::fabs(ca.y - cb.y) > 12) return ca.y < cb.y;
    return ca.x < cb.x;
}

} // namespace

void NavigationScope::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("panel", panel);
    visitor.Field("back", back);
    visitor.Field("first", first);
    visitor.Field("pressDelay", pressDelay);
}

// Searches from the end, so of several open panels the one listed last wins. A panel that opens
// over another must therefore come later in `scopes`. Returns -1 when none is open.
int MenuNavigation::TopScope() const {
    for (int i = static_cast<int>(scopes.size()) - 1; i >= 0; --i)
        if (auto* panel = scopes[static_cast<size_t>(i)].panel.Get(); panel && panel->activeInHierarchy())
            return i;
    return -1;
}

// Refills the shared `pressable` list with the usable buttons of the top panel, in no promised
// reading order. It stays empty when no panel is open, and each call overwrites the result of the
// one before.
void MenuNavigation::CollectPressable() const {
    pressable.clear();
    const int top = TopScope();
    if (top < 0) return;
    scopes[static_cast<size_t>(top)].panel->GetComponentsInChildren<Button>(pressable);
    std::erase_if(pressable, [](Button* button) { return !button->IsInteractable() || !OnScreen(button); });
}

// Sorts a copy, so callers can keep and walk the result even when a later call refills
// `pressable`.
std::vector<Button*> MenuNavigation::Candidates() const {
    CollectPressable();
    std::vector<Button*> out = pressable;
    std::stable_sort(out.begin(), out.end(), ReadsBefore);
    return out;
}

// Makes the focus valid for the panel now on top, and is called before each use of it, since
// panels and buttons can change at any time. Without a usable button the focus ends up empty.
void MenuNavigation::RefreshFocus() {
    lastFocus.resize(scopes.size());
    const bool hadFocus = focused.Get() != nullptr;
    const int top = TopScope();
    const bool scopeChanged = top != scopeIndex;
    // The panel being left stores its focus, and the new one gets back what it had before, or its
    // first choice on a first visit. Closing a panel thus returns the player to the button they
    // were on.
    if (scopeChanged) {
        if (scopeIndex >= 0 && scopeIndex < static_cast<int>(lastFocus.size()))
            lastFocus[static_cast<size_t>(scopeIndex)] = focused;
        scopeIndex = top;
        focused.Reset();
        if (top >= 0) {
            const NavigationScope& scope = scopes[static_cast<size_t>(top)];
            Button* remembered = lastFocus[static_cast<size_t>(top)].Get();
            focused.Reset(remembered ? remembered : scope.first.Get());
        }
    }
    // Whether a button can take the focus needs no reading order; only picking the first one does.
    CollectPressable();
    auto candidate = [&](Button* button) {
        return button && std::find(pressable.begin(), pressable.end(), button) != pressable.end();
    };
    // Also catches a focused button that has since been disabled, hidden or slid off the screen.
    // The panel's first choice is tried next, then the first button in reading order.
    if (!candidate(focused.Get())) {
        // Buttons that show after their panel (the victory panel's, once the stars are counted) take the
        // panel's first choice as they come.
        Button* first = top >= 0 ? scopes[static_cast<size_t>(top)].first.Get() : nullptr;
        if (candidate(first))
            focused.Reset(first);
        else if (pressable.empty())
            focused.Reset();
        else
            focused.Reset(Candidates().front());
    }
    // The press delay counts from here. It restarts when the panel changes or when a focus appears
    // where there was none, but not when the player moves between buttons. Unscaled time keeps it
    // running while the game is paused at time scale 0.
    if (focused.Get() && (scopeChanged || !hadFocus)) focusSince = platform::Time::unscaledTime;
}

// Moves the focus to the best button in a direction of length 1. `along` is the distance that way
// and `across` the distance to the side. Pressing right, a button 100 straight ahead scores 100,
// while one 60 ahead and 40 down scores 60 + 2 * 40 = 140 and loses, although it is nearer. If
// nothing qualifies the focus stays.
void MenuNavigation::Move(Vector2 direction) {
    RefreshFocus();
    Button* from = focused.Get();
    if (!from) return;
    const Vector2 origin = Centre(from);
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* candidate : Candidates()) {
        if (candidate == from) continue;
        const Vector2 d = Centre(candidate) - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops buttons that lie behind or level with the focused one.
        if (along <= 1) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Within about 60 degrees of the way pressed; straight ahead beats nearer but off to the side.
        if (across > 1.75f * along) continue;
        const float score = along + 2 * across;
        // The strict comparison leaves a tie with the button that comes first in reading order.
        if (!best || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    if (best) focused.Reset(best);
}

void MenuNavigation::Cycle(int step) {
    RefreshFocus();
    const auto candidates = Candidates();
    if (candidates.empty()) return;
    const auto it = std::find(candidates.begin(), candidates.end(), focused.Get());
    const int count = static_cast<int>(candidates.size());
    const int at = it == candidates.end() ? 0 : static_cast<int>(it - candidates.begin());
    // Adding `count` before the second remainder handles a step back from the start, as % keeps
    // the sign in C++. With five buttons, 0 and -1 give (-1 + 5) % 5 = 4, and 4 and +1 give 0.
    focused.Reset(candidates[static_cast<size_t>(((at + step) % count + count) % count)]);
}

void MenuNavigation::Press() {
    RefreshFocus();
    const int top = TopScope();
    if (top < 0) return;
    // A press within `pressDelay` seconds of the focus arriving is dropped, so a key hit in haste
    // does not trigger a panel that has just opened.
    if (platform::Time::unscaledTime - focusSince < scopes[static_cast<size_t>(top)].pressDelay) return;
    if (Button* button = focused.Get()) button->Click();
}

// Clicks the panel's own back button, whatever has the focus and without the press delay. A panel
// with no back button, or one that is not interactable, ignores the key.
void MenuNavigation::Back() {
    const int top = TopScope();
    if (top < 0) return;
    if (Button* back = scopes[static_cast<size_t>(top)].back.Get(); back && back->IsInteractable())
        back->Click();
}

void MenuNavigation::Update() {
    const int before = scopeIndex;
    // Runs before both early returns, so the focus keeps up with the panels even on frames where
    // no input is read.
    RefreshFocus();
    // A rewarded video covers the menus and has its own close control.
    if (platform::AdMediation::Instance().IsShowingVideo()) return;
    // A panel that came up this frame does not take the key that brought it up.
    if (scopeIndex != before) return;
    ReadDevices();
}

void MenuNavigation::ReadDevices() {
    using platform::Input::GetKey;
    using platform::Input::GetKeyDown;
    if (!platform::Input::Pointers().empty()) keyboardMode = false;

    const platform::DeviceState& devices = platform::Input::System().Devices();
    // The stick's y is negated to match screen coordinates, where up is negative.
    const Vector2 stick{devices.ControllerAxisValue(platform::ControllerAxis::LeftX),
                        -devices.ControllerAxisValue(platform::ControllerAxis::LeftY)};
    // True only on the frame the stick crosses half way. Going from 0.4 to 0.6 counts once and
    // holding 0.8 does not repeat; `sign` lets the same test serve both ends of an axis.
    auto stickEdge = [&](float now, float before, float sign) {
        return now * sign > 0.5f && before * sign <= 0.5f;
    };

    Vector2 direction;
    if (GetKeyDown(Key::Left) || PadDown(ControllerButton::DpadLeft) || stickEdge(stick.x, stickBefore.x, -1))
        direction = {-1, 0};
    else if (GetKeyDown(Key::Right) || PadDown(ControllerButton::DpadRight) ||
             stickEdge(stick.x, stickBefore.x, 1))
        direction = {1, 0};
    else if (GetKeyDown(Key::Up) || PadDown(ControllerButton::DpadUp) ||
             stickEdge(stick.y, stickBefore.y, -1))
        direction = {0, -1};
    else if (GetKeyDown(Key::Down) || PadDown(ControllerButton::DpadDown) ||
             stickEdge(stick.y, stickBefore.y, 1))
        direction = {0, 1};
    // Must follow the four direction tests, which compare against the previous reading; stored
    // earlier, no crossing would be seen.
    stickBefore = stick;
    const bool tab = GetKeyDown(Key::Tab);

    if (direction.x != 0 || direction.y != 0 || tab) {
        // The first key press only shows where the focus is.
        if (keyboardMode) {
            if (tab)
                Cycle(GetKey(Key::LeftShift) || GetKey(Key::RightShift) ? -1 : 1);
            else
                Move(direction);
        }
        keyboardMode = true;
    }
    // Unlike a move, a confirm acts at once even if the highlight was hidden, on whichever button
    // has the focus.
    if (GetKeyDown(Key::Enter) || GetKeyDown(Key::KeypadEnter) || GetKeyDown(Key::Space) ||
        PadDown(ControllerButton::A)) {
        keyboardMode = true;
        Press();
    }
    if (GetKeyDown(Key::Escape) || GetKeyDown(Key::Backspace) || PadDown(ControllerButton::B)) Back();
}

void MenuNavigation::LateUpdate() {
    PlaceHighlight();
}

void MenuNavigation::PlaceHighlight() {
    platform::RectTransform* frame = highlight.Get();
    if (!frame) return;
    Button* button = focused.Get();
    // The focus may have been hidden since Update chose it, for instance by its own click closing
    // the panel, so its state is tested again here.
    const bool shown = keyboardMode && button && button->isActiveAndEnabled();
    frame->gameObject()->SetActive(shown);
    if (!shown) return;
    const platform::RectF r = platform::RectTransform::Of(button->gameObject())->ScreenRect();
    // The button is measured in pixels but the frame is sized in its own units. At 2 pixels per
    // unit, a button 200 wide with a padding of 8 gives 200 / 2 + 2 * 8 = 116 units. A scale of 0
    // would divide by zero, so the frame is then left as it was.
    const Vector2 perUnit = frame->PixelsPerUnit();
    if (perUnit.x <= 0 || perUnit.y <= 0) return;
    frame->sizeDelta = {r.width / perUnit.x + 2 * padding, r.height / perUnit.y + 2 * padding};
    frame->SetScreenPosition({r.x + r.width / 2, r.y + r.height / 2});
}

void MenuNavigation::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("scopes", scopes);
    visitor.Field("highlight", highlight);
    visitor.Field("padding", padding);
}
