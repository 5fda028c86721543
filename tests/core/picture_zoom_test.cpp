// The exercise picture's factor and placement: the design size shows 1:1,
// every area shows the whole picture, the zoom keys step from what is shown,
// and a click lands on the design pixel that was drawn there.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "flow/picture_zoom.h"

using namespace ruko;

TEST(PictureZoom, FitsTheWholePictureIntoAnyArea) {
    struct Case {
        int w, h;
        double factor;
        int originX;
    };
    const Case cases[] = {
        {700, 480, 1.0, 0},        // the design size: exactly as laid out
        {1400, 960, 2.0, 0},
        {1920, 990, 990.0 / 480, (1920 - 1444) / 2},  // a projector: the height decides, centred across
        {640, 480, 640.0 / 700, 0},                    // below the design: smaller, nothing cut
        {700, 300, 300.0 / 480, (700 - 438) / 2},
    };
    for (const Case& c : cases) {
        const PictureZoom zoom;
        const PicturePlacement p = zoom.Place(c.w, c.h);
        EXPECT_DOUBLE_EQ(p.factor, c.factor) << c.w << "x" << c.h;
        EXPECT_EQ(p.originX, c.originX) << c.w << "x" << c.h;
        EXPECT_EQ(p.originY, 0);
        const PictureRect whole = p.ToArea({0, 0, kPictureWidth, kPictureHeight});
        EXPECT_LE(whole.left + whole.width, c.w) << c.w << "x" << c.h;
        EXPECT_LE(whole.top + whole.height, c.h) << c.w << "x" << c.h;
    }
}

TEST(PictureZoom, AtTheDesignSizeEveryRectangleAndClickIsUnchanged) {
    const PicturePlacement p = PictureZoom().Place(kPictureWidth, kPictureHeight);
    EXPECT_EQ(p.ToArea(PictureRect{334, 211, 80, 68}), (PictureRect{334, 211, 80, 68}));
    EXPECT_EQ(p.ToDesign(427, 192), (PicturePoint{427, 192}));
    EXPECT_EQ(p.Scaled(19), 19);
}

TEST(PictureZoom, KeysStepFromWhatIsShownAndFitComesBack) {
    PictureZoom z;
    z.ZoomIn(1024, 700);  // fitting shows 700/480 = 146 %
    EXPECT_EQ(z.Percent(), 150);
    z.ZoomIn(1024, 700);
    EXPECT_EQ(z.Percent(), 175);
    z.ZoomOut(1024, 700);
    z.ZoomOut(1024, 700);
    z.ZoomOut(1024, 700);
    EXPECT_EQ(z.Percent(), 110);
    z.Fit();
    EXPECT_TRUE(z.Fitting());
    z.ZoomOut(1024, 700);
    EXPECT_EQ(z.Percent(), 125);  // down from 146 %, not from a remembered step

    // The ends hold.
    PictureZoom big;
    for (int i = 0; i < 30; ++i) big.ZoomIn(700, 480);
    EXPECT_EQ(big.Percent(), 400);
    PictureZoom small;
    for (int i = 0; i < 30; ++i) small.ZoomOut(700, 480);
    EXPECT_EQ(small.Percent(), 50);
    // An area with no room at all still has a factor.
    EXPECT_GT(PictureZoom().Factor(0, 0), 0.0);
    EXPECT_GT(PictureZoom().Factor(1, 1), 0.0);
}

// A click anywhere on a shown design pixel maps back to that pixel, and the
// rectangles laid over the picture keep touching where they touched.
TEST(PictureZoom, ClicksAndRectanglesRoundTripAtRandomSizes) {
    std::mt19937_64 rng(20261216);
    std::uniform_int_distribution<int> side(200, 4000);
    std::uniform_int_distribution<int> px(0, kPictureWidth - 2), py(0, kPictureHeight - 2);
    for (int i = 0; i < 2000; ++i) {
        PictureZoom z;
        const int w = side(rng), h = side(rng);
        if (i % 3 == 1) z.ZoomIn(w, h);
        if (i % 3 == 2) z.ZoomOut(w, h);
        const PicturePlacement p = z.Place(w, h);
        const int x = px(rng), y = py(rng);
        const PictureRect cell = p.ToArea({x, y, 1, 1});
        if (cell.width > 0 && cell.height > 0) {
            EXPECT_EQ(p.ToDesign(cell.left, cell.top), (PicturePoint{x, y})) << w << "x" << h << " " << p.factor;
            EXPECT_EQ(p.ToDesign(cell.left + cell.width - 1, cell.top + cell.height - 1), (PicturePoint{x, y}))
                << w << "x" << h << " " << p.factor;
        }
        const PictureRect left = p.ToArea({x, y, 1, 1});
        const PictureRect right = p.ToArea({x + 1, y, 1, 1});
        EXPECT_EQ(left.left + left.width, right.left);
    }
}
