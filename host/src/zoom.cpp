#include "zoom.hpp"

#include <algorithm>
#include <cmath>

namespace motoquill::host {
namespace {

// Levels are compared with a margin, so a stored 1.1 that reads back as
// 1.0999999 still counts as the level 1.1.
constexpr double kMargin = 1e-6;

}  // namespace

double zoomIn(double zoom) {
    const auto next =
        std::find_if(kZoomLevels.begin(), kZoomLevels.end(), [zoom](double level) { return level > zoom + kMargin; });
    return next != kZoomLevels.end() ? *next : kZoomLevels.back();
}

double zoomOut(double zoom) {
    const auto next =
        std::find_if(kZoomLevels.rbegin(), kZoomLevels.rend(), [zoom](double level) { return level < zoom - kMargin; });
    return next != kZoomLevels.rend() ? *next : kZoomLevels.front();
}

double rememberedZoom(double stored) {
    if (!std::isfinite(stored) || stored < kZoomLevels.front() - kMargin || stored > kZoomLevels.back() + kMargin) {
        return kDefaultZoom;
    }
    return *std::min_element(kZoomLevels.begin(), kZoomLevels.end(),
                             [stored](double a, double b) { return std::abs(a - stored) < std::abs(b - stored); });
}

}  // namespace motoquill::host
