/*
 * Feeds AnimationLibrary faulty controller and rig JSON and checks both the null result and the
 * exact log message. Most inputs are strings given to ParseController or ParseRig with an invented
 * file name. The Load tests, and the cases that name a base controller, read real files below the
 * fixture root, so SetUp has to set that root first. Each group of expectations owns a LogCapture,
 * which keeps messages of one case from satisfying another.
 */
#include "AnimTestSupport.h"

#include <string>

namespace platform::animtest {
namespace {

// The macro has to expand to a string literal, because it is joined to "/anim" by literal
// concatenation.
const std::string Fixtures = LASTEVAC_TEST_FIXTURES "/anim";

class AnimationFilesTest : public ::testing::Test {
protected:
    // Quiet mode does not keep entries from a LogCapture; the tests below rely on that while it is
    // on.
    void SetUp() override {
        Log::SetQuiet(true);
        AnimationLibrary::SetRoot(Fixtures);
    }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(AnimationFilesTest, SyntaxErrorNamesTheFileLineAndColumn) {
    LogCapture capture;
    EXPECT_FALSE(AnimationLibrary::LoadController("Broken"));
    ASSERT_EQ(capture.Entries().size(), 1u);
    const auto& entry = capture.Entries()[0];
    EXPECT_EQ(entry.level, LogLevel::Error);
    // The whole message is compared, path prefix included, so a change to the fixture's line
    // breaks or to the JSON parser's wording shows up here.
    EXPECT_EQ(entry.message, Fixtures +
                                 "/Broken.json:3:26: syntax error while parsing object - unexpected string "
                                 "literal; expected '}'");

    // Failures are cached like successes: the next load does not repeat the message.
    EXPECT_FALSE(AnimationLibrary::LoadController("Broken"));
    // A second parse of the file would have logged again and made this 2.
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(AnimationFilesTest, StructuralErrorsAreReportedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* error; // after "<file>:": line, column, field and problem
    };
    // Columns count from 1 and point at the offending value: in the first case the opening quote
    // of "run" is character 38. When a field is missing or an object as a whole is wrong, they
    // point at the object's brace instead, as in 1:45 for transitions[0]. The raw strings that
    // span two lines keep their indentation, so "jump" lies at 2:42 only because of the 12 spaces
    // before "conditions"; reindenting such a case changes its expected column.
    const Case cases[] = {
        {R"({"states": [{"name": "idle", "clip": "run"}]})", "1:38: states[0].clip: unknown clip 'run'"},
        {R"({"states": []})", "1:12: states: a controller needs a state"},
        {R"({"clips": []})", "1:1: missing field 'states'"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
         "1:65: transitions[0].to: unknown state 'b'"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": ["a", "c"], "to": "a", "exitTime": 1}]})",
         "1:60: transitions[0].from[1]: unknown state 'c'"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})",
         "1:45: transitions[0]: a transition without exit time needs a condition"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
            "conditions": [{"parameter": "jump"}]}]})",
         "2:42: transitions[0].conditions[0].parameter: unknown parameter 'jump'"},
        {R"({"parameters": [{"name": "speed", "type": "float"}], "states": [{"name": "a"}],
            "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "speed"}]}]})",
         "2:69: transitions[0].conditions[0]: a float condition needs greater or less"},
        {R"({"parameters": [{"name": "on", "type": "bool"}], "states": [{"name": "a"}],
            "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "on", "equals": 1}]}]})",
         "2:69: transitions[0].conditions[0]: 'equals' does not apply to bool parameter 'on'"},
        {R"({"parameters": [{"name": "n", "type": "number"}], "states": [{"name": "a"}]})",
         "1:39: parameters[0].type: expected trigger, bool, float or int, not 'number'"},
        {R"({"clips": [{"name": "c", "length": 0.5, "events": [{"time": 0.7, "function": "F"}]}],
            "states": [{"name": "a", "clip": "c"}]})",
         "1:52: clips[0].events[0]: event time 0.7 is outside the clip (0 to 0.5)"},
        {R"({"clips": [{"name": "c", "curves": [{"path": "Arm", "property": "localRotation.z", "keys": [[0, 1]]}]}],
            "states": [{"name": "a"}]})",
         "1:65: clips[0].curves[0].property: unknown property 'localRotation.z'"},
        {R"({"clips": [{"name": "c", "curves": [{"path": "Arm", "property": "localPosition", "keys": [[0, 1]]}]}],
            "states": [{"name": "a"}]})",
         "1:91: clips[0].curves[0].keys[0]: expected [time, 2 value(s)] for 'localPosition'"},
        {R"({"states": [{"name": "a", "speed": "fast"}]})", "1:36: states[0].speed: expected a number"},
        {R"({"base": "Hero", "clips": [{"replaces": "jump", "length": 1}]})",
         "1:41: clips[0].replaces: controller 'Hero' has no clip 'jump'"},
        {R"({"base": "Guns/Rifle"})", "1:10: base: 'Guns/Rifle' is an override, not a controller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture capture;
        // The text comes from the string; "bad.json" only supplies the prefix for messages. The
        // cases with a "base" still load Hero and Guns/Rifle from the fixture folder.
        EXPECT_FALSE(AnimationLibrary::ParseController(c.json, "bad.json"));
        // On failure the first logged message is printed, to show what came instead of the
        // expected one. The check for an empty list must come first, since there may be no entry
        // 0.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("bad.json:") + c.error))
            << (capture.Entries().empty() ? "(nothing logged)" : capture.Entries()[0].message);
    }

    // An unknown field is only a warning: the file still loads.
    LogCapture capture;
    EXPECT_TRUE(AnimationLibrary::ParseController(R"({"states": [{"name": "a", "colour": 1}]})", "odd.json"));
    // Column 37 is the field's value, the 1, and not its name, which starts at 27.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "odd.json:1:37: states[0].colour: unknown field"));
}

