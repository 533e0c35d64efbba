/*
 * Scatters 80 random shapes over five layers, puts them through a list of changes and after each
 * change compares 300 random box and circle overlaps from LayerColliders with those from
 * Physics2D. The changes build on one another, so their order matters: what is switched off stays
 * off until "back on". Apart from the destroying one, they are queried without a step in between,
 * so changes still waiting to reach the physics world are covered too.
 */
#include "platform/physics/LayerColliders.h"

#include "PhysicsTestWorld.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

using LayerCollidersTest = PhysicsTestWorld;

// Looking only at the colliders of the asked layers finds what the overlap queries find, through every
// change that moves colliders in or out of those lists or of Box2D's broad phase.
TEST_F(LayerCollidersTest, AnswersEqualThePhysicsQueriesThroughEveryChange) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    // Braces evaluate left to right, so x is drawn before y and the fixed seed gives the same
    // point each time.
    auto anywhere = [&] { return Vector2{unit(random) * 20 - 10, unit(random) * 6 - 3}; };
    std::vector<Collider2D*> shapes;
    for (int i = 0; i < 80; ++i) {
        std::string name = "s" + std::to_string(i);
        int layer = static_cast<int>(unit(random) * 5);
        bool trigger = unit(random) < 0.3f;
        shapes.push_back(
            unit(random) < 0.5f
                ? static_cast<Collider2D*>(Box(name, anywhere(), {0.3f + unit(random), 0.5f}, layer, trigger))
                : Circle(name, anywhere(), 0.1f + 0.4f * unit(random), layer, trigger));
    }
    // Index 3 is a multiple of 3, so the loop over every third shape also applies the changes to a
    // collider that has a body.
    shapes[3]->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Step();

    std::vector<Collider2D*> gone; // destroyed, to be freed at the end of the next frame
    struct Change {
        const char* label;
        std::function<void(Collider2D*)> apply;
    };
    const Change changes[] = {
        {"none", [](Collider2D*) {}},
        {"moved, not yet synced", [&](Collider2D* c) { c->transform()->SetPosition(anywhere()); }},
        {"object off", [](Collider2D* c) { c->gameObject()->SetActive(false); }},
        {"collider off", [](Collider2D* c) { c->SetEnabled(false); }},
        {"back on", [](Collider2D* c) { c->gameObject()->SetActive(true), c->SetEnabled(true); }},
        {"layer changed",
         [&](Collider2D* c) { c->gameObject()->SetLayer(static_cast<int>(unit(random) * 5)); }},
        {"trigger flag flipped", [](Collider2D* c) { c->SetIsTrigger(!c->isTrigger()); }},
        {"body not simulated", [](Collider2D*) {}},
        {"destroyed", [&](Collider2D* c) { GameObject::Destroy(c->gameObject()), gone.push_back(c); }},
        {"new ones",
         [&](Collider2D*) {
             shapes.push_back(Box("new", anywhere(), {1, 1}, static_cast<int>(unit(random) * 5)));
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.label);
        // Done here by label because the other shapes have no body; a renamed label would turn
        // this change into nothing. It must also come before "destroyed", after which index 3 is
        // another shape.
        if (std::string(change.label) == "body not simulated")
            shapes[3]->gameObject()->GetComponent<Rigidbody2D>()->SetSimulated(false);
        // The size is read once, so shapes added by "new ones" are not visited: 53 are left after
        // the destruction, and 18 are added.
        for (size_t i = 0, n = shapes.size(); i < n; i += 3) change.apply(shapes[i]);
        if (!gone.empty()) {
            // The pointers leave the list before the step that frees their colliders, as later
            // changes call through whatever is still in it.
            std::erase_if(
                shapes, [&](Collider2D* c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); });
            gone.clear();
            Step();
        }
        int met = 0;
        for (int q = 0; q < 300; ++q) {
            Physics2D::queriesHitTriggers = q % 2 == 0;
            // The value runs from 0 to 31, one bit for each of the layers 0 to 4; 0 asks for no
            // layer, and then both sides must find nothing.
            LayerMask mask(static_cast<std::uint32_t>(unit(random) * 32));
            Vector2 at = anywhere(), size{unit(random) * 6, unit(random) * 3};
            float angle = unit(random) < 0.5f ? 0 : unit(random) * 90, radius = unit(random) * 2;
            Collider2D* box = Physics2D::OverlapBox(at, size, angle, mask);
            Collider2D* circle = Physics2D::OverlapCircle(at, radius, mask);
            // Pointers are compared, so where several shapes overlap both sides must also choose
            // the same one.
            ASSERT_EQ(LayerColliders::OverlapBox(at, size, angle, mask), box)
                << "query " << q << " " << NameOf(box);
            ASSERT_EQ(LayerColliders::OverlapCircle(at, radius, mask), circle)
                << "query " << q << " " << NameOf(circle);
            met += (box ? 1 : 0) + (circle ? 1 : 0);
        }
        // Two nulls count as equal, so this makes sure that over 100 of the 600 answers were real
        // finds.
        EXPECT_GT(met, 100);
    }
}

} // namespace
