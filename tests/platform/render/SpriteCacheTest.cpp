/*
 * Checks what gets drawn after sprites move, change order, come and go, by working out the right
 * answer apart from the renderer and comparing. The first test changes one transform chain step by
 * step and compares the corners BuildWorldQuad gives with corners computed from TransformPoint.
 * The second keeps a list of squares, paints the expected picture from that list in sort order,
 * and compares it pixel by pixel with the rendered frame. In both, the changes pile up, so a stale
 * value from an earlier step or frame shows up later as a mismatch.
 */
#include "platform/render_scene/SceneRenderFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

using namespace platform;

namespace {

// The corners a sprite of one unit with its pivot at the centre must have, worked out through the
// transform chain the long way.
std::array<Vector2, 4> ExpectedCorners(const Transform& transform) {
    // Subtracting the mapped origin from the mapped unit points leaves two axes free of
    // translation that still carry turn, scale and mirroring. The corners run top left, top right,
    // bottom right, bottom left in the sprite's own space. With a plain transform at (1, 0) they
    // are (0.5, 0.5), (1.5, 0.5), (1.5, -0.5) and (0.5, -0.5).
    Vector2 origin = transform.TransformPoint({0, 0, 0});
    Vector2 axisX = Vector2(transform.TransformPoint({1, 0, 0})) - origin;
    Vector2 axisY = Vector2(transform.TransformPoint({0, 1, 0})) - origin;
    auto at = [&](float x, float y) { return origin + axisX * x + axisY * y; };
    return {at(-0.5f, 0.5f), at(0.5f, 0.5f), at(0.5f, -0.5f), at(-0.5f, -0.5f)};
}

} // namespace

