/*
 * Shows each row of the rig sheet as live characters in a grid, one cell a clip, with captions and
 * a footer of faults and notes. The constructor reads the sheet and builds all characters and a
 * camera under one holder object. Each frame, Update sets the camera's scale, moves the characters
 * into their cells and restarts finished clips; Draw adds the titles, captions, progress bars and
 * footer. Both take their geometry from Arrange, so the characters and the captions agree as long
 * as they get the same frame.
 */
#include "RigPage.h"

#include "ClipEventRecorder.h"
#include "PreviewStyle.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/RigRenderer.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

namespace preview {

using namespace platform;

namespace {
// The stage a character needs in world units: a soldier stands about 1.9 tall, and a death pose lies
// about that long on the ground.
constexpr float StageWidth = 2.2f;
// The height sets the scale: a picture 230 pixels tall gives 100 pixels per unit.
constexpr float StageHeight = 2.3f;
constexpr float FeetMargin = 0.08f; // ground line above the captions
// A clip that does not loop holds its last pose this long before it starts again.
constexpr float HoldSeconds = 0.6f;
// How long a fired event stays lit in the caption.
constexpr double EventGlowSeconds = 0.5;
// Footer lines beyond this are left to the log.
constexpr std::size_t MaxFooterLines = 6;

std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(value));
    return text;
}

// A state machine of one state that plays one clip and never leaves it: the game's transitions
// (walk drops back to idle while "speed" is 0) would hide most clips of the real controller.
std::shared_ptr<const AnimationSet> SingleClipController(const std::shared_ptr<const AnimationClip>& clip) {
    // The state carries the clip's name because Update restarts it with Play(cell.clip, ...). It
    // is filled in before push_back, which stores a copy.
    auto controller = std::make_shared<AnimatorController>();
    controller->SetName("preview " + clip->name);
    AnimatorState state;
    state.name = clip->name;
    state.clip = controller->AddClip(clip);
    controller->states.push_back(state);
    return controller;
}

// Each hook is named once, in the order of its first event; the set only remembers what was
// already written.
std::string EventNames(const AnimationClip& clip) {
    std::string out;
    std::set<std::string> seen;
    for (const AnimationEvent& event : clip.events)
        if (seen.insert(event.function).second) out += (out.empty() ? "" : ", ") + event.function;
    return out;
}

// The rig's name for its own controller, the set's for a set over it: cells are narrow, and a set
// follows the cells of the rig it plays on.
std::string GroupName(const RigSheetRow& row) {
    // A row without a set has an empty set name and takes the rig's: "Rigs/Soldier" shows as
    // "Soldier", while an override shows its full name, "Guns/Knife".
    bool ownController = row.set && &row.set->Controller() == row.set.get();
    if (row.setName.empty() || ownController) return std::filesystem::path(row.rigName).filename().string();
    return row.setName;
}
} // namespace

RigPage::RigPage(const SpriteLibrary& sprites) {
    RigSheet sheet = ReadRigSheet(sprites, ReadGunLooks(Resources::Root() / "Prefabs" / "Guns"));
    rigCount = sheet.rigCount;
    notes = std::move(sheet.notes);

    // The holder must exist before AddGroup runs, since BuildCharacter hangs every character below
    // it.
    holder = GameObject::Create("Rig sheet");
    auto* cameraObject = GameObject::Create("Rig camera", holder->transform());
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Style::Backdrop;

    // The row's index becomes the group index, by which DrawCell tells neighbouring groups apart.
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) AddGroup(sheet.rows[i], static_cast<int>(i));
}

std::string RigPage::Title() const {
    return "Rigs (" + std::to_string(rigCount) + ")";
}

void RigPage::AddGroup(const RigSheetRow& row, int groupIndex) {
    std::string group = GroupName(row);
    // A bare rig counts as its own owner here, so its faults are prefixed with the rig's name
    // alone.
    bool ownController = !row.set || &row.set->Controller() == row.set.get();
    std::string owner = ownController ? row.rigName : row.rigName + " with " + row.setName;
    for (const std::string& problem : row.problems) problems.push_back(owner + ": " + problem);
    // Covers the bare rig and also an override that replaces no clip. The cell keeps an empty clip
    // name and no animator, which Update and DrawCell check for.
    if (row.clips.empty()) {
        Cell cell;
        cell.group = group;
        cell.groupIndex = groupIndex;
        cell.character = BuildCharacter(row);
        cells.push_back(std::move(cell));
    }
    for (const auto& clip : row.clips) {
        if (!clip) continue;
        Cell cell;
        cell.group = group;
        cell.groupIndex = groupIndex;
        cell.clip = clip->name;
        cell.length = clip->length;
        cell.loop = clip->loop;
        cell.events = EventNames(*clip);
        cell.character = BuildCharacter(row);
        auto* animator = cell.character->AddComponent<Animator>();
        auto* recorder = cell.character->AddComponent<ClipEventRecorder>();
        // Gives the recorder the function names of this clip's events, so that DrawCell can light
        // the caption when one fires. Repeated names are passed on as they are, unlike in the
        // caption.
        std::vector<std::string> hooks;
        for (const AnimationEvent& event : clip->events) hooks.push_back(event.function);
        recorder->Listen(hooks);
        animator->SetController(SingleClipController(clip));
        cell.animator = animator;
        cell.recorder = recorder;
        cells.push_back(std::move(cell));
    }
}

