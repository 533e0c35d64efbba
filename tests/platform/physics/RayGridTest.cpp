#include "PhysicsTestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

// What a ray meets, worked out the slow way: every piece of every collider in the world tried against the
// ray, nearest first, ties to the oldest collider, and of one collider's pieces the first it made.
struct Meeting {
    Collider2D* collider;
    float fraction;
    Vector2 point;
    Vector2 normal;
    int piece; // order of the piece in the world, oldest piece first
};

bool Before(const Meeting& a, const Meeting& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    if (a.collider != b.collider) return a.collider->creationOrder() < b.collider->creationOrder();
    return a.piece < b.piece;
}

std::vector<Meeting> EveryMeeting(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                                  const Collider2D* ignore) {
    Physics2D::SyncTransforms();
    Vector2 dir = direction.Normalized();
    float length = distance > 0 ? std::min(distance, Physics2D::maxCastDistance) : 0.0f;
    bool point = dir == Vector2{} || length <= 0;
    b2RayCastInput input;
    input.p1 = {origin.x, origin.y};
    Vector2 end = origin + dir * length;
    input.p2 = {end.x, end.y};
    input.maxFraction = 1;
    // A body lists its fixtures youngest first; the world lists bodies youngest first.
    std::vector<b2Fixture*> pieces;
    for (b2Body* body = PhysicsWorld::Current()->Native().GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) pieces.push_back(f);
    }
    std::reverse(pieces.begin(), pieces.end());
    std::vector<Meeting> found;
    for (size_t i = 0; i < pieces.size(); ++i) {
        b2Fixture* f = pieces[i];
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        if (c == ignore || !mask.Contains(c->gameObject()->layer())) continue;
        if (c->isTrigger() && !Physics2D::queriesHitTriggers) continue;
        b2RayCastOutput out;
        if (!point && f->RayCast(&out, input, 0)) {
            b2Vec2 at = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
            found.push_back({c, out.fraction, {at.x, at.y}, {out.normal.x, out.normal.y}, int(i)});
        } else if (f->TestPoint(input.p1)) {
            found.push_back({c, 0, origin, -dir, int(i)});
        }
    }
    std::sort(found.begin(), found.end(), Before);
    // Of each collider only its nearest meeting counts.
    std::vector<Meeting> firsts;
    for (const Meeting& m : found)
        if (std::none_of(firsts.begin(), firsts.end(),
                         [&](const Meeting& f) { return f.collider == m.collider; }))
            firsts.push_back(m);
    return firsts;
}

void ExpectSame(const RaycastHit2D& hit, const Meeting* want, float length) {
    if (!want) {
        EXPECT_FALSE(hit) << "hit " << hit.collider->gameObject()->Name();
        return;
    }
    ASSERT_TRUE(hit) << "missed " << want->collider->gameObject()->Name();
    EXPECT_EQ(hit.collider.Get(), want->collider)
        << hit.collider->gameObject()->Name() << " for " << want->collider->gameObject()->Name();
    EXPECT_EQ(hit.fraction, want->fraction);
    EXPECT_EQ(hit.distance, want->fraction * length);
    EXPECT_EQ(hit.point.x, want->point.x);
    EXPECT_EQ(hit.point.y, want->point.y);
    EXPECT_EQ(hit.normal.x, want->normal.x);
    EXPECT_EQ(hit.normal.y, want->normal.y);
}

struct Scene {
    const char* label;
    unsigned seed;
    int shapes;
    float spread;    // shapes stand in a square this wide
    bool moving;     // some shapes hang on bodies that fall, slide or jump between rays
    bool grazing;    // rays run along box sides and start on outlines
    float rayLength; // 0: lengths drawn at random, unlimited ones among them
    bool earlyRay;   // a ray is cast while the world holds only its first few shapes
};

