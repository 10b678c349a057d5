// The application's fixed identity and window, as build-time tables.
#pragma once

#include <string_view>

namespace motoquill::host {

struct Identity {
    std::string_view productName;
    std::string_view version;
    std::string_view applicationId;
    std::string_view author;
    std::string_view description;
};

inline constexpr Identity kIdentity{
    .productName = "Motoquill",
    .version = "2.0.0",
    .applicationId = "com.larkfieldlabs.motoquill",
    .author = "Larkfield Labs",
    .description = "Motoquill - offline code generator for the SimpleFOC library",
};

struct WindowSpec {
    std::string_view label;
    std::string_view title;
    int width;
    int height;
    int minWidth;
    int minHeight;
    std::string_view startPath;  // loaded into the window at start
};

inline constexpr WindowSpec kMainWindow{
    .label = "main",
    .title = "Motoquill",
    .width = 1280,
    .height = 900,
    .minWidth = 640,
    .minHeight = 480,
    .startPath = "/",  // resolves to the index document
};

// The application-private address the embedded assets are served under.
inline constexpr std::string_view kAssetScheme = "motoquill";
inline constexpr std::string_view kAssetHost = "app";
inline constexpr std::string_view kAssetOrigin = "motoquill://app";

}  // namespace motoquill::host
