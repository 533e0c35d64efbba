#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"

#include <string_view>

// The small panel that offers a rewarded video when the coins do not cover a purchase.
class NotEnoughCoins : public platform::Component {
public:
    static NotEnoughCoins* Instance() { return instance.Get(); }

    platform::Ref<platform::GameObject> Panel;

    void ShowUp();
    void Close();

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    static inline platform::SceneInstance<NotEnoughCoins> instance;
};
