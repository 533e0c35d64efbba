/*
 * Builds a list of rows from the key binding slots and lets the player give a slot a new key. The
 * string `waiting` drives everything: StartRebinding fills it, Update polls the keyboard while it
 * is set, and Refresh turns it into row and hint text. StopWaiting only clears it, so callers that
 * leave the panel visible must call Refresh afterwards. A second flag records that menu navigation
 * is switched off, and Update or OnDisable gives it back.
 */
#include "ui/KeyBindingsPanel.h"

#include "audio/SoundManager.h"
#include "core/KeyBindings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputGlyphs.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiObjects.h"
#include "ui/MenuNavigation.h"
#include "ui/UiShow.h"

REGISTER_COMPONENT(KeyBindingsPanel);

namespace {

constexpr std::string_view IdleHint = "Choose an action, then press its new key.";

// The first key is written even when it is None; the second only when there is one, giving "A /
// B".
std::string KeysText(const std::array<platform::Key, 2>& keys) {
    std::string text(platform::InputGlyphs::Of(keys[0]));
    if (keys[1] != platform::Key::None) text += " / " + std::string(platform::InputGlyphs::Of(keys[1]));
    return text;
}

platform::Text* AddLabel(platform::GameObject* parent, const std::string& name, platform::Vector2 anchorMin,
                         platform::Vector2 anchorMax, platform::TextAnchor alignment, int size) {
    platform::GameObject* object = platform::CreateUiObject(name, parent->transform());
    auto* rect = platform::RectTransform::Of(object);
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // Relative to its anchors the label is 24 units narrower and exactly as high, which leaves a
    // margin for the text.
    rect->sizeDelta = {-24, 0};
    auto* text = object->AddComponent<platform::Text>();
    text->fontSize = size;
    text->alignment = alignment;
    text->bold = true;
    text->color = platform::Color::FromRgb(0xf2efe6);
    return text;
}

} // namespace

void KeyBindingsPanel::Awake() {
    RegisterHook("Open", &KeyBindingsPanel::Open);
    RegisterHook("Close", &KeyBindingsPanel::Close);
    RegisterHook("RestoreDefaults", &KeyBindingsPanel::RestoreDefaults);
}

void KeyBindingsPanel::Open() {
    SoundManager::Click();
    // Rows are made on the first opening and reused. If the row area was missing, the list is
    // still empty and the next opening tries again.
    if (built.empty()) Build();
    StopWaiting();
    UiShow(panel, true);
    Refresh();
}

void KeyBindingsPanel::Close() {
    SoundManager::Click();
    StopWaiting();
    UiShow(panel, false);
}

void KeyBindingsPanel::OnDisable() {
    StopWaiting();
    // Update, which normally gives the menu keys back, cannot be relied on once the component is
    // disabled, so navigation is restored here.
    if (menuKeysHeld) HoldMenuKeys(false);
}

void KeyBindingsPanel::Build() {
    platform::GameObject* area = rows.Get();
    if (!area) return;
    const auto slots = KeyBindings::Slots();
    // Rounded up, so an odd count puts the extra row on the left: 9 slots make 5 and 4.
    const std::size_t perColumn = (slots.size() + 1) / 2;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const KeyBindings::Slot& slot = slots[i];
        platform::GameObject* row = platform::CreateUiObject(slot.id, area->transform());
        auto* rect = platform::RectTransform::Of(row);
        const float column = i < perColumn ? 0.0f : 0.5f;
        // Offsets run down from the top edge to the row's centre. With height 38 and gap 4, the
        // first row sits at -19 and the second at -61.
        const float y = -(static_cast<float>(i % perColumn) * (rowHeight + rowGap)) - rowHeight / 2;
        rect->anchorMin = {column, 1};
        rect->anchorMax = {column + 0.5f, 1};
        rect->sizeDelta = {-2 * rowGap, rowHeight};
        rect->SetAnchoredPosition({0, y});
        auto* image = row->AddComponent<platform::UiImage>();
        image->color = platform::Color::FromRgb(0x2e4a66);
        auto* button = row->AddComponent<platform::Button>();
        // The handler keeps a Ref and its own copy of the id, not a raw pointer or the loop's slot
        // reference, so a click after the panel is gone does nothing.
        button->onClick.push_back([self = platform::Ref<KeyBindingsPanel>(this), id = slot.id] {
            if (KeyBindingsPanel* live = self.Get()) live->StartRebinding(id);
        });
        AddLabel(row, "Action", {0, 0}, {0.62f, 1}, platform::TextAnchor::MiddleLeft, fontSize)->text =
            slot.label;
        platform::Text* keys =
            AddLabel(row, "Keys", {0.62f, 0}, {1, 1}, platform::TextAnchor::MiddleRight, fontSize);
        keys->color = platform::Color::FromRgb(0xe8c23d);
        built.push_back({slot.id, platform::Ref<platform::Text>(keys)});
    }
}

