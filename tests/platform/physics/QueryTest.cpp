/*
 * Builds one fixed level and checks the rays, shape casts and overlaps of Physics2D against
 * positions worked out by hand. The fixture gives the shapes layers 0 to 9, so a case can single
 * one out with a mask, and the expected numbers follow from the sizes in SetUp: moving a shape
 * there changes results in several tests. Results with equal distances are expected in creation
 * order, which makes the order of the SetUp lines part of the test. The last test runs without the
 * fixture, to see what queries give when there is no world.
 */
#include "PhysicsTestWorld.h"

#include <cmath>
#include <vector>

using namespace platform;

namespace {

// Smaller than the skin of about 0.01 that Box2D keeps around polygons, so a distance that still
// included the skin would fail.
constexpr float tolerance = 2e-3f;
// About 0.7071: half the diagonal of a unit square, and also each component of a unit vector at 45
// degrees.
const float diag = std::sqrt(0.5f);

// A small level: ground, a wall, a ball, a one-line ledge, a trigger, a turned square, a mirrored ramp,
// a box under a scaled parent, two boxes in the same place and a concave block.
class QueryTest : public PhysicsTestWorld {
protected:
    void SetUp() override {
        // This override replaces the base's SetUp, which runs only because it is called here.
        PhysicsTestWorld::SetUp();
        // The centre comes first, then the full size: the top of the ground is at y = 0, and the
        // wall spans x 4.5 to 5.5 and y 0 to 2.
        Box("ground", {0, -1}, {40, 2}, 0);
        Box("wall", {5, 1}, {1, 2}, 1);
        Circle("ball", {-5, 1}, 0.5f, 2);
        auto* ledge = Place("ledge", {0, 3}, 3)->AddComponent<EdgeCollider2D>();
        ledge->SetPoints({{-2, 0}, {2, 0}});
        Box("sensor", {10, 1}, {1, 1}, 4, true);
        // Turned by 45 degrees, its corners reach 0.7071 from the centre, so the top one is at y =
        // 6.7071.
        Box("diamond", {0, 6}, {1, 1}, 5)->transform()->SetEulerAngles({0, 0, 45});
        // Local right angle at the origin, slope rising to the left once mirrored.
        auto* ramp = Place("ramp", {-10, 0}, 6);
        // The half turn about y sends local x to -x, so the corners land at (-10, 0), (-12, 0) and
        // (-10, 1).
        ramp->transform()->SetEulerAngles({0, 180, 0});
        ramp->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {0, 1}});
        auto* stretch = Place("stretch", {15, 4}, 7);
        // The child's box comes out 2 wide and 0.5 high, spanning x 14 to 16 and y 3.75 to 4.25.
        stretch->transform()->SetLocalScale({2, 0.5f, 1});
        Place("scaled", {15, 4}, 7, stretch->transform())->AddComponent<BoxCollider2D>();
        // B is made before A, so a result sorted by name instead of by creation would show.
        Box("twinB", {0, 10}, {1, 1}, 8);
        Box("twinA", {0, 10}, {1, 1}, 8);
        // An L: a base from x 24 to 27 up to y = 1 and an upright from x 24 to 25 up to y = 3,
        // leaving a notch above the base.
        Place("crown", {0, 0}, 9)
            ->AddComponent<PolygonCollider2D>()
            ->SetPoints({{24, 0}, {27, 0}, {27, 1}, {25, 1}, {25, 3}, {24, 3}});
    }
};

struct Expected {
    std::string collider; // "" for no hit
    Vector2 point;
    Vector2 normal;
    float distance;
};

