/*
 * Builds the columns as multi-line texts from ControlGlyphs::Rows, on enabling and again whenever
 * the device in use changes. A binding changed while the panel stays open therefore shows only
 * after one of these.
 */
#include "ui/ControlsList.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "ui/ControlGlyphs.h"

REGISTER_COMPONENT(ControlsList);

void ControlsList::OnEnable() {
    Refresh();
}

void ControlsList::Update() {
    if (ControlGlyphs::InUse() != shownFor) Refresh();
}

void ControlsList::Refresh() {
    shownFor = ControlGlyphs::InUse();
    const bool both = shownFor == platform::InputDevice::Touch;
    const bool padFirst = shownFor == platform::InputDevice::Controller;
    // The blank first line of the labels stands opposite the column headings; without it each
    // label would sit one line above its keys.
    std::string labelLines = " ", keyLines = "KEYS", padLines = "CONTROLLER";
    for (const ControlGlyphs::Row& row : ControlGlyphs::Rows()) {
        labelLines += "\n" + row.label;
        keyLines += "\n" + row.keys;
        padLines += "\n" + row.pad;
    }
    if (auto* text = labels.Get()) text->text = labelLines;
    // One device: its column next to the labels. Touch: keys, then the controller.
    if (auto* text = keys.Get()) text->text = padFirst ? padLines : keyLines;
    if (auto* text = pad.Get()) {
        text->text = padLines;
        text->gameObject()->SetActive(both);
    }
}

void ControlsList::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("labels", labels);
    visitor.Field("keys", keys);
    visitor.Field("pad", pad);
}
