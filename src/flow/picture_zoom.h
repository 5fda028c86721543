#pragma once
#if !__has_include("flow/picture_zoom.h")
#error "flow/picture_zoom.h is ruko_flow's: the target including it does not link ruko_flow"
#endif
// How big the exercise picture is shown. Screens are laid out at one design
// size; the window shows that layout at one factor: by default the largest
// at which the part that is drawn on fits the drawing area, or a fixed step
// the pupil chose with the zoom keys. Everything laid over the picture
// (answer boxes, the fraction editor's boxes, the reminder note) goes
// through the same placement, and a click goes back through it to design
// coordinates.

namespace ruko {

inline constexpr int kPictureWidth = 700;   // the task frame reaches x = 700
inline constexpr int kPictureHeight = 480;

struct PicturePoint {
    int x = 0, y = 0;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

struct PictureRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The part of the design picture anything is ever drawn on or laid over:
// from the task frame's left edge (x 10) to its right (x 700), from the
// reminder note's top (y 24, above the heading at y 35) to the frame's
// bottom (y 355). Below the frame nothing is drawn on any screen, so fitting
// the whole design size would waste a quarter of the height. It is one area
// for every screen, not each screen's own, so that the picture never jumps
// in size from one screen to the next. The drawn-area walk in the core tests
// holds every type and state to it.
inline constexpr PictureRect kDrawnArea{10, 24, 690, 331};

// The picture's place in a drawing area: its factor and where its design
// origin lands.
struct PicturePlacement {
    double factor = 1.0;
    int originX = 0;
    int originY = 0;

    // A design rectangle in the area's pixels. Edges are rounded, not sizes,
    // so that neighbours stay neighbours at any factor.
    PictureRect ToArea(const PictureRect& design) const;
    PicturePoint ToArea(int x, int y) const;
    // An area pixel back in design coordinates: the design pixel it shows.
    PicturePoint ToDesign(int x, int y) const;
    // A design length (a font's pixel size, a box's height) at this factor, at least 1.
    int Scaled(int length) const;
    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;

private:
    int DesignOf(int area) const;
};

class PictureZoom {
public:
    // The fixed steps of Ctrl++ and Ctrl+-, in per cent.
    static constexpr int kSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};

    // Where the picture goes in an area of width x height pixels: at the
    // factor, with kDrawnArea's top-left corner at the area's top and left
    // edge, or centred across when there is room to spare.
    PicturePlacement Place(int width, int height) const;
    double Factor(int width, int height) const;

    // Ctrl++ and Ctrl+-: the next step above or below what the area shows
    // now, so the first press from fitting never jumps the wrong way.
    void ZoomIn(int width, int height);
    void ZoomOut(int width, int height);
    // Ctrl+0: fit the window again.
    void Fit() { percent_ = 0; }
    bool Fitting() const { return percent_ == 0; }
    int Percent() const { return percent_; }  // 0 while fitting

private:
    int percent_ = 0;
};

}  // namespace ruko
