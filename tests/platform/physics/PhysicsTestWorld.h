/*
 * Shared fixture that gives each physics test its own engine, physics system and empty scene.
 * SetUp switches to the scene before a test places anything; the builders then create objects and
 * return the new collider for further setup. Queries see placed shapes at once, while trigger
 * calls need Step to run frames.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>
#include <string>

// An engine with a physics system and an empty scene, plus builders for the shapes tests place.
class PhysicsTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().RegisterBuilder("Empty", [](platform::Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
        platform::Physics2D::gravity = {0, -9.81f};
        platform::Physics2D::queriesHitTriggers = true;
    }
    // The flag is static and outlives the fixture, so a test that turns it off would otherwise
    // affect tests that don't use this class.
    void TearDown() override { platform::Physics2D::queriesHitTriggers = true; }

    static platform::GameObject* Place(const std::string& name, platform::Vector2 position, int layer = 0,
                                       platform::Transform* parent = nullptr) {
        auto* object = platform::GameObject::Create(name, parent);
        object->SetLayer(layer);
        // Set after parenting and in world space, so the position isn't relative to the parent.
        object->transform()->SetPosition(position);
        return object;
    }
    static platform::BoxCollider2D* Box(const std::string& name, platform::Vector2 position,
                                        platform::Vector2 size, int layer = 0, bool trigger = false) {
        auto* box = Place(name, position, layer)->AddComponent<platform::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static platform::CircleCollider2D* Circle(const std::string& name, platform::Vector2 position,
                                              float radius, int layer = 0, bool trigger = false) {
        auto* circle = Place(name, position, layer)->AddComponent<platform::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(trigger);
        return circle;
    }
    // Whole fixed steps, one per frame.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(platform::Time::fixedDeltaTime);
    }
    // Null gives an empty name, so a miss can be compared like a hit.
    static std::string NameOf(const platform::Collider2D* c) { return c ? c->gameObject()->Name() : ""; }

    // Declared before physics, which is built from it and has to be destroyed first.
    platform::Engine engine;
    platform::PhysicsSystem physics{engine};
};
