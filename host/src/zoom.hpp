// The page zoom of the window: the steps Ctrl+plus and Ctrl+minus go through.
#pragma once

#include <array>

namespace motoquill::host {

// As browsers step: finer near 100 %, coarser further away.
inline constexpr std::array<double, 13> kZoomLevels{0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                                    1.25, 1.5,  1.75, 2.0, 2.5, 3.0};
inline constexpr double kDefaultZoom = 1.0;

// The next level up or down from any zoom (a level itself or a value between two).
double zoomIn(double zoom);
double zoomOut(double zoom);

// A remembered zoom as the window applies it: the nearest level; the default
// for a value that is no number or lies outside the levels.
double rememberedZoom(double stored);

}  // namespace motoquill::host