// Every kind of ray against a world of random shapes, the same answer as trying each collider in turn:
// masks, triggers hit or skipped, an ignored collider, starts inside shapes, no length, rays along box
// sides, twins in one place, concave and many-edged colliders, and shapes that move, vanish or stop
// taking part between rays.
class RayGridTest : public PhysicsTestWorld, public ::testing::WithParamInterface<Scene> {};

TEST_P(RayGridTest, EveryRayFindsWhatTryingEveryColliderFinds) {
    const Scene& scene = GetParam();
    std::mt19937 random(scene.seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Grazing scenes keep to whole and half units, so sides line up with rays exactly.
    auto coordinate = [&](float half) {
        float v = uniform(-half, half);
        return scene.grazing ? std::round(v * 2) / 2 : v;
    };

    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < scene.shapes; ++i) {
        auto* object = Place("shape" + std::to_string(i),
                             {coordinate(scene.spread / 2), coordinate(scene.spread / 2)}, pick(4));
        if (!scene.grazing) object->transform()->SetEulerAngles({0, 0, uniform(0, 360)});
        Collider2D* c = nullptr;
        switch (pick(5)) {
        case 0:
            c = object->AddComponent<CircleCollider2D>();
            static_cast<CircleCollider2D*>(c)->SetRadius(scene.grazing ? 0.5f : uniform(0.1f, 1.5f));
            break;
        case 1:
            c = object->AddComponent<BoxCollider2D>();
            static_cast<BoxCollider2D*>(c)->SetSize(
                scene.grazing ? Vector2{1, 2} : Vector2{uniform(0.1f, 4), uniform(0.1f, 4)});
            break;
        case 2: // concave: several pieces
            c = object->AddComponent<PolygonCollider2D>();
            static_cast<PolygonCollider2D*>(c)->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
            break;
        case 3: // a zigzag of edges meeting at shared corners
            c = object->AddComponent<EdgeCollider2D>();
            static_cast<EdgeCollider2D*>(c)->SetPoints({{-2, 0}, {-1, 1}, {0, 0}, {1, 1}, {2, 0}});
            break;
        default: // a twin of an earlier shape, in the same place
            if (!colliders.empty()) {
                Collider2D* of = colliders[size_t(pick(int(colliders.size())))];
                object->transform()->SetPosition(of->transform()->position());
                object->transform()->SetRotation(of->transform()->rotation());
                if (auto* circle = dynamic_cast<CircleCollider2D*>(of)) {
                    c = object->AddComponent<CircleCollider2D>();
                    static_cast<CircleCollider2D*>(c)->SetRadius(circle->radius());
                } else if (auto* box = dynamic_cast<BoxCollider2D*>(of)) {
                    c = object->AddComponent<BoxCollider2D>();
                    static_cast<BoxCollider2D*>(c)->SetSize(box->size());
                }
            }
            if (!c) c = object->AddComponent<BoxCollider2D>();
        }
        c->SetIsTrigger(pick(6) == 0);
        if (scene.moving && pick(2) == 0) {
            auto* body = object->AddComponent<Rigidbody2D>();
            body->SetIsKinematic(pick(2) == 0);
            body->SetVelocity({uniform(-10, 10), uniform(-10, 10)});
            bodies.push_back(body);
        }
        colliders.push_back(c);
        if (scene.earlyRay && i == 2) Physics2D::Raycast({0, 0}, {1, 0}, 1); // the grid is laid over these
    }
    // One very wide floor and one shape far out: what the grid does not file, every ray still tries.
    Box("floor", {0, -scene.spread}, {scene.spread * 40, 1}, 0);
    Circle("faraway", {scene.spread * 30, scene.spread * 10}, 1, 1);

    std::vector<Collider2D*> moved; // rays look for what was moved last more often
    auto target = [&]() -> Vector2 {
        Collider2D* c = !moved.empty() && pick(2) == 0 ? moved[size_t(pick(int(moved.size())))]
                                                       : colliders[size_t(pick(int(colliders.size())))];
        return Vector2(c->transform()->position());
    };
    const Vector2 axes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int round = 0; round < 6; ++round) {
        for (int ray = 0; ray < 150; ++ray) {
            SCOPED_TRACE("round " + std::to_string(round) + " ray " + std::to_string(ray));
            Vector2 origin;
            switch (pick(3)) {
            case 0:
                origin = target(); // inside a shape, mostly
                break;
            case 1:
                origin = target() + Vector2{coordinate(2), coordinate(2)};
                break;
            default:
                origin = {coordinate(scene.spread * 0.7f), coordinate(scene.spread * 0.7f)};
            }
            Vector2 direction =
                scene.grazing || pick(4) == 0 ? axes[pick(4)] : Vector2{uniform(-1, 1), uniform(-1, 1)};
            if (pick(20) == 0) direction = {};
            float distance = scene.rayLength;
            if (distance == 0) {
                const float lengths[] = {0, 0.5f, 3, 12, 40, Physics2D::Infinity};
                distance = lengths[pick(6)];
            }
            LayerMask mask{pick(3) == 0 ? 0xFFFFFFFFu : std::uint32_t(1 + pick(15))};
            Physics2D::queriesHitTriggers = pick(3) != 0;
            const Collider2D* ignore =
                pick(3) == 0 ? colliders[size_t(pick(int(colliders.size())))] : nullptr;

            float length =
                direction.Normalized() == Vector2{} ? 0.0f : std::min(distance, Physics2D::maxCastDistance);
            std::vector<Meeting> all = EveryMeeting(origin, direction, distance, mask, ignore);
            RaycastHit2D hit = Physics2D::Raycast(origin, direction, distance, mask, ignore);
            std::vector<Meeting> unignored = EveryMeeting(origin, direction, distance, mask, nullptr);
            std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(origin, direction, distance, mask);
            // All of them come nearest first, equally near ones oldest first.
            std::stable_sort(unignored.begin(), unignored.end(), [&](const Meeting& a, const Meeting& b) {
                float da = a.fraction * length, db = b.fraction * length;
                return da != db ? da < db : a.collider->creationOrder() < b.collider->creationOrder();
            });
            {
                SCOPED_TRACE("nearest");
                ExpectSame(hit, all.empty() ? nullptr : &all.front(), length);
            }
            SCOPED_TRACE("all");
            ASSERT_EQ(hits.size(), unignored.size());
            for (size_t i = 0; i < hits.size(); ++i) ExpectSame(hits[i], &unignored[i], length);
        }
        // Between rounds things move, some go, some stop taking part and come back.
        Step(5);
        Physics2D::Raycast({0, 0}, {1, 0}, 1); // files what the steps moved, before the jumps below
        moved.clear();
        for (int i = 0; i < 4; ++i) {
            Collider2D* c =
                bodies.empty() || i % 2
                    ? colliders[size_t(pick(int(colliders.size())))]
                    : bodies[size_t(pick(int(bodies.size())))]->gameObject()->GetComponent<Collider2D>();
            c->transform()->SetPosition({coordinate(scene.spread / 2), coordinate(scene.spread / 2)});
            moved.push_back(c);
        }
        if (!bodies.empty()) {
            Rigidbody2D* body = bodies[size_t(pick(int(bodies.size())))];
            body->SetSimulated(!body->simulated());
        }
        Collider2D* c = colliders[size_t(pick(int(colliders.size())))];
        c->SetEnabled(!c->enabled());
    }
}

const Scene scenes[] = {
    {"sparse", 1, 40, 60, false, false, 0, false},
    {"crowded", 2, 300, 20, false, false, 0, false},
    {"crowd after the first ray", 7, 300, 20, false, false, 0, true},
    {"moving", 3, 150, 30, true, false, 0, false},
    {"grazing", 4, 120, 16, false, true, 0, false},
    {"grazing and moving", 5, 120, 16, true, true, 0, false},
    {"short rays in a crowd", 6, 150, 10, true, false, 1.5f, false},
};

INSTANTIATE_TEST_SUITE_P(Scenes, RayGridTest, ::testing::ValuesIn(scenes),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name = info.param.label;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
