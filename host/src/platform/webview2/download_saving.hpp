// The page's Export: each download asks where to save it, in a save dialog
// that starts in the Downloads folder with the page's file name, as a browser
// that asks does.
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

class DownloadSaving {
public:
    // Takes the view's downloads; the dialogs run from `owner`'s loop when it
    // receives `runMessage`. False when the view has no download events.
    bool install(ICoreWebView2* view, HWND owner, UINT runMessage);
    void runDialogs();
    // Cancels what still waits, for a window that is closing.
    void cancelAll();

private:
    struct Pending {
        ComPtr<ICoreWebView2DownloadStartingEventArgs> download;
        ComPtr<ICoreWebView2Deferral> deferral;
    };
    HWND owner_ = nullptr;
    std::deque<Pending> pending_;
};

}  // namespace motoquill::host::webview2
