/*
 * Runs the game as a child process and turns what it leaves behind into a GameRunResult. RunGame
 * sends the child's output and error streams to two files in the work folder, waits for it to end,
 * and then has ReadLog and ReadReport fill the result from those files. Both readers append to the
 * same problems list, so a result can hold log warnings, a missing report and a bad exit code
 * together. JudgeBotRun comes afterwards and adds the verdict on the bot, given the same par time
 * that set the frame budget.
 */
#include "GameRun.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace levelcheck {

namespace {

// The game's own warning while it has no bot: the level then waits for input and cannot be won.
constexpr std::string_view BotMissingMark = "bot is not available";

// A file that cannot be opened gives an empty string, which ReadReport then turns into a missing
// report.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void ReadReport(const std::string& stdoutText, GameRunResult& result) {
    // The report is the last line that holds a JSON object.
    std::istringstream lines(stdoutText);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') last = line;
    // With exceptions turned off, malformed or empty text gives a discarded value. That is not an
    // object, so it takes the same path as a run that printed nothing.
    auto report = nlohmann::json::parse(last, nullptr, false);
    if (!report.is_object()) {
        result.problems.push_back("the run printed no report");
        return;
    }
    // A field that is absent or of the wrong type leaves its optional empty instead of failing the
    // run; a frames value of 12.5 is ignored, for example.
    if (auto it = report.find("outcome"); it != report.end() && it->is_string())
        result.outcome = it->get<std::string>();
    if (auto it = report.find("frames"); it != report.end() && it->is_number_integer())
        result.frames = it->get<long long>();
    if (auto it = report.find("winTime"); it != report.end() && it->is_number())
        result.winTime = it->get<double>();
    if (auto it = report.find("coinsEarned"); it != report.end() && it->is_number_integer())
        result.coinsEarned = it->get<int>();
    if (auto it = report.find("gameTime"); it != report.end() && it->is_number())
        result.gameTime = it->get<double>();
}

void ReadLog(const std::string& stderrText, GameRunResult& result) {
    std::istringstream lines(stderrText);
    std::string line;
    while (std::getline(lines, line)) {
        // A missing bot is kept as a flag and not as a problem, so the caller can tell it apart
        // from a level that fails.
        if (line.find(BotMissingMark) != std::string::npos) {
            result.botMissing = true;
            continue;
        }
        for (std::string_view level : {"] [warning] ", "] [error] ", "] [critical] "}) {
            auto at = line.find(level);
            if (at == std::string::npos) continue;
            // The marks carry three characters before the level name and two after it: "]
            // [warning] " has 12, so substr(3, 7) gives "warning". A line "[t] [warning] low"
            // becomes "warning: low".
            result.problems.push_back(std::string(level.substr(3, level.size() - 5)) + ": " +
                                      line.substr(at + level.size()));
            break;
        }
        // The sanitizers write their reports to stderr without a level.
        if ((line.find("ERROR: ") != std::string::npos && line.find("Sanitizer") != std::string::npos) ||
            line.find("runtime error:") != std::string::npos)
            result.problems.push_back(line);
    }
}

// A par of 95 s gives 11400 + 60 = 11460 frames. Rounding up keeps a fractional par from losing
// its last frame.
int BotFrameBudget(double parSeconds) {
    return static_cast<int>(std::ceil(2 * parSeconds * 60)) + 60;
}

std::vector<std::string> JudgeBotRun(const GameRunResult& run, double parSeconds) {
    std::vector<std::string> problems = run.problems;
    // Without a start or a bot there is no play to judge, so the run's own problems are returned
    // unchanged.
    if (!run.started || run.botMissing) return problems;
    if (!run.outcome) {
        // The missing outcome is named only when nothing else already explains the failure.
        if (problems.empty()) problems.push_back("the report has no outcome");
    } else if (*run.outcome == "defeat") {
        problems.push_back("the bot lost");
    } else if (*run.outcome != "victory" || (run.winTime && *run.winTime > 2 * parSeconds)) {
        // Reached by an outcome other than victory or defeat, and by a victory that came too late.
        // A win at exactly twice the par passes, and so does a victory without a winTime.
        std::ostringstream text;
        text << "the bot did not win within twice the par time (" << 2 * parSeconds << " s)";
        if (run.winTime) text << ": it took " << *run.winTime << " s";
        problems.push_back(text.str());
    }
    return problems;
}

GameRunResult RunGame(const GameRunRequest& request) {
    GameRunResult result;
    std::error_code ec;
    // Whatever the work folder held is deleted, so it must belong to this run alone; leftover
    // saves would otherwise change how the game starts.
    std::filesystem::remove_all(request.workFolder, ec);
    std::filesystem::create_directories(request.workFolder / "data", ec);
    const auto outPath = request.workFolder / "stdout.txt";
    const auto errPath = request.workFolder / "stderr.txt";

    std::vector<std::string> args{request.executable.string(),
                                  "--headless",
                                  "--level",
                                  std::to_string(request.level),
                                  "--frames",
                                  std::to_string(request.frames),
                                  "--seed",
                                  std::to_string(request.seed),
                                  "--data-dir",
                                  (request.workFolder / "data").string(),
                                  "--report"};
    if (request.bot) args.push_back("--bot");
    if (request.bot && request.botCoins) {
        args.push_back("--bot-coins");
        args.push_back(std::to_string(*request.botCoins));
    }
    // The pointers lead into the strings of args, so args must be complete before this point and
    // must outlive the spawn call. The null at the end is required by posix_spawn.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t child = 0;
    // posix_spawn does not search PATH and returns its error number directly, with zero for
    // success.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.problems.push_back("cannot start " + request.executable.string());
        return result;
    }
    result.started = true;
    int status = 0;
    struct rusage usage {};
    // wait4 tells the child's peak resident size (the figure /usr/bin/time prints), so the footprint of
    // every level is watched.
    pid_t waited = 0;
    // A signal can interrupt the wait, which is then repeated. After another error the loop ends
    // and the peak size stays empty.
    while ((waited = wait4(child, &status, 0, &usage)) < 0 && errno == EINTR) {
    }
    if (waited == child) result.peakResidentKb = usage.ru_maxrss;
    // Death by a signal is told as 128 plus its number, as shells do: SIGKILL, number 9, gives
    // 137.
    result.exitCode =
        WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    ReadLog(ReadFile(errPath), result);
    ReadReport(ReadFile(outPath), result);
    if (result.exitCode != 0)
        result.problems.push_back("the game exited with code " + std::to_string(result.exitCode));
    return result;
}

} // namespace levelcheck
