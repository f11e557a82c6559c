// The one picture decoder: sizes are judged from the header before any decoding, damaged
// files are refused with a log line, and ordinary pictures decode to the pixels the previous
// decoder (stb_image, kept here as the reference) gave.
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

// AddressSanitizer reserves huge address ranges, so an address-space limit cannot be used
// under it.
#if defined(__SANITIZE_ADDRESS__)
#define CORVEL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVEL_UNDER_ASAN 1
#endif
#endif

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#include <stb_image_write.h>

using namespace platform;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path source(const std::string& relative) {
    return std::filesystem::path(CORVEL_SOURCE_DIR) / relative;
}

void appendBigEndian32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG signature and IHDR declaring the given size, then `tail` (no valid image data).
Bytes pngHeader(uint32_t width, uint32_t height, const Bytes& tail = {}) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    appendBigEndian32(out, width);
    appendBigEndian32(out, height);
    out.insert(out.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0}); // 8-bit RGBA, then a CRC
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// A JPEG start, an APP0 segment and a baseline frame header declaring the given size.
Bytes jpegHeader(uint16_t width, uint16_t height) {
    Bytes out = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    out.insert(out.end(), {0xff, 0xc0, 0, 11, 8});
    out.insert(out.end(), {static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                           static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width)});
    out.insert(out.end(), {1, 1, 0x11, 0});
    return out;
}

Bytes encodePng(int w, int h, int channels, const Bytes& pixels) {
    Bytes out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<Bytes*>(context);
            auto* begin = static_cast<const uint8_t*>(data);
            bytes->insert(bytes->end(), begin, begin + size);
        },
        &out, w, h, channels, pixels.data(), w * channels);
    return out;
}

// The pixels stb_image gives, as RGBA with the bottom row first (the texture's order).
std::vector<Color32> stbPixels(const Bytes& file, int& w, int& h) {
    int channels = 0;
    unsigned char* data =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 4);
    std::vector<Color32> out;
    if (!data) return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p =
                data + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            out.push_back({p[0], p[1], p[2], p[3]});
        }
    stbi_image_free(data);
    return out;
}

int largestDifference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

struct RefusedCase {
    const char* name;
    Bytes bytes;
    const char* logFragment;
};

Bytes truncatedPng() {
    Bytes whole = readFile(source("fuzz/corpus/creative_picture/icon.png"));
    whole.resize(whole.size() / 2);
    return whole;
}

Bytes truncatedJpegHeader() {
    Bytes whole = readFile(source("fuzz/corpus/creative_picture/small.jpg"));
    whole.resize(40);
    return whole;
}

// In a death-test child: decodes with the address space capped at what the process already
// uses plus 16 MiB (when no sanitizer reserves its own), 0 when refused before decoding.
int decodeUnderMemoryLimit(const Bytes& file) {
#ifndef CORVEL_UNDER_ASAN
    std::ifstream status("/proc/self/statm");
    unsigned long pages = 0;
    status >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + 16 * 1024 * 1024;
    rlimit rl{limit, limit};
    setrlimit(RLIMIT_AS, &rl);
#endif
    LogCapture log;
    auto texture = Texture::decode(file.data(), file.size(), "oversized");
    return !texture && log.contains("not decoded") ? 0 : 1;
}

} // namespace

TEST(TextureDecode, RefusesBadPicturesWithALogLine) {
    const std::string text = "<html><body>Sign in to the network</body></html>";
    const std::vector<RefusedCase> cases = {
        {"garbage", Bytes(text.begin(), text.end()), "not a readable picture"},
        {"one byte", {0x89}, "not a readable picture"},
        {"PNG signature alone", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "not a readable picture"},
        {"PNG cut in half", truncatedPng(), "cannot decode"},
        {"JPEG cut before its frame header", truncatedJpegHeader(), "not a readable picture"},
        {"PNG without image data", pngHeader(16, 16), "cannot decode"},
        {"PNG of 100000 a side", pngHeader(100000, 100000), "picture too large"},
        {"PNG of 4 Gi a side", pngHeader(0xffffffffu, 1), "picture too large"},
        {"PNG of width 0", pngHeader(0, 16), "picture too large"},
        {"PNG one pixel wider than allowed", pngHeader(Texture::MaxPictureSide + 1, 1), "picture too large"},
        {"PNG over the pixel budget", pngHeader(Texture::MaxPictureSide, Texture::MaxPictureSide),
         "picture too large"},
        {"JPEG of 65535 a side", jpegHeader(65535, 65535), "picture too large"},
        {"JPEG over the pixel budget", jpegHeader(4096, 4096), "picture too large"},
        {"JPEG of height 0", jpegHeader(64, 0), "picture too large"},
    };
    for (const RefusedCase& c : cases) {
        LogCapture log;
        EXPECT_EQ(Texture::decode(c.bytes.data(), c.bytes.size(), "case"), nullptr) << c.name;
        EXPECT_TRUE(log.contains(LogLevel::Warning, std::string("Texture - ") + c.logFragment)) << c.name;
    }
}

