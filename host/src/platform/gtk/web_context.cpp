#include "gtk_host.hpp"

#include "identity.hpp"

#include <string>

namespace motoquill::host::gtk {

WebKitWebContext* createWebContext(const AppContext& context, bool automation) {
    // Local storage (the theme) lives in a folder of our own, apart from any browser.
    const std::string appId(context.identity.applicationId);
    gchar* dataDir = g_build_filename(g_get_user_data_dir(), appId.c_str(), nullptr);
    gchar* cacheDir = g_build_filename(g_get_user_cache_dir(), appId.c_str(), nullptr);
    WebKitWebsiteDataManager* dataManager =
        webkit_website_data_manager_new("base-data-directory", dataDir, "base-cache-directory", cacheDir, nullptr);
    g_free(dataDir);
    g_free(cacheDir);

    WebKitWebContext* webContext = webkit_web_context_new_with_website_data_manager(dataManager);
    g_object_unref(dataManager);

    // Every asset is in memory already; a cache would only hold second copies.
    webkit_web_context_set_cache_model(webContext, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_set_automation_allowed(webContext, automation);

    // Secure: local storage, the asynchronous clipboard and module scripts need
    // a secure context. CORS-enabled: fetch() of the wasm module.
    const std::string scheme(kAssetScheme);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(webContext);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    registerAssetScheme(webContext, context);
    return webContext;
}

}  // namespace motoquill::host::gtk
