#include "platform/render/device/RecordedFrame.h"

#include "platform/render/device/BandWorkers.h"
#include "platform/render/device/SoftwareCompositor.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace platform;

namespace {

// A texture with soft edges, see-through corners and every colour channel different, so that any slip
// in blending, red/blue order or band borders changes pixels.
Image Pattern(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto a = static_cast<std::uint8_t>(std::min(255, 40 * std::min({x, y, w - 1 - x, h - 1 - y})));
            image.At(x, y) = {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                              static_cast<std::uint8_t>((x * y) % 256), a};
        }
    return image;
}

struct Batch {
    int page;
    std::vector<BatchVertex> vertices;
    std::vector<int> indices;
};

// Many quads, many of them turned and tinted, some flat colour, some lone triangles, scattered over
// and past the edges of the frame: enough for the frame to be painted on several threads.
std::vector<Batch> Scatter(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-40, 360), y(-40, 280), size(4, 60), turn(-1, 1), unit(0, 1);
    std::vector<Batch> batches;
    for (int i = 0; i < count; ++i) {
        if (batches.empty() || unit(random) < 0.3f) batches.push_back({unit(random) < 0.2f ? -1 : 0, {}, {}});
        Batch& b = batches.back();
        float cx = x(random), cy = y(random), w = size(random), h = size(random);
        float angle = unit(random) < 0.5f ? 0.0f : turn(random), c = std::cos(angle), s = std::sin(angle);
        Rgba8 tint =
            unit(random) < 0.5f
                ? Rgba8{255, 255, 255, 255}
                : Rgba8{static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 256),
                        static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 256)};
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        int base = static_cast<int>(b.vertices.size());
        for (const auto& k : corners) {
            float px = k[0] * w / 2, py = k[1] * h / 2;
            b.vertices.push_back(
                {cx + px * c - py * s, cy + px * s + py * c, tint, (k[0] + 1) / 2, (k[1] + 1) / 2});
        }
        if (unit(random) < 0.1f)
            b.indices.insert(b.indices.end(), {base, base + 1, base + 3});
        else
            b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return batches;
}

Image Premultiplied(const Image& straight, SoftwareCompositor::PixelOrder order) {
    Image page(straight.Width(), straight.Height());
    SoftwareCompositor::BlitPremultiplied(page, straight, 0, 0, order);
    return page;
}

} // namespace

// A big frame is painted in bands on several threads, and on a window in its own byte order: the
// pixels are those of painting everything on one thread, batch after batch.
TEST(RecordedFrame, BandsThreadsAndByteOrderGiveTheOneThreadPicture) {
    const Image texture = Pattern(37, 23);
    const Color clear(0.2f, 0.5f, 0.9f, 1.0f);
    for (unsigned seed : {1u, 2u}) {
        std::vector<Batch> batches = Scatter(1500, seed);

        Image expected(320, 240, Rgba8::FromColor(clear));
        Image rgbaPage = Premultiplied(texture, SoftwareCompositor::PixelOrder::Rgba);
        for (const Batch& b : batches)
            SoftwareCompositor::DrawTriangles(expected, b.page < 0 ? nullptr : &rgbaPage, b.vertices,
                                              b.indices);

        for (auto order : {SoftwareCompositor::PixelOrder::Rgba, SoftwareCompositor::PixelOrder::Bgra}) {
            RecordedFrame frame;
            frame.SetPixelOrder(order);
            std::vector<Image> pages{Premultiplied(texture, order)};
            // Twice: the second frame reuses the threads of the first.
            for (int repeat = 0; repeat < 2; ++repeat) {
                frame.Clear(clear);
                for (const Batch& b : batches) frame.Add(b.page, b.vertices, b.indices);
                Image painted(320, 240);
                frame.Paint(painted, pages);
                if (order == SoftwareCompositor::PixelOrder::Bgra) SoftwareCompositor::SwapRedBlue(painted);
                ASSERT_EQ(painted.Pixels(), expected.Pixels())
                    << "seed " << seed << ", repeat " << repeat << (repeat ? "" : ", first frame");
            }
        }
    }
}

TEST(BandWorkers, EveryBandIsPaintedOncePerRun) {
    BandWorkers workers(4);
    EXPECT_EQ(workers.ThreadCount(), 4u);
    for (int bands : {0, 1, 3, 4, 37}) {
        for (int run = 0; run < 50; ++run) {
            std::vector<std::atomic<int>> calls(static_cast<std::size_t>(bands));
            workers.Run(bands, [&](int band) { calls[static_cast<std::size_t>(band)]++; });
            for (int band = 0; band < bands; ++band)
                ASSERT_EQ(calls[static_cast<std::size_t>(band)].load(), 1) << bands << " bands, run " << run;
        }
    }
    BandWorkers alone(1);
    int calls = 0;
    alone.Run(5, [&](int) { ++calls; });
    EXPECT_EQ(calls, 5);
}
