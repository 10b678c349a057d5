// The seam between the portable host and a window shell. Everything behind it
// is one file set per platform: platform/gtk and platform/posix on Linux,
// platform/webview2 and platform/win32 on Windows (host/CMakeLists.txt picks).
#pragma once

#include "app_context.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace motoquill::host::platform {

// Runs `job` on a new thread with the given stack size and name and waits for
// it. False when the thread could not be started.
bool runOnThread(std::size_t stackBytes, const char* name, const std::function<void()>& job);

struct PageTiming {
    double processStartEpochMs = 0;  // when the host process started
    double firstPaintEpochMs = 0;    // first contentful paint of the start document
};

struct LaunchOptions {
    bool automation = false;  // allow WebDriver to control the window
    // Told once the start document has painted; measurement builds only.
    std::function<void(const PageTiming&)> onFirstPaint;
};

struct RunResult {
    bool ok = true;
    std::string error;
    bool userTold = false;  // the shell has already shown the user why (a dialog of its own)
};

// Opens the window, serves the assets and runs the event loop until the
// window is closed.
RunResult runApplication(const AppContext& context, const LaunchOptions& options, int& argc, char**& argv);

}  // namespace motoquill::host::platform
