#include "gtk_host.hpp"

#include "platform/stored_file.hpp"
#include "zoom.hpp"

#include <functional>
#include <string>

namespace motoquill::host::gtk {
namespace {

constexpr const char* kSettingsFile = "window.ini";
constexpr const char* kGroup = "window";
constexpr const char* kZoomKey = "zoom";
// Far more than the few keys of the file.
constexpr std::size_t kSettingsFileMaxBytes = 64 * 1024;

struct PageZoom {
    WebKitWebView* view;
    std::string settingsPath;
    double scrolled = 0;  // smooth-scroll distance not yet turned into a step
};

// The stored settings, or none: only a regular file of the user's is read.
bool loadSettings(GKeyFile* file, const std::string& path, GKeyFileFlags flags) {
    const std::optional<std::string> text = platform::readStoredFile(path, kSettingsFileMaxBytes);
    return text && g_key_file_load_from_data(file, text->data(), text->size(), flags, nullptr);
}

double loadZoom(const std::string& path) {
    g_autoptr(GKeyFile) file = g_key_file_new();
    if (!loadSettings(file, path, G_KEY_FILE_NONE)) return kDefaultZoom;
    g_autoptr(GError) error = nullptr;
    const double stored = g_key_file_get_double(file, kGroup, kZoomKey, &error);
    return error != nullptr ? kDefaultZoom : rememberedZoom(stored);
}

void saveZoom(const std::string& path, double zoom) {
    // Other keys a later version may add are kept.
    g_autoptr(GKeyFile) file = g_key_file_new();
    loadSettings(file, path, G_KEY_FILE_KEEP_COMMENTS);
    g_key_file_set_double(file, kGroup, kZoomKey, zoom);
    g_autofree gchar* folder = g_path_get_dirname(path.c_str());
    g_mkdir_with_parents(folder, 0700);
    g_key_file_save_to_file(file, path.c_str(), nullptr);  // not remembered is no reason to stop
}

void setZoom(PageZoom* zoom, double level) {
    if (level == webkit_web_view_get_zoom_level(zoom->view)) return;
    webkit_web_view_set_zoom_level(zoom->view, level);
    saveZoom(zoom->settingsPath, level);
}

void step(PageZoom* zoom, const std::function<double(double)>& next) {
    setZoom(zoom, next(webkit_web_view_get_zoom_level(zoom->view)));
}

gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* zoom = static_cast<PageZoom*>(data);
    // Shift is allowed: "+" is a shifted key on many layouts.
    const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask() & ~GDK_SHIFT_MASK;
    if (modifiers != GDK_CONTROL_MASK) return FALSE;
    switch (event->keyval) {
        case GDK_KEY_plus:
        case GDK_KEY_equal:
        case GDK_KEY_KP_Add: step(zoom, zoomIn); return TRUE;
        case GDK_KEY_minus:
        case GDK_KEY_underscore:
        case GDK_KEY_KP_Subtract: step(zoom, zoomOut); return TRUE;
        case GDK_KEY_0:
        case GDK_KEY_KP_0:
        case GDK_KEY_KP_Insert: setZoom(zoom, kDefaultZoom); return TRUE;
        default: return FALSE;
    }
}

gboolean onScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
    auto* zoom = static_cast<PageZoom*>(data);
    if ((event->state & gtk_accelerator_get_default_mod_mask()) != GDK_CONTROL_MASK) return FALSE;
    int steps = 0;  // notches down; up is negative
    if (event->direction == GDK_SCROLL_UP) steps = -1;
    if (event->direction == GDK_SCROLL_DOWN) steps = 1;
    if (event->direction == GDK_SCROLL_SMOOTH) {
        zoom->scrolled += event->delta_y;
        steps = static_cast<int>(zoom->scrolled);  // whole notches only
        zoom->scrolled -= steps;
    }
    // Wheel up zooms in, as in a browser.
    for (; steps < 0; ++steps) step(zoom, zoomIn);
    for (; steps > 0; --steps) step(zoom, zoomOut);
    return TRUE;  // a Ctrl+wheel never scrolls the page
}

}  // namespace

void installPageZoom(GtkWindow* window, WebKitWebView* view, const AppContext& context) {
    g_autofree gchar* folder = userDataFolder(context);
    g_autofree gchar* settingsPath = g_build_filename(folder, kSettingsFile, nullptr);
    auto* zoom = new PageZoom{view, settingsPath};
    g_object_set_data_full(G_OBJECT(view), "motoquill-page-zoom", zoom,
                           [](gpointer data) { delete static_cast<PageZoom*>(data); });
    webkit_web_view_set_zoom_level(view, loadZoom(zoom->settingsPath));
    g_signal_connect(window, "key-press-event", G_CALLBACK(onKeyPress), zoom);
    gtk_widget_add_events(GTK_WIDGET(view), GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
    g_signal_connect(view, "scroll-event", G_CALLBACK(onScroll), zoom);
}

}  // namespace motoquill::host::gtk
