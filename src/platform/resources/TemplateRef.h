#pragma once

#include <memory>
#include <string>

namespace platform {

class Template;

// A template named by its resource path ("Prefabs/HitFX"), loaded on first use. An empty path is an unset
// reference; a path without a file reads as unset too (Resources::Load logs it once).
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : resourcePath(std::move(path)) {}
    TemplateRef(std::shared_ptr<const Template> loaded);

    const std::string& path() const { return resourcePath; }
    bool empty() const { return resourcePath.empty() && !cached; }

    std::shared_ptr<const Template> Get() const;
    const Template* operator->() const { return Get().get(); }
    const Template& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TemplateRef& other) const { return resourcePath == other.resourcePath; }

private:
    std::string resourcePath;
    mutable std::shared_ptr<const Template> cached;
    mutable bool tried = false;
};

} // namespace platform
