// The level checker's parts live in tools/levelcheck, which tools/CMakeLists.txt compiles in when the
// tools are built; a build without tools has nothing to test here.
#if __has_include("LevelAudit.h")

#include "GameRun.h"
#include "LevelAudit.h"
#include "ParTimes.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace levelcheck {
namespace {

using Strings = std::vector<std::string>;

// A match on part of a line is enough, so a test can quote just the words that matter, and the
// order of the problems is free.
bool Mentions(const Strings& problems, const std::string& text) {
    for (const auto& problem : problems)
        if (problem.find(text) != std::string::npos) return true;
    return false;
}

// A resources folder with a pool that preloads only "Prefabs/Spark", an enemy "Grunt" that takes it from
// the pool and leaves a new "Crate" when it dies, and one level per kind of fault.
class LevelAuditTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        ASSERT_TRUE(platform::Resources::SetRoot(LASTEVAC_TEST_FIXTURES "/levelcheck"));
    }
    // The quiet flag is static, so it is put back for the tests that follow.
    void TearDown() override { platform::Log::SetQuiet(false); }
};

TEST_F(LevelAuditTest, ASoundLevelAndSceneHaveNoProblems) {
    LevelAudit audit;
    EXPECT_EQ(audit.SceneProblems(), Strings{});
    EXPECT_EQ(audit.Preloaded(), std::set<std::string>{"Prefabs/Spark"});
    EXPECT_EQ(audit.CheckLevel(1), Strings{});
    // The numbers come from the fixture folder and include the faulty levels: being listed says
    // nothing about being sound. Level 8 is not among them, which the next test uses for its
    // missing template.
    EXPECT_EQ(LevelAudit::LevelNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(LevelAuditTest, EachKindOfFaultIsReportedWithWhereItIs) {
    struct Case {
        int level;
        const char* problem;
    };
    const Case cases[] = {
        {2, "Levels/Level 2: WaveTrigger entry 1: 'Prefabs/Crate' has no Enemy component at its root"},
        {3, "Levels/Level 3: WaveTrigger entry 1 names no enemy"},
        {4, "Levels/Level 4: LevelEnemyManager.dunGround takes 'Prefabs/Crate' from the pool, but the level "
            "scene does not preload it"},
        {5, "Levels/Level 5.json:3:57: LevelWave.missionTime: unknown field"},
        {6, "Levels/Level 6: WaveTrigger.enemy names no template 'Prefabs/Gone'"},
        {7, "Levels/Level 7: its root has no LevelWave, so the level has no mission"},
        {8, "Levels/Level 8: no such template"},
    };
    LevelAudit audit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Strings problems = audit.CheckLevel(c.level);
        EXPECT_TRUE(Mentions(problems, c.problem)) << ::testing::PrintToString(problems);
    }
    // Each level loads afresh, so a problem shared by two levels is reported for both.
    EXPECT_TRUE(Mentions(audit.CheckLevel(6), "'Prefabs/Gone'"));
}

// The rules of the level data, on a resources folder with one level per broken rule: a burrowing entry
// with no ground warning, a barrel with no break visual, an enemy drawn at a fixed order, a timed level
// whose countdown text lies outside the holder that is shown, and a preloaded template nothing takes.
class LevelDataRulesTest : public LevelAuditTest {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        ASSERT_TRUE(platform::Resources::SetRoot(LASTEVAC_TEST_FIXTURES "/levelcheck-rules"));
    }
};

TEST_F(LevelDataRulesTest, EachRuleNamesTheLevelOrTemplateThatBreaksIt) {
    struct Case {
        int level;
        const char* problem;
    };
    const Case cases[] = {
        {2, "Levels/Level 2: 1 burrowing wave entries come up with no ground warning "
            "(LevelEnemyManager.dunGround)"},
        {3, "Prefabs/DudDrum: Barrel: breaks with no visual (blowFX names no effect)"},
        {4, "Prefabs/FlatMole: stands in the band but is not depth-sorted (no SortingOrderLayer)"},
        {5,
         "Levels/Level 5: a timed level with no countdown on screen: MissionManager.timerTxt '/Canvas/Clock' "
         "is outside the holder '/Canvas/Hud/Timer' that is shown"},
    };
    LevelAudit audit;
    EXPECT_EQ(audit.SceneProblems(), Strings{});
    EXPECT_EQ(audit.CheckLevel(1), Strings{}) << "the sound level";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Strings problems = audit.CheckLevel(c.level);
        EXPECT_TRUE(Mentions(problems, c.problem)) << ::testing::PrintToString(problems);
        EXPECT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    }
    EXPECT_EQ(audit.UntakenPooled(),
              Strings{"Scenes/Playing: 'Prefabs/Idle' is preloaded, but nothing takes it from the pool"});
}

