/*
 * Answers ray, shape cast and overlap queries against the current physics world. Each query first
 * syncs the world with the transforms. Rays then walk the world's ray grid, while casts and
 * overlaps ask Box2D for fixtures whose boxes meet the searched area and test those exactly. Hits
 * are ranked by distance and then by collider age, overlaps by age alone, so results do not depend
 * on the order in which Box2D reports fixtures. Without a world, or with a non-finite origin, a
 * query finds nothing.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace platform::Physics2D {
namespace {

// Returns null when there is no current world, which callers must check before using it.
PhysicsWorld* ReadyWorld() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world) world->Sync();
    return world;
}

// Cheap filter run before the exact geometry tests. Triggers pass only while queriesHitTriggers is
// set, and the flag is read anew for each fixture.
bool Accepts(const Collider2D* c, LayerMask mask) {
    return c && mask.Contains(c->gameObject()->layer()) && (queriesHitTriggers || !c->isTrigger());
}

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Negative lengths also become 0, which turns a cast into a test at its start. An infinite
// distance is cut to maxCastDistance.
float CastLength(float distance) {
    return distance > 0 ? std::min(distance, maxCastDistance) : 0.0f; // NaN reads as no length
}

// A box without size still meets each fixture box that holds or touches the point.
b2AABB PointBox(Vector2 p) {
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(p);
    return box;
}

// One meeting of a ray or shape with a collider, before it becomes a RaycastHit2D. The distance is
// in world units and the fraction is the share of the cast length; the centroid is where the cast
// shape's origin stands at that moment.
struct Candidate {
    Collider2D* collider;
    float distance;
    float fraction;
    Vector2 point;
    Vector2 normal;
    Vector2 centroid;
};

// The distances are compared exactly. Ties are common, because whatever overlaps the start has
// distance 0, and creation order then settles them the same way on each run.
bool Nearer(const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->creationOrder() < b.collider->creationOrder();
}

RaycastHit2D ToHit(const Candidate& c) {
    RaycastHit2D hit;
    hit.collider.Reset(c.collider);
    hit.point = c.point;
    hit.normal = c.normal;
    hit.centroid = c.centroid;
    hit.distance = c.distance;
    hit.fraction = c.fraction;
    return hit;
}

// A collider with several pieces may be met more than once: keep its nearest meeting.
void Order(std::vector<Candidate>& list) {
    // The first sort puts a collider's meetings side by side, nearest first, so that unique keeps
    // the right one; the last sort ranks the survivors. With an older A at 3 and 2 and a younger B
    // at 1, the list goes A2 A3 B1, then A2 B1, then B1 A2.
    std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        if (a.collider != b.collider) return a.collider->creationOrder() < b.collider->creationOrder();
        return a.distance < b.distance;
    });
    list.erase(std::unique(list.begin(), list.end(),
                           [](const Candidate& a, const Candidate& b) { return a.collider == b.collider; }),
               list.end());
    std::sort(list.begin(), list.end(), Nearer);
}

// Replaces what `hits` held but keeps its storage, so a caller that passes the same list again can
// avoid allocating.
void OrderedInto(std::vector<Candidate>& list, std::vector<RaycastHit2D>& hits) {
    Order(list);
    hits.clear();
    hits.reserve(list.size());
    for (const Candidate& c : list) hits.push_back(ToHit(c));
}

std::vector<RaycastHit2D> Ordered(std::vector<Candidate>& list) {
    std::vector<RaycastHit2D> hits;
    OrderedInto(list, hits);
    return hits;
}

// A collider with several fixtures can be listed several times; sorting by its unique order puts
// the copies side by side for unique to drop. The caller's list is emptied into the result: the
// explicit move is needed because `list` is a reference and would otherwise be copied.
std::vector<Collider2D*> InCreationOrder(std::vector<Collider2D*>& list) {
    std::sort(list.begin(), list.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->creationOrder() < b->creationOrder();
    });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return std::move(list);
}

// Colliders whose outline holds a point: the oldest one, or all of them.
class PointQuery : public b2QueryCallback {
public:
    // With a list in `all`, matches go there, possibly repeated, and `best` stays null. Without
    // one, `best` ends as the oldest match.
    PointQuery(Vector2 point, LayerMask mask, std::vector<Collider2D*>* all,
               const Collider2D* ignore = nullptr)
        : point(point), mask(mask), all(all), ignore(ignore) {}

    // Returning false would end the Box2D query. It has to run on even after a match, since an
    // older collider may still be reported later.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = PhysicsWorld::ColliderOf(fixture);
        if (c == ignore || !Accepts(c, mask)) return true;
        // A collider no older than the best one cannot win, so the exact test is skipped. This
        // also skips further pieces of the best collider itself.
        if (!all && best && c->creationOrder() >= best->creationOrder()) return true;
        if (!fixture->TestPoint(ToB2(point))) return true;
        if (all)
            all->push_back(c);
        else
            best = c;
        return true;
    }

    Vector2 point;
    LayerMask mask;
    std::vector<Collider2D*>* all;
    const Collider2D* ignore;
    Collider2D* best = nullptr;
};

// Colliders overlapping a shape placed in the world.
class ShapeOverlapQuery : public b2QueryCallback {
public:
    ShapeOverlapQuery(const b2Shape& shape, const b2Transform& placement, LayerMask mask,
                      std::vector<Collider2D*>* all)
        : shape(shape), placement(placement), mask(mask), all(all) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = PhysicsWorld::ColliderOf(fixture);
        if (!Accepts(c, mask)) return true;
        // Same shortcut as in PointQuery, here sparing the costlier shape against shape test.
        if (!all && best && c->creationOrder() >= best->creationOrder()) return true;
        if (!ShapeQueries::Overlaps(*fixture->GetShape(), fixture->GetBody()->GetTransform(), shape,
                                    placement))
            return true;
        if (all)
            all->push_back(c);
        else
            best = c;
        return true;
    }

    // Held by reference, so the shape must outlive the query.
    const b2Shape& shape;
    b2Transform placement;
    LayerMask mask;
    std::vector<Collider2D*>* all;
    Collider2D* best = nullptr;
};

// Tries the pieces of the colliders a ray's walk meets. Box2D's own ray test passes over shapes that hold
// the ray's start; here they are hit right there, at distance 0. Every piece is tested against the whole
// segment, so what a ray finds does not hang on the order the walk meets the colliders in.
class RayTest {
public:
    RayTest(Vector2 origin, Vector2 end, LayerMask mask, const Collider2D* ignore)
        : mask(mask), ignore(ignore) {
        input.p1 = ToB2(origin);
        input.p2 = ToB2(end);
        // A fraction of 1 stands for the whole segment from p1 to p2, so fractions can be
        // multiplied by the cast length to get distances.
        input.maxFraction = 1;
    }

    // Calls found(fraction, point, normal, startsInside) for each piece of `c` the ray meets.
    template <class Found>
    void Run(Collider2D* c, const std::vector<b2Fixture*>& fixtures, Found&& found) const {
        if (c == ignore || !Accepts(c, mask)) return;
        // A body that does not take part in the simulation is out of every query, as in Box2D's broad phase.
        if (fixtures.empty() || !fixtures.front()->GetBody()->IsEnabled()) return;
        for (b2Fixture* fixture : fixtures) {
            b2RayCastOutput output;
            // Child 0 is the whole shape, because Box2D circles, edges and polygons have one child
            // each.
            if (fixture->RayCast(&output, input, 0)) {
                // The point lies at the fraction between both ends: 0.25 of the way from (0,0) to
                // (8,0) is (2,0).
                found(output.fraction, (1.0f - output.fraction) * input.p1 + output.fraction * input.p2,
                      output.normal, false);
                continue;
            }
            // The ray test failed, so the piece is either missed or holds the start. The box
            // comparison rules out most misses before the exact point test.
            const b2AABB& box = fixture->GetAABB(0);
            b2Vec2 p = input.p1;
            if (p.x < box.lowerBound.x || p.y < box.lowerBound.y || p.x > box.upperBound.x ||
                p.y > box.upperBound.y || !fixture->TestPoint(p))
                continue;
            // There is no surface normal inside a shape. The zero vector is a placeholder, and the
            // last argument tells the caller to use the reversed ray direction instead.
            found(0.0f, p, b2Vec2(0, 0), true);
        }
    }

    b2RayCastInput input;
    LayerMask mask;
    const Collider2D* ignore;
};

// The nearest piece a ray meets; of equally near ones the oldest collider's, and of one collider's pieces
// the first met (pieces are tried in the order the collider made them).
struct NearestRayHit {
    // An inside hit counts as fraction 0, so it gives way only to a best hit already at 0 from the
    // same or an older collider. Other hits must be nearer, or equally near and older: after 0.5
    // from collider 7, a 0.5 from collider 3 takes over and a 0.5 from collider 9 is refused. The
    // check on `best` lets a first hit at exactly 1 through.
    void Offer(Collider2D* c, float at, b2Vec2 point, b2Vec2 normalThere, bool inside) {
        if (inside) {
            if (best && fraction == 0 && c->creationOrder() >= best->creationOrder()) return;
        } else if (best &&
                   (at > fraction || (at == fraction && c->creationOrder() >= best->creationOrder()))) {
            return;
        }
        best = c;
        fraction = at;
        hitPoint = point;
        normal = normalThere;
        startsInside = inside;
    }

    Collider2D* best = nullptr;
    float fraction = 1;
    b2Vec2 hitPoint;
    b2Vec2 normal;
    bool startsInside = false;
};

class FixtureCollector : public b2QueryCallback {
public:
    // Empties the borrowed list but keeps its capacity. The exact tests run over this list after
    // the Box2D query has ended.
    FixtureCollector(LayerMask mask, std::vector<b2Fixture*>& fixtures) : mask(mask), fixtures(fixtures) {
        fixtures.clear();
    }
    bool ReportFixture(b2Fixture* fixture) override {
        if (Accepts(PhysicsWorld::ColliderOf(fixture), mask)) fixtures.push_back(fixture);
        return true;
    }
    LayerMask mask;
    std::vector<b2Fixture*>& fixtures;
};

// Lists reused by every cast. Casts never nest (nothing below calls game code) and physics runs on one
// thread (there is one current world); made with room at start-up, so the first blow of a level does not
// allocate either.
struct CastScratch {
    CastScratch() {
        fixtures.reserve(64);
        found.reserve(64);
    }
    std::vector<b2Fixture*> fixtures;
    std::vector<Candidate> found;
};
CastScratch castScratch;

// A ray of no length or direction only finds what holds its start.
void PointRay(PhysicsWorld& world, Vector2 origin, Vector2 dir, LayerMask mask, bool all,
              std::vector<Candidate>& out) {
    // Just one of the two ways fills this list: the query itself when `all` is set, or the single
    // best collider below. Repeated colliders are left for Ordered to remove.
    std::vector<Collider2D*> holding;
    PointQuery inside(origin, mask, all ? &holding : nullptr);
    world.Native().QueryAABB(&inside, PointBox(origin));
    if (inside.best) holding.push_back(inside.best);
    // With no direction, the normal -dir is the zero vector too.
    for (Collider2D* c : holding) out.push_back({c, 0, 0, origin, -dir, origin});
}

void CastShape(const b2Shape& shape, Vector2 origin, float angleRadians, Vector2 direction, float distance,
               LayerMask mask, std::vector<Candidate>& out) {
    PhysicsWorld* world = ReadyWorld();
    if (!world || !IsFinite(origin) || !std::isfinite(angleRadians)) return;
    Vector2 dir = direction.Normalized();
    float length = CastLength(distance);
    // Without a direction or length the shape stays put, and only colliders overlapping it at the
    // start are reported.
    bool sweep = dir != Vector2{} && length > 0;
    b2Transform start(ToB2(origin), b2Rot(angleRadians));
    b2Vec2 translation = ToB2(dir * length);

    // The shape does not turn on its way, so the box around its start and end boxes covers the
    // whole path. A circle of radius 0.5 going 4 to the right from (0,0) searches (-0.5,-0.5) to
    // (4.5,0.5).
    b2AABB box;
    shape.ComputeAABB(&box, start, 0);
    if (sweep) {
        b2Transform end = start;
        end.p += translation;
        b2AABB endBox;
        shape.ComputeAABB(&endBox, end, 0);
        box.Combine(endBox);
    }
    FixtureCollector candidates(mask, castScratch.fixtures);
    world->Native().QueryAABB(&candidates, box);
    for (b2Fixture* f : candidates.fixtures) {
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        const b2Transform& xf = f->GetBody()->GetTransform();
        // Overlap at the start is checked before the sweep and reported at distance 0, with the
        // origin as the point and the reversed direction as the normal.
        if (ShapeQueries::Overlaps(*f->GetShape(), xf, shape, start)) {
            out.push_back({c, 0, 0, origin, -dir, origin});
            continue;
        }
        ShapeQueries::CastHit hit;
        if (!sweep || !ShapeQueries::Cast(*f->GetShape(), xf, shape, start, translation, hit)) continue;
        // A hit at fraction 0.25 of a cast of length 8 has travelled 2; the centroid is the origin
        // moved by that much, while the point is where the surfaces touch.
        float travelled = hit.fraction * length;
        out.push_back(
            {c, travelled, hit.fraction, FromB2(hit.point), FromB2(hit.normal), origin + dir * travelled});
    }
}

// Repeated colliders need no removal here, since the smallest entry is the same with or without
// them.
RaycastHit2D Nearest(std::vector<Candidate>& list) {
    if (list.empty()) return {};
    return ToHit(*std::min_element(list.begin(), list.end(), Nearer));
}

// A non-null `first` asks for the oldest collider alone, and the returned list is then empty. The
// early return leaves `*first` untouched, so callers must set it to null beforehand.
std::vector<Collider2D*> OverlapShape(const b2Shape& shape, Vector2 point, float angleRadians, LayerMask mask,
                                      Collider2D** first) {
    std::vector<Collider2D*> all;
    PhysicsWorld* world = ReadyWorld();
    if (!world || !IsFinite(point) || !std::isfinite(angleRadians)) return all;
    b2Transform placement(ToB2(point), b2Rot(angleRadians));
    ShapeOverlapQuery query(shape, placement, mask, first ? nullptr : &all);
    b2AABB box;
    shape.ComputeAABB(&box, placement, 0);
    world->Native().QueryAABB(&query, box);
    if (first) *first = query.best;
    return InCreationOrder(all);
}

} // namespace

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    return Raycast(origin, direction, distance, mask, nullptr);
}

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                     const Collider2D* ignore) {
    PhysicsWorld* world = ReadyWorld();
    if (!world || !IsFinite(origin)) return {};
    Vector2 dir = direction.Normalized();
    float length = CastLength(distance);
    // A ray without extent has no segment to walk, so it becomes a point test that reports the
    // oldest collider holding the origin.
    if (dir == Vector2{} || length <= 0) {
        PointQuery inside(origin, mask, nullptr, ignore);
        world->Native().QueryAABB(&inside, PointBox(origin));
        if (!inside.best) return {};
        return ToHit({inside.best, 0, 0, origin, -dir, origin});
    }
    RayTest test(origin, origin + dir * length, mask, ignore);
    NearestRayHit nearest;
    // The last callback gives the walk the nearest fraction found so far, which shrinks as better
    // hits are offered. It starts at 1, the full segment.
    world->Rays().Walk(
        test.input.p1, test.input.p2,
        [&](Collider2D* c, const std::vector<b2Fixture*>& fixtures) {
            test.Run(c, fixtures, [&](float at, b2Vec2 point, b2Vec2 normal, bool inside) {
                nearest.Offer(c, at, point, normal, inside);
            });
        },
        [&] { return nearest.fraction; });
    if (!nearest.best) return {};
    RaycastHit2D hit;
    hit.collider.Reset(nearest.best);
    // A ray has no width, so its centroid is the hit point itself.
    hit.point = hit.centroid = FromB2(nearest.hitPoint);
    // The normal stored for a start inside a shape is just a zero placeholder; the reversed
    // direction takes its place.
    hit.normal = nearest.startsInside ? -dir : FromB2(nearest.normal);
    hit.fraction = nearest.fraction;
    hit.distance = nearest.fraction * length;
    return hit;
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    std::vector<Candidate> found;
    PhysicsWorld* world = ReadyWorld();
    if (!world || !IsFinite(origin)) return {};
    Vector2 dir = direction.Normalized();
    float length = CastLength(distance);
    if (dir == Vector2{} || length <= 0) {
        PointRay(*world, origin, dir, mask, true, found);
        return Ordered(found);
    }
    RayTest test(origin, origin + dir * length, mask, nullptr);
    // The limit stays at 1 here, because a near hit must not hide the colliders behind it. Each
    // visit adds at most one entry for its collider.
    world->Rays().Walk(
        test.input.p1, test.input.p2,
        [&](Collider2D* c, const std::vector<b2Fixture*>& fixtures) {
            NearestRayHit nearest; // of this collider's pieces, the nearest counts
            test.Run(c, fixtures, [&](float at, b2Vec2 point, b2Vec2 normal, bool inside) {
                nearest.Offer(c, at, point, normal, inside);
            });
            if (!nearest.best) return;
            Vector2 point = FromB2(nearest.hitPoint);
            found.push_back({c, nearest.fraction * length, nearest.fraction, point,
                             nearest.startsInside ? -dir : FromB2(nearest.normal), point});
        },
        [] { return 1.0f; });
    return Ordered(found);
}

RaycastHit2D Linecast(Vector2 start, Vector2 end, LayerMask mask) {
    // Raycast normalizes the direction, so the length has to be passed separately. From (1,1) to
    // (4,5) it is 5, and a hit at fraction 0.5 has distance 2.5. Equal ends make a point test.
    return Raycast(start, end - start, (end - start).Magnitude(), mask);
}

std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, LayerMask mask) {
    return RaycastAll(start, end - start, (end - start).Magnitude(), mask);
}

RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask) {
    std::vector<Candidate> found;
    // A circle looks the same at any angle, so 0 will do.
    CastShape(CircleOf(radius), origin, 0, direction, distance, mask, found);
    return Nearest(found);
}

std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                        LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    CircleCastAll(origin, radius, direction, distance, mask, hits);
    return hits;
}

void CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask,
                   std::vector<RaycastHit2D>& hits) {
    // The shared list can be used here because CastShape itself touches just the fixture list of
    // the scratch. It must be cleared first, since CastShape appends.
    std::vector<Candidate>& found = castScratch.found;
    found.clear();
    CastShape(CircleOf(radius), origin, 0, direction, distance, mask, found);
    OrderedInto(found, hits);
}

RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                     LayerMask mask) {
    std::vector<Candidate> found;
    // Angles come in degrees and Box2D takes radians: 90 becomes about 1.571.
    CastShape(BoxOf(size), origin, angle * Mathf::Deg2Rad, direction, distance, mask, found);
    return Nearest(found);
}

std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                     float distance, LayerMask mask) {
    std::vector<Candidate> found;
    CastShape(BoxOf(size), origin, angle * Mathf::Deg2Rad, direction, distance, mask, found);
    return Ordered(found);
}

Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask) {
    // Stays null when OverlapShape returns early or nothing overlaps.
    Collider2D* first = nullptr;
    OverlapShape(CircleOf(radius), point, 0, mask, &first);
    return first;
}

std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, LayerMask mask) {
    return OverlapShape(CircleOf(radius), point, 0, mask, nullptr);
}

Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask mask) {
    Collider2D* first = nullptr;
    OverlapShape(BoxOf(size), point, angle * Mathf::Deg2Rad, mask, &first);
    return first;
}

std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle, LayerMask mask) {
    return OverlapShape(BoxOf(size), point, angle * Mathf::Deg2Rad, mask, nullptr);
}

Collider2D* OverlapPoint(Vector2 point, LayerMask mask) {
    PhysicsWorld* world = ReadyWorld();
    if (!world || !IsFinite(point)) return nullptr;
    PointQuery query(point, mask, nullptr);
    // The fixture boxes found at the point are only candidates; PointQuery tests the outlines
    // themselves. Edges have no inside and so never match.
    world->Native().QueryAABB(&query, PointBox(point));
    return query.best;
}

std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask) {
    std::vector<Collider2D*> all;
    PhysicsWorld* world = ReadyWorld();
    if (!world || !IsFinite(point)) return all;
    PointQuery query(point, mask, &all);
    world->Native().QueryAABB(&query, PointBox(point));
    // The query adds a collider once for each of its pieces holding the point, so the repeats are
    // dropped here.
    return InCreationOrder(all);
}

void SyncTransforms() {
    // The sync happens inside ReadyWorld; the returned world is not needed, and without one this
    // does nothing.
    ReadyWorld();
}

} // namespace platform::Physics2D
