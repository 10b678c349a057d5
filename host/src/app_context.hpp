// Everything the window shell needs, assembled once before the window opens.
#pragma once

#include "asset_table.hpp"
#include "identity.hpp"

#include <span>
#include <string>
#include <string_view>

namespace motoquill::host {

struct Permissions {
    std::span<const std::string_view> openableSchemes;
};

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
