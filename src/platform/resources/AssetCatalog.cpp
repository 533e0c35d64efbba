/*
 * Keeps one process-wide table from asset kind to a checker function, which IsKnown consults to
 * accept or refuse a name.
 */
#include "platform/resources/AssetCatalog.h"

#include <map>

namespace platform {
namespace {

std::map<std::string, AssetCatalog::Checker, std::less<>>& Checkers() {
    static std::map<std::string, AssetCatalog::Checker, std::less<>> checkers;
    return checkers;
}

} // namespace

void AssetCatalog::SetChecker(std::string_view kind, Checker checker) {
    Checkers()[std::string(kind)] = std::move(checker);
}

void AssetCatalog::RemoveChecker(std::string_view kind) {
    auto& checkers = Checkers();
    if (auto it = checkers.find(kind); it != checkers.end()) checkers.erase(it);
}

bool AssetCatalog::IsKnown(std::string_view kind, std::string_view name) {
    auto& checkers = Checkers();
    auto it = checkers.find(kind);
    // An empty std::function throws when called, so it counts as no checker.
    return it == checkers.end() || !it->second || it->second(name);
}

} // namespace platform
