#include "start_sequence.hpp"

#include "app_context.hpp"
#include "asset_fixture.hpp"
#include "command_line.hpp"

#include <gtest/gtest.h>

#include <string>

namespace motoquill::host {
namespace {

using testing::AssetFixture;

TEST(AssembleContext, AcceptsAWellFormedTable) {
    AssetFixture assets(testing::pageFiles());
    const ContextResult result = assembleContext(assets.table());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.context.window.width, 1280);
    EXPECT_EQ(result.context.window.minHeight, 480);
    EXPECT_STREQ(result.context.identity.applicationId, "com.larkfieldlabs.motoquill");
    EXPECT_EQ(result.context.permissions.openableSchemes.size(), 4u);
}

TEST(AssembleContext, RejectsTablesThatLookupsCannotTrust) {
    AssetFixture noIndex({{"/404.html", "x"}});
    EXPECT_FALSE(assembleContext(noIndex.table()).ok);

    AssetFixture unsorted({{"/a", "x"}, {"/index.html", "y"}});
    std::swap(unsorted.entries()[0], unsorted.entries()[1]);
    EXPECT_FALSE(assembleContext(unsorted.table()).ok);

    AssetFixture duplicate({{"/a", "x"}, {"/index.html", "y"}});
    duplicate.entries()[0].key = "/index.html";
    EXPECT_FALSE(assembleContext(duplicate.table()).ok);

    AssetFixture relative({{"/index.html", "y"}, {"a", "x"}});
    EXPECT_FALSE(assembleContext(relative.table()).ok);
}

// The exit code and the message of each way the start can end.
class StartSequenceTest : public ::testing::Test {
protected:
    int start(AssetTable table, const StartSteps& steps) {
        ::testing::internal::CaptureStderr();
        const int code = runStartSequence(table, steps);
        stderrText = ::testing::internal::GetCapturedStderr();
        return code;
    }

    AssetFixture assets{testing::pageFiles()};
    std::string stderrText;
    int runs = 0;
    StartSteps succeeding{kContextStackBytes, [this](const AppContext&) {
                              ++runs;
                              return platform::RunResult{};
                          }};
};

TEST_F(StartSequenceTest, RunsTheWindowAfterTheContext) {
    EXPECT_EQ(start(assets.table(), succeeding), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(stderrText, "");
}

TEST_F(StartSequenceTest, ThreadThatCannotStart) {
    StartSteps steps = succeeding;
    steps.contextStackBytes = std::size_t{1} << 62;  // no system grants this
    EXPECT_EQ(start(assets.table(), steps), 101);
    EXPECT_EQ(stderrText, "unable to create thread with 8MiB stack\n");
    EXPECT_EQ(runs, 0);
}

TEST_F(StartSequenceTest, ContextThatFails) {
    AssetFixture broken({{"/404.html", "x"}});
    EXPECT_EQ(start(broken.table(), succeeding), 101);
    EXPECT_TRUE(stderrText.starts_with("the generated application context failed during creation: ")) << stderrText;
    EXPECT_EQ(runs, 0);
}

TEST_F(StartSequenceTest, RunThatFails) {
    StartSteps steps{kContextStackBytes, [](const AppContext&) {
                         return platform::RunResult{false, "cannot open the display"};
                     }};
    EXPECT_EQ(start(assets.table(), steps), 1);
    EXPECT_EQ(stderrText, "error while running Motoquill: cannot open the display\n");
}

TEST(CommandLine, Options) {
    const char* version[] = {"motoquill", "--version"};
    EXPECT_EQ(parseCommandLine(2, version).action, CommandLine::Action::PrintVersion);
    EXPECT_EQ(versionLine(), std::string("Motoquill ") + MQ_PROJECT_VERSION);

    // The WebDriver option where a host can be driven by one, an unknown argument elsewhere.
    const char* automation[] = {"motoquill", "--automation"};
    const CommandLine forTests = parseCommandLine(2, automation);
    EXPECT_EQ(forTests.action, kHasAutomation ? CommandLine::Action::Run : CommandLine::Action::Reject);
    EXPECT_EQ(forTests.automation, kHasAutomation);
    EXPECT_EQ(usageText().find("--automation") != std::string::npos, kHasAutomation);

    const char* plain[] = {"motoquill"};
    EXPECT_FALSE(parseCommandLine(1, plain).automation);

    const char* unknown[] = {"motoquill", "--automaton"};
    const CommandLine rejected = parseCommandLine(2, unknown);
    EXPECT_EQ(rejected.action, CommandLine::Action::Reject);
    EXPECT_NE(rejected.error.find("--automaton"), std::string::npos);
}

}  // namespace
}  // namespace motoquill::host
