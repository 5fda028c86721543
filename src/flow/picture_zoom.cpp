#include "flow/picture_zoom.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ruko {

namespace {
int Round(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

PictureRect PicturePlacement::ToArea(const PictureRect& d) const {
    const int left = originX + Round(d.left * factor);
    const int top = originY + Round(d.top * factor);
    const int right = originX + Round((d.left + d.width) * factor);
    const int bottom = originY + Round((d.top + d.height) * factor);
    return {left, top, right - left, bottom - top};
}

PicturePoint PicturePlacement::ToArea(int x, int y) const {
    return {originX + Round(x * factor), originY + Round(y * factor)};
}

PicturePoint PicturePlacement::ToDesign(int x, int y) const {
    return {DesignOf(x - originX), DesignOf(y - originY)};
}

// The inverse of the rounding in ToArea: design pixel d covers the area
// pixels from round(d * factor) up to, not including, round((d + 1) * factor).
int PicturePlacement::DesignOf(int area) const {
    int d = static_cast<int>(std::floor((area + 0.5) / factor));
    while (d > 0 && Round(d * factor) > area) --d;
    while (Round((d + 1) * factor) <= area) ++d;
    return d;
}

int PicturePlacement::Scaled(int length) const { return std::max(1, Round(length * factor)); }

double PictureZoom::Factor(int width, int height) const {
    if (percent_ > 0) return percent_ / 100.0;
    if (width <= 0 || height <= 0) return 1.0;
    const double fit = std::min(static_cast<double>(width) / kDrawnArea.width,
                                static_cast<double>(height) / kDrawnArea.height);
    // A window shrunk to nothing still draws something a pupil can grow again.
    return std::max(fit, kSteps[0] / 200.0);
}

PicturePlacement PictureZoom::Place(int width, int height) const {
    PicturePlacement p;
    p.factor = Factor(width, height);
    // Rounded as ToArea rounds the drawn area's edges, so that its left edge
    // lands on the area's column 0 (or the centring's) exactly.
    const int left = Round(kDrawnArea.left * p.factor);
    const int shown = Round((kDrawnArea.left + kDrawnArea.width) * p.factor) - left;
    p.originX = (width > shown ? (width - shown) / 2 : 0) - left;
    p.originY = -Round(kDrawnArea.top * p.factor);
    return p;
}

void PictureZoom::ZoomIn(int width, int height) {
    const double now = Factor(width, height) * 100.0;
    for (const int step : kSteps) {
        if (step > now + 0.5) {
            percent_ = step;
            return;
        }
    }
    percent_ = kSteps[std::size(kSteps) - 1];
}

void PictureZoom::ZoomOut(int width, int height) {
    const double now = Factor(width, height) * 100.0;
    for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it) {
        if (*it < now - 0.5) {
            percent_ = *it;
            return;
        }
    }
    percent_ = kSteps[0];
}

}  // namespace ruko
