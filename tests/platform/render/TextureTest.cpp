// Drawing into a texture's pixels: a filled rectangle keeps to the part inside the texture.
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Texture, FillRectPaintsOnlyTheRectangleInsideTheTexture) {
    struct Case {
        const char* what;
        int x, y, w, h;
        int painted; // pixels of the 6 x 4 texture
    };
    // The counts are worked out by hand. The rectangle at -2, -1 of size 3 x 2 spans columns -2..0
    // and rows -1..0, so only pixel (0, 0) is inside; the one at 4, 2 keeps columns 4..5 and rows
    // 2..3, four pixels.
    const Case cases[] = {
        {"inside", 1, 1, 2, 2, 4},
        {"over the left and bottom edges", -2, -1, 3, 2, 1},
        {"over the right and top edges", 4, 2, 5, 5, 4},
        {"all of it and more", -9, -9, 99, 99, 24},
        {"beside it", 6, 0, 2, 2, 0},
        {"empty", 2, 2, 0, 3, 0},
        {"negative size", 3, 3, -2, -2, 0},
    };
    const Color32 ink{9, 8, 7, 255};
    for (const Case& c : cases) {
        Texture texture(6, 4);
        texture.fillRect(c.x, c.y, c.w, c.h, ink);
        int painted = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // Far edges are exclusive, so a zero or negative size matches no pixel: width -2
                // at x 3 would need x >= 3 and x < 1.
                const bool inRect = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const Color32 p = texture.getPixel32(x, y);
                EXPECT_EQ(p == ink, inRect) << c.what << " at " << x << "," << y;
                painted += p == ink;
            }
        EXPECT_EQ(painted, c.painted) << c.what;
    }
}

} // namespace
