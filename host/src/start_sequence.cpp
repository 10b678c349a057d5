#include "start_sequence.hpp"

#include "app_context.hpp"

#include <exception>
#include <iostream>

namespace motoquill::host {
namespace {

int stop(const StartFailure& failure, const std::string& detail) {
    std::cerr << failure.message;
    if (!detail.empty()) std::cerr << ": " << detail;
    std::cerr << std::endl;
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
    if (!threadRan) return stop(kThreadFailure, {});
    if (!assembled.ok) return stop(kContextFailure, assembled.error);

    const platform::RunResult ran = steps.run(assembled.context);
    if (!ran.ok) return stop(kRunFailure, ran.error);
    return 0;
}

}  // namespace motoquill::host
