#include "zoom.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace motoquill::host {
namespace {

TEST(Zoom, StepsThroughTheLevelsAndStopsAtTheEnds) {
    double zoom = kDefaultZoom;
    for (std::size_t i = 0; i < kZoomLevels.size(); ++i) zoom = zoomIn(zoom);
    EXPECT_EQ(zoom, kZoomLevels.back());
    EXPECT_EQ(zoomIn(kZoomLevels.back()), kZoomLevels.back());
    for (std::size_t i = 0; i < kZoomLevels.size(); ++i) zoom = zoomOut(zoom);
    EXPECT_EQ(zoom, kZoomLevels.front());
    EXPECT_EQ(zoomOut(kZoomLevels.front()), kZoomLevels.front());
    EXPECT_EQ(zoomOut(zoomIn(kDefaultZoom)), kDefaultZoom);
}

TEST(Zoom, BetweenLevelsGoesToTheNeighbour) {
    EXPECT_EQ(zoomIn(1.05), 1.1);
    EXPECT_EQ(zoomOut(1.05), 1.0);
    EXPECT_EQ(zoomIn(1.0999999), 1.25);  // a level read back with rounding is that level
}

TEST(Zoom, RememberedValues) {
    struct Case {
        double stored;
        double applied;
    };
    const Case cases[] = {
        {1.25, 1.25},
        {1.2499999, 1.25},
        {1.3, 1.25},          // the nearest level
        {0.1, kDefaultZoom},  // outside the levels
        {40.0, kDefaultZoom},
        {-1.0, kDefaultZoom},
        {std::numeric_limits<double>::quiet_NaN(), kDefaultZoom},
        {std::numeric_limits<double>::infinity(), kDefaultZoom},
    };
    for (const Case& c : cases) EXPECT_EQ(rememberedZoom(c.stored), c.applied) << c.stored;
}

}  // namespace
}  // namespace motoquill::host