// An empty name expects a miss. Otherwise the hit is asserted before its collider is used, and a
// failure leaves only this helper, so the caller's other cases still run.
void ExpectHit(const RaycastHit2D& hit, const Expected& e, const std::string& label) {
    SCOPED_TRACE(label);
    if (e.collider.empty()) {
        // The text after << is evaluated only when the check fails, so a miss never goes through
        // its null collider.
        EXPECT_FALSE(hit) << "hit " << hit.collider->gameObject()->Name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->Name(), e.collider);
    EXPECT_NEAR(hit.point.x, e.point.x, tolerance);
    EXPECT_NEAR(hit.point.y, e.point.y, tolerance);
    EXPECT_NEAR(hit.normal.x, e.normal.x, tolerance);
    EXPECT_NEAR(hit.normal.y, e.normal.y, tolerance);
    EXPECT_NEAR(hit.distance, e.distance, tolerance);
}

// Keeps the order of the results, so comparing the lists checks the sorting too. Each entry must
// have a collider.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject()->Name());
    return names;
}

std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (auto* c : colliders) names.push_back(c->gameObject()->Name());
    return names;
}

TEST_F(QueryTest, RaycastFindsNearestShapeWithPointNormalAndDistance) {
    struct Case {
        const char* label;
        Vector2 origin, direction;
        float distance;
        LayerMask mask;
        Expected expected;
    };
    // A direction is normalised first: (-3, 0) still gives 4.5, not 1.5. A ray starting inside a
    // shape hits it at distance 0, at its origin, with the normal facing back along the ray. On
    // the mirrored slope, x = -11 is halfway up, so the ray from y = 5 meets y = 0.5 after 4.5,
    // with normal (-1, 2) / sqrt(5). In "concave step" the ray enters the notch and meets y = 1
    // after 4; a convex hull would stop it at y = 2, after 3.
    const Case cases[] = {
        {"box face", {0, 1}, {1, 0}, 20, Physics2D::AllLayers, {"wall", {4.5f, 1}, {-1, 0}, 4.5f}},
        {"circle", {0, 1}, {-3, 0}, 20, Physics2D::AllLayers, {"ball", {-4.5f, 1}, {1, 0}, 4.5f}},
        {"edge", {0, 5}, {0, -1}, 10, Physics2D::AllLayers, {"ledge", {0, 3}, {0, 1}, 2}},
        {"mask skips edge", {0, 5}, {0, -1}, 10, ~LayerMask::Layer(3), {"ground", {0, 0}, {0, 1}, 5}},
        {"too short", {0, 1}, {1, 0}, 4, Physics2D::AllLayers, {"", {}, {}, 0}},
        {"starts inside", {0, -1}, {0, -1}, 10, Physics2D::AllLayers, {"ground", {0, -1}, {0, 1}, 0}},
        {"inside but masked out", {0, -1}, {0, 1}, 10, LayerMask::Layer(3), {"ledge", {0, 3}, {0, -1}, 4}},
        {"trigger", {8, 1}, {1, 0}, 5, Physics2D::AllLayers, {"sensor", {9.5f, 1}, {-1, 0}, 1.5f}},
        {"mirrored slope",
         {-11, 5},
         {0, -1},
         10,
         Physics2D::AllLayers,
         {"ramp", {-11, 0.5f}, {-0.4472136f, 0.8944272f}, 4.5f}},
        {"turned square",
         {0.2f, 8},
         {0, -1},
         5,
         LayerMask::Layer(5),
         {"diamond", {0.2f, 6.5071068f}, {diag, diag}, 1.4928932f}},
        {"scaled parent",
         {15.9f, 10},
         {0, -1},
         10,
         Physics2D::AllLayers,
         {"scaled", {15.9f, 4.25f}, {0, 1}, 5.75f}},
        {"concave step", {26, 5}, {0, -1}, 10, Physics2D::AllLayers, {"crown", {26, 1}, {0, 1}, 4}},
        {"no direction, outside", {0, 1}, {0, 0}, 10, Physics2D::AllLayers, {"", {}, {}, 0}},
        {"unlimited",
         {-15, 1},
         {1, 0},
         Physics2D::Infinity,
         LayerMask::Layer(1),
         {"wall", {4.5f, 1}, {-1, 0}, 19.5f}},
    };
    for (const Case& c : cases)
        ExpectHit(Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask), c.expected, c.label);

    RaycastHit2D hit = Physics2D::Raycast({0, 1}, {1, 0}, 20);
    // The fraction is the part of the asked length that was travelled: 4.5 of 20 is 0.225.
    EXPECT_NEAR(hit.fraction, 4.5f / 20, 1e-4f);
    // A ray has no width, so the centre at the hit and the point of contact are the same.
    EXPECT_EQ(hit.centroid, hit.point);
    ExpectHit(Physics2D::Linecast({0, 1}, {6, 1}), {"wall", {4.5f, 1}, {-1, 0}, 4.5f}, "linecast");
    // The line ends at x = 4, half a unit before the wall's face.
    ExpectHit(Physics2D::Linecast({0, 1}, {4, 1}), {"", {}, {}, 0}, "linecast short");
}

