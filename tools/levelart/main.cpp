// Writes the level pictures, levels.json (their order) and a text preview of each.
// Usage: corvel-levelart OUTPUT_DIR [--preview]
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "Pictures.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {
// One character per pixel: ' ' clear, '+' see-through, '#' opaque.
void preview(const levelart::Picture& p) {
    std::cout << p.title << " (" << p.canvas.width() << "x" << p.canvas.height() << ")\n";
    for (int y = 0; y < p.canvas.height(); ++y) {
        for (int x = 0; x < p.canvas.width(); ++x) {
            // Alpha alone picks the character, so the preview shows shape and transparency but no
            // colours.
            auto a = p.canvas.get(x, y).a;
            std::cout << (a == 0 ? ' ' : a < 255 ? '+' : '#');
        }
        std::cout << "\n";
    }
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: corvel-levelart OUTPUT_DIR [--preview]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // The flag counts only as the second argument; anything else there is ignored.
    const bool show = argc > 2 && std::string(argv[2]) == "--preview";
    // This comes before the list is opened, since an ofstream doesn't create missing folders. A
    // folder that already exists is fine.
    std::filesystem::create_directories(out);
    std::vector<levelart::Picture> pictures = levelart::drawAll();
    std::ofstream list(out / "levels.json");
    list << "{\n  \"levels\": [\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& p = pictures[i];
        // The first picture that can't be saved ends the run with 1.
        if (!p.canvas.save(out / p.file)) {
            std::cerr << "cannot write " << (out / p.file) << "\n";
            return 1;
        }
        if (show) preview(p);
        // JSON allows no comma after the last entry. Names are written without escaping, so they
        // must not contain quotes or backslashes.
        list << "    \"" << p.file << "\"" << (i + 1 < pictures.size() ? "," : "") << "\n";
    }
    list << "  ]\n}\n";
    std::cout << pictures.size() << " level pictures written\n";
    return 0;
}
