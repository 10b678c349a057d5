// UTF-8 and UTF-16, both ways, for the Win32 calls that take wide strings; invalid input
// becomes U+FFFD, never an error.
#pragma once

#include <string>
#include <string_view>

namespace motoquill::host::platform {

std::wstring toWide(std::string_view text);
std::string toUtf8(std::wstring_view text);

}  // namespace motoquill::host::platform
