#include "gtk_host.hpp"

#include <string>

namespace motoquill::host::gtk {
namespace {

WebKitWebView* onCreateWebView(WebKitAutomationSession*, gpointer data) {
    // The one window is the session's browsing context.
    return WEBKIT_WEB_VIEW(data);
}

void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* view = WEBKIT_WEB_VIEW(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "motoquill");
    webkit_application_info_set_version(info, 2, 0, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(onCreateWebView), view);
}

}  // namespace

void installAutomation(WebKitWebContext* webContext, WebKitWebView* view, const AppContext&) {
    g_signal_connect(webContext, "automation-started", G_CALLBACK(onAutomationStarted), view);
}

}  // namespace motoquill::host::gtk
