// Pieces of the GTK/WebKitGTK window shell, each wired up by gtk_application.cpp.
#pragma once

#include "app_context.hpp"
#include "platform/platform.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace motoquill::host::gtk {

// The web context: per-user data folder, the private scheme and its security.
WebKitWebContext* createWebContext(const AppContext& context, bool automation);

// Creates the folders of our own that the web process's sandbox binds and checks
// the user's; empty when the sandbox can be set up, else the folder in its way.
std::string sandboxObstacle(const char* dataDir, const char* cacheDir);

// Serves the embedded assets under the private scheme.
void registerAssetScheme(WebKitWebContext* webContext, const AppContext& context);

// The host scripts, the open-link channel and the navigation decisions.
void installLinkOpener(WebKitWebView* view, WebKitUserContentManager* contentManager, const AppContext& context);

// The context menu offers only the entries of kMenuEntries.
void installContextMenu(WebKitWebView* view);

// The form's record kept on disk for the window's documents and the next launch; it listens
// to the channel that installLinkOpener registers. Returns the notice bar that says, once,
// that the record cannot be kept.
GtkWidget* installSessionKeeping(WebKitWebView* view, WebKitUserContentManager* contentManager,
                                 const AppContext& context);

// Where the record is kept.
std::string sessionRecordPath(const AppContext& context);

// Saving downloads (the page's Export) through a save dialog.
void installDownloadSaving(WebKitWebContext* webContext, GtkWindow* window);

// Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl+wheel zoom the page; the zoom is remembered.
void installPageZoom(GtkWindow* window, WebKitWebView* view, const AppContext& context);

// When the page's web process ends: reload it and say so in the returned notice bar.
GtkWidget* installCrashRecovery(WebKitWebView* view);

// Lets a WebDriver session drive the window; only with --automation.
void installAutomation(WebKitWebContext* webContext, WebKitWebView* view, const AppContext& context);

// Reports the start document's first contentful paint (measurement builds).
void watchFirstPaint(WebKitWebView* view, std::function<void(const platform::PageTiming&)> report);

// Opens an address with the desktop's default handler, if it is permitted.
bool openWithDefaultHandler(GtkWidget* parent, const char* url, const Permissions& permissions);

// The per-user folder of the web view's data (local storage) and the window's settings; g_free it.
gchar* userDataFolder(const AppContext& context);

}  // namespace motoquill::host::gtk
