// Which keys zoom the page, with the host's steps.
#include "page_zoom.hpp"
#include "zoom.hpp"

#include <gtest/gtest.h>

namespace motoquill::host::webview2 {
namespace {

TEST(PageZoom, CtrlPlusMinusAndZeroUseTheHostsSteps) {
    const double current = 1.25;
    // clang-format off
    const std::vector<std::pair<UINT, std::optional<double>>> cases{
        {VK_OEM_PLUS,  zoomIn(current)},
        {VK_ADD,       zoomIn(current)},
        {VK_OEM_MINUS, zoomOut(current)},
        {VK_SUBTRACT,  zoomOut(current)},
        {'0',          kDefaultZoom},
        {VK_NUMPAD0,   kDefaultZoom},
        {'P',          std::nullopt},  // Ctrl+P is not the window's
        {VK_F5,        std::nullopt},
    };
    // clang-format on
    for (const auto& [key, zoom] : cases) EXPECT_EQ(zoomForKey(key, current), zoom) << key;
}

}  // namespace
}  // namespace motoquill::host::webview2