TEST_F(AnimationFilesTest, NamesStayInsideTheFolderAndABaseCannotBeItself) {
    LogCapture capture;
    // This path leads back into the same folder, where Hero exists, so the refusal depends on how
    // the name is written and not on whether the file can be found.
    EXPECT_FALSE(AnimationLibrary::LoadController("../anim/Hero"));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "animation name '../anim/Hero' does not name a file inside the animation folder"));
    EXPECT_FALSE(AnimationLibrary::LoadController("/etc/passwd"));
    // A set that names itself as base has to fail with a message; following the base again and
    // again would never end.
    EXPECT_FALSE(AnimationLibrary::LoadController("OwnBase"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "animation set 'OwnBase' is its own base"));
}

TEST_F(AnimationFilesTest, RigErrors) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Clip curves address parts by paths such as "Body/ArmR", which is why sibling names must
    // differ and may not contain a slash. For a duplicate the position is that of the second part:
    // its brace is character 29.
    const Case cases[] = {
        {R"({"name": "r"})", "1:1: missing field 'parts'"},
        {R"({"parts": [{"name": "Arm"}, {"name": "Arm"}]})",
         "1:29: parts[1]: part 'Arm' has a sibling of the same name"},
        {R"({"parts": [{"name": "A/B"}]})",
         "1:21: parts[0].name: a part name cannot contain '/' (it separates clip paths)"},
        {R"({"parts": [{"name": "A", "children": [{"name": "B", "position": [1]}]}]})",
         "1:65: parts[0].children[0].position: expected [x, y]"},
        {R"({"parts": [{"name": "A", "color": "red"}]})",
         "1:35: parts[0].color: expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture capture;
        EXPECT_FALSE(AnimationLibrary::ParseRig(c.json, "rig.json"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("rig.json:") + c.error))
            << (capture.Entries().empty() ? "(nothing logged)" : capture.Entries()[0].message);
    }
}

} // namespace
} // namespace platform::animtest
