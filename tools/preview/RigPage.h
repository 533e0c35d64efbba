#pragma once

#include "GridLayout.h"
#include "PreviewPage.h"
#include "RigCatalog.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class Camera;
class GameObject;
class SpriteLibrary;
} // namespace platform

namespace preview {

class ClipEventRecorder;

// Every rig built as the game builds characters (RigBuilder, RigRenderer, Animator): one cell per clip
// of each rig's controller and of every set over it, each character playing its own clip over and
// over. Faults of the art (sprites the library lacks, keyed parts the rig lacks) are listed in red.
class RigPage : public PreviewPage {
public:
    explicit RigPage(const platform::SpriteLibrary& sprites);

    std::string Title() const override;
    void Show(bool shown) override;
    void Update(const PageFrame& frame) override;
    void Draw(const PageFrame& frame) override;

private:
    struct Cell {
        std::string group; // "Soldier", or "Guns/Knife" for a set over the soldier's controller
        int groupIndex = 0;
        std::string clip; // empty for a rig shown in its rest pose
        float length = 0;
        bool loop = false;
        std::string events; // hooks the clip calls, for the caption
        platform::GameObject* character = nullptr;
        platform::Ref<platform::Animator> animator;
        platform::Ref<ClipEventRecorder> recorder;
    };
    struct Layout {
        GridLayout grid;
        float pixelsPerUnit = 1;
        float titleHeight = 0;
        float captionHeight = 0;
    };

    void AddGroup(const RigSheetRow& row, int groupIndex);
    platform::GameObject* BuildCharacter(const RigSheetRow& row);
    Layout Arrange(const PageFrame& frame) const;
    float FooterHeight(const PageFrame& frame) const;
    std::vector<std::pair<std::string, bool>> FooterLines() const; // text, is a fault
    void DrawCell(const PageFrame& frame, const Layout& layout, const Cell& cell, int index);

    int rigCount = 0;
    std::vector<Cell> cells;
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    platform::GameObject* holder = nullptr;
    platform::Camera* camera = nullptr;
};

} // namespace preview
