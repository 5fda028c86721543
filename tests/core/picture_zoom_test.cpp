// The exercise picture's factor and placement: the drawn area's size shows
// 1:1, every area shows the whole drawn area, the zoom keys step from what is
// shown, and a click lands on the design pixel that was drawn there.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "flow/picture_zoom.h"

using namespace ruko;

// The drawing areas of the exercise window filling the screens pupils have:
// the screen less the menu bar (19) and the toolbar (57). The drawn area is
// 690 x 331, so all three are filled across.
TEST(PictureZoom, FitsTheDrawnAreaOnTheCommonScreens) {
    struct Case {
        const char* screen;
        int w, h;
        double factor;
        double before;  // when the whole 700 x 480 design was fitted
    };
    const Case cases[] = {
        {"1366 x 768, the school laptop", 1366, 692, 1.9797, 1.4417},
        {"1920 x 1080", 1920, 1004, 2.7826, 2.0917},
        {"768 x 1024, upright", 768, 948, 1.1130, 1.0971},
    };
    for (const Case& c : cases) {
        const PicturePlacement p = PictureZoom().Place(c.w, c.h);
        EXPECT_NEAR(p.factor, c.factor, 1e-4) << c.screen;
        EXPECT_GT(p.factor, c.before) << c.screen;
        // The drawn area's top-left corner at the area's, its right edge at the area's.
        const PictureRect drawn = p.ToArea(kDrawnArea);
        EXPECT_EQ(drawn.left, 0) << c.screen;
        EXPECT_EQ(drawn.top, 0) << c.screen;
        EXPECT_EQ(drawn.width, c.w) << c.screen;
        EXPECT_LE(drawn.height, c.h) << c.screen;
    }
}

TEST(PictureZoom, FitsTheDrawnAreaIntoAnyArea) {
    struct Case {
        int w, h;
        double factor;
        int drawnLeft;  // where the drawn area's left edge lands
    };
    const Case cases[] = {
        {690, 331, 1.0, 0},  // the drawn area's own size: exactly as laid out
        {1380, 662, 2.0, 0},
        {1920, 600, 600.0 / 331, (1920 - 1251) / 2},  // a wide projector: the height decides, centred across
        {640, 404, 640.0 / 690, 0},                   // the smallest window: smaller, nothing cut
        {690, 300, 300.0 / 331, (690 - 625) / 2},
    };
    for (const Case& c : cases) {
        const PicturePlacement p = PictureZoom().Place(c.w, c.h);
        EXPECT_DOUBLE_EQ(p.factor, c.factor) << c.w << "x" << c.h;
        const PictureRect drawn = p.ToArea(kDrawnArea);
        EXPECT_EQ(drawn.left, c.drawnLeft) << c.w << "x" << c.h;
        EXPECT_EQ(drawn.top, 0) << c.w << "x" << c.h;
        EXPECT_LE(drawn.left + drawn.width, c.w) << c.w << "x" << c.h;
        EXPECT_LE(drawn.top + drawn.height, c.h) << c.w << "x" << c.h;
    }
}

TEST(PictureZoom, AtTheDrawnAreasSizeEveryRectangleAndClickOnlyMoves) {
    const PicturePlacement p = PictureZoom().Place(kDrawnArea.width, kDrawnArea.height);
    EXPECT_EQ(p.factor, 1.0);
    EXPECT_EQ(p.ToArea(PictureRect{334, 211, 80, 68}), (PictureRect{324, 187, 80, 68}));
    EXPECT_EQ(p.ToDesign(417, 168), (PicturePoint{427, 192}));
    EXPECT_EQ(p.Scaled(19), 19);
}

TEST(PictureZoom, KeysStepFromWhatIsShownAndFitComesBack) {
    PictureZoom z;
    z.ZoomIn(1024, 700);  // fitting shows 1024/690 = 148 %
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
    EXPECT_EQ(z.Percent(), 125);  // down from 148 %, not from a remembered step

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
