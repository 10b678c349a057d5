#include "start_sequence.hpp"

#include "app_context.hpp"

#include <exception>
#include <iostream>

namespace motoquill::host {
namespace {

int stop(const StartFailure& failure, const std::string& detail, const StartSteps& steps, bool told = false) {
    std::string message(failure.message);
    if (!detail.empty()) message += ": " + detail;
    std::cerr << message << std::endl;
    if (steps.tellFailure && !told) steps.tellFailure(message);
    return failure.exitCode;
}

}  // namespace

int runStartSequence(AssetTable assets, const StartSteps& steps) {
    ContextResult assembled;
    const bool threadRan = platform::runOnThread(steps.contextStackBytes, kContextThreadName, [&] {
        try {
            assembled = assembleContext(assets);
        } catch (const std::exception& error) {
            assembled.ok = false;
            assembled.error = error.what();
        }
    });
    if (!threadRan) return stop(kThreadFailure, {}, steps);
    if (!assembled.ok) return stop(kContextFailure, assembled.error, steps);

    const platform::RunResult ran = steps.run(assembled.context);
    if (!ran.ok) return stop(kRunFailure, ran.error, steps, ran.userTold);
    return 0;
}

}  // namespace motoquill::host
