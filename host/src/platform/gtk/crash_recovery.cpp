#include "gtk_host.hpp"

#include "crash_notice.hpp"

#include <string>

namespace motoquill::host::gtk {
namespace {

constexpr gint kReloadResponse = 1;

struct CrashRecovery {
    WebKitWebView* view;
    GtkInfoBar* bar;
    GtkLabel* message;
    GtkWidget* reloadButton;
    gint64 lastReloadAt = 0;
};

void tell(CrashRecovery* recovery, const char* text, bool offerReload) {
    gtk_label_set_text(recovery->message, text);
    gtk_widget_set_visible(recovery->reloadButton, offerReload);
    gtk_widget_show(GTK_WIDGET(recovery->bar));
}

void reload(CrashRecovery* recovery) {
    recovery->lastReloadAt = g_get_monotonic_time();
    webkit_web_view_reload(recovery->view);
}

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
    auto* recovery = static_cast<CrashRecovery*>(data);
    std::optional<std::chrono::steady_clock::duration> sinceReload;
    if (recovery->lastReloadAt != 0) {
        sinceReload = std::chrono::microseconds(g_get_monotonic_time() - recovery->lastReloadAt);
    }
    const CrashResponse response = respondToPageEnd(reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT, sinceReload);
    tell(recovery, std::string(response.notice).c_str(), !response.reloadNow);
    if (response.reloadNow) reload(recovery);
}

void onResponse(GtkInfoBar* bar, gint response, gpointer data) {
    auto* recovery = static_cast<CrashRecovery*>(data);
    gtk_widget_hide(GTK_WIDGET(bar));
    if (response == kReloadResponse) reload(recovery);
}

}  // namespace

GtkWidget* installCrashRecovery(WebKitWebView* view) {
    GtkWidget* bar = gtk_info_bar_new();
    gtk_info_bar_set_message_type(GTK_INFO_BAR(bar), GTK_MESSAGE_WARNING);
    gtk_info_bar_set_show_close_button(GTK_INFO_BAR(bar), TRUE);
    GtkWidget* message = gtk_label_new(nullptr);
    gtk_label_set_line_wrap(GTK_LABEL(message), TRUE);
    gtk_label_set_xalign(GTK_LABEL(message), 0);
    gtk_container_add(GTK_CONTAINER(gtk_info_bar_get_content_area(GTK_INFO_BAR(bar))), message);
    GtkWidget* reloadButton = gtk_info_bar_add_button(GTK_INFO_BAR(bar), "_Reload", kReloadResponse);
    gtk_widget_show(message);
    gtk_widget_set_no_show_all(bar, TRUE);  // shown only when there is something to tell
    gtk_widget_hide(bar);

    auto* recovery = new CrashRecovery{view, GTK_INFO_BAR(bar), GTK_LABEL(message), reloadButton};
    g_object_set_data_full(G_OBJECT(bar), "motoquill-crash-recovery", recovery,
                           [](gpointer data) { delete static_cast<CrashRecovery*>(data); });
    g_signal_connect(bar, "response", G_CALLBACK(onResponse), recovery);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), recovery);
    return bar;
}

}  // namespace motoquill::host::gtk
