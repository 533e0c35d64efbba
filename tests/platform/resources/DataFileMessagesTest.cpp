// Every kind of data file is read through one JSON path: the same comment rule, and every problem
// reported as "<file>:<line>:<column>: <field>: <problem>" at the value it is about.

#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/synth/SoundSynthesiser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/art/SpriteFileParser.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Settings.h"
#include "platform/resources/Template.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

// Named, as the test group is built as one unit with its neighbours.
namespace datafilemessages {
namespace {

// Adjacent literals are joined here, so the macro has to expand to a string literal.
const std::string fixtures = LASTEVAC_TEST_FIXTURES "/resources";

// What reading `text` as one kind of file reports, errors and warnings alike, in order.
using Reader = std::vector<std::string> (*)(const std::string& text);

// Keeps the text alone; the level is dropped, so errors and warnings look the same to the cases.
std::vector<std::string> Logged(const LogCapture& capture) {
    std::vector<std::string> messages;
    for (const auto& entry : capture.Entries()) messages.push_back(entry.message);
    return messages;
}

// A null result means the text is not valid JSON, and the only message is then the syntax error.
// Otherwise the template's own list is returned, which is empty when nothing is wrong.
std::vector<std::string> ReadTemplate(const std::string& text) {
    std::string syntax;
    auto parsed = Template::Parse(text, "Prefabs/Probe", &syntax);
    return parsed ? parsed->Errors() : std::vector<std::string>{syntax};
}

// The bare name "Probe" appears in the messages as Scenes/Probe.json.
std::vector<std::string> ReadScene(const std::string& text) {
    std::string syntax;
    auto parsed = Template::ParseScene(text, "Probe", &syntax);
    return parsed ? parsed->Errors() : std::vector<std::string>{syntax};
}

// Settings are read from disk, so the text goes through a temporary folder. Load replaces the
// settings of the whole process, and they stay replaced after this returns; TearDown puts the
// fixtures' settings back.
std::vector<std::string> ReadSettings(const std::string& text) {
    TempFolder folder;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Load opens the file.
    std::ofstream(folder.Path() / "settings.json") << text;
    LogCapture capture;
    Settings::Load(folder.Path() / "settings.json");
    return Logged(capture);
}

// A value the file holds in the wrong kind is only found when the game asks for it.
std::vector<std::string> ReadSettingsValue(const std::string& text) {
    TempFolder folder;
    std::ofstream(folder.Path() / "settings.json") << text;
    LogCapture capture;
    Settings::Load(folder.Path() / "settings.json");
    // Has to run while the capture is alive and before its messages are collected, since the
    // message comes from this call. The case holds "many" where a number belongs, so the default
    // of 7 comes back.
    EXPECT_EQ(Settings::GetInt("probe.count", 7), 7);
    return Logged(capture);
}

// The parsed sprites are dropped; the parser reports through the log, so the capture has to exist
// before the call.
std::vector<std::string> ReadSprite(const std::string& text) {
    LogCapture capture;
    SpriteFileParser::Parse(text, "Sprites/probe.json");
    return Logged(capture);
}

// The synthesiser returns its messages instead of logging them, so no capture is needed.
std::vector<std::string> ReadSound(const std::string& text) {
    auto result = synth::SynthesiseClip("probe", text);
    std::vector<std::string> messages = result.warnings;
    // An error goes in front of the warnings, so it is the one a failing case prints as what it
    // got.
    if (!result.error.empty()) messages.insert(messages.begin(), result.error);
    return messages;
}

std::vector<std::string> ReadController(const std::string& text) {
    LogCapture capture;
    AnimationLibrary::ParseController(text, "Animations/Probe.json");
    return Logged(capture);
}

// Rigs are parsed by a function of their own but share the log and the message form with
// controllers.
std::vector<std::string> ReadRig(const std::string& text) {
    LogCapture capture;
    AnimationLibrary::ParseRig(text, "Animations/ProbeRig.json");
    return Logged(capture);
}

class DataFileMessagesTest : public ::testing::Test {
protected:
    // Quiet mode does not keep messages from a LogCapture, which the readers depend on.
    void SetUp() override {
        Log::SetQuiet(true);
        Resources::SetRoot(fixtures);
    }
    void TearDown() override {
        Log::SetQuiet(false);
        Resources::SetRoot(fixtures); // the settings of the fixtures again
    }
    Engine engine;
};

TEST_F(DataFileMessagesTest, EveryKindOfFileNamesFileLineColumnAndField) {
    struct Case {
        const char* kind;
        Reader read;
        const char* line3; // the file is "{", a comment line, this line, "}"
        // Compared as a whole, so spacing in line3 counts. A syntax error points at the last
        // character of the unexpected token: in the first case "layer" fills columns 19 to 25, and
        // the message says 25.
        std::string message;
    };
    const Case cases[] = {
        {"template syntax", ReadTemplate, R"(  "name": "Probe" "layer": 0)",
         "Prefabs/Probe.json:3:25: syntax error while parsing object - unexpected string literal; expected "
         "'}'"},
        {"template wrong type", ReadTemplate,
         R"(  "components": [ { "type": "BoxCollider2D", "isTrigger": "yes" } ])",
         "Prefabs/Probe.json:3:59: BoxCollider2D.isTrigger: expected true or false"},
        {"template unknown field", ReadTemplate,
         R"(  "components": [ { "type": "BoxCollider2D", "isTriger": true } ])",
         "Prefabs/Probe.json:3:58: BoxCollider2D.isTriger: unknown field"},
        {"scene syntax", ReadScene, R"(  "objects": [ { "name": "Camera" ] )",
         "Scenes/Probe.json:3:35: syntax error while parsing object - unexpected ']'; expected '}'"},
        {"scene unknown field", ReadScene, R"(  "objects": [ { "name": "Camera", "layr": 5 } ])",
         "Scenes/Probe.json:3:44: Camera.layr: unknown field"},
        {"settings syntax", ReadSettings, R"(  "tags": ["Untagged" "Player"])",
         "settings.json:3:30: syntax error while parsing array - unexpected string literal; expected ']'; "
         "default settings are used"},
        {"settings wrong type", ReadSettings, R"(  "tags": "Player")",
         "settings.json:3:11: tags: expected an array of tag names"},
        {"settings value of the wrong kind", ReadSettingsValue, R"(  "probe": { "count": "many" })",
         "settings.json:3:23: probe.count: is not an integer; the default is used"},
        {"sprite syntax", ReadSprite, R"(  "name": "probe", "size": [4, 4],, "shapes": [])",
         "Sprites/probe.json:3:35: syntax error while parsing object key - unexpected ','; expected string "
         "literal"},
        {"sprite wrong type", ReadSprite, R"(  "name": "probe", "size": [4, 4], "pixelsPerUnit": "many")",
         R"(Sprites/probe.json:3:53: sprite "probe": "pixelsPerUnit" must be a number)"},
        {"sprite unknown field", ReadSprite, R"(  "name": "probe", "size": [4, 4], "colour": 1)",
         R"(Sprites/probe.json:3:46: sprite "probe": unknown field "colour")"},
        {"sound syntax", ReadSound, R"(  "layers": [ { "freq": 440 } ]])",
         "probe.json:3:32: syntax error while parsing object - unexpected ']'; expected '}'"},
        {"sound wrong type", ReadSound, R"(  "layers": [ { "freq": "high" } ])",
         "probe.json:3:25: sound.layers[0].freq: must be a number"},
        {"sound unknown field", ReadSound, R"(  "layers": [ { "freq": 440, "volme": 1 } ])",
         "probe.json:3:39: sound.layers[0].volme: unknown field"},
        {"animation syntax", ReadController, R"(  "states": [ { "name": "idle" } })",
         "Animations/Probe.json:3:34: syntax error while parsing array - unexpected '}'; expected ']'"},
        {"animation wrong type", ReadController, R"(  "states": [ { "name": "idle", "speed": "fast" } ])",
         "Animations/Probe.json:3:42: states[0].speed: expected a number"},
        {"animation unknown field", ReadController, R"(  "states": [ { "name": "idle", "colour": 1 } ])",
         "Animations/Probe.json:3:43: states[0].colour: unknown field"},
        {"rig wrong type", ReadRig, R"(  "parts": [ { "name": "Arm", "position": [1] } ])",
         "Animations/ProbeRig.json:3:43: parts[0].position: expected [x, y]"},
    };
    for (const Case& c : cases) {
        // Names the kind in failures raised inside a reader too, such as the check of the default
        // value.
        SCOPED_TRACE(c.kind);
        // The comment line holds each kind to the one comment rule as well.
        const std::string text = std::string("{\n  // a probe /* of the reader */\n") + c.line3 + "\n}\n";
        const auto messages = c.read(text);
        // The message has to appear word for word, but the reader may report others beside it.
        EXPECT_TRUE(std::find(messages.begin(), messages.end(), c.message) != messages.end())
            << "expected: " << c.message << "\n  got: " << (messages.empty() ? "nothing" : messages.front());
    }
}

} // namespace
} // namespace datafilemessages
