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
    void DropBatches() { Clear(current.clear); }
    // The same, keeping what was drawn as the presented frame, for a screenshot taken before anything
    // new is drawn (PaintPresented).
    void Retire();
    void Add(int page, std::span<const BatchVertex> vertices, std::span<const int> indices);

    // pages[i] is page i's premultiplied texture; a negative page draws flat colour.
    void Paint(SoftwareCompositor::PixelRows target, std::span<const Image> pages) const;
    // The frame last retired.
    void PaintPresented(SoftwareCompositor::PixelRows target, std::span<const Image> pages) const;

    // Changes whenever the frame changes, so an unchanged frame is not painted twice.
    std::uint64_t Version() const { return version; }
    std::size_t QuadCount() const { return current.indices.size() / 6; }

private:
    struct Batch {
        int page;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct Contents {
        Color clear = Color::Black();
        std::vector<BatchVertex> vertices;
        std::vector<int> indices;
        std::vector<Batch> batches;
    };

    void PaintContents(const Contents& contents, SoftwareCompositor::PixelRows target,
                       std::span<const Image> pages) const;
    void PaintRows(const Contents& contents, SoftwareCompositor::PixelRows target,
                   std::span<const Image> pages, int rowBegin, int rowEnd) const;

    SoftwareCompositor::PixelOrder order = SoftwareCompositor::PixelOrder::Rgba;
    Contents current;
    Contents retired; // its memory is the next frame's once swapped back
    std::uint64_t version = 0;
    // Started at the first frame big enough to share out, then kept.
    mutable std::unique_ptr<BandWorkers> workers;
};

} // namespace platform