// ReadLog and ReadReport both add to the same result: the first collects problems from the log,
// the second takes the figures from the report. Both are fed plain text here, so no game has to
// run.
TEST(GameRunTest, ReadsTheOutcomeAndTheLogProblemsOfARun) {
    GameRunResult run;
    // The error line loses its time stamp and keeps its level, while the two sanitizer lines have
    // no stamp and are kept whole. The info line is dropped, and the warning about the bot sets
    // botMissing instead of counting as a problem.
    ReadLog("[00:00:01.000] [info] resources: /r\n"
            "[00:00:01.100] [warning] --bot: the built-in bot is not available yet; the level waits\n"
            "[00:00:01.200] [error] [CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: X\n"
            "src/a.cpp:3:5: runtime error: signed integer overflow\n"
            "==7==ERROR: LeakSanitizer: detected memory leaks\n",
            run);
    // The report is the JSON line; the other output before it must not stop it from being found.
    ReadReport("noise\n{\"outcome\":\"victory\",\"gameTime\":61.5,\"frames\":3690,\"winTime\":60.25}\n", run);
    EXPECT_TRUE(run.botMissing);
    EXPECT_EQ(run.problems,
              (Strings{"error: [CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: X",
                       "src/a.cpp:3:5: runtime error: signed integer overflow",
                       "==7==ERROR: LeakSanitizer: detected memory leaks"}));
    EXPECT_EQ(run.outcome, "victory");
    EXPECT_EQ(run.gameTime, 61.5);
    EXPECT_EQ(run.frames, 3690);
    EXPECT_EQ(run.winTime, 60.25);

    GameRunResult silent;
    // A run that ends without a report must not look like one that went well, so the absence
    // itself becomes a problem.
    ReadReport("no report here\n", silent);
    EXPECT_EQ(silent.problems, Strings{"the run printed no report"});
}

TEST(GameRunTest, ABotRunPassesOnlyOnAVictoryWithinItsBudget) {
    // Twice the par of 95 s is 190 s, or 11400 frames at 60 a second; the budget is 60 frames
    // more.
    EXPECT_EQ(BotFrameBudget(95), 11460);
    struct Case {
        const char* outcome; // nullptr: no outcome in the report
        double winTime;      // 0: not reported
        const char* problem; // nullptr: passes
    };
    // The limit is inclusive: 190 s passes and 190.5 s does not. A victory without a win time
    // passes too, and "none" gives the same message as a late win but without a time.
    const Case cases[] = {
        {"victory", 0, nullptr},
        {"victory", 190, nullptr},
        {"victory", 190.5, "the bot did not win within twice the par time (190 s): it took 190.5 s"},
        {"defeat", 0, "the bot lost"},
        {"none", 0, "the bot did not win within twice the par time (190 s)"},
        {nullptr, 0, "the report has no outcome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome ? c.outcome : "no outcome");
        GameRunResult run;
        run.started = true;
        if (c.outcome) run.outcome = c.outcome;
        // A zero leaves winTime as it was constructed, which stands for a report without that
        // figure.
        if (c.winTime > 0) run.winTime = c.winTime;
        EXPECT_EQ(JudgeBotRun(run, 95), c.problem ? Strings{c.problem} : Strings{});
    }
}

TEST(ParTimesTest, ReadsParAndCoinsAndReportsBadEntries) {
    TempFolder folder;
    const auto file = folder.Path() / "pars.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ReadParTimes opens it. Level 12 shows that a fractional par and zero coins are both
    // valid.
    std::ofstream(file) << R"({"Level 1": {"par": 95, "coins": 180}, "Level 12": {"par": 140.5, "coins": 0},
        "Level 0": {"par": 3, "coins": 1}, "Level 2": {"par": -1, "coins": 5}, "Level 3": 60,
        "Level 4": {"par": 60, "coins": 2.5}, "Level 5": {"par": 60}, "Boss": {"par": 9, "coins": 1}})";
    Strings problems;
    const auto pars = ReadParTimes(file, problems);
    EXPECT_EQ(pars, (std::map<int, LevelPar>{{1, {95.0, 180}}, {12, {140.5, 0}}}));
    // The six are levels 0, 2, 3, 4 and 5 and "Boss", one problem for each bad entry. Level 0 is
    // covered by this count alone; the other five are also looked up by their text below.
    EXPECT_EQ(problems.size(), 6u) << ::testing::PrintToString(problems);
    for (const char* text : {"Level 2 needs a positive \"par\"", "Level 3 needs a positive \"par\"",
                             "Level 4 needs a whole", "Level 5 needs a whole", "'Boss' is not a level name"})
        EXPECT_TRUE(Mentions(problems, text)) << text;
}

// The budget is 200 coins plus 0.7 of the coins of the levels before the one asked for, so level 1
// gets just the 200 and level 2 gets 200 + 0.7 * 100 = 270.
TEST(ParTimesTest, TheShopBudgetBanksAShareOfEveryEarlierLevel) {
    const std::map<int, LevelPar> pars{{1, {60, 100}}, {2, {60, 215}}, {4, {60, 1000}}};
    EXPECT_EQ(ShopBudget(pars, 1), 200);
    EXPECT_EQ(ShopBudget(pars, 2), 270);
    EXPECT_EQ(ShopBudget(pars, 3), 420); // 200 + 0.7 * 315 = 420.5, whole coins only
    EXPECT_EQ(ShopBudget(pars, 4), 420); // level 3 has no entry
    // The level itself needs no entry: 200 + 0.7 * (100 + 215 + 1000) = 1120.5, cut to 1120.
    EXPECT_EQ(ShopBudget(pars, 5), 1120);
}

} // namespace
} // namespace levelcheck

#endif
