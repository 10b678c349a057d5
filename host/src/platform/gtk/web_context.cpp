#include "gtk_host.hpp"

#include "identity.hpp"

#include <iostream>
#include <string>

namespace motoquill::host::gtk {

WebKitWebContext* createWebContext(const AppContext& context, bool automation) {
    // Local storage (the theme) lives in a folder of our own, apart from any browser.
    g_autofree gchar* dataDir = userDataFolder(context);
    g_autofree gchar* cacheDir = g_build_filename(g_get_user_cache_dir(), context.identity.applicationId, nullptr);
    g_autoptr(WebKitWebsiteDataManager) dataManager =
        webkit_website_data_manager_new("base-data-directory", dataDir, "base-cache-directory", cacheDir, nullptr);

    WebKitWebContext* webContext = webkit_web_context_new_with_website_data_manager(dataManager);
    // The web process runs in WebKit's sandbox (bubblewrap): a page that went
    // wrong still reaches no file and no socket of the user's. Where the
    // sandbox cannot be set up, WebKit would end the application at once; the
    // window then runs without it and says so.
    const std::string obstacle = sandboxObstacle(dataDir, cacheDir);
    if (obstacle.empty()) {
        webkit_web_context_set_sandbox_enabled(webContext, TRUE);
    } else {
        std::cerr << g_get_prgname() << ": warning: the page runs without its sandbox, which cannot bind " << obstacle
                  << std::endl;
    }

    // Every asset is in memory already; a cache would only hold second copies.
    webkit_web_context_set_cache_model(webContext, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_set_automation_allowed(webContext, automation);

    // Secure: local storage, the asynchronous clipboard and module scripts need
    // a secure context. CORS-enabled: fetch() of the wasm module.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(webContext);
    webkit_security_manager_register_uri_scheme_as_secure(security, kAssetScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAssetScheme);
    registerAssetScheme(webContext, context);
    return webContext;
}

gchar* userDataFolder(const AppContext& context) {
    return g_build_filename(g_get_user_data_dir(), context.identity.applicationId, nullptr);
}

}  // namespace motoquill::host::gtk
