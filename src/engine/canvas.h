#pragma once
#if !__has_include("engine/canvas.h")
#error "engine/canvas.h is ruko_engine's: the target including it does not link ruko_engine"
#endif
// The surface task screens are drawn on. The window paints it on an image;
// tests record the calls. Coordinates are pixels, (0, 0) top-left.
#include <cstdint>
#include <string>

#include "model/text.h"

namespace ruko {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kButtonFace{240, 240, 240};

struct Font {
    std::string family = "Arial";
    int pointSize = 10;
    bool bold = false;
    Color color = kBlack;
    // Opaque text first fills its cell with the brush colour, so that it can
    // write over earlier text; clear text leaves what is behind it.
    bool opaque = true;
    friend bool operator==(const Font&, const Font&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setBrushColor(Color c) = 0;
    virtual void setPenColor(Color c) = 0;
    virtual void setPenWidth(int w) = 0;
    virtual void setFont(const Font& f) = 0;
    virtual Font font() const = 0;

    // Fills with the brush colour, no outline; right and bottom edges excluded.
    virtual void fillRect(int x1, int y1, int x2, int y2) = 0;
    // Fills with the brush and outlines with the pen; right and bottom edges excluded.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Text in the current font with its top-left corner at (x, y), on an
    // opaque background of the brush colour unless the font is clear.
    virtual void textOut(int x, int y, const Str& text) = 0;
};

}  // namespace ruko