// The order matters: the rig's parts are built first, the gun's pictures are then put on them, and
// the renderer is attached once the character is complete.
GameObject* RigPage::BuildCharacter(const RigSheetRow& row) {
    auto* character = GameObject::Create(row.rigName, holder->transform());
    RigBuilder::Build(character, *row.rig);
    DressCharacter(character, row.dress);
    RigRenderer::Attach(character);
    return character;
}

// The camera and all characters hang below the holder, so the page needs no other switch.
void RigPage::Show(bool shown) {
    holder->SetActive(shown);
}

// Faults come before notes, so the cut below drops notes first.
std::vector<std::pair<std::string, bool>> RigPage::FooterLines() const {
    std::vector<std::pair<std::string, bool>> lines;
    for (const std::string& problem : problems) lines.emplace_back(problem, true);
    for (const std::string& note : notes) lines.emplace_back(note, false);
    if (lines.size() > MaxFooterLines) {
        // One line is kept for the summary: nine lines become the first five and "... and 4 more",
        // and seven become five and "... and 2 more".
        std::size_t hidden = lines.size() - (MaxFooterLines - 1);
        lines.resize(MaxFooterLines - 1);
        lines.emplace_back("... and " + std::to_string(hidden) + " more in the log", false);
    }
    return lines;
}

// Uses the shortened list, so at a scale of 1 the footer takes at most 6 * 16 + 8 = 104 pixels.
// The extra 8 leave a gap of 4 above the text, where Draw starts, and 4 below. An empty footer
// takes no room.
float RigPage::FooterHeight(const PageFrame& frame) const {
    std::size_t lines = FooterLines().size();
    if (lines == 0) return 0;
    return static_cast<float>(lines) * static_cast<float>(Scaled(16, frame.uiScale)) +
           static_cast<float>(Scaled(8, frame.uiScale));
}

// Depends only on the frame, the cells and the footer. The footer's height is taken off the area
// first, so the grid never runs under its lines.
RigPage::Layout RigPage::Arrange(const PageFrame& frame) const {
    Layout layout;
    float margin = static_cast<float>(Scaled(6, frame.uiScale));
    RectF area{frame.area.x + margin, frame.area.y + margin, frame.area.width - 2 * margin,
               frame.area.height - 2 * margin - FooterHeight(frame)};
    layout.titleHeight = static_cast<float>(Scaled(16, frame.uiScale));
    layout.captionHeight = static_cast<float>(Scaled(58, frame.uiScale));
    float aspect = StageWidth / StageHeight;
    // Title and caption are a fixed height in each cell (16 + 58 = 74 at a scale of 1); only the
    // rest is fitted to the stage's aspect.
    layout.grid = GridLayout::Fit(static_cast<int>(cells.size()), area,
                                  layout.titleHeight + layout.captionHeight, aspect);
    // The floor of 1 keeps Update's divisions valid when the window is too small to leave room for
    // a picture.
    layout.pixelsPerUnit = std::max(
        1.0f, layout.grid.PictureHeight(layout.titleHeight + layout.captionHeight, aspect) / StageHeight);
    return layout;
}

void RigPage::Update(const PageFrame& frame) {
    // Cells follow the window: the camera keeps a fixed scale of pixels per unit around the origin, and
    // each character is moved onto the ground line of its cell.
    Layout layout = Arrange(frame);
    SizeInt screen = frame.device.DrawableSize();
    // Half the window's height in world units: 1080 pixels at 100 pixels per unit give 5.4. The
    // whole drawable counts here, not just the page's area, because cell positions are measured
    // from the window's centre.
    camera->orthographicSize = static_cast<float>(screen.height) / (2 * layout.pixelsPerUnit);
    camera->transform()->SetPosition({0, 0, -10});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        RectF box = layout.grid.Cell(static_cast<int>(i));
        float feetX = box.x + box.width / 2;
        float feetY = box.Bottom() - layout.captionHeight;
        // Pixels to world units, with y turned upwards. In a 1920x1080 window at 100 pixels per
        // unit, feet at (1160, 440) land at x = 2 and y = 1 + 0.08, the margin lifting them off
        // the ground line.
        Vector3 world{(feetX - static_cast<float>(screen.width) / 2) / layout.pixelsPerUnit,
                      (static_cast<float>(screen.height) / 2 - feetY) / layout.pixelsPerUnit + FeetMargin, 0};
        cells[i].character->transform()->SetPosition(world);
    }
    for (Cell& cell : cells) {
        Animator* animator = cell.animator.Get();
        // Skips rest poses, looping clips, which need no restart, and clips without a length.
        if (!animator || cell.loop || cell.length <= 0) continue;
        // Normalized time runs on past 1 after the clip's end, which is what measures the hold: a
        // clip of 0.5 s restarts at 1.1 s, a normalized time of 2.2.
        float played = animator->GetCurrentStateNormalizedTime() * cell.length;
        if (played >= cell.length + HoldSeconds) animator->Play(cell.clip, 0);
    }
}

