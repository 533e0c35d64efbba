/*
 * Implements the device hooks in plain memory: uploads go into CPU page images, submitted batches
 * pile up in `frame`, and `ReadTarget` paints those batches with those pages into a fresh image.
 * `keepPixels` governs the pages and the painting, `keepFrames` the recording.
 */
#include "platform/render/device/HeadlessRenderDevice.h"

#include "platform/render/device/SoftwareCompositor.h"

#include <algorithm>

namespace platform {

HeadlessRenderDevice::HeadlessRenderDevice(int width, int height)
    : RenderDevice(8192), size{std::max(1, width), std::max(1, height)} {}

HeadlessRenderDevice::~HeadlessRenderDevice() {
    // Must run here, while `pages` and the overrides still exist; virtual calls made from the base
    // destructor no longer reach this class.
    ReleaseAll();
}

void HeadlessRenderDevice::Resize(int width, int height) {
    SizeInt next{std::max(1, width), std::max(1, height)};
    // Compared after clamping to at least 1, so an unchanged size posts no event.
    if (next == size) return;
    size = next;
    WindowEvents e;
    e.resized = true;
    PostWindowEvents(e);
}

bool HeadlessRenderDevice::CreatePage(PageHandle page, int width, int height) {
    auto index = static_cast<std::size_t>(page);
    // Handles index `pages` directly: handle 3 on an empty vector makes four slots.
    if (pages.size() <= index) pages.resize(index + 1);
    pages[index] = keepPixels ? Image(width, height) : Image::SizeOnly(width, height);
    return true;
}

void HeadlessRenderDevice::UploadToPage(PageHandle page, int x, int y, const Image& image) {
    if (!keepPixels) return;
    SoftwareCompositor::BlitPremultiplied(pages[static_cast<std::size_t>(page)], image, x, y);
}

void HeadlessRenderDevice::DestroyPage(PageHandle page) {
    pages[static_cast<std::size_t>(page)] = Image();
}

void HeadlessRenderDevice::ClearTarget(Color color) {
    frame.Clear(color);
}

void HeadlessRenderDevice::SubmitBatch(PageHandle page, std::span<const BatchVertex> vertices,
                                       std::span<const int> indices) {
    if (keepFrames) frame.Add(page, vertices, indices);
}

Image HeadlessRenderDevice::ReadTarget() {
    Image target(size.width, size.height);
    if (keepPixels) frame.Paint(target, pages);
    return target;
}

void HeadlessRenderDevice::PresentTarget() {
    frame.DropBatches();
}

} // namespace platform
