/*
 * Checks which folder is chosen for saved data and when it is created. Each case sets or clears
 * the environment variables, optionally sets a folder explicitly, and compares the result with a
 * path inside a temporary root. Since the environment, the current folder and the chosen data
 * folder belong to the whole process, a guard object restores the variables and resets the choice
 * when a test ends.
 */
#include "platform/storage/DataFolder.h"

#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using platform::DataFolder;
namespace fs = std::filesystem;

namespace {

// Puts the variables back as they were, so no other test ever resolves to the real home folder.
class EnvironmentGuard {
public:
    // Copies the values, because the pointer from getenv may not survive a later setenv. An unset
    // variable is stored as nullopt, which keeps it distinct from an empty one.
    EnvironmentGuard() {
        for (const char* name : names)
            saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    }
    ~EnvironmentGuard() {
        for (std::size_t i = 0; i < std::size(names); ++i)
            saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
        DataFolder::Reset();
    }

private:
    // The index links each name to its entry in saved; a variable that a new test changes must be
    // added here to be restored.
    static constexpr const char* names[] = {"HOME", "XDG_DATA_HOME", "LASTEVAC_DATA_DIR"};
    std::vector<std::optional<std::string>> saved;
};

void SetOrUnset(const char* name, const std::optional<std::string>& value) {
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

struct Precedence {
    const char* name;
    // nullopt leaves the variable unset, whereas "" sets it to an empty string. A leading slash
    // stands for the temporary root.
    std::optional<std::string> explicitFolder, dataDir, xdg;
    std::string expected; // relative to the temp folder

    friend void PrintTo(const Precedence& c, std::ostream* os) { *os << c.name; }
};

class DataFolderTest : public ::testing::TestWithParam<Precedence> {};

TEST_P(DataFolderTest, PicksTheFolderByPrecedence) {
    EnvironmentGuard guard;
    TempFolder root;
    const auto& c = GetParam();
    // Moves "/env" to env inside the root. The slash has to go, since appending an absolute path
    // would replace the root altogether; empty and relative values pass unchanged because they are
    // cases of their own.
    auto under = [&](const std::optional<std::string>& s) -> std::optional<std::string> {
        if (!s || s->empty() || s->front() != '/') return s;
        return (root.Path() / s->substr(1)).string();
    };
    setenv("HOME", (root.Path() / "home").c_str(), 1);
    SetOrUnset("LASTEVAC_DATA_DIR", under(c.dataDir));
    SetOrUnset("XDG_DATA_HOME", under(c.xdg));
    // Comes after the variables are set and before Set, as it would otherwise discard the explicit
    // folder.
    DataFolder::Reset();
    if (c.explicitFolder) DataFolder::Set(*under(c.explicitFolder));

    const fs::path expected = root.Path() / c.expected;
    EXPECT_EQ(DataFolder::Resolve(), expected);
    // Resolve only works out the path; this has to be checked before Path, which creates the
    // folder.
    EXPECT_FALSE(fs::exists(expected));
    EXPECT_EQ(DataFolder::Path(), expected);
    EXPECT_TRUE(fs::is_directory(expected)) << "Path() creates the folder";
}

// An explicit folder and LASTEVAC_DATA_DIR are used as they are, while the shared XDG and home
// locations get a lastevac folder of their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderTest,
    ::testing::Values(
        Precedence{"ExplicitWins", "/set", "/env", "/xdg", "set"},
        Precedence{"EnvironmentOverXdg", std::nullopt, "/env", "/xdg", "env"},
        Precedence{"EmptyEnvironmentIgnored", std::nullopt, "", "/xdg", "xdg/lastevac"},
        Precedence{"Xdg", std::nullopt, std::nullopt, "/xdg", "xdg/lastevac"},
        Precedence{"RelativeXdgIgnored", std::nullopt, std::nullopt, "xdg", "home/.local/share/lastevac"},
        Precedence{"Home", std::nullopt, std::nullopt, std::nullopt, "home/.local/share/lastevac"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderSetTest, RelativeFolderIsFixedAgainstTheCurrentFolderAtSetTime) {
    EnvironmentGuard guard;
    TempFolder root;
    const auto previous = fs::current_path();
    fs::current_path(root.Path());
    DataFolder::Set("saves");
    fs::current_path(previous);
    // The current folder is reported without symbolic links, so the root is made canonical too
    // before the comparison.
    EXPECT_EQ(DataFolder::Resolve(), fs::canonical(root.Path()) / "saves");
}

} // namespace
