// lastevac-levelcheck: checks every level template of the resources folder and, with --bot, lets the
// game's headless bot play each one. One line per level, then a summary; the exit code is 1 on any failure.

#include "GameRun.h"
#include "LevelAudit.h"
#include "ParTimes.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace levelcheck;

namespace {

// Empty or zero values mean a choice made later in main: no resources or game path is looked up,
// no levels means all of them, and jobs of zero or less means one per processor. Naming levels
// also turns off the checks that need the full set.
struct Options {
    std::string resources;
    std::string game;
    std::string pars = LASTEVAC_LEVELCHECK_PARS;
    std::vector<int> levels;
    std::vector<unsigned long long> seeds{1, 2};
    bool bot = false;
    bool noRun = false;
    int loadFrames = 90;
    int jobs = 0;
};

// Filled in two stages: main stores the static problems first, then RunLevel appends those of the
// runs and sets the rest. An empty problems list is what counts as a pass.
struct LevelOutcome {
    std::vector<std::string> problems;
    std::string note;
    bool botMissing = false;
    long peakResidentKb = 0; // the largest of its runs
};

// Divides by 1024 and keeps one decimal, so 1536 gives "1.5 MB".
std::string Megabytes(long kilobytes) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << static_cast<double>(kilobytes) / 1024.0 << " MB";
    return text.str();
}

std::string Seconds(double value) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << value << " s";
    return text.str();
}

// The runs of one level: a short load run, or one bot run per seed.
void RunLevel(const Options& options, int level, const std::map<int, LevelPar>& pars, const fs::path& work,
              LevelOutcome& outcome) {
    GameRunRequest request;
    request.executable = options.game;
    request.level = level;
    if (!options.bot) {
        request.frames = options.loadFrames;
        request.workFolder = work / ("level" + std::to_string(level));
        // The loop's range binds to a member of the returned temporary, which keeps the whole
        // result alive until the loop ends. No outcome is judged for a load run, only what the run
        // itself reported.
        for (auto& problem : RunGame(request).problems) outcome.problems.push_back("run: " + problem);
        return;
    }
    request.bot = true;
    auto par = pars.find(level);
    if (par == pars.end()) {
        // Without a par only a load run is possible; it also tells whether the build has a bot at all.
        request.frames = options.loadFrames;
        request.workFolder = work / ("level" + std::to_string(level));
        const GameRunResult run = RunGame(request);
        // Without a bot the par would not be used, so its absence becomes a problem only when the
        // build has one.
        outcome.botMissing = run.botMissing;
        for (auto& problem : run.problems) outcome.problems.push_back("run: " + problem);
        if (!run.botMissing) outcome.problems.push_back("no par time in " + options.pars);
        return;
    }
    const double parSeconds = par->second.seconds;
    // The frame budget and the coins depend on the level alone, so all seeds are played under
    // equal terms.
    request.frames = BotFrameBudget(parSeconds);
    request.botCoins = ShopBudget(pars, level);
    // -1 stands for no report yet, since zero coins is a real result.
    int fewestCoins = -1;
    double slowest = 0;
    for (auto seed : options.seeds) {
        request.seed = seed;
        // RunGame empties its work folder first, and levels run at the same time, so each pair of
        // level and seed needs a folder of its own.
        request.workFolder = work / ("level" + std::to_string(level) + "-seed" + std::to_string(seed));
        const GameRunResult run = RunGame(request);
        outcome.peakResidentKb = std::max(outcome.peakResidentKb, run.peakResidentKb.value_or(0));
        // The build is the same for the other seeds, so they are not tried. The note stays empty
        // and main prints its own text for this case.
        if (run.botMissing) {
            outcome.botMissing = true;
            for (auto& problem : run.problems) outcome.problems.push_back("run: " + problem);
            return;
        }
        for (auto& problem : JudgeBotRun(run, parSeconds))
            outcome.problems.push_back("seed " + std::to_string(seed) + ": " + problem);
        if (run.winTime) slowest = std::max(slowest, *run.winTime);
        if (run.coinsEarned && (fewestCoins < 0 || *run.coinsEarned < fewestCoins))
            fewestCoins = *run.coinsEarned;
    }
    outcome.note = "par " + Seconds(parSeconds) + ", shop budget " + std::to_string(*request.botCoins);
    // The list also holds the static problems that main put there before the runs, so a level that
    // fails those is not announced as won even if the bot beat every seed. A full note reads "bot
    // won 2 seeds, par 95.0 s, shop budget 40, slowest win 120.5 s, coins earned at least 170,
    // peak resident 1.5 MB".
    if (outcome.problems.empty())
        outcome.note = "bot won " + std::to_string(options.seeds.size()) + " seeds, " + outcome.note;
    if (slowest > 0) outcome.note += ", slowest win " + Seconds(slowest);
    if (fewestCoins >= 0) outcome.note += ", coins earned at least " + std::to_string(fewestCoins);
    if (outcome.peakResidentKb > 0) outcome.note += ", peak resident " + Megabytes(outcome.peakResidentKb);
}

