/*
 * Gathers template paths by letting a component describe its fields to a visitor. Fields with a
 * path become entries in `found`, while lists and records call back into the same visitor, with
 * `names` as the stack of what encloses the current field.
 */
#include "ReferenceCollector.h"

#include "platform/core/Component.h"
#include "player/GunTypeID.h"

#include <array>

namespace levelcheck {

namespace {
// A gun names its pooled effects by path in plain text fields.
constexpr std::array<std::string_view, 3> GunEffectFields{"shellFX", "muzzleFX", "muzzleTracerFX"};
} // namespace

std::vector<FieldReference> ReferenceCollector::Collect(platform::Component& component) {
    ReferenceCollector collector;
    // Set before Describe, since the string overload ignores text fields unless the component is a
    // gun.
    collector.gunEffects = dynamic_cast<GunTypeID*>(&component) != nullptr;
    component.Describe(collector);
    return collector.found;
}

// Unnamed list elements take the innermost enclosing name. List and Record push the resolved name,
// so an unnamed record in a list "waves" passes "waves" on.
std::string ReferenceCollector::Named(std::string_view name) const {
    if (!name.empty()) return std::string(name);
    return names.empty() ? std::string() : names.back();
}

void ReferenceCollector::Field(std::string_view name, std::string& value) {
    if (!gunEffects || value.empty()) return;
    for (auto effect : GunEffectFields)
        if (name == effect) found.push_back({std::string(name), value});
}

void ReferenceCollector::Field(std::string_view name, platform::TemplateRef& value) {
    if (!value.path().empty()) found.push_back({Named(name), value.path()});
}

void ReferenceCollector::List(std::string_view name, platform::ListAccess& field) {
    names.push_back(Named(name));
    for (size_t i = 0; i < field.Size(); ++i) field.VisitElement(*this, i);
    names.pop_back();
}

void ReferenceCollector::Record(std::string_view name, platform::RecordAccess& field) {
    names.push_back(Named(name));
    field.Describe(*this);
    names.pop_back();
}

} // namespace levelcheck
