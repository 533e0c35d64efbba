#include "presentation/FloatingTextManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Canvas.h"
#include "presentation/FloatingText.h"
#include "world/SpawnSystemHelper.h"

REGISTER_COMPONENT(FloatingTextManager);

void FloatingTextManager::Awake() {
    instance.Claim(*this);
}

void FloatingTextManager::Start() {
    // Each pooled text moves under the text root when first shown; room for all of them now keeps the
    // first hits of a level from growing the root's child list mid-frame.
    platform::Transform* root = TextRoot();
    auto* pool = SpawnSystemHelper::Instance();
    if (root && pool && !FloatingText.empty())
        root->ReserveChildren(root->childCount() + pool->PreloadCount(FloatingText));
}

void FloatingTextManager::ShowText(const std::string& message, platform::Vector2 ownerPosition,
                                   platform::Vector2 localTextOffset, platform::Color textColor, int) {
    if (!FloatingText) {
        platform::Log::Error("Need place FloatingText to GameManage object");
        return;
    }
    const platform::Vector2 w = ownerPosition + localTextOffset;
    platform::GameObject* copy = SpawnSystemHelper::GetFreeObject(FloatingText, false);
    if (!copy) return; // the pool has said why
    auto* text = copy->GetComponent<::FloatingText>();
    if (!text) {
        platform::Log::Error("FloatingTextManager: " + copy->Name() + " has no FloatingText component");
        return;
    }
    if (platform::Transform* root = TextRoot(); root && copy->transform()->parent() != root)
        copy->transform()->SetParent(root, false);
    // Switches the copy on and stands it over w.
    text->SetText(message, textColor, w);
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, platform::Vector2 ownerPosition) {
    ShowText(para.message, ownerPosition, para.localTextOffset, para.textColor, 0);
}

platform::Transform* FloatingTextManager::TextRoot() const {
    if (textRoot) return textRoot->transform();
    auto canvases = platform::Canvas::RootCanvases();
    // With no root canvas at all, the caller gets null and the copy keeps its present parent.
    return canvases.empty() ? nullptr : canvases.front()->transform();
}

void FloatingTextManager::Describe(platform::FieldVisitor& v) {
    v.Field("FloatingText", FloatingText);
    v.Field("textRoot", textRoot);
}
