#include "gtk_host.hpp"

#include "crash_notice.hpp"

#include <string>

namespace motoquill::host::gtk {
namespace {

constexpr gint kReloadResponse = 1;

enum class Page {
    Shown,      // loaded, or loading at start
    Reloading,  // a reload's web process is being launched or its page loaded
    Ended,      // no web process: waits for the user's Reload
};

struct CrashRecovery {
    WebKitWebView* view;
    GtkInfoBar* bar;
    GtkLabel* message;
    GtkWidget* reloadButton;
    Page page = Page::Shown;
    gint64 lastReloadAt = 0;
    guint pendingReload = 0;  // the idle source that starts the reload
};

void tell(CrashRecovery* recovery, GtkMessageType type, const char* text, bool offerReload) {
    gtk_info_bar_set_message_type(recovery->bar, type);
    gtk_label_set_text(recovery->message, text);
    gtk_widget_set_visible(recovery->reloadButton, offerReload);
    gtk_widget_show(GTK_WIDGET(recovery->bar));
}

gboolean startReload(gpointer data) {
    auto* recovery = static_cast<CrashRecovery*>(data);
    recovery->pendingReload = 0;
    webkit_web_view_reload(recovery->view);
    return G_SOURCE_REMOVE;
}

// The reload starts from the main loop, never inside WebKit's report that a
// process ended: WebKit may still be launching or tearing down the last one.
void reload(CrashRecovery* recovery) {
    recovery->page = Page::Reloading;
    recovery->lastReloadAt = g_get_monotonic_time();
    if (recovery->pendingReload == 0) recovery->pendingReload = g_idle_add(startReload, recovery);
}

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
    auto* recovery = static_cast<CrashRecovery*>(data);
    std::optional<std::chrono::steady_clock::duration> sinceReload;
    if (recovery->lastReloadAt != 0) {
        sinceReload = std::chrono::microseconds(g_get_monotonic_time() - recovery->lastReloadAt);
    }
    const CrashResponse response = respondToPageEnd(reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT, sinceReload,
                                                    recovery->page != Page::Shown);
    const std::string notice(response.notice);
    if (response.reloadNow) {
        tell(recovery, GTK_MESSAGE_WARNING, notice.c_str(), false);
        reload(recovery);
        return;
    }
    if (recovery->pendingReload != 0) g_source_remove(recovery->pendingReload);
    recovery->pendingReload = 0;
    recovery->page = Page::Ended;
    tell(recovery, GTK_MESSAGE_ERROR, notice.c_str(), true);
    // The ended page takes no keys: the keyboard goes to the notice (Enter reloads, Escape closes).
    gtk_widget_grab_focus(recovery->reloadButton);
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* recovery = static_cast<CrashRecovery*>(data);
    if (event == WEBKIT_LOAD_FINISHED && recovery->page == Page::Reloading) recovery->page = Page::Shown;
}

void onResponse(GtkInfoBar* bar, gint response, gpointer data) {
    auto* recovery = static_cast<CrashRecovery*>(data);
    gtk_widget_hide(GTK_WIDGET(bar));
    gtk_widget_grab_focus(GTK_WIDGET(recovery->view));
    // Closing the notice (its button or Escape) of an ended page does what
    // Reload does: behind the notice there is no page left to go back to.
    if (response == kReloadResponse || recovery->page == Page::Ended) reload(recovery);
}

}  // namespace

GtkWidget* installCrashRecovery(WebKitWebView* view) {
    GtkWidget* bar = gtk_info_bar_new();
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
    g_object_set_data_full(G_OBJECT(bar), "motoquill-crash-recovery", recovery, [](gpointer data) {
        auto* recovery = static_cast<CrashRecovery*>(data);
        if (recovery->pendingReload != 0) g_source_remove(recovery->pendingReload);
        delete recovery;
    });
    g_signal_connect(bar, "response", G_CALLBACK(onResponse), recovery);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), recovery);
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), recovery);
    return bar;
}

}  // namespace motoquill::host::gtk
