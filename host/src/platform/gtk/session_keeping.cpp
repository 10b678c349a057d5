// The form's record on disk, in $XDG_STATE_HOME/<application id>/: written at each keep the
// page asks for, found again by every document of the window and by the next launch after one
// that did not end cleanly.
#include "gtk_host.hpp"

#include "identity.hpp"
#include "link_policy.hpp"
#include "platform/stored_file.hpp"
#include "session_record.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace motoquill::host::gtk {
namespace {

struct SessionKeeping {
    WebKitWebView* view;
    WebKitUserContentManager* manager;
    GtkInfoBar* bar;
    std::string path;
    std::optional<std::string> text;
    bool fromLastLaunch = false;
    WebKitUserScript* script = nullptr;
    bool failureTold = false;
};

// The next document of the window (a reload, a navigation back, a new web process) finds the
// record as last kept.
void publish(SessionKeeping* keeping) {
    if (keeping->script != nullptr) {
        webkit_user_content_manager_remove_script(keeping->manager, keeping->script);
        webkit_user_script_unref(keeping->script);
    }
    const std::string pattern = std::string(kAssetOrigin) + "/*";
    const char* allowList[] = {pattern.c_str(), nullptr};
    const std::string source = sessionRecordScript(keeping->text, keeping->fromLastLaunch);
    keeping->script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowList, nullptr);
    webkit_user_content_manager_add_script(keeping->manager, keeping->script);
}

void onHostRequest(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* keeping = static_cast<SessionKeeping*>(data);
    const char* current = webkit_web_view_get_uri(keeping->view);
    if (current == nullptr || !isPrivateOriginUrl(current)) return;
    JSCValue* request = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_object(request)) return;
    g_autoptr(JSCValue) command = jsc_value_object_get_property(request, "command");
    g_autoptr(JSCValue) text = jsc_value_object_get_property(request, "text");
    if (command == nullptr || !jsc_value_is_string(command) || text == nullptr || !jsc_value_is_string(text)) return;
    g_autofree gchar* name = jsc_value_to_string(command);
    if (std::string_view(name) != "keep-record") return;
    g_autofree gchar* record = jsc_value_to_string(text);
    keeping->text = record;
    keeping->fromLastLaunch = false;
    const std::string failure = platform::writeStoredFile(keeping->path, *keeping->text);
    if (!failure.empty() && !keeping->failureTold) {
        // Once: the form still works, and later writes may well fail for the same reason.
        keeping->failureTold = true;
        const std::string text = sessionKeepFailureNotice(keeping->path, failure);
        std::fprintf(stderr, "motoquill: warning: %s\n", text.c_str());
        GtkWidget* label = gtk_label_new(text.c_str());
        gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        gtk_widget_show(label);
        gtk_container_add(GTK_CONTAINER(gtk_info_bar_get_content_area(keeping->bar)), label);
        gtk_widget_show(GTK_WIDGET(keeping->bar));
    }
    publish(keeping);
}

}  // namespace

std::string sessionRecordPath(const AppContext& context) {
    g_autofree gchar* path =
        g_build_filename(g_get_user_state_dir(), context.identity.applicationId, kSessionRecordFile, nullptr);
    return path;
}

GtkWidget* installSessionKeeping(WebKitWebView* view, WebKitUserContentManager* contentManager,
                                 const AppContext& context) {
    GtkWidget* bar = gtk_info_bar_new();
    gtk_info_bar_set_message_type(GTK_INFO_BAR(bar), GTK_MESSAGE_WARNING);
    gtk_info_bar_set_show_close_button(GTK_INFO_BAR(bar), TRUE);
    g_signal_connect(bar, "response", G_CALLBACK(gtk_widget_hide), nullptr);
    gtk_widget_set_no_show_all(bar, TRUE);  // shown only when a write fails
    gtk_widget_hide(bar);
    auto* keeping = new SessionKeeping{view, contentManager, GTK_INFO_BAR(bar), sessionRecordPath(context)};
    keeping->text = platform::readStoredFile(keeping->path, kSessionRecordMaxBytes);
    keeping->fromLastLaunch = keeping->text.has_value();
    g_object_set_data_full(G_OBJECT(view), "motoquill-session-keeping", keeping, [](gpointer data) {
        auto* keeping = static_cast<SessionKeeping*>(data);
        if (keeping->script != nullptr) webkit_user_script_unref(keeping->script);
        delete keeping;
    });
    // The channel is the link opener's; each request goes to every listener of it.
    g_signal_connect(contentManager, "script-message-received::motoquillHost", G_CALLBACK(onHostRequest), keeping);
    publish(keeping);
    return bar;
}

}  // namespace motoquill::host::gtk
