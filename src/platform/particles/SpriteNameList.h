#pragma once

#include "platform/resources/AssetCatalog.h"
#include "platform/resources/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Describes a list of sprite names so that every entry is checked against the sprite library, as a single
// sprite field is.
inline void DescribeSpriteNames(FieldVisitor& visitor, std::string_view name,
                                std::vector<std::string>& names) {
    class Access final : public ListAccess {
    public:
        explicit Access(std::vector<std::string>& list) : list(list) {}
        size_t Size() const override { return list.size(); }
        void Resize(size_t size) override { list.resize(size); }
        void VisitElement(FieldVisitor& v, size_t index) override {
            v.Asset({}, list[index], AssetKind::Sprite);
        }

    private:
        std::vector<std::string>& list;
    };
    Access access(names);
    visitor.List(name, access);
}

} // namespace platform
