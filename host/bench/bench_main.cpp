// The host as built for the start-up benchmark: the same start sequence and
// window, plus one line on standard output when the start document has
// painted. Linked once with the page and once with an empty document.

#include "asset_table.hpp"
#include "platform/platform.hpp"
#include "start_sequence.hpp"

#include <cstdio>

using namespace motoquill::host;

int main(int argc, char** argv) {
    platform::LaunchOptions options;
    options.onFirstPaint = [](const platform::PageTiming& timing) {
        std::printf("first-paint-epoch-ms %.3f\n", timing.firstPaintEpochMs);
        std::fflush(stdout);
    };
    StartSteps steps;
    steps.run = [&](const AppContext& context) { return platform::runApplication(context, options, argc, argv); };
    return runStartSequence(embeddedAssets(), steps);
}
