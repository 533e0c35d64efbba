/*
 * Checks the generated component reference as text: a heading for each registered component, then
 * three sample rows of one section with type and default.
 */
#include "platform/resources/ComponentReference.h"

#include "platform/resources/ComponentRegistry.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

// Every registered component has a section, and fields carry their type and their written default.
TEST(ComponentReference, NamesEveryComponentWithTypesAndDefaults) {
    const std::string text = WriteComponentReference();
    // The line breaks on both sides keep a name from matching the start of a longer heading.
    for (const auto& name : ComponentRegistry::Names())
        EXPECT_NE(text.find("\n## " + name + "\n"), std::string::npos) << name;
    const auto enemy = text.find("\n## SmartEnemyGrounded\n");
    ASSERT_NE(enemy, std::string::npos);
    // Searching from enemy + 1 skips this heading. Were it the last section, npos - enemy would
    // still be large enough for substr to run to the end.
    const std::string section = text.substr(enemy, text.find("\n## ", enemy + 1) - enemy);
    EXPECT_NE(section.find("| `health` | whole number | `100` |"), std::string::npos) << section;
    EXPECT_NE(section.find("| `attackType` | one of RANGE, MELEE, THROW, NONE | `\"RANGE\"` |"),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("| `hitFX` | template path | `null` |"), std::string::npos) << section;
}

} // namespace
} // namespace platform
