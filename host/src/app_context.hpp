// Everything the window shell needs, assembled once before the window opens.
#pragma once

#include "asset_table.hpp"
#include "identity.hpp"
#include "link_policy.hpp"

#include <string>

namespace motoquill::host {

struct AppContext {
    Identity identity;
    WindowSpec window;
    AssetTable assets;
    Permissions permissions;
};

struct ContextResult {
    bool ok = false;
    AppContext context{};
    std::string error;  // why assembly failed
};

// Checks the asset table's shape (leading "/", sorted, unique, index present):
// lookups depend on it, so a broken build stops here.
ContextResult assembleContext(AssetTable assets);

}  // namespace motoquill::host