void RigPage::Draw(const PageFrame& frame) {
    RenderDevice& d = frame.device;
    // There is no return here: with no cells the footer is still drawn, so notes about unreadable
    // rigs stay visible.
    if (cells.empty())
        DrawLabel(d, "No rigs in resources/Animations/Rigs", frame.area, Scaled(20, frame.uiScale),
                  Style::Problem, HorizontalAlign::Center);
    Layout layout = Arrange(frame);
    for (std::size_t i = 0; i < cells.size(); ++i) DrawCell(frame, layout, cells[i], static_cast<int>(i));

    float line = static_cast<float>(Scaled(16, frame.uiScale));
    float y = frame.area.Bottom() - FooterHeight(frame) + static_cast<float>(Scaled(4, frame.uiScale));
    for (const auto& [text, fault] : FooterLines()) {
        DrawLabel(d, text, {frame.area.x + line, y, frame.area.width - 2 * line, line},
                  Scaled(12, frame.uiScale), fault ? Style::Problem : Style::Dim);
        y += line;
    }
}

void RigPage::DrawCell(const PageFrame& frame, const Layout& layout, const Cell& cell, int index) {
    RenderDevice& d = frame.device;
    RectF box = layout.grid.Cell(index);
    float pad = static_cast<float>(Scaled(3, frame.uiScale));
    // Works because AddGroup appends a row's cells next to each other. The index is compared
    // rather than the name, since rigs in different folders can share a file name.
    bool firstOfGroup =
        index == 0 || cells[static_cast<std::size_t>(index - 1)].groupIndex != cell.groupIndex;
    // Groups alternate the colour of their top line, so where one set ends and the next begins shows.
    Color groupColor = cell.groupIndex % 2 ? Style::Accent : Style::Highlight;
    d.FillRect({box.x + pad, box.y, box.width - 2 * pad, 2}, groupColor);
    DrawLabel(d, cell.group, {box.x + pad, box.y + 2, box.width - 2 * pad, layout.titleHeight},
              Scaled(firstOfGroup ? 11 : 10, frame.uiScale), firstOfGroup ? Style::Text : Style::Dim,
              HorizontalAlign::Center, VerticalAlign::Middle,
              firstOfGroup ? FontFace::Bold : FontFace::Regular);

    float ground = box.Bottom() - layout.captionHeight;
    float inset = box.width * 0.12f;
    d.FillRect({box.x + inset, ground, box.width - 2 * inset, 1}, Style::Dim);

    float line = static_cast<float>(Scaled(15, frame.uiScale));
    // This box moves down line by line. At a scale of 1 the steps are 3 + 15 + 15 + 4 and a last
    // line of 15, 52 in all; they must stay within the caption height of 58 set in Arrange.
    RectF caption{box.x, ground + static_cast<float>(Scaled(3, frame.uiScale)), box.width, line};
    if (cell.clip.empty()) {
        DrawLabel(d, "rest pose", caption, Scaled(12, frame.uiScale), Style::Text, HorizontalAlign::Center);
        return;
    }
    DrawLabel(d, cell.clip, caption, Scaled(13, frame.uiScale), Style::Text, HorizontalAlign::Center,
              VerticalAlign::Middle, FontFace::Bold);
    caption.y += line;
    DrawLabel(d, Seconds(cell.length) + (cell.loop ? ", loops" : ""), caption, Scaled(11, frame.uiScale),
              Style::Dim, HorizontalAlign::Center);
    caption.y += line;

    // Where the clip is: full at its end, held there while a clip that does not loop waits to restart.
    if (const Animator* animator = cell.animator.Get(); animator && cell.length > 0) {
        float played = animator->GetCurrentStateNormalizedTime();
        // A looping clip at 2.3 shows 0.3 of its bar; one that does not loop stays at 1 during its
        // hold.
        float progress = cell.loop ? played - std::floor(played) : std::min(played, 1.0f);
        float barWidth = box.width - 2 * inset;
        d.FillRect({box.x + inset, caption.y, barWidth, 2}, Style::Frame);
        d.FillRect({box.x + inset, caption.y, barWidth * progress, 2}, Style::Highlight);
    }
    caption.y += static_cast<float>(Scaled(4, frame.uiScale));
    if (!cell.events.empty()) {
        const ClipEventRecorder* recorder = cell.recorder.Get();
        // A negative time means no event has fired yet. `lit` also implies a recorder, so the
        // label below may read its last event.
        bool lit = recorder && recorder->LastEventTime() >= 0 &&
                   Time::time - recorder->LastEventTime() < EventGlowSeconds;
        DrawLabel(d, lit ? "> " + recorder->LastEvent() : cell.events, caption, Scaled(10, frame.uiScale),
                  lit ? Style::Accent : Style::Dim, HorizontalAlign::Center);
    }
}

} // namespace preview
