#pragma once

#include "platform/core/Color.h"
#include "platform/render/Image.h"
#include "platform/render/device/BandWorkers.h"
#include "platform/render/device/BatchVertex.h"
#include "platform/render/device/SoftwareCompositor.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// A frame's batches kept on the CPU, painted into an image only when someone looks (a screenshot, a
// present of a window without a GPU). Painting splits the image into bands, one thread each.
class RecordedFrame {
public:
    // The byte order of the images painted into (and of the pages, which the owner fills to match):
    // colours recorded from now on are stored in it.
    void SetPixelOrder(SoftwareCompositor::PixelOrder value) { order = value; }
    SoftwareCompositor::PixelOrder Order() const { return order; }

    void Clear(Color color);
    // After a present: what was drawn is gone, the clear colour stays.
    void DropBatches() { Clear(clearColor); }
    void Add(int page, std::span<const BatchVertex> vertices, std::span<const int> indices);

    // pages[i] is page i's premultiplied texture; a negative page draws flat colour.
    void Paint(Image& target, std::span<const Image> pages) const;

    // Changes whenever the frame changes, so an unchanged frame is not painted twice.
    std::uint64_t Version() const { return version; }
    std::size_t QuadCount() const { return indices.size() / 6; }

private:
    struct Batch {
        int page;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    void PaintRows(Image& target, std::span<const Image> pages, int rowBegin, int rowEnd) const;

    SoftwareCompositor::PixelOrder order = SoftwareCompositor::PixelOrder::Rgba;
    Color clearColor = Color::Black();
    std::vector<BatchVertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::uint64_t version = 0;
    // Started at the first frame big enough to share out, then kept.
    mutable std::unique_ptr<BandWorkers> workers;
};

} // namespace platform
