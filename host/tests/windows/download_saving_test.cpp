// The save dialog's file type follows the suggested name, so that a name typed
// without an extension is saved with the one Import looks for.
#include "download_saving.hpp"

#include <gtest/gtest.h>

namespace motoquill::host::webview2 {
namespace {

using namespace std::string_literals;

TEST(SaveFileType, ComesFromTheSuggestedNamesExtension) {
    const std::wstring all = L"All files (*.*)\0*.*\0"s;
    // clang-format off
    const std::vector<std::tuple<std::wstring, std::wstring, std::wstring>> cases{
        {L"motoquill-settings.json", L"JSON file (*.json)\0*.json\0"s + all + L'\0', L"json"},
        {L"motor-project.zip",       L"ZIP file (*.zip)\0*.zip\0"s + all + L'\0',    L"zip"},
        {L"sketch.v2.ino",           L"INO file (*.ino)\0*.ino\0"s + all + L'\0',    L"ino"},
        {L"no-extension",            all + L'\0',                                    L""},
        {L"ends-with-dot.",          all + L'\0',                                    L""},
        {L"",                        all + L'\0',                                    L""},
    };
    // clang-format on
    for (const auto& [name, filter, extension] : cases) {
        const SaveFileType type = saveFileTypeFor(name);
        EXPECT_EQ(type.filter, filter) << toUtf8(name);
        EXPECT_EQ(type.defaultExtension, extension) << toUtf8(name);
    }
}

TEST(SavedReport, NamesTheFileAndItsFolderAsStringsOfTheScriptsOwn) {
    const std::string event = "window.dispatchEvent(new CustomEvent('motoquill-saved', { detail: { file: ";
    // clang-format off
    const std::vector<std::pair<std::wstring, std::string>> cases{
        {L"C:\\Users\\ada\\Downloads\\motor-project.zip", R"("motor-project.zip", folder: "Downloads")"},
        {L"D:\\caf\u00e9 'n' \"quotes\"\\x');alert(1);--.zip", R"("x');alert(1);--.zip", folder: "caf\u00e9 'n' \"quotes\"")"},
        {L"\\\\server\\share\\p.zip", R"("p.zip", folder: "share")"},
        {L"C:\\p.zip", R"("p.zip", folder: "C:")"},
    };
    // clang-format on
    for (const auto& [path, detail] : cases) {
        EXPECT_EQ(toUtf8(savedReportScript(path)), event + detail + " } }));") << toUtf8(path);
    }
}

}  // namespace
}  // namespace motoquill::host::webview2
