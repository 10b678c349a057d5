#include "gtk_host.hpp"

#include "host_scripts.hpp"
#include "identity.hpp"
#include "link_policy.hpp"
#include "link_routing_call.hpp"

#include <string>

namespace motoquill::host::gtk {
namespace {

// The host world: page scripts run in the default world and cannot see the
// channel registered here.
constexpr const char* kHostWorld = "motoquill-host";
constexpr const char* kChannel = "motoquillHost";

struct LinkOpener {
    WebKitWebView* view;
    const Permissions* permissions;
};

void launchFinished(GObject*, GAsyncResult* result, gpointer) {
    // A missing handler is not the page's business; nothing is reported.
    g_app_info_launch_default_for_uri_finish(result, nullptr);
}

std::string stringProperty(JSCValue* object, const char* name) {
    g_autoptr(JSCValue) value = jsc_value_object_get_property(object, name);
    if (value == nullptr || !jsc_value_is_string(value)) return {};
    g_autofree gchar* raw = jsc_value_to_string(value);
    return raw;
}

void onHostRequest(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    const auto* opener = static_cast<const LinkOpener*>(data);
    // The scripts that hold the channel are only added to our own documents;
    // the check here keeps that true while a navigation is under way.
    const char* current = webkit_web_view_get_uri(opener->view);
    if (current == nullptr || !isPrivateOriginUrl(current)) return;

    JSCValue* request = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_object(request)) return;
    if (stringProperty(request, "command") != "open-link") return;
    const std::string url = stringProperty(request, "url");
    openWithDefaultHandler(GTK_WIDGET(opener->view), url.c_str(), *opener->permissions);
}

NavigationRequest describe(WebKitNavigationAction* action, bool newWindow, const char* uri) {
    const guint modifiers = webkit_navigation_action_get_modifiers(action);
    return NavigationRequest{
        .url = uri,
        .newWindow = newWindow,
        .userGesture = webkit_navigation_action_is_user_gesture(action) != FALSE,
        .mouseButton = webkit_navigation_action_get_mouse_button(action),
        .altOrMeta = (modifiers & (GDK_MOD1_MASK | GDK_META_MASK | GDK_SUPER_MASK)) != 0,
    };
}

gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // WebKit's own: show or download
    const auto* opener = static_cast<const LinkOpener*>(data);

    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (uri == nullptr) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    const std::string url = uri;  // the decision owns the request
    switch (decideNavigation(describe(action, newWindow, url.c_str()), *opener->permissions)) {
        case NavigationDecision::Allow: webkit_policy_decision_use(decision); return TRUE;
        case NavigationDecision::OpenExternally:
            webkit_policy_decision_ignore(decision);
            openWithDefaultHandler(GTK_WIDGET(view), url.c_str(), *opener->permissions);
            return TRUE;
        case NavigationDecision::LoadInWindow:
            webkit_policy_decision_ignore(decision);
            webkit_web_view_load_uri(view, url.c_str());
            return TRUE;
        case NavigationDecision::Ignore: break;
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

void addScript(WebKitUserContentManager* manager, const char* source, const char* world) {
    const std::string pattern = std::string(kAssetOrigin) + "/*";
    const char* allowList[] = {pattern.c_str(), nullptr};
    // Frames get nothing: the channel belongs to the application's own document.
    constexpr auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
    constexpr auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
    g_autoptr(WebKitUserScript) script =
        world == nullptr ? webkit_user_script_new(source, frames, time, allowList, nullptr)
                         : webkit_user_script_new_for_world(source, frames, time, world, allowList, nullptr);
    webkit_user_content_manager_add_script(manager, script);
}

}  // namespace

bool openWithDefaultHandler(GtkWidget* parent, const char* url, const Permissions& permissions) {
    if (url == nullptr) return false;
    const auto target = handlerUrl(url, permissions);
    if (!target) return false;
    g_autoptr(GdkAppLaunchContext) launch = gdk_display_get_app_launch_context(gtk_widget_get_display(parent));
    g_app_info_launch_default_for_uri_async(target->c_str(), G_APP_LAUNCH_CONTEXT(launch), nullptr, launchFinished,
                                            nullptr);
    return true;
}

void installLinkOpener(WebKitWebView* view, WebKitUserContentManager* contentManager, const AppContext& context) {
    // Lives as long as the view.
    auto* opener = new LinkOpener{view, &context.permissions};
    g_object_set_data_full(G_OBJECT(view), "motoquill-link-opener", opener,
                           [](gpointer data) { delete static_cast<LinkOpener*>(data); });

    const std::string signal = std::string("script-message-received::") + kChannel;
    g_signal_connect(contentManager, signal.c_str(), G_CALLBACK(onHostRequest), opener);
    webkit_user_content_manager_register_script_message_handler_in_world(contentManager, kChannel, kHostWorld);

    addScript(contentManager, kHostInternalsScript, nullptr);
    const std::string channel = std::string("window.webkit.messageHandlers.") + kChannel;
    addScript(contentManager, (linkRoutingCall(context.permissions, channel) + ";").c_str(), kHostWorld);
    addScript(contentManager, kDropGuardScript, kHostWorld);

    g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), opener);
}

}  // namespace motoquill::host::gtk
