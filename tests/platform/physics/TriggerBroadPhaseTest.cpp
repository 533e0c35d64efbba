#include "platform/physics/TriggerBroadPhase.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using platform::TriggerBroadPhase;

namespace {

b2AABB BoxAt(float x, float y, float w, float h) {
    b2AABB box;
    box.lowerBound.Set(x, y);
    box.upperBound.Set(x + w, y + h);
    return box;
}

bool Touch(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
           a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
}

struct Layout {
    const char* label;
    float spread;     // of the box corners
    float crowd;      // boxes this far apart in a column on top of the scattered ones (0: none)
    bool farAway;     // one queried box very far off, so no compact grid covers the queries
    bool wideFloors;  // boxes over far more cells than a query
    bool touchingRow; // boxes that only share an edge
    int count = 400;  // scattered boxes; a few are compared without a grid
};

// Every answer is exactly the boxes that touch, but for older queried ones, ascending, each once, whatever
// way the grid is kept.
TEST(TriggerBroadPhaseTest, AnswersEqualAFullComparisonInAddingOrder) {
    const Layout layouts[] = {
        {"scattered", 60, 0, false, false, false},
        {"crowded column", 10, 0.015f, false, false, false},
        {"one query far off", 60, 0, true, false, false},
        {"wide floors", 60, 0, false, true, false},
        {"edges touching", 20, 0, false, false, true},
        {"everything", 40, 0.05f, true, true, true},
        {"a few boxes", 3, 0, false, false, false, 30},
        {"a few of every kind", 5, 0.05f, true, true, true, 12},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.label);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> where(-layout.spread, layout.spread), size(0.1f, 3);
        std::vector<b2AABB> boxes;
        std::vector<bool> queried;
        for (int i = 0; i < layout.count; ++i) {
            boxes.push_back(BoxAt(where(random), where(random), size(random), size(random)));
            queried.push_back(i % 3 == 0);
            if (layout.crowd > 0 && i % 2 == 0) {
                boxes.push_back(BoxAt(1, static_cast<float>(i) * layout.crowd, 0.3f, 0.3f));
                queried.push_back(true);
            }
            if (layout.wideFloors && i % 50 == 0) {
                boxes.push_back(BoxAt(-500, where(random), 1000, 1));
                queried.push_back(i % 100 == 0);
            }
            if (layout.touchingRow && i % 4 == 0) {
                boxes.push_back(BoxAt(static_cast<float>(i % 40), 30, 1, 1)); // neighbours share an edge
                queried.push_back(i % 8 == 0);
            }
        }
        if (layout.farAway) {
            boxes.push_back(BoxAt(90000, -70000, 1, 1));
            queried.push_back(true);
            boxes.push_back(BoxAt(90000.5f, -70000.5f, 1, 1));
            queried.push_back(false);
        }

        TriggerBroadPhase phase;
        for (int round = 0; round < 2; ++round) { // a second build reuses the first one's storage
            phase.Clear();
            for (size_t i = 0; i < boxes.size(); ++i) phase.Add(boxes[i], queried[i]);
            phase.Build();
            std::vector<std::uint32_t> answer, expected;
            for (std::uint32_t i = 0; i < boxes.size(); ++i) {
                if (!queried[i]) continue;
                expected.clear();
                for (std::uint32_t j = 0; j < boxes.size(); ++j)
                    if (Touch(boxes[i], boxes[j]) && !(j < i && queried[j])) expected.push_back(j);
                phase.Query(i, answer);
                ASSERT_EQ(answer, expected) << "box " << i;
            }
            for (b2AABB& box : boxes) box.lowerBound.x += 0.37f, box.upperBound.x += 0.37f;
        }
    }
}

} // namespace
