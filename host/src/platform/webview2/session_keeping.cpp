#include "session_keeping.hpp"

#include "host_channel.hpp"
#include "platform/stored_file.hpp"
#include "session_record.hpp"

namespace motoquill::host::webview2 {

// One view's record script. Its id comes later than the request; a script whose id comes
// after a newer one was asked for is removed on arrival, so only the newest stays.
struct SessionKeeping::Attachment {
    ComPtr<ICoreWebView2> view;
    unsigned latest = 0;
    std::wstring id;
};

SessionKeeping::SessionKeeping(std::string path, std::function<void(const std::string&)> tell)
    : path_(std::move(path)), tell_(std::move(tell)) {
    text_ = platform::readStoredFile(path_, kSessionRecordMaxBytes);
    fromLastLaunch_ = text_.has_value();
}

HRESULT SessionKeeping::attach(ICoreWebView2* view) {
    if (view == nullptr) return E_POINTER;
    attachment_ = std::make_shared<Attachment>();
    attachment_->view = view;
    publish();
    return S_OK;
}

void SessionKeeping::detach() { attachment_.reset(); }

void SessionKeeping::publish() {
    if (!attachment_) return;
    Attachment& current = *attachment_;
    // Removed first: two of them in one document would clash over the same property.
    if (!current.id.empty()) current.view->RemoveScriptToExecuteOnDocumentCreated(current.id.c_str());
    current.id.clear();
    const unsigned asked = ++current.latest;
    const std::weak_ptr<Attachment> weak = attachment_;
    current.view->AddScriptToExecuteOnDocumentCreated(
        privateMainFrameScript(sessionRecordScript(text_, fromLastLaunch_)).c_str(),
        makeHandler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>([weak, asked](HRESULT added,
                                                                                                    LPCWSTR id) {
            const std::shared_ptr<Attachment> attachment = weak.lock();
            if (!attachment || FAILED(added) || id == nullptr) return S_OK;
            if (asked == attachment->latest) {
                attachment->id = id;
            } else {
                attachment->view->RemoveScriptToExecuteOnDocumentCreated(id);
            }
            return S_OK;
        }).Get());
}

void SessionKeeping::keep(std::string text) {
    text_ = std::move(text);
    fromLastLaunch_ = false;
    const std::string failure = platform::writeStoredFile(path_, *text_);
    if (!failure.empty() && !failureTold_) {
        // Once: the form still works, and later writes may well fail for the same reason.
        failureTold_ = true;
        if (tell_) tell_(sessionKeepFailureNotice(path_, failure));
    }
    publish();
}

void SessionKeeping::forget() { DeleteFileW(toWide(path_).c_str()); }

}  // namespace motoquill::host::webview2
