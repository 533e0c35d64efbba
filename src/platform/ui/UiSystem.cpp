/*
 * Ties layout, pointer routing and drawing to the frame through one shared layout. BeginFrame
 * empties the overlay labels, then lays out and routes the pointers; Draw takes size and scale
 * from the device, lays out again and draws. The screen and scale that Draw stores are what the
 * next BeginFrame works with, so the defaults hold until the first Draw or SetScreen.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/device/RenderDevice.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OverlayText.h"

namespace platform {
namespace {
UiSystem* current = nullptr;
}

UiSystem::UiSystem(Engine& e) : engine(&e) {
    if (current) Log::Error("a second UI system was created; the first one stops being current");
    current = this;
    engine->AddSystem(this);
}

UiSystem::~UiSystem() {
    // The overlay's callback holds this object's address, so the overlay has to go before the
    // object does.
    if (renderSystem && RenderSystem::Current() == renderSystem) renderSystem->RemoveOverlay(overlayId);
    if (Engine::Current() == engine) engine->RemoveSystem(this);
    // An older system going away must not clear the pointer to a newer one.
    if (current == this) current = nullptr;
}

UiSystem* UiSystem::Current() {
    return current;
}

void UiSystem::AttachTo(RenderSystem& target) {
    if (renderSystem && RenderSystem::Current() == renderSystem) renderSystem->RemoveOverlay(overlayId);
    renderSystem = &target;
    overlayId = target.AddOverlay([this](RenderDevice& device) { Draw(device); }, OverlayOrder);
}

SpriteLibrary* UiSystem::Sprites() const {
    if (sprites) return sprites;
    RenderSystem* render = RenderSystem::Current();
    return render ? render->Sprites() : nullptr;
}

void UiSystem::SetScreen(SizeInt drawablePixels, float pixelsPerWindowUnit) {
    // Size and scale are judged separately: a size of (0, 0) with scale 2 keeps the last usable
    // size and still sets the scale to 2.
    if (drawablePixels.width > 0 && drawablePixels.height > 0) screen = drawablePixels;
    if (pixelsPerWindowUnit > 0) pointerScale = pixelsPerWindowUnit;
}

void UiSystem::Layout() {
    layout.Run(screen);
}

void UiSystem::BeginFrame() {
    OverlayText::Clear();
    const auto& pointers = Input::Pointers();
    RoutePointers(std::span<const Pointer>(pointers.data(), pointers.size()));
}

void UiSystem::RoutePointers(std::span<const Pointer> pointers) {
    // Presses are tested against what the player saw: the layout as last drawn, brought up to date.
    Layout();
    router.Route(pointers, pointerScale, layout);
}

void UiSystem::Draw(RenderDevice& device) {
    SetScreen(device.DrawableSize(), device.PixelScale());
    Layout();
    if (SpriteLibrary* library = Sprites()) {
        // A screen's first frame brings most of its pictures at once: bake them side by side.
        picturesToMake.clear();
        for (const UiDrawEntry& entry : layout.Entries()) {
            Graphic* graphic = entry.graphic.Get();
            // Entries that would not show are passed over, so no texture is made for them ahead of
            // need.
            if (!graphic || entry.alpha <= 0 || !graphic->isActiveAndEnabled()) continue;
            if (const Sprite* picture = graphic->SpriteWithoutTexture()) picturesToMake.push_back(picture);
        }
        if (!picturesToMake.empty()) library->MakeTextures(picturesToMake, device);
    }
    layout.Draw(device);
    OverlayText::Render(device);
}

} // namespace platform
