#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class Text;
} // namespace platform

// The settings' key list, on the control that opens it: `panel` holds one button per walking direction and
// action, in two columns under `rows`. A press on a row waits for the next key and binds it (Escape keeps
// the old one); "RestoreDefaults" brings back the game's keys. Choices are stored at once (KeyBindings).
class KeyBindingsPanel : public platform::Component {
public:
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::GameObject> rows; // a stretched area the rows are laid out in
    platform::Ref<platform::Text> hint;
    float rowHeight = 38;
    float rowGap = 4;
    int fontSize = 20;

    // The id of the slot waiting for its key; empty when none waits.
    const std::string& Waiting() const { return waiting; }
    void Open();
    void Close();
    void StartRebinding(const std::string& id);
    void RestoreDefaults();

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    struct Row {
        std::string id;
        platform::Ref<platform::Text> keys;
    };
    void Build();
    void Refresh();
    void StopWaiting();
    void HoldMenuKeys(bool hold);

    std::vector<Row> built;
    std::string waiting;
    bool menuKeysHeld = false;
    int waitingSince = -1;
};
