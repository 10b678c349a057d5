#include "gtk_host.hpp"

namespace motoquill::host::gtk {
namespace {

struct Automation {
    WebKitWebView* view;
    const Identity* identity;
};

WebKitWebView* onCreateWebView(WebKitAutomationSession*, gpointer data) {
    // The one window is the session's browsing context.
    return WEBKIT_WEB_VIEW(data);
}

void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    const auto* automation = static_cast<const Automation*>(data);
    const Identity& identity = *automation->identity;
    g_autoptr(WebKitApplicationInfo) info = webkit_application_info_new();
    webkit_application_info_set_name(info, identity.productName);
    webkit_application_info_set_version(info, identity.versionMajor, identity.versionMinor, identity.versionPatch);
    webkit_automation_session_set_application_info(session, info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(onCreateWebView), automation->view);
}

}  // namespace

void installAutomation(WebKitWebContext* webContext, WebKitWebView* view, const AppContext& context) {
    // Lives as long as the web context, which lives as long as the view.
    auto* automation = new Automation{view, &context.identity};
    g_signal_connect_data(
        webContext, "automation-started", G_CALLBACK(onAutomationStarted), automation,
        [](gpointer data, GClosure*) { delete static_cast<Automation*>(data); }, GConnectFlags{});
}

}  // namespace motoquill::host::gtk
