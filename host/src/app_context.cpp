#include "app_context.hpp"

#include "asset_resolver.hpp"

namespace motoquill::host {

ContextResult assembleContext(AssetTable assets) {
    ContextResult result;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const AssetEntry& entry = assets[i];
        if (!entry.key.starts_with('/')) {
            result.error = "asset key without leading \"/\": " + std::string(entry.key);
            return result;
        }
        if (i > 0 && !(assets[i - 1].key < entry.key)) {
            result.error = "asset table not sorted or has a duplicate at " + std::string(entry.key);
            return result;
        }
    }
    if (findAsset(assets, kIndexKey) == nullptr) {
        result.error = "the asset table has no " + std::string(kIndexKey);
        return result;
    }
    result.context = AppContext{
        .identity = kIdentity,
        .window = kMainWindow,
        .assets = assets,
        .permissions = Permissions{.openableSchemes = kOpenableSchemes},
    };
    result.ok = true;
    return result;
}

}  // namespace motoquill::host