// Looks beside the tool and then one folder up: for build/release/tools/lastevac-levelcheck that
// is build/release/tools/lastevac, then build/release/lastevac. The /proc link gives the real
// location even when the tool was found through PATH; argv0 is the fallback. An empty path means
// neither exists.
fs::path DefaultGame(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    for (const auto& candidate :
         {self.parent_path() / "lastevac", self.parent_path().parent_path() / "lastevac"})
        if (fs::is_regular_file(candidate, ec)) return candidate;
    return {};
}

} // namespace

// Exits with 2 when the resources or the game cannot be used, with 1 when a check fails and with 0
// otherwise; the parser returns its own code for bad options. The static checks finish before the
// first run starts.
int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Checks every level template; with --bot the headless bot must win each level.",
                 "lastevac-levelcheck"};
    app.add_option(
        "--resources", options.resources,
        "resources folder of the static checks (default: the game's own; the runs always use the game's)");
    app.add_option("--game", options.game,
                   "game executable for the runs (default: lastevac next to this tool)");
    app.add_option("--pars", options.pars,
                   "par times and coins, {\"Level 1\": {\"par\": 95, \"coins\": 180}, ...}");
    app.add_option("--level", options.levels, "check only these levels")->check(CLI::PositiveNumber);
    app.add_option("--seeds", options.seeds, "seeds of the bot runs")->delimiter(',');
    app.add_flag("--bot", options.bot, "let the bot play every level within twice its par time");
    app.add_flag("--no-run", options.noRun, "static checks only, without starting the game");
    app.add_option("--load-frames", options.loadFrames, "frames of the load run without the bot")
        ->check(CLI::PositiveNumber);
    app.add_option("--jobs", options.jobs, "runs at once (default: one per processor)");
    CLI11_PARSE(app, argc, argv);

    platform::Log::SetQuiet(true);
    const fs::path root =
        options.resources.empty() ? platform::Resources::FindRoot(argv[0]) : fs::path(options.resources);
    if (root.empty() || !platform::Resources::SetRoot(root)) {
        std::printf("cannot use the resources folder '%s'\n", root.string().c_str());
        return 2;
    }
    if (options.game.empty()) options.game = DefaultGame(argv[0]).string();
    const bool run = !options.noRun;
    if (run && !fs::is_regular_file(options.game)) {
        std::printf("no game executable (give --game PATH, or --no-run for the static checks only)\n");
        return 2;
    }

    // The audit loads the scene in its constructor, so the resources root has to be set by now.
    const LevelAudit audit;
    std::vector<int> levels = options.levels.empty() ? LevelAudit::LevelNumbers() : options.levels;
    int failures = 0;
    for (const auto& problem : audit.SceneProblems()) std::printf("level scene: %s\n", problem.c_str());
    // Scene problems count as one failure however many there are; the total only decides the exit
    // code.
    if (!audit.SceneProblems().empty()) ++failures;
    if (levels.empty()) {
        std::printf("no level templates under %s/Levels\n", root.string().c_str());
        return 1;
    }
    // Gaps are looked for only in the full, sorted list; a chosen subset would be full of them.
    // Levels 1, 2 and 4 report 3 as missing.
    if (options.levels.empty())
        for (int expected = 1; expected <= levels.back(); ++expected)
            if (!std::binary_search(levels.begin(), levels.end(), expected)) {
                std::printf("Level %d is missing: the map shows every level up to the last\n", expected);
                ++failures;
            }

    std::vector<std::string> parProblems;
    std::map<int, LevelPar> pars;
    if (options.bot) pars = ReadParTimes(options.pars, parProblems);
    for (const auto& problem : parProblems) std::printf("par times: %s\n", problem.c_str());
    failures += parProblems.empty() ? 0 : 1;

    // Sized once, so each worker can write to its own element without a lock and no element moves.
    // CheckLevel runs here on one thread because it changes state shared by all levels.
    std::vector<LevelOutcome> outcomes(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) outcomes[i].problems = audit.CheckLevel(levels[i]);
    if (options.levels.empty()) {
        // Only with every level seen is a pooled template that none of them takes known to be idle.
        const auto idle = audit.UntakenPooled();
        for (const auto& problem : idle) std::printf("level scene: %s\n", problem.c_str());
        if (!idle.empty()) ++failures;
    }

    if (run) {
        // The process number keeps two checks running at once from deleting each other's folders.
        const fs::path work = fs::temp_directory_path() / ("lastevac-levelcheck-" + std::to_string(getpid()));
        // hardware_concurrency may return 0 when the number is unknown, and at least one worker is
        // needed.
        const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        const unsigned jobs = options.jobs > 0 ? static_cast<unsigned>(options.jobs) : processors;
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (unsigned j = 0; j < std::min<size_t>(jobs, levels.size()); ++j)
            workers.emplace_back([&] {
                // The shared counter hands each index to exactly one worker, which takes another
                // as soon as its level is done, so slow levels do not hold up the rest. With 3
                // levels and 2 workers, the first to finish takes index 2, and later reads of 3 or
                // more end the loops.
                for (size_t i = next++; i < levels.size(); i = next++)
                    RunLevel(options, levels[i], pars, work, outcomes[i]);
            });
        // The workers use locals of main by reference, so they must end before the outcomes are
        // read and the work folder is removed.
        for (auto& worker : workers) worker.join();
        std::error_code ec;
        fs::remove_all(work, ec);
    }

    bool botMissing = false;
    int failedLevels = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& outcome = outcomes[i];
        botMissing = botMissing || outcome.botMissing;
        const bool ok = outcome.problems.empty();
        failedLevels += ok ? 0 : 1;
        std::string note = outcome.botMissing ? "bot not available" : outcome.note;
        std::printf("Level %-3d %-4s %s\n", levels[i], ok ? "ok" : "FAIL", note.c_str());
        for (const auto& problem : outcome.problems) std::printf("    %s\n", problem.c_str());
    }
    failures += failedLevels;
    // levels.size() stands for no level found, as it is never a valid index. Load runs leave the
    // peak at zero and are passed over; on a tie the earlier level stays.
    std::size_t largest = levels.size();
    for (size_t i = 0; i < levels.size(); ++i)
        if (outcomes[i].peakResidentKb > 0 &&
            (largest == levels.size() || outcomes[i].peakResidentKb > outcomes[largest].peakResidentKb))
            largest = i;
    if (largest < levels.size())
        std::printf("Peak resident of a bot run: %s (level %d)\n",
                    Megabytes(outcomes[largest].peakResidentKb).c_str(), levels[largest]);
    // One level without a bot is enough for the summary to say that the bot is not available.
    const char* mode = !run                         ? "static checks only"
                       : options.bot && !botMissing ? "static checks and bot runs"
                       : options.bot                ? "static checks and load runs; bot not available"
                                                    : "static checks and load runs";
    std::printf("%zu levels: %zu passed, %d failed (%s)\n", levels.size(), levels.size() - failedLevels,
                failedLevels, mode);
    // Scene problems, gaps, par file problems and idle pooled templates count as well, so the
    // result can be 1 although every level passed.
    return failures == 0 ? 0 : 1;
}
