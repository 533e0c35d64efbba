/*
 * Keeps one shared table of 32 layer names and searches it to build masks.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace platform {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = {"Default"};
    return names;
}
} // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings too, so an empty name would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name gives -1, which adds no bit; layers 0 and 3 give 1 | 8 = 9.
    for (auto name : names) mask.value |= Layer(NameToLayer(name)).value;
    return mask;
}

} // namespace platform
