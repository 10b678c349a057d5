// A window that offers one thing to drag, as another application would: an address (as a URI
// list, a Netscape URL and text) or text alone. Dragged with real X input by the window tests.
//   motoquill-drag-source --uri ADDRESS | --text TEXT   (prints "ready" once shown)
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum Target : guint { kUriList = 1, kNetscapeUrl, kText };

std::string offered;
bool asUri = false;

void onDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint info, guint, gpointer) {
    if (info == kUriList) {
        gchar* uris[] = {const_cast<gchar*>(offered.c_str()), nullptr};
        gtk_selection_data_set_uris(data, uris);
    } else if (info == kNetscapeUrl) {
        const std::string text = offered + "\n" + offered;
        gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                               reinterpret_cast<const guchar*>(text.data()), static_cast<gint>(text.size()));
    } else {
        gtk_selection_data_set_text(data, offered.c_str(), -1);
    }
}

gboolean onMapped(GtkWidget*, GdkEvent*, gpointer) {
    std::puts("ready");
    std::fflush(stdout);
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 3 || (std::strcmp(argv[1], "--uri") != 0 && std::strcmp(argv[1], "--text") != 0)) {
        std::fputs("usage: motoquill-drag-source --uri ADDRESS | --text TEXT\n", stderr);
        return 2;
    }
    asUri = std::strcmp(argv[1], "--uri") == 0;
    offered = argv[2];

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "motoquill-drag-source");
    gtk_window_set_default_size(GTK_WINDOW(window), 150, 150);
    gtk_window_move(GTK_WINDOW(window), 1420, 820);
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(box), gtk_label_new("drag me"));
    gtk_container_add(GTK_CONTAINER(window), box);

    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    if (asUri) {
        gtk_target_list_add(targets, gdk_atom_intern_static_string("text/uri-list"), 0, kUriList);
        gtk_target_list_add(targets, gdk_atom_intern_static_string("_NETSCAPE_URL"), 0, kNetscapeUrl);
    }
    gtk_target_list_add_text_targets(targets, kText);
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, nullptr, 0,
                        static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_LINK | GDK_ACTION_MOVE));
    gtk_drag_source_set_target_list(box, targets);
    gtk_target_list_unref(targets);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(onDataGet), nullptr);
    g_signal_connect(window, "map-event", G_CALLBACK(onMapped), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
