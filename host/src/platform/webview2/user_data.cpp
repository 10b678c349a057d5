#include "user_data.hpp"

#include "zoom.hpp"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace motoquill::host::webview2 {
namespace {

constexpr wchar_t kSettingsFile[] = L"\\window.ini";
constexpr std::string_view kGroup = "[window]";
constexpr std::string_view kZoomKey = "zoom=";

std::vector<std::string> readLines(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::optional<std::wstring> userDataFolder(const AppContext& context) {
    PWSTR local = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local)) || local == nullptr) {
        CoTaskMemFree(local);
        return std::nullopt;
    }
    std::wstring folder(local);
    CoTaskMemFree(local);
    const std::string_view id = context.identity.applicationId;
    return folder + L"\\" + std::wstring(id.begin(), id.end());  // the identifier is ASCII
}

double loadZoom(const std::wstring& folder) {
    bool inGroup = false;
    for (const std::string& line : readLines(folder + kSettingsFile)) {
        if (line.starts_with('[')) inGroup = line == kGroup;
        if (!inGroup || !line.starts_with(kZoomKey)) continue;
        const std::string_view value = std::string_view(line).substr(kZoomKey.size());
        double stored = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), stored);
        if (error != std::errc() || end != value.data() + value.size()) return kDefaultZoom;
        return rememberedZoom(stored);
    }
    return kDefaultZoom;
}

bool saveZoom(const std::wstring& folder, double zoom) {
    std::vector<std::string> lines = readLines(folder + kSettingsFile);
    char number[32];
    const auto written = std::to_chars(number, number + sizeof number, zoom);
    const std::string entry = std::string(kZoomKey) + std::string(number, written.ptr);

    bool inGroup = false;
    bool replaced = false;
    std::size_t groupAt = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with('[')) {
            inGroup = lines[i] == kGroup;
            if (inGroup) groupAt = i;
        } else if (inGroup && lines[i].starts_with(kZoomKey)) {
            lines[i] = entry;
            replaced = true;
        }
    }
    if (!replaced) {
        if (groupAt == lines.size()) {
            lines.emplace_back(kGroup);
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(groupAt) + 1, entry);
        }
    }
    CreateDirectoryW(folder.c_str(), nullptr);  // present already, as a rule: the web view made it
    std::ofstream out(std::filesystem::path(folder + kSettingsFile), std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
    return static_cast<bool>(out.flush());
}

}  // namespace motoquill::host::webview2
