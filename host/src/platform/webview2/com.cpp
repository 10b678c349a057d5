#include "com.hpp"

#include <cstring>

namespace motoquill::host::webview2 {

std::string takeString(LPWSTR text) {
    if (text == nullptr) return {};
    std::string narrow = toUtf8(text);
    CoTaskMemFree(text);
    return narrow;
}

LPWSTR shareString(std::wstring_view text) {
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
    copy[text.size()] = L'\0';
    return copy;
}

}  // namespace motoquill::host::webview2
