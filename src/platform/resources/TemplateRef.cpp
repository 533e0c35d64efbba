/*
 * Turns a resource path into its template at most once per reference: tried is set before loading,
 * so a failed load stays null afterwards.
 */
#include "platform/resources/TemplateRef.h"

#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

namespace platform {

TemplateRef::TemplateRef(std::shared_ptr<const Template> loaded) : cached(std::move(loaded)), tried(true) {
    if (cached) resourcePath = cached->Path();
}

std::shared_ptr<const Template> TemplateRef::Get() const {
    if (!tried) {
        tried = true;
        if (!resourcePath.empty()) cached = Resources::Load(resourcePath);
    }
    return cached;
}

} // namespace platform