TEST_F(QueryTest, TriggersAreHitUnlessQueriesSkipThem) {
    EXPECT_EQ(NameOf(Physics2D::Raycast({8, 1}, {1, 0}, 5).collider.Get()), "sensor");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10, 1})), "sensor");
    Physics2D::queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Raycast({8, 1}, {1, 0}, 5));
    // The ray starts at the sensor's centre and ends inside it, so only the start could report it.
    EXPECT_FALSE(Physics2D::Raycast({10, 1}, {1, 0}, 0.1f)); // from inside, too
    EXPECT_EQ(Physics2D::OverlapPoint({10, 1}), nullptr);
    EXPECT_FALSE(Physics2D::CircleCast({8, 1}, 0.2f, {1, 0}, 5));
}

TEST_F(QueryTest, AllResultsComeNearestFirstThenInCreationOrder) {
    struct Case {
        const char* label;
        std::vector<RaycastHit2D> hits;
        std::vector<std::string> names;
        std::vector<float> distances;
    };
    // "ray across" runs at y = 1.2, above the ramp's tip, and meets the ball 0.2 above its centre:
    // half the chord is sqrt(0.25 - 0.04) = 0.4583, so the distance is 20 - 5.4583 = 14.5417. In
    // "box across" the box's lower edge is at y = 0.75, where the slope is at x = -10.5; its
    // centre stops 0.25 before that, after 9.25. The crown is to appear once however many pieces
    // it is made of.
    const Case cases[] = {
        {"ray across",
         Physics2D::RaycastAll({-20, 1.2f}, {1, 0}, 40),
         {"ball", "wall", "sensor"},
         {14.541742f, 24.5f, 29.5f}},
        {"ray ties",
         Physics2D::RaycastAll({0, 15}, {0, -1}, 20),
         {"twinB", "twinA", "diamond", "ledge", "ground"},
         {4.5f, 4.5f, 8.2928932f, 12, 15}},
        {"ray from inside",
         Physics2D::RaycastAll({0, -1}, {0, 1}, 20),
         {"ground", "ledge", "diamond", "twinB", "twinA"},
         {0, 4, 6.2928932f, 10.5f, 10.5f}},
        {"concave counted once", Physics2D::RaycastAll({23, 0.5f}, {1, 0}, 10), {"crown"}, {1}},
        {"circle ties",
         Physics2D::CircleCastAll({0, 15}, 0.25f, {0, -1}, 6),
         {"twinB", "twinA"},
         {4.25f, 4.25f}},
        {"box across",
         Physics2D::BoxCastAll({-20, 1}, {0.5f, 0.5f}, 0, {1, 0}, 40),
         {"ramp", "ball", "wall", "sensor"},
         {9.25f, 14.25f, 24.25f, 29.25f}},
        {"linecast", Physics2D::LinecastAll({0, 5}, {0, -5}), {"ledge", "ground"}, {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Names(c.hits), c.names);
        // Bounded by both lists, since a failed comparison of names does not stop the test and the
        // lengths may then differ.
        for (size_t i = 0; i < c.hits.size() && i < c.distances.size(); ++i)
            EXPECT_NEAR(c.hits[i].distance, c.distances[i], tolerance) << c.names[i];
    }
}

TEST_F(QueryTest, ShapeCastsStopAtTheTrueOutline) {
    struct Case {
        const char* label;
        RaycastHit2D hit;
        Expected expected;
        Vector2 centroid;
    };
    // Distance is how far the centre travels, point is the contact on the outline and centroid is
    // where the centre stops: a circle of radius 0.5 sent from x = 0 to the face at 4.5 travels 4.
    // A box turned by 45 degrees leads with its corner and stops 0.7071 before the face. In "box
    // on square corner" the lower side starts at 8.5 and meets the corner at 6.7071, after 1.7929.
    // A shape that overlaps at the start reports distance 0 and its own starting centre as the
    // point.
    const Case cases[] = {
        {"circle on box face",
         Physics2D::CircleCast({0, 1}, 0.5f, {1, 0}, 20),
         {"wall", {4.5f, 1}, {-1, 0}, 4},
         {4, 1}},
        {"circle on edge",
         Physics2D::CircleCast({1.5f, 5}, 0.5f, {0, -1}, 10),
         {"ledge", {1.5f, 3}, {0, 1}, 1.5f},
         {1.5f, 3.5f}},
        {"circle on circle",
         Physics2D::CircleCast({-8, 1}, 0.5f, {1, 0}, 10),
         {"ball", {-5.5f, 1}, {-1, 0}, 2},
         {-6, 1}},
        {"box on box face",
         Physics2D::BoxCast({0, 1}, {1, 1}, 0, {1, 0}, 20),
         {"wall", {4.5f, 1}, {-1, 0}, 4},
         {4, 1}},
        {"turned box corner",
         Physics2D::BoxCast({0, 1}, {1, 1}, 45, {1, 0}, 20),
         {"wall", {4.5f, 1}, {-1, 0}, 4.5f - diag},
         {4.5f - diag, 1}},
        {"box on square corner",
         Physics2D::BoxCast({0, 9}, {1, 1}, 0, {0, -1}, 5, LayerMask::Layer(5)),
         {"diamond", {0, 6 + diag}, {0, 1}, 2.5f - diag},
         {0, 6.5f + diag}},
        {"circle misses", Physics2D::CircleCast({0, 1}, 0.5f, {1, 0}, 3.9f), {"", {}, {}, 0}, {}},
        {"circle starts overlapping",
         Physics2D::CircleCast({0, 0.2f}, 0.5f, {1, 0}, 3),
         {"ground", {0, 0.2f}, {-1, 0}, 0},
         {0, 0.2f}},
        {"box of no length",
         Physics2D::BoxCast({5, 1}, {0.5f, 0.5f}, 0, {1, 0}, 0),
         {"wall", {5, 1}, {-1, 0}, 0},
         {5, 1}},
    };
    for (const Case& c : cases) {
        ExpectHit(c.hit, c.expected, c.label);
        // The centroid of a miss is only a filler in the table and is not compared.
        if (c.hit) {
            EXPECT_NEAR(c.hit.centroid.x, c.centroid.x, tolerance) << c.label;
            EXPECT_NEAR(c.hit.centroid.y, c.centroid.y, tolerance) << c.label;
        }
    }
    // The zero-length cast reports everything it overlaps, at distance 0.
    auto touching = Physics2D::CircleCastAll({4.4f, 0.05f}, 0.2f, {0, 0}, 0);
    // The centre is 0.05 above the ground and 0.1 left of the wall, both less than the radius of
    // 0.2; the ground was made first, so it leads.
    EXPECT_EQ(Names(touching), (std::vector<std::string>{"ground", "wall"}));
    for (auto& h : touching) EXPECT_EQ(h.distance, 0);

    // The form that fills a kept buffer finds the same, and drops what the buffer held before.
    std::vector<RaycastHit2D> kept = Physics2D::CircleCastAll({0, 15}, 0.25f, {0, -1}, 6);
    // The buffer has to start with other hits in it, or the next call could not show that they are
    // dropped.
    ASSERT_FALSE(kept.empty());
    Physics2D::CircleCastAll({4.4f, 0.05f}, 0.2f, {0, 0}, 0, Physics2D::DefaultRaycastLayers, kept);
    EXPECT_EQ(Names(kept), Names(touching));
    Physics2D::CircleCastAll({0, 15}, 0.25f, {0, -1}, 6, Physics2D::DefaultRaycastLayers, kept);
    EXPECT_EQ(Names(kept), (std::vector<std::string>{"twinB", "twinA"}));
    EXPECT_NEAR(kept[0].distance, 4.25f, 1e-3f);
}

TEST_F(QueryTest, OverlapsUseTheTrueOutlineAndLayerMasks) {
    struct Case {
        const char* label;
        std::vector<Collider2D*> found;
        std::vector<std::string> names;
    };
    // Here 5 mm decides. The circle's centre is 0.3 from the wall and its radius is 0.295. The
    // turned boxes lie 0.655 and 0.645 from the square's centre along the diagonal, where the two
    // half widths add up to 0.5 + 0.15 = 0.65. An edge has no inside, so a point on its line finds
    // nothing. The point (-9.5, 0.5) would lie in the ramp if it were not mirrored.
    const Case cases[] = {
        {"circle on corner", Physics2D::OverlapCircleAll({4.4f, 0.05f}, 0.2f), {"ground", "wall"}},
        {"circle 5 mm off a box", Physics2D::OverlapCircleAll({4.2f, 1}, 0.295f), {}},
        {"box across an edge", Physics2D::OverlapBoxAll({0, 3}, {1, 1}, 0), {"ledge"}},
        // Turned boxes facing the square's upper right side, 5 mm off it and 5 mm into it.
        {"turned box off", Physics2D::OverlapBoxAll({0.46316f, 6.46316f}, {0.3f, 0.3f}, 45), {}},
        {"turned box into", Physics2D::OverlapBoxAll({0.45609f, 6.45609f}, {0.3f, 0.3f}, 45), {"diamond"}},
        {"same place", Physics2D::OverlapBoxAll({0, 10}, {0.5f, 0.5f}, 0), {"twinB", "twinA"}},
        {"masked", Physics2D::OverlapBoxAll({0, 10}, {0.5f, 0.5f}, 0, LayerMask::Layer(0)), {}},
        {"point in concave", Physics2D::OverlapPointAll({24.5f, 2}), {"crown"}},
        {"point in concave notch", Physics2D::OverlapPointAll({26, 2}), {}},
        {"point on edge line", Physics2D::OverlapPointAll({0, 3}), {}},
        {"point in mirrored", Physics2D::OverlapPointAll({-10.5f, 0.5f}), {"ramp"}},
        {"point outside mirrored", Physics2D::OverlapPointAll({-9.5f, 0.5f}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(c.found), c.names) << c.label;

    // The forms with a single result return the oldest of several matches, here the twin made
    // first.
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({0, 10}, 0.1f)), "twinB");
    EXPECT_EQ(NameOf(Physics2D::OverlapBox({5, 1}, {0.1f, 0.1f}, 30)), "wall");
    // With the wall's layer masked out nothing else covers this point, and the empty name stands
    // for null.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({5, 1}, ~LayerMask::Layer(1))), "");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({5, 1})), "wall");
}

// A plain TEST, without the fixture, so no physics world is set up for these calls.
TEST(PhysicsWithoutWorld, QueriesFindNothing) {
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
    EXPECT_TRUE(Physics2D::CircleCastAll({0, 0}, 1, {1, 0}, 10).empty());
    // Starts with two empty hits, to show that the buffer is emptied even when there is nothing to
    // search.
    std::vector<RaycastHit2D> kept(2);
    Physics2D::CircleCastAll({0, 0}, 1, {1, 0}, 10, Physics2D::DefaultRaycastLayers, kept);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

} // namespace
