// WebKit's bubblewrap sandbox binds folders named by the environment into the
// web process. One it cannot bind (a path below a regular file, say) ends the
// sandbox before the web process reports back, and WebKit then aborts the
// whole application. The check here runs first, so the window can start
// without the sandbox instead.

#include "gtk_host.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace motoquill::host::gtk {
namespace {

// Path lists whose entries the sandbox binds as they are (WebKitGTK 2.50).
constexpr const char* kBoundPathVariables[] = {
    "LD_LIBRARY_PATH",
    "GST_PLUGIN_PATH",
    "GST_PLUGIN_PATH_1_0",
    "GST_PLUGIN_SYSTEM_PATH",
    "GST_PLUGIN_SYSTEM_PATH_1_0",
    "GST_PRESET_PATH",
    "GST_PTP_HELPER",
    "GST_PLUGIN_SCANNER",
    "GST_INSTALL_PLUGINS_HELPER",
};

// bubblewrap skips a bind whose source is missing or unreadable, and fails on any other error.
bool bindable(const char* path, bool mustBeFolder) {
    struct stat info {};
    if (stat(path, &info) == 0) return !mustBeFolder || S_ISDIR(info.st_mode);
    return errno == ENOENT || errno == EACCES;
}

std::string describe(const char* path, const char* source) {
    struct stat info {};
    const char* why = stat(path, &info) == 0 ? "not a folder" : std::strerror(errno);
    return std::string(path) + " (" + source + "): " + why;
}

}  // namespace

std::string sandboxObstacle(const char* dataDir, const char* cacheDir) {
    // Our own folders and the runtime folder are bound as a whole: they must exist.
    const char* created[][2] = {
        {dataDir, "data folder"}, {cacheDir, "cache folder"}, {g_get_user_runtime_dir(), "XDG_RUNTIME_DIR"}};
    for (const auto& [path, source] : created) {
        if (g_mkdir_with_parents(path, 0700) != 0 || !g_file_test(path, G_FILE_TEST_IS_DIR)) {
            return describe(path, source);
        }
    }
    // Folders below which it binds single entries (fonts, sound, themes): a folder, or nothing.
    const char* bases[][2] = {{g_get_home_dir(), "HOME"},
                              {g_get_user_data_dir(), "XDG_DATA_HOME"},
                              {g_get_user_config_dir(), "XDG_CONFIG_HOME"},
                              {g_get_user_cache_dir(), "XDG_CACHE_HOME"}};
    for (const auto& [path, source] : bases) {
        if (!bindable(path, true)) return describe(path, source);
    }
    for (const gchar* const* dir = g_get_system_data_dirs(); *dir != nullptr; ++dir) {
        if (!bindable(*dir, true)) return describe(*dir, "XDG_DATA_DIRS");
    }
    for (const char* variable : kBoundPathVariables) {
        const char* value = g_getenv(variable);
        if (value == nullptr) continue;
        g_auto(GStrv) paths = g_strsplit(value, G_SEARCHPATH_SEPARATOR_S, -1);
        for (gchar** path = paths; *path != nullptr; ++path) {
            if (**path != '\0' && !bindable(*path, false)) return describe(*path, variable);
        }
    }
    return {};
}

}  // namespace motoquill::host::gtk
