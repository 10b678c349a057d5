#include "gtk_host.hpp"

#include <memory>

namespace motoquill::host::gtk {
namespace {

struct SaveRequest {
    WebKitDownload* download;
    GtkWindow* window;
    GtkFileChooserNative* chooser;
};

void showFailure(GtkWindow* window, const char* destination, const GError* error) {
    g_autofree gchar* name = destination != nullptr ? g_filename_display_basename(destination) : g_strdup("the file");
    GtkWidget* dialog = gtk_message_dialog_new(window, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                               "Could not save %s", name);
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", error->message);
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

// WebKit emits "finished" after "failed" too; a failed download is marked so as not to be told
// as saved.
constexpr const char* kFailedKey = "motoquill-failed";

void onFailed(WebKitDownload* download, GError* error, gpointer data) {
    g_object_set_data(G_OBJECT(download), kFailedKey, GINT_TO_POINTER(1));
    if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
    showFailure(GTK_WINDOW(data), webkit_download_get_destination(download), error);
}

// The page says where the file went: its name and its folder's, handed over as arguments, never
// spliced into the script's text.
constexpr const char* kSavedScript =
    "window.dispatchEvent(new CustomEvent('motoquill-saved', { detail: { file: file, folder: folder } }));";

void onFinished(WebKitDownload* download, gpointer) {
    if (g_object_get_data(G_OBJECT(download), kFailedKey) != nullptr) return;
    WebKitWebView* view = webkit_download_get_web_view(download);
    const char* destination = webkit_download_get_destination(download);
    if (view == nullptr || destination == nullptr) return;
    g_autofree gchar* path = g_filename_from_uri(destination, nullptr, nullptr);
    if (path == nullptr) return;
    g_autofree gchar* file = g_filename_display_basename(path);
    g_autofree gchar* folderPath = g_path_get_dirname(path);
    g_autofree gchar* folder = g_filename_display_basename(folderPath);
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&arguments, "{sv}", "file", g_variant_new_string(file));
    g_variant_builder_add(&arguments, "{sv}", "folder", g_variant_new_string(folder));
    webkit_web_view_call_async_javascript_function(view, kSavedScript, -1, g_variant_builder_end(&arguments), nullptr,
                                                   nullptr, nullptr, nullptr, nullptr);
}

void onChooserResponse(GtkNativeDialog*, gint response, gpointer data) {
    // The request's references end with this answer.
    const std::unique_ptr<SaveRequest> request(static_cast<SaveRequest*>(data));
    g_autoptr(GtkFileChooserNative) chooser = request->chooser;
    g_autoptr(WebKitDownload) download = request->download;
    if (response == GTK_RESPONSE_ACCEPT) {
        g_autoptr(GFile) file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser));
        g_autofree gchar* uri = g_file_get_uri(file);
        // The dialog has asked before replacing an existing file.
        webkit_download_set_allow_overwrite(download, TRUE);
        webkit_download_set_destination(download, uri);
        g_signal_connect(download, "finished", G_CALLBACK(onFinished), nullptr);
    } else {
        webkit_download_cancel(download);
    }
}

gboolean onDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer data) {
    auto* window = GTK_WINDOW(data);
    GtkFileChooserNative* chooser =
        gtk_file_chooser_native_new("Save File", window, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    // Where a download is looked for first; the home folder when there is none.
    const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    const bool hasDownloads = downloads != nullptr && g_file_test(downloads, G_FILE_TEST_IS_DIR);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), hasDownloads ? downloads : g_get_home_dir());
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), suggestedName);

    auto* request = new SaveRequest{WEBKIT_DOWNLOAD(g_object_ref(download)), window, chooser};
    g_signal_connect(chooser, "response", G_CALLBACK(onChooserResponse), request);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
    return TRUE;  // the destination follows once the user has chosen
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer data) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), data);
    g_signal_connect(download, "failed", G_CALLBACK(onFailed), data);
}

}  // namespace

void installDownloadSaving(WebKitWebContext* webContext, GtkWindow* window) {
    g_signal_connect(webContext, "download-started", G_CALLBACK(onDownloadStarted), window);
}

}  // namespace motoquill::host::gtk
