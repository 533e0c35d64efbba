// Runs the real game executable the way a player or CI does.
#include "platform/render/Image.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

RunResult RunGame(const std::string& arguments) {
    // Under the sanitizer build the game checks for leaks at exit; libdbus's own is not ours.
    setenv("LSAN_OPTIONS", "suppressions=" LASTEVAC_TEST_SUPPORT_DIR "/lsan.supp", 0);
    std::string command = std::string("'") + LASTEVAC_GAME_EXE + "' " + arguments + " 2>/dev/null";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lastevac-process-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(GameProcessTest, HelpAndVersionAnswer) {
    auto help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--level", "--frames", "--seed", "--bot", "--replay", "--report", "--screenshot",
          "--record", "--data-dir", "--dev", "--scene", "--fullscreen", "--window"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The controls of the binding table, keys and controller buttons, every action with both.
    for (const char* control : {"Controls", "Shoot", "J / Space", "A / RT", "Lightning zone", "R-stick ←",
                                "Double volley boost", "Pause", "Esc / P", "Start"})
        EXPECT_NE(help.out.find(control), std::string::npos) << control;
    auto version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "lastevac " LASTEVAC_VERSION "\n") << "the project's version";
    EXPECT_NE(RunGame("--no-such-option").exitCode, 0);
    for (const char* size :
         {"1280", "1280x", "x720", "0x720", "1280x-5", "1280x720x2", "99999x720", "12ax720"})
        EXPECT_NE(RunGame(std::string("--headless --frames 1 --window ") + size).exitCode, 0) << size;
}

TEST(GameProcessTest, HeadlessRunReportsAndRepeats) {
    std::string data = TempDir("headless");
    auto first = RunGame("--headless --frames 600 --seed 3 --report --data-dir '" + data + "'");
    ASSERT_EQ(first.exitCode, 0);
    auto report = nlohmann::json::parse(first.out);
    EXPECT_EQ(report["frames"], 600);
    EXPECT_NEAR(report["gameTime"].get<double>(), 10.0, 1e-3);
    for (const char* key : {"outcome", "state"}) EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_TRUE(std::filesystem::exists(data + "/prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(data + "/lastevac.log"));

    auto second = RunGame("--headless --frames 600 --seed 3 --report --data-dir '" + data + "'");
    EXPECT_EQ(second.out, first.out);
    EXPECT_TRUE(std::filesystem::exists(data + "/lastevac.prev.log")); // the previous run's log is kept
}

TEST(GameProcessTest, ScreenshotOfTheLogoSceneShowsItsLayout) {
    std::string dir = TempDir("screenshot");
    // The software renderer: the layout is what is checked here, and the GL driver's own allocations,
    // freed only when it is unloaded, would trip the sanitizer build's leak check.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    auto run =
        RunGame("--scene Logo --screenshot '" + dir + "/logo.png' --frames 90 --data-dir '" + dir + "/data'");
    ASSERT_EQ(run.exitCode, 0);
    Image shot = Image::LoadPng(dir + "/logo.png");
    ASSERT_EQ(shot.Width(), 1280);
    ASSERT_EQ(shot.Height(), 720);

    auto near = [&](int x, int y, Rgba8 expected) {
        if (x >= shot.Width() || y >= shot.Height()) return false;
        Rgba8 p = shot.At(x, y);
        return std::abs(p.r - expected.r) < 8 && std::abs(p.g - expected.g) < 8 &&
               std::abs(p.b - expected.b) < 8;
    };
    EXPECT_TRUE(near(20, 20, {0x22, 0x30, 0x4a, 255})); // the backdrop, once the logo has faded in
    // The gold stripe under the title: warm and bright, red well above blue.
    Rgba8 stripe = shot.At(640, 470);
    EXPECT_GT(stripe.r, 180);
    EXPECT_GT(stripe.r, stripe.b + 80);
    // The title's letters are light on the dark backdrop somewhere in its box.
    bool lightFound = false;
    for (int x = 300; x < 980 && !lightFound; ++x)
        for (int y = 320; y < 420 && !lightFound; ++y)
            lightFound = shot.At(x, y).r > 200 && shot.At(x, y).b > 180;
    EXPECT_TRUE(lightFound);

    // A phone's shape, asked for on the command line, is the window's and the screenshot's size.
    auto phone = RunGame("--scene Logo --window 1280x590 --screenshot '" + dir +
                         "/phone.png' --frames 2 --data-dir '" + dir + "/data'");
    ASSERT_EQ(phone.exitCode, 0);
    Image phoneShot = Image::LoadPng(dir + "/phone.png");
    EXPECT_EQ(phoneShot.Width(), 1280);
    EXPECT_EQ(phoneShot.Height(), 590);
}

} // namespace
