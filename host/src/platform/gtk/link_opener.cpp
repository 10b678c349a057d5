#include "gtk_host.hpp"

#include "host_scripts.hpp"
#include "identity.hpp"
#include "link_policy.hpp"

#include <string>

namespace motoquill::host::gtk {
namespace {

// The host world: page scripts run in the default world and cannot see the
// channel registered here.
constexpr const char* kHostWorld = "motoquill-host";
constexpr const char* kChannel = "motoquillHost";

std::string originPattern() { return std::string(kAssetOrigin) + "/*"; }

void launchFinished(GObject*, GAsyncResult* result, gpointer) {
    // A missing handler is not the page's business; nothing is reported.
    g_app_info_launch_default_for_uri_finish(result, nullptr);
}

std::string stringProperty(JSCValue* object, const char* name) {
    JSCValue* value = jsc_value_object_get_property(object, name);
    std::string text;
    if (value != nullptr && jsc_value_is_string(value)) {
        gchar* raw = jsc_value_to_string(value);
        text = raw;
        g_free(raw);
    }
    if (value != nullptr) g_object_unref(value);
    return text;
}

void onHostRequest(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* view = static_cast<WebKitWebView*>(data);
    // The scripts that hold the channel are only added to our own documents;
    // the check here keeps that true while a navigation is under way.
    const char* current = webkit_web_view_get_uri(view);
    if (current == nullptr || !isPrivateOriginUrl(current)) return;

    JSCValue* request = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_object(request)) return;
    if (stringProperty(request, "command") != "open-link") return;
    const std::string url = stringProperty(request, "url");
    openWithDefaultHandler(GTK_WIDGET(view), url.c_str());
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

gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // WebKit's own: show or download

    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (uri == nullptr) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    const std::string url = uri;  // the decision owns the request
    switch (decideNavigation(describe(action, newWindow, url.c_str()))) {
        case NavigationDecision::Allow: webkit_policy_decision_use(decision); return TRUE;
        case NavigationDecision::OpenExternally:
            webkit_policy_decision_ignore(decision);
            openWithDefaultHandler(GTK_WIDGET(view), url.c_str());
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
    const std::string pattern = originPattern();
    const char* allowList[] = {pattern.c_str(), nullptr};
    constexpr auto frames = WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
    constexpr auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
    WebKitUserScript* script = world == nullptr
                                   ? webkit_user_script_new(source, frames, time, allowList, nullptr)
                                   : webkit_user_script_new_for_world(source, frames, time, world, allowList, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

}  // namespace

bool openWithDefaultHandler(GtkWidget* parent, const char* url) {
    if (url == nullptr || !isOpenableUrl(url)) return false;
    GdkAppLaunchContext* launch = gdk_display_get_app_launch_context(gtk_widget_get_display(parent));
    g_app_info_launch_default_for_uri_async(url, G_APP_LAUNCH_CONTEXT(launch), nullptr, launchFinished, nullptr);
    g_object_unref(launch);
    return true;
}

void installLinkOpener(WebKitWebView* view, WebKitUserContentManager* contentManager) {
    const std::string signal = std::string("script-message-received::") + kChannel;
    g_signal_connect(contentManager, signal.c_str(), G_CALLBACK(onHostRequest), view);
    webkit_user_content_manager_register_script_message_handler_in_world(contentManager, kChannel, kHostWorld);

    std::string internals(kHostInternalsScript);
    std::string routing(kLinkRoutingScript);
    addScript(contentManager, internals.c_str(), nullptr);
    addScript(contentManager, routing.c_str(), kHostWorld);

    g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), nullptr);
}

}  // namespace motoquill::host::gtk