TEST_F(SceneRender, SpriteCornersFollowEveryChangeUpTheirTransformChain) {
    auto* grandparent = GameObject::Create("grandparent");
    auto* parent = GameObject::Create("parent", grandparent->transform());
    auto* other = GameObject::Create("other");
    other->transform()->SetPosition({3, 1, 0});
    SpriteRenderer* renderer = Place("red", {0, 0});
    Transform* own = renderer->transform();
    own->SetParent(parent->transform(), false);
    own->SetLocalPosition({1, 0, 0});

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in this order on the same objects and none is undone, so each result rests on
    // the ones before. After the grandparent moves to (-2, 1), the sprite at local (1, 0) is
    // centred on (-1, 1).
    const Step steps[] = {
        {"nothing moved", [] {}},
        {"grandparent moves",
         [&] {
             grandparent->transform()->SetPosition({-2, 1, 0});
         }},
        {"parent turns",
         [&] {
             parent->transform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"grandparent mirrors",
         [&] {
             grandparent->transform()->SetLocalEulerAngles({0, 180, 0});
         }},
        {"parent scales",
         [&] {
             parent->transform()->SetLocalScale({2, 0.5f, 1});
         }},
        {"own move",
         [&] {
             own->SetLocalPosition({0, 1, 0});
         }},
        {"new parent", [&] { own->SetParent(other->transform(), false); }},
        {"new parent moves",
         [&] {
             other->transform()->SetPosition({-1, -1, 0});
         }},
        {"old parent moves",
         [&] {
             // By now the sprite hangs under the other object, so moving this one must leave its
             // corners alone. A cache still tied to the former chain would go wrong here.
             parent->transform()->SetPosition({5, 5, 0});
         }},
        {"no parent", [&] { own->SetParent(nullptr, false); }},
    };
    for (const Step& step : steps) {
        step.change();
        for (int look = 0; look < 2; ++look) { // the second look is served from what the first kept
            WorldQuad quad;
            ASSERT_TRUE(renderer->BuildWorldQuad(quad)) << step.what;
            EXPECT_EQ(quad.corners, ExpectedCorners(*own)) << step.what;
        }
    }
}

// Many overlapping squares, each tinted its own colour, reordered, hidden, shown, added and destroyed
// from frame to frame: every pixel must show the square that sorts last among those covering it.
TEST_F(SceneRender, DrawOrderStaysExactAsRenderersChangePlaceFromFrameToFrame) {
    // The plain pointer serves to change the renderer, while the Ref tells after a frame whether
    // it has been destroyed.
    struct Square {
        SpriteRenderer* renderer;
        Ref<SpriteRenderer> alive;
        int x, y; // pixel of the centre
    };
    std::vector<Square> squares;
    std::mt19937 random(7);
    int made = 0;
    auto make = [&] {
        int id = made++;
        // A square reaches from 5 pixels before its centre to 4 after, so it covers columns 35 to
        // 123 and rows 20 to 68 at the extremes. That keeps it inside the 160 by 90 picture, and
        // the painting loop below needs no bounds check.
        int x = 40 + static_cast<int>(random() % 80), y = 25 + static_cast<int>(random() % 40);
        SpriteRenderer* r = Place("white", {x * 0.1f - 8, 4.5f - y * 0.1f}, static_cast<int>(random() % 5));
        // Red carries the id and full blue marks the pixel as belonging to a square. Creation
        // stops at 250, so ids end at 249 and fit in one colour byte.
        r->color = Color(static_cast<float>(id) / 255.0f, 0, 1, 1);
        squares.push_back({r, r, x, y});
    };
    for (int i = 0; i < 60; ++i) make();

    for (int frame = 0; frame < 40; ++frame) {
        for (int change = 0; change < 6; ++change) {
            // Picked anew for each change, because make() may grow the vector and leave this
            // reference dangling. Nothing reads it after that call.
            Square& s = squares[random() % squares.size()];
            switch (random() % 4) {
            case 0:
                s.renderer->sortingOrder = static_cast<int>(random() % 5);
                break;
            case 1:
                s.renderer->SetEnabled(!s.renderer->enabled());
                break;
            case 2:
                s.renderer->gameObject()->SetActive(!s.renderer->gameObject()->activeSelf());
                break;
            default:
                if (squares.size() > 40 && frame % 3 == 0) {
                    GameObject::Destroy(s.renderer->gameObject());
                } else if (made < 250) {
                    make();
                }
            }
        }
        // These pointers lead into the vector of squares, so the list is built once the frame's
        // changes are done and is last used before destroyed squares are erased.
        std::vector<const Square*> order;
        for (const Square& s : squares)
            if (s.renderer->isActiveAndEnabled()) order.push_back(&s);
        // With just five sorting orders, ties are common. Creation order settles them, which also
        // matters because std::sort doesn't keep equal elements in place.
        std::sort(order.begin(), order.end(), [](const Square* a, const Square* b) {
            if (a->renderer->sortingOrder != b->renderer->sortingOrder)
                return a->renderer->sortingOrder < b->renderer->sortingOrder;
            return a->renderer->creationOrder() < b->renderer->creationOrder();
        });
        std::vector<int> expected(160 * 90, -1);
        for (const Square* s : order) {
            // Rounding recovers the id, where cutting off the fraction could give one less if the
            // float product falls just short.
            auto id = static_cast<int>(std::lround(s->renderer->color.r * 255));
            for (int py = s->y - 5; py < s->y + 5; ++py)
                for (int px = s->x - 5; px < s->x + 5; ++px)
                    expected[static_cast<std::size_t>(py * 160 + px)] = id;
        }
        Image shot = Frame();
        // Destroyed objects go at the end of the frame.
        std::erase_if(squares, [](const Square& s) { return !s.alive; });
        int wrong = 0;
        for (int py = 0; py < 90; ++py) {
            for (int px = 0; px < 160; ++px) {
                Rgba8 c = shot.At(px, py);
                // A pixel without full blue counts as bare and matches the -1 that the expected
                // picture starts with.
                int shown = c.b == 255 ? c.r : -1;
                wrong += shown != expected[static_cast<std::size_t>(py * 160 + px)];
            }
        }
        ASSERT_EQ(wrong, 0) << "pixels showing the wrong square in frame " << frame;
    }
}
