#pragma once

#include "platform/core/Object.h"
#include "platform/render/components/SpriteRenderer.h"

namespace platform {
class FieldVisitor;
}

// One layer of a parallax backdrop: the renderer of its quad and how far its texture slides per world unit
// the camera travels (in texture widths).
struct BgTexture {
    platform::Ref<platform::SpriteRenderer> Background;
    float speedBG = 0;

    void Describe(platform::FieldVisitor& visitor);
};
