/*
 * Lets the player rebind keys by changing the live input table and the preferences store together.
 * A slot id names either a button or an axis direction, and AxisOf decides which, so reading and
 * writing keys both go through it. Bind resolves clashes between slots before it writes the chosen
 * key. LoadStored replays the saved text over the table at start, and ResetToDefaults undoes both
 * sides.
 */
#include "core/KeyBindings.h"

#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputCodeNames.h"
#include "platform/storage/PlayerPrefs.h"

#include <optional>
#include <sstream>

namespace KeyBindings {
namespace {

using platform::Key;
using Keys = std::array<Key, 2>;

// Changing this prefix would leave the choices already stored on a device unread.
constexpr std::string_view StoreKey = "Keys";

// The axis name is a view into the id given to AxisOf, so a slot must not outlive that string.
struct AxisSlot {
    std::string_view axis;
    bool positive = false;
};

// "Horizontal+" → the axis and its direction; nothing for a button's id.
std::optional<AxisSlot> AxisOf(std::string_view id) {
    // "Horizontal-" splits into "Horizontal" and false, while "Shoot" has no sign and is left to
    // the button lookup. A signed id whose stem is no known axis is treated as a button's name
    // too.
    if (id.empty() || (id.back() != '+' && id.back() != '-')) return std::nullopt;
    const std::string_view axis = id.substr(0, id.size() - 1);
    if (!platform::InputBindings::FindAxis(axis)) return std::nullopt;
    return AxisSlot{axis, id.back() == '+'};
}

// Changes the live table only; a choice that should survive a restart also needs Store.
bool Apply(std::string_view id, Keys keys) {
    if (auto axis = AxisOf(id)) return platform::InputBindings::SetAxisKeys(axis->axis, axis->positive, keys);
    return platform::InputBindings::SetKeys(id, keys);
}

// Empty places are skipped, so a slot with no keys becomes an empty text, which Parse refuses.
std::string Format(Keys keys) {
    std::string text;
    for (Key key : keys) {
        if (key == Key::None) continue;
        if (!text.empty()) text += ' ';
        text += platform::InputCodeNames::Name(key);
    }
    return text;
}

// Accepts one or two key names: a single name fills the first place and leaves None in the second.
// One bad word rejects the whole text, so a slot is never half applied.
std::optional<Keys> Parse(const std::string& text) {
    Keys keys{Key::None, Key::None};
    std::istringstream words(text);
    std::string word;
    std::size_t count = 0;
    while (words >> word) {
        auto key = platform::InputCodeNames::ParseKey(word);
        // The count test comes before the write below, so a third word is refused instead of
        // running past the array.
        if (!key || count == keys.size() || !Bindable(*key)) return std::nullopt;
        keys[count++] = *key;
    }
    if (count == 0) return std::nullopt;
    return keys;
}

void Store(std::string_view id, Keys keys) {
    platform::PlayerPrefs::SetString(std::string(StoreKey) + std::string(id), Format(keys));
}

std::string_view LabelOfDirection(std::string_view axis, bool positive) {
    if (axis == "Horizontal") return positive ? "Walk right" : "Walk left";
    if (axis == "Vertical") return positive ? "Walk up" : "Walk down";
    return positive ? "Positive" : "Negative";
}

} // namespace

// Axis directions come first, negative before positive, then the buttons. The ids are built in the
// form AxisOf takes apart.
std::vector<Slot> Slots() {
    std::vector<Slot> slots;
    for (const auto& axis : platform::InputBindings::Axes())
        for (bool positive : {false, true})
            slots.push_back({std::string(axis.name) + (positive ? "+" : "-"),
                             std::string(LabelOfDirection(axis.name, positive))});
    for (const auto& button : platform::InputBindings::Buttons())
        slots.push_back({std::string(button.name), std::string(button.label)});
    return slots;
}

// The axis binding needs no null test because AxisOf has just found the same axis. An unknown id
// yields two empty places.
Keys KeysOf(std::string_view id) {
    if (auto axis = AxisOf(id)) {
        const auto* binding = platform::InputBindings::FindAxis(axis->axis);
        return axis->positive ? binding->positiveKeys : binding->negativeKeys;
    }
    if (const auto* button = platform::InputBindings::FindButton(id)) return button->keys;
    return {Key::None, Key::None};
}

bool Bindable(Key key) {
    switch (key) {
    case Key::None:
    case Key::Escape:
    case Key::F11:
    case Key::F12:
    case Key::LeftAlt:
    case Key::RightAlt:
    case Key::Enter:
        return false;
    default:
        return true;
    }
}

bool Bind(std::string_view id, Key key) {
    if (!Bindable(key)) return false;
    // Both refusals come before the first write, so a failed call changes neither the table nor
    // the store.
    if (!AxisOf(id) && !platform::InputBindings::FindButton(id)) return false;
    // Taken before anything is rewritten, since a slot that loses its only key is given one of
    // these.
    const Keys old = KeysOf(id);
    // If this slot holds L and another holds only K, binding K clears it there, hands L over and
    // leaves K here. When this slot's first key already is K, its second key is handed over
    // instead, as returning K would recreate the clash.
    for (const Slot& other : Slots()) {
        if (other.id == id) continue;
        Keys keys = KeysOf(other.id);
        bool changed = false;
        for (Key& k : keys) {
            if (k != key) continue;
            k = Key::None;
            changed = true;
        }
        if (!changed) continue;
        // Left with nothing: the other action takes this one's old key.
        if (keys[0] == Key::None && keys[1] == Key::None) keys[0] = old[0] != key ? old[0] : old[1];
        // Moves a remaining second key to the front, so {None, Right} becomes {Right, None}; a
        // later swap offers the first place first.
        if (keys[0] == Key::None) std::swap(keys[0], keys[1]);
        Apply(other.id, keys);
        Store(other.id, keys);
    }
    // The slot's former second key is dropped, even one that no other slot took.
    const Keys chosen{key, Key::None};
    Apply(id, chosen);
    Store(id, chosen);
    return true;
}

// Removing the stored texts keeps LoadStored from bringing the old choices back at the next start;
// resetting the table makes the defaults work at once.
void ResetToDefaults() {
    for (const Slot& slot : Slots()) platform::PlayerPrefs::DeleteKey(std::string(StoreKey) + slot.id);
    for (const auto& axis : platform::InputBindings::DefaultAxes()) {
        platform::InputBindings::SetAxisKeys(axis.name, false, axis.negativeKeys);
        platform::InputBindings::SetAxisKeys(axis.name, true, axis.positiveKeys);
    }
    for (const auto& button : platform::InputBindings::DefaultButtons())
        platform::InputBindings::SetKeys(button.name, button.keys);
}

void LoadStored() {
    for (const Slot& slot : Slots()) {
        const std::string key = std::string(StoreKey) + slot.id;
        // A slot that was never rebound keeps its present keys without a warning; only a text that
        // exists but fails to parse is reported.
        if (!platform::PlayerPrefs::HasKey(key)) continue;
        const std::string stored = platform::PlayerPrefs::GetString(key);
        if (auto keys = Parse(stored))
            Apply(slot.id, *keys);
        else
            platform::Log::Warning("ignored the stored keys of " + slot.id + ": \"" + stored +
                                   "\" names no keys");
    }
}

} // namespace KeyBindings
