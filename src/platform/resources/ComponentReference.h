#pragma once

#include <string>

namespace platform {

// The field reference for content authors: every registered component with each field's name, type and
// default, in Markdown. Defaults come from a fresh component through JsonFieldWriter, so they read as a
// template would write them. docs/components.md is this text; a test keeps the two equal.
std::string WriteComponentReference();

} // namespace platform
