// The self-check's verdict on the page's answers: it waits only for what the
// page may still be rendering, and ends at once when a check that needs no
// waiting fails.
#include "self_check.hpp"

#include <gtest/gtest.h>

namespace motoquill::host::webview2 {
namespace {

// ExecuteScript's answer: the script's string, JSON-encoded.
std::string answer(bool internals, bool rendered, bool storage, bool secure) {
    auto flag = [](bool value) { return value ? "true" : "false"; };
    const std::string inner = std::string("{\\\"internals\\\":") + flag(internals) + ",\\\"form\\\":" + flag(rendered) +
                              ",\\\"sketch\\\":" + flag(rendered) + ",\\\"follows\\\":" + flag(rendered) +
                              ",\\\"storage\\\":" + flag(storage) + ",\\\"secure\\\":" + flag(secure) + "}";
    return "\"" + inner + "\"";
}

TEST(SelfCheckVerdict, WaitsOnlyForWhatThePageMayStillRender) {
    struct Case {
        std::string json;
        int attempt;
        bool finished;
        bool passed;
        const char* line;  // in the report, when finished
    };
    // clang-format off
    const Case cases[] = {
        {answer(true, true, true, true),   0,                      true,  true,  "ok   the private origin is a secure context"},
        {answer(true, false, true, true),  0,                      false, false, nullptr},
        {answer(true, false, true, true),  kSelfCheckAttempts - 1, true,  false, "gave up after 60 s"},
        {answer(true, true, true, false),  0,                      true,  false, "FAIL the private origin is a secure context"},
        {answer(false, false, true, true), 0,                      true,  false, "FAIL host internals defined before the page's scripts"},
        {answer(true, false, false, true), 0,                      true,  false, "FAIL local storage keeps a value"},
        {"",                               0,                      false, false, nullptr},  // the script has not run
    };
    // clang-format on
    for (const Case& c : cases) {
        const SelfCheckVerdict verdict = judgeSelfCheck(c.json, c.attempt);
        EXPECT_EQ(verdict.finished, c.finished) << c.json;
        EXPECT_EQ(verdict.passed, c.passed) << c.json;
        if (c.line != nullptr) EXPECT_NE(verdict.report.find(c.line), std::string::npos) << verdict.report;
        if (c.finished && c.attempt == 0) EXPECT_EQ(verdict.report.find("gave up"), std::string::npos);
    }
}

}  // namespace
}  // namespace motoquill::host::webview2
