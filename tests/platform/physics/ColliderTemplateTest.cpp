/*
 * Checks that collider and body settings stored in a prefab survive loading and instantiation and
 * then take effect in physics queries. The test loads a template from the fixture folder, places a
 * copy at x 3, reads its components back and probes the world on both sides of the box's right
 * face.
 */
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ColliderTemplateTest, TemplateFieldsReachTheWorld) {
    Engine engine;
    PhysicsSystem physics(engine);
    engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
    engine.Scenes().SwitchNow("Empty");
    ASSERT_TRUE(Resources::SetRoot(LASTEVAC_TEST_FIXTURES "/physics"));
    auto crateTemplate = Resources::Load("Prefabs/Crate");
    ASSERT_NE(crateTemplate, nullptr);
    GameObject* crate = Instantiate(*crateTemplate, Vector3{3, 0, 0}, Quaternion::Identity());

    auto* box = crate->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (Vector2{2, 1}));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(crate->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(crate->GetComponentInChildren<CircleCollider2D>()->radius(), 0.25f);

    // The box spans x 2..4 and y 0..1 in the world.
    EXPECT_TRUE(Physics2D::OverlapPoint({3.9f, 0.9f}, Physics2D::DefaultRaycastLayers));
    // Only x differs from the point above: the right face is at 3 + 2 / 2 = 4, so 3.9 is inside
    // and 4.1 is not.
    EXPECT_FALSE(Physics2D::OverlapPoint({4.1f, 0.9f}, Physics2D::DefaultRaycastLayers));
}
