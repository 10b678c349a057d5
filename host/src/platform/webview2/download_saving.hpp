// The page's Export and Save project: each download asks where to save it, in a
// save dialog that starts in the Downloads folder with the page's file name, as a
// browser that asks does; once the file is written, the page is told where it went.
#pragma once

#include "com.hpp"

#include <deque>
#include <string>

namespace motoquill::host::webview2 {

// The dialog's file type, from the suggested name's extension: a name typed
// without one gets it, and Import's chooser then shows the file.
struct SaveFileType {
    std::wstring filter;            // OPENFILENAMEW's double-null-terminated pairs
    std::wstring defaultExtension;  // without the dot; empty when the name has none
};
SaveFileType saveFileTypeFor(std::wstring_view suggestedName);

// The script that tells the page a file was saved at `path`: its name and its folder's name, as
// the Linux window reports them (the page's motoquill-saved event).
std::wstring savedReportScript(std::wstring_view path);

class DownloadSaving {
public:
    // Takes the view's downloads; the dialogs run from `owner`'s loop when it
    // receives `runMessage`. False when the view has no download events.
    bool install(ICoreWebView2* view, HWND owner, UINT runMessage);
    void runDialogs();
    // Cancels what still waits, for a window that is closing.
    void cancelAll();

private:
    void reportWhenWritten(ICoreWebView2DownloadStartingEventArgs* download, const std::wstring& path);

    struct Pending {
        ComPtr<ICoreWebView2DownloadStartingEventArgs> download;
        ComPtr<ICoreWebView2Deferral> deferral;
    };
    HWND owner_ = nullptr;
    ICoreWebView2* view_ = nullptr;  // the window's, while it has one
    std::deque<Pending> pending_;
};

}  // namespace motoquill::host::webview2
