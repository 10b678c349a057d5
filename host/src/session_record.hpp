// The form's record kept on disk between launches: the page hands the host its settings file
// at each typing pause, the host writes it atomically into the user's state folder, and each
// document of the window finds the last one kept in `window.__HOST_RECORD__`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace motoquill::host {

inline constexpr const char* kSessionRecordFile = "session.json";
// Far above the largest record the settings limits allow; a larger file is not one of ours.
inline constexpr std::size_t kSessionRecordMaxBytes = std::size_t{8} << 20;

// `text` as a JavaScript string literal of ASCII alone: every other character, and each
// invalid UTF-8 byte as U+FFFD, is written as an escape.
std::string javascriptString(std::string_view text);

// The page-world script that defines window.__HOST_RECORD__: {text, fromLastLaunch}, where
// text is the record kept (or null) and fromLastLaunch says it was found at the start and
// not yet taken up or replaced in this launch, so the page offers it instead of restoring it.
std::string sessionRecordScript(const std::optional<std::string>& text, bool fromLastLaunch);

// What the window says, once, when the record at `path` cannot be written (`failure`, the reason).
std::string sessionKeepFailureNotice(std::string_view path, std::string_view failure);

}  // namespace motoquill::host
