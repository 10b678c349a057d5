// One GtkApplication window holding one WebKitWebView.

#include "gtk_host.hpp"

#include "identity.hpp"

#include <glib/gstdio.h>

#include <string>

namespace motoquill::host::platform {
namespace {

struct Host {
    const AppContext* context;
    const LaunchOptions* options;
    GtkWidget* window = nullptr;
};

// Icons are found beside the executable too (the build tree, a relocated install).
void addIconsBesideExecutable() {
    g_autofree gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
    if (exe == nullptr) return;
    g_autofree gchar* bin = g_path_get_dirname(exe);
    g_autofree gchar* icons = g_build_filename(bin, "..", "share", "icons", nullptr);
    gtk_icon_theme_append_search_path(gtk_icon_theme_get_default(), icons);
}

gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    // Alt+Left/Right: the way back from a notices document or an outside page.
    auto* view = WEBKIT_WEB_VIEW(data);
    if ((event->state & gtk_accelerator_get_default_mod_mask()) != GDK_MOD1_MASK) return FALSE;
    if (event->keyval == GDK_KEY_Left && webkit_web_view_can_go_back(view)) {
        webkit_web_view_go_back(view);
        return TRUE;
    }
    if (event->keyval == GDK_KEY_Right && webkit_web_view_can_go_forward(view)) {
        webkit_web_view_go_forward(view);
        return TRUE;
    }
    return FALSE;
}

gboolean denyPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    // The window is granted nothing beyond opening links (notifications,
    // location, media, pointer lock and the rest are refused).
    webkit_permission_request_deny(request);
    return TRUE;
}

WebKitWebView* createView(WebKitWebContext* webContext, WebKitUserContentManager* contentManager, bool automation) {
    g_autoptr(WebKitSettings) settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, automation);
    // A form and a code panel gain nothing from GPU compositing; drawing
    // without it starts sooner, holds far less memory and avoids the GL
    // driver troubles some desktops have with accelerated web views.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webContext, "user-content-manager",
                                        contentManager, "settings", settings, "is-controlled-by-automation",
                                        automation ? TRUE : FALSE, nullptr));
}

void onActivate(GtkApplication* application, gpointer data) {
    auto* host = static_cast<Host*>(data);
    if (host->window != nullptr) {
        gtk_window_present(GTK_WINDOW(host->window));
        return;
    }
    const AppContext& context = *host->context;
    const WindowSpec& spec = context.window;
    const bool automation = host->options->automation;

    g_autoptr(WebKitWebContext) webContext = gtk::createWebContext(context, automation);  // the view keeps it
    g_autoptr(WebKitUserContentManager) contentManager = webkit_user_content_manager_new();
    WebKitWebView* view = createView(webContext, contentManager, automation);

    GtkWidget* window = gtk_application_window_new(application);
    host->window = window;
    gtk_window_set_title(GTK_WINDOW(window), spec.title);
    gtk_widget_set_name(window, spec.label);
    gtk_window_set_role(GTK_WINDOW(window), spec.label);
    gtk_window_set_icon_name(GTK_WINDOW(window), context.identity.applicationId);
    gtk_window_set_default_size(GTK_WINDOW(window), spec.width, spec.height);
    // The minimum belongs to the content, so the inner size never drops below it.
    gtk_widget_set_size_request(GTK_WIDGET(view), spec.minWidth, spec.minHeight);
    // A notice bar above the page, shown only after the page's process has ended.
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(column), gtk::installCrashRecovery(view), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), gtk::installSessionKeeping(view, contentManager, context), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), GTK_WIDGET(view), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), column);
    g_signal_connect(window, "key-press-event", G_CALLBACK(onKeyPress), view);
    g_signal_connect(view, "permission-request", G_CALLBACK(denyPermission), nullptr);
    // The view asks to close (a WebDriver session ending): the window goes, and with it the process.
    g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);

    gtk::installLinkOpener(view, contentManager, context);
    gtk::installContextMenu(view);
    gtk::installDownloadSaving(webContext, GTK_WINDOW(window));
    gtk::installPageZoom(GTK_WINDOW(window), view, context);
    if (automation) gtk::installAutomation(webContext, view, context);
    if (host->options->onFirstPaint) gtk::watchFirstPaint(view, host->options->onFirstPaint);

    webkit_web_view_load_uri(view, spec.startUrl);
    gtk_widget_grab_focus(GTK_WIDGET(view));
    gtk_widget_show_all(window);
}

}  // namespace

RunResult runApplication(const AppContext& context, const LaunchOptions& options, int& argc, char**& argv) {
    if (!gtk_init_check(&argc, &argv)) return {false, "cannot open the display"};
    g_set_application_name(context.identity.productName);
    addIconsBesideExecutable();

    // Every start opens its own window, as the program has no commands to forward.
    g_autoptr(GtkApplication) application =
        gtk_application_new(context.identity.applicationId, G_APPLICATION_NON_UNIQUE);
    Host host{&context, &options};
    g_signal_connect(application, "activate", G_CALLBACK(onActivate), &host);
    char* programOnly[] = {argv[0], nullptr};
    const int status = g_application_run(G_APPLICATION(application), 1, programOnly);
    if (status != 0) return {false, "the event loop ended with status " + std::to_string(status)};
    if (host.window == nullptr) return {false, "the window was not created"};
    // A clean exit: the next launch starts afresh.
    g_remove(gtk::sessionRecordPath(context).c_str());
    return {};
}

}  // namespace motoquill::host::platform
