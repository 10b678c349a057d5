// Reading a file the host stored earlier (the window's settings, the session record). What is
// found at its path may be anything by now: only a regular file of the user's own is read,
// and nothing there (a FIFO, a device, a folder) may block or flood the start.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace motoquill::host::platform {

// The whole file, or nothing when it is missing, not a regular file, not the user's, larger
// than maxBytes or unreadable.
std::optional<std::string> readStoredFile(const std::string& path, std::size_t maxBytes);

}  // namespace motoquill::host::platform

namespace motoquill::host::platform {

// Replaces the file at `path` whole: a temporary file beside it, written and synced, then
// renamed over it; the folder is created when missing. Empty when done, else the reason.
std::string writeStoredFile(const std::string& path, std::string_view bytes);

}  // namespace motoquill::host::platform
