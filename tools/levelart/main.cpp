// corvel-levelart: writes the level pictures, levels.json (their order, the order drawAll gives)
// and optionally a text preview of each. Run over assets/levels/ it reproduces the committed files.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "BuildVersion.h"
#include "Pictures.h"
#include "platform/cli/CommandLine.h"

#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

namespace {
// One character per pixel: ' ' clear, '+' see-through, '#' opaque.
void preview(const levelart::Picture& p) {
    std::cout << p.title << " (" << p.canvas.width() << "x" << p.canvas.height() << ")\n";
    for (int y = 0; y < p.canvas.height(); ++y) {
        for (int x = 0; x < p.canvas.width(); ++x) {
            auto a = p.canvas.get(x, y).a;
            std::cout << (a == 0 ? ' ' : a < 255 ? '+' : '#');
        }
        std::cout << "\n";
    }
}
} // namespace

// Works in one of two modes: with --icon it saves that single image and returns, otherwise it
// fills OUTPUT_DIR with the pictures and levels.json. A failed write ends either mode with status
// 1.
int main(int argc, char** argv) {
    CLI::App app{"corvel-levelart: draws the level pictures and their list (levels.json).",
                 "corvel-levelart"};
    platform::cli::setUp(app, platform::cli::BuildVersion);
    std::filesystem::path out, iconFile;
    bool show = false;
    int iconSize = 256;
    // Not marked as required, since --icon runs without a folder; the check after parsing asks for
    // it in the other mode.
    auto* folder =
        app.add_option("OUTPUT_DIR", out, "folder to write into (made when missing), e.g. assets/levels");
    app.add_flag("--preview", show, "also print each picture as text");
    auto* icon =
        app.add_option("--icon", iconFile, "write only the application icon, made from the first level")
            ->type_name("FILE")
            ->excludes(folder);
    app.add_option("--icon-size", iconSize, "the icon's side in pixels (default 256)")
        ->type_name("N")
        ->check(platform::cli::inRange(16, 1024))
        ->needs(icon);
    if (auto exit = platform::cli::parse(app, argc, argv)) return *exit;
    if (!iconFile.empty()) {
        // The first level a new player meets (the list's second entry: the first is only drawn at random).
        const auto pictures = levelart::drawAll();
        // at() throws if the list ever holds fewer than two pictures, where [] would read out of
        // bounds.
        if (levelart::icon(pictures.at(1).canvas, iconSize).save(iconFile)) return 0;
        std::cerr << "corvel-levelart: cannot write " << iconFile << "\n";
        return 1;
    }
    if (out.empty())
        return platform::cli::usageError(app.get_name(), "OUTPUT_DIR is required (or --icon FILE)");

    // With the error_code overload a failure comes back as a value to report, not as an exception.
    // A folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "corvel-levelart: cannot make the folder " << out << ": " << error.message() << "\n";
        return 1;
    }
    std::vector<levelart::Picture> pictures = levelart::drawAll();
    std::string list = "{\n  \"levels\": [\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& p = pictures[i];
        // levels.json is written after this loop, so a picture that cannot be saved leaves the old
        // list in place, though earlier pictures are already replaced.
        if (!p.canvas.save(out / p.file)) {
            std::cerr << "corvel-levelart: cannot write " << (out / p.file) << "\n";
            return 1;
        }
        if (show) preview(p);
        // JSON allows no comma after the last entry, hence the i + 1 test. Names go in unescaped,
        // so a file name must hold no quote or backslash.
        list += "    \"" + p.file + "\"" + (i + 1 < pictures.size() ? "," : "") + "\n";
    }
    list += "  ]\n}\n";
    std::ofstream file(out / "levels.json", std::ios::binary);
    // The text may still sit in the stream's buffer after <<, so flush() forces it out while a
    // failure can still be reported; the destructor would drop the error silently.
    if (!(file << list) || !file.flush()) {
        std::cerr << "corvel-levelart: cannot write " << (out / "levels.json") << "\n";
        return 1;
    }
    std::cout << pictures.size() << " level pictures written to " << out.string() << "\n";
    return 0;
}
