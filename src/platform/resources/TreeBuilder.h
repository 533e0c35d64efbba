#pragma once

#include "platform/resources/JsonFieldLoader.h"
#include "platform/resources/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Scene;
class Transform;

// Builds template trees into a scene the way an engine places a copy: every root is held inactive while
// its objects, components and fields are set; Finish resolves the references between objects and then
// activates each root per its own flag, so Awake and OnEnable see the loaded values.
class TreeBuilder final : private ReferenceSink {
public:
    // Scene files have their "/" paths checked when they load; copies placed at run time do not.
    explicit TreeBuilder(Scene& scene, bool scenePathsChecked = false)
        : scene(scene), scenePathsChecked(scenePathsChecked) {}

    GameObject* Build(const Template& owner, const TemplateNode& node, Transform* parent);
    void Finish() {
        ResolveReferences();
        Activate();
    }
    void ResolveReferences();
    void Activate();
    // The roots built so far stay switched off at Activate, whatever their nodes say.
    void KeepRootsInactive() {
        for (auto& entry : held) entry.active = false;
    }
    // The active flag each built root gets from Activate, in build order.
    std::vector<bool> HeldActiveFlags() const;

private:
    struct Held {
        Ref<GameObject> root;
        bool active;
    };
    struct Pending {
        std::unique_ptr<RefAccess> field;
        std::string path;
        std::string where;
        Ref<GameObject> context;
    };

    GameObject* BuildNode(const Template& owner, const TemplateNode& node, Transform* parent,
                          GameObject* fileRoot, bool outermost);
    void LoadComponent(const Template& owner, const TemplateComponent& described, Component& component,
                       GameObject* context);
    void SetActive(GameObject* object, bool active, bool outermost);
    void Reference(RefAccess& field, const std::string& path, const std::string& where) override;
    GameObject* Resolve(const std::string& path, GameObject* context) const;

    Scene& scene;
    bool scenePathsChecked;
    std::vector<Held> held;
    std::vector<Pending> pending;
    GameObject* context = nullptr;
};

} // namespace platform