void KeyBindingsPanel::Refresh() {
    for (const Row& row : built)
        if (platform::Text* keys = row.keys.Get())
            keys->text =
                row.id == waiting ? std::string("press a key") : KeysText(KeyBindings::KeysOf(row.id));
    if (platform::Text* text = hint.Get()) {
        std::string label;
        for (const auto& slot : KeyBindings::Slots())
            if (slot.id == waiting) label = slot.label;
        text->text = waiting.empty() ? std::string(IdleHint)
                                     : "Press the new key for " + label + " (Esc keeps the old one).";
    }
}

// Clicking another row while one waits simply moves the wait there; the earlier slot keeps its
// keys.
void KeyBindingsPanel::StartRebinding(const std::string& id) {
    SoundManager::Click();
    waiting = id;
    // Remembered so that Update can ignore key presses belonging to this same frame.
    waitingSince = platform::Input::FrameCount();
    HoldMenuKeys(true);
    Refresh();
}

void KeyBindingsPanel::RestoreDefaults() {
    SoundManager::Click();
    StopWaiting();
    KeyBindings::ResetToDefaults();
    Refresh();
}

// The menu's keys come back next frame: the key just taken must not also act on the menu.
void KeyBindingsPanel::StopWaiting() {
    waiting.clear();
}

// While a key is awaited the menu's own keys (arrows, Tab, Enter, Escape) must not also move the focus
// or close the panel.
void KeyBindingsPanel::HoldMenuKeys(bool hold) {
    menuKeysHeld = hold;
    if (auto* navigation = platform::FindObjectOfType<MenuNavigation>()) navigation->SetEnabled(!hold);
}

void KeyBindingsPanel::Update() {
    // Covers a panel hidden by something other than Close: without this, the next key pressed
    // elsewhere would be bound.
    if (!UiShown(panel)) StopWaiting();
    if (waiting.empty()) {
        // When Update itself takes a key below, it returns first, so this release falls to the
        // following frame.
        if (menuKeysHeld) HoldMenuKeys(false);
        return;
    }
    // The key that pressed the row (Space on a focused row) is not the new key.
    if (platform::Input::FrameCount() == waitingSince) return;
    // Tested before the scan, so Escape cancels and cannot become a binding here.
    if (platform::Input::GetKeyDown(platform::Key::Escape)) {
        StopWaiting();
        Refresh();
        return;
    }
    for (int code = 1; code < platform::KeyCount; ++code) {
        const auto key = static_cast<platform::Key>(code);
        // Keys that may not be bound are passed over and the wait goes on. If several go down in
        // one frame, the lowest code wins.
        if (!platform::Input::GetKeyDown(key) || !KeyBindings::Bindable(key)) continue;
        // Must come before StopWaiting, which empties the id used here.
        KeyBindings::Bind(waiting, key);
        StopWaiting();
        Refresh();
        return;
    }
}

void KeyBindingsPanel::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("panel", panel);
    visitor.Field("rows", rows);
    visitor.Field("hint", hint);
    visitor.Field("rowHeight", rowHeight);
    visitor.Field("rowGap", rowGap);
    visitor.Field("fontSize", fontSize);
}