// Cut at every length, a PNG is refused (libpng must never read past the end: it would take
// stale bytes for chunk headers and could loop for ever) and a JPEG never crashes.
TEST(TextureDecode, EveryCutOfAPictureIsHandled) {
    const Bytes png = readFile(source("fuzz/corpus/creative_picture/icon.png"));
    ASSERT_FALSE(png.empty());
    for (size_t cut = 0; cut < png.size(); ++cut) {
        LogCapture log;
        EXPECT_EQ(Texture::decode(png.data(), cut, "cut"), nullptr) << cut;
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Texture - ")) << cut;
    }
    const Bytes jpeg = readFile(source("fuzz/corpus/creative_picture/small.jpg"));
    for (size_t cut = 0; cut < jpeg.size(); ++cut) {
        auto texture = Texture::decode(jpeg.data(), cut, "cut");
        if (texture) {
            EXPECT_EQ(texture->width(), 48) << cut;
        }
    }
}

TEST(TextureDecode, HeaderGivesFormatAndSize) {
    auto png = Texture::readHeader(pngHeader(300, 200).data(), pngHeader(300, 200).size());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->format, Texture::PictureFormat::Png);
    EXPECT_EQ(png->width, 300);
    EXPECT_EQ(png->height, 200);
    Bytes jpeg = jpegHeader(640, 480);
    auto jpg = Texture::readHeader(jpeg.data(), jpeg.size());
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->format, Texture::PictureFormat::Jpeg);
    EXPECT_EQ(jpg->width, 640);
    EXPECT_EQ(jpg->height, 480);
    Bytes real = readFile(source("fuzz/corpus/creative_picture/small.jpg"));
    int w = 0, h = 0;
    ASSERT_FALSE(stbPixels(real, w, h).empty());
    auto file = Texture::readHeader(real.data(), real.size());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width, w);
    EXPECT_EQ(file->height, h);
}

// A real, well-formed PNG over the pixel budget (8 MiB of grey that would be 32 MiB of RGBA)
// is refused in a child whose address space leaves no room for decoding it.
TEST(TextureDecode, OversizedPictureIsRefusedWithoutDecoding) {
    const int w = Texture::MaxPictureSide;
    const int h = static_cast<int>(Texture::MaxPicturePixels / w) + 1;
    const Bytes file = encodePng(w, h, 1, Bytes(static_cast<size_t>(w) * static_cast<size_t>(h), 128));
    ASSERT_FALSE(file.empty());
    EXPECT_EXIT(std::_Exit(decodeUnderMemoryLimit(file)), ::testing::ExitedWithCode(0), "");
}

// Every authored level picture and the kit's seed pictures decode to the same pixels as
// before. JPEG decoders may round differently (IDCT and chroma up-sampling), so JPEG pixels
// match within a small difference per channel.
TEST(TextureDecode, PicturesDecodeAsBefore) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(source("assets/levels")))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    files.push_back(source("fuzz/corpus/creative_picture/icon.png"));
    files.push_back(source("fuzz/corpus/creative_picture/small.jpg"));
    ASSERT_GE(files.size(), 3u);
    for (const auto& path : files) {
        const Bytes file = readFile(path);
        int w = 0, h = 0;
        const std::vector<Color32> expected = stbPixels(file, w, h);
        ASSERT_FALSE(expected.empty()) << path;
        auto texture = Texture::decode(file.data(), file.size(), path.string());
        ASSERT_NE(texture, nullptr) << path;
        ASSERT_EQ(texture->width(), w) << path;
        ASSERT_EQ(texture->height(), h) << path;
        const int tolerance = path.extension() == ".jpg" ? 8 : 0;
        int worst = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, largestDifference(texture->pixels()[i], expected[i]));
        EXPECT_LE(worst, tolerance) << path;
    }
}

// Grey, grey with alpha, RGB and RGBA files give the same RGBA pixels, bottom row first.
TEST(TextureDecode, EveryChannelLayoutDecodesExactly) {
    const int w = 5, h = 3;
    for (int channels = 1; channels <= 4; ++channels) {
        Bytes pixels;
        for (int i = 0; i < w * h * channels; ++i)
            pixels.push_back(static_cast<uint8_t>(i * 37 + 11));
        const Bytes file = encodePng(w, h, channels, pixels);
        auto texture = Texture::decode(file.data(), file.size(), "layout");
        ASSERT_NE(texture, nullptr) << channels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Row 0 of the file is the top row: texture row h - 1.
                const uint8_t* p = &pixels[static_cast<size_t>((y * w + x) * channels)];
                Color32 want = channels == 1   ? Color32{p[0], p[0], p[0], 255}
                               : channels == 2 ? Color32{p[0], p[0], p[0], p[1]}
                               : channels == 3 ? Color32{p[0], p[1], p[2], 255}
                                               : Color32{p[0], p[1], p[2], p[3]};
                Color32 got = texture->getPixel32(x, h - 1 - y);
                EXPECT_EQ(largestDifference(got, want), 0) << channels << " channels at " << x << "," << y;
            }
    }
}
