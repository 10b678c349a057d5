#include "download_saving.hpp"

#include "session_record.hpp"

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cwctype>

namespace motoquill::host::webview2 {
namespace {

std::wstring downloadsFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Downloads, 0, nullptr, &path)) && path != nullptr) folder = path;
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

SaveFileType saveFileTypeFor(std::wstring_view suggestedName) {
    using namespace std::string_literals;
    const std::wstring allFiles = L"All files (*.*)\0*.*\0"s;
    const std::size_t dot = suggestedName.find_last_of(L'.');
    if (dot == std::wstring_view::npos || dot + 1 == suggestedName.size()) return {allFiles + L'\0', {}};
    const std::wstring extension(suggestedName.substr(dot + 1));
    std::wstring label;
    for (wchar_t c : extension) label.push_back(static_cast<wchar_t>(std::towupper(c)));
    const std::wstring pattern = L"*." + extension;
    return {label + L" file (" + pattern + L")" + L'\0' + pattern + L'\0' + allFiles + L'\0', extension};
}

std::wstring savedReportScript(std::wstring_view path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::wstring_view file = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    const std::wstring_view parent = slash == std::wstring_view::npos ? std::wstring_view() : path.substr(0, slash);
    const std::size_t above = parent.find_last_of(L"\\/");
    const std::wstring_view folder = above == std::wstring_view::npos ? parent : parent.substr(above + 1);
    // Written as string literals of the script's own: a name may hold any character.
    return toWide("window.dispatchEvent(new CustomEvent('motoquill-saved', { detail: { file: " +
                  javascriptString(toUtf8(file)) + ", folder: " + javascriptString(toUtf8(folder)) + " } }));");
}

void DownloadSaving::reportWhenWritten(ICoreWebView2DownloadStartingEventArgs* download, const std::wstring& path) {
    ComPtr<ICoreWebView2DownloadOperation> operation;
    if (FAILED(download->get_DownloadOperation(&operation)) || operation == nullptr) return;
    EventRegistrationToken registration{};
    operation->add_StateChanged(
        makeHandler<ICoreWebView2StateChangedEventHandler>([this, path](ICoreWebView2DownloadOperation* sender,
                                                                        IUnknown*) {
            COREWEBVIEW2_DOWNLOAD_STATE state{};
            if (view_ != nullptr && SUCCEEDED(sender->get_State(&state)) &&
                state == COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED) {
                view_->ExecuteScript(savedReportScript(path).c_str(), nullptr);
            }
            return S_OK;
        }).Get(),
        &registration);
}

bool DownloadSaving::install(ICoreWebView2* view, HWND owner, UINT runMessage) {
    owner_ = owner;
    view_ = view;
    ComPtr<ICoreWebView2_4> downloads;
    if (FAILED(view->QueryInterface(IID_ICoreWebView2_4, reinterpret_cast<void**>(downloads.GetAddressOf())))) {
        return false;
    }
    EventRegistrationToken registration{};
    return SUCCEEDED(downloads->add_DownloadStarting(
        makeHandler<ICoreWebView2DownloadStartingEventHandler>([this, runMessage](
                                                                   ICoreWebView2*,
                                                                   ICoreWebView2DownloadStartingEventArgs* download) {
            Pending save{download, nullptr};
            if (FAILED(download->GetDeferral(&save.deferral))) return S_OK;
            pending_.push_back(std::move(save));
            // The dialog runs from the window's own loop, not inside the event.
            PostMessageW(owner_, runMessage, 0, 0);
            return S_OK;
        }).Get(),
        &registration));
}

void DownloadSaving::runDialogs() {
    while (!pending_.empty()) {
        Pending save = std::move(pending_.front());
        pending_.pop_front();
        LPWSTR suggested = nullptr;
        save.download->get_ResultFilePath(&suggested);
        std::wstring path = suggested != nullptr ? suggested : L"";
        CoTaskMemFree(suggested);
        const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
        const SaveFileType type = saveFileTypeFor(name);
        std::wstring buffer = name;
        buffer.resize(32768, L'\0');
        const std::wstring folder = downloadsFolder();
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner_;
        dialog.lpstrFilter = type.filter.c_str();
        dialog.nFilterIndex = 1;
        dialog.lpstrDefExt = type.defaultExtension.empty() ? nullptr : type.defaultExtension.c_str();
        dialog.lpstrFile = buffer.data();
        dialog.nMaxFile = static_cast<DWORD>(buffer.size());
        dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
        if (GetSaveFileNameW(&dialog)) {
            save.download->put_ResultFilePath(buffer.c_str());
            save.download->put_Handled(TRUE);  // saved where the user said; no download list
            reportWhenWritten(save.download.Get(), buffer.c_str());
        } else {
            save.download->put_Cancel(TRUE);
        }
        save.deferral->Complete();
    }
}

void DownloadSaving::cancelAll() {
    view_ = nullptr;
    for (Pending& save : pending_) {
        save.download->put_Cancel(TRUE);
        save.deferral->Complete();
    }
    pending_.clear();
}

}  // namespace motoquill::host::webview2
