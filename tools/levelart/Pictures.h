// The level pictures, each drawn from shapes and hand-placed pixels.
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace levelart {

struct Picture {
    std::string file;
    std::string title;
    Canvas canvas;
};

// Every pixel that is not fully transparent: the blocks the picture makes.
int blockCount(const Canvas& canvas);

// In level order, fewer blocks first: the first and the last are only ever reached by a
// random draw, the second is a new player's first level.
std::vector<Picture> drawAll();

// The application icon: a level picture enlarged by whole pixels, centred on a rounded square
// of the field's night blue, `size` pixels a side.
Canvas icon(const Canvas& picture, int size);

} // namespace levelart
