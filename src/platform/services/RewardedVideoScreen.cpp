/*
 * Builds the full-screen cover shown during a rewarded video and reports when the player asks to
 * close it. Open creates the canvas, the labels and the close button; ShowSecondsLeft then
 * rewrites the countdown from outside, as the screen keeps no time itself. The button and the
 * polled keys both end in RequestClose, which calls the close handler at most once, while Dismiss
 * removes the screen without calling it.
 */
#include "platform/services/RewardedVideoScreen.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiObjects.h"

#include <cmath>
#include <string>

namespace platform {

namespace {

// Over every game canvas, pauses and fades included.
constexpr int videoSortingOrder = 30000;
const Color textColor(0.949f, 0.937f, 0.902f, 1); // #f2efe6

Text* AddLabel(Transform* parent, const char* name, std::string text, int fontSize, Vector2 position) {
    GameObject* object = CreateUiObject(name, parent);
    RectTransform::Of(object)->Place({0.5f, 0.5f}, {900, 80}, position);
    auto* label = object->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->bold = true; // the game's lettering: bold, in its cream white
    label->color = textColor;
    return label;
}

} // namespace

RewardedVideoScreen* RewardedVideoScreen::Open(std::function<void()> onClose) {
    GameObject* root = CreateCanvas("[Rewarded video]", videoSortingOrder);
    // Without a canvas the handler is dropped uncalled, so the caller must deal with the null
    // itself.
    if (!root) return nullptr;
    GameObject::DontDestroyOnLoad(root);

    GameObject* cover = CreateUiObject("Cover", root->transform());
    RectTransform::Of(cover)->Stretch();
    cover->AddComponent<UiImage>()->color = Color(0.05f, 0.06f, 0.09f, 0.96f);

    auto* screen = root->AddComponent<RewardedVideoScreen>();
    screen->onClose = std::move(onClose);
    AddLabel(cover->transform(), "Title", "Advert", 56, {0, 80});
    // Starts empty; the text appears with the first ShowSecondsLeft.
    screen->countdown.Reset(AddLabel(cover->transform(), "Countdown", "", 36, {0, -20}));

    GameObject* close = CreateUiObject("Close", cover->transform());
    RectTransform::Of(close)->Place({1, 1}, {72, 72}, {-56, -56});
    close->AddComponent<UiImage>()->color = Color(0.3f, 0.32f, 0.36f, 1);
    auto* button = close->AddComponent<Button>();
    // The raw pointer relies on the button sitting below the object that carries the screen, so
    // both belong to one hierarchy.
    button->onClick.push_back([screen] { screen->RequestClose(); });
    screen->closeButton.Reset(button);
    GameObject* cross = CreateUiObject("Label", close->transform());
    RectTransform::Of(cross)->Stretch();
    auto* crossText = cross->AddComponent<Text>();
    crossText->text = "X";
    crossText->fontSize = 40;
    crossText->bold = true;
    crossText->alignment = TextAnchor::MiddleCenter;
    crossText->color = textColor;
    return screen;
}

// Rounds up, so 4.2 seconds read as 5 and 0 appears only when the time is up; negative values are
// shown as 0.
void RewardedVideoScreen::ShowSecondsLeft(double seconds) {
    if (auto* label = countdown.Get())
        label->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, seconds))));
}

// Clearing the handler first means that a close request still arriving after this finds nothing to
// call. The screen component sits on the canvas root, so that root is what gets destroyed.
void RewardedVideoScreen::Dismiss() {
    onClose = nullptr;
    GameObject::Destroy(gameObject());
}

void RewardedVideoScreen::RequestClose() {
    // The handler ends the video, which dismisses this screen: take it first.
    auto handler = std::move(onClose);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
    // request, say Escape in the same frame as a click, then does nothing.
    onClose = nullptr;
    if (handler) handler();
}

void RewardedVideoScreen::Update() {
    const auto& devices = Input::System().Devices();
    if (Input::GetKeyDown(Key::Escape) || devices.ControllerButtonDown(ControllerButton::B) ||
        devices.ControllerButtonDown(ControllerButton::Back))
        RequestClose();
}

} // namespace platform
