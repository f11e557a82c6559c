#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>

namespace platform {

// A negative side becomes 0, so (-3, 5) gives a 0 by 5 texture with no pixels, for which
// gpuTexture() returns null.
Texture::Texture(int width, int height, Color32 fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill) {}

Texture::~Texture() {
    if (m_gpu) SDL_DestroyTexture(m_gpu);
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& path) {
    // Pictures cached in the data folder too: a planted link is not followed, a FIFO does not
    // block the reader.
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = readFile(path, MaxFileBytes, &error);
    if (!bytes) {
        Log::warning("Texture - cannot open picture " + path.string() + ": " + error);
        return nullptr;
    }
    auto texture = decode(bytes->data(), bytes->size(), path.string());
    if (texture) texture->setName(path.stem().string());
    return texture;
}

namespace {

uint32_t bigEndian16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] << 8 | p[1]);
}
uint32_t bigEndian32(const uint8_t* p) {
    // Each byte is widened to unsigned before the shift; as a promoted int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

std::optional<Texture::PictureHeader> readPngHeader(const uint8_t* bytes, size_t size) {
    // The signature, then IHDR, which must be the first chunk (libpng refuses anything else).
    static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr uint8_t ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 24 bytes cover the signature (8), the IHDR length and type (8), the width (4) and the height
    // (4), so the reads at 16 and 20 stay inside.
    if (size < 24 || !std::equal(std::begin(signature), std::end(signature), bytes) ||
        !std::equal(std::begin(ihdr), std::end(ihdr), bytes + 8))
        return std::nullopt;
    return Texture::PictureHeader{Texture::PictureFormat::Png, bigEndian32(bytes + 16),
                                  bigEndian32(bytes + 20)};
}

std::optional<Texture::PictureHeader> readJpegHeader(const uint8_t* bytes, size_t size) {
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
    // Walks the markers the way libjpeg does before its first frame header: bytes between
    // markers are skipped, a run of 0xff is fill, restart markers stand alone. The first
    // frame header found is the one libjpeg decodes by.
    size_t pos = 2;
    while (pos < size) {
        while (pos < size && bytes[pos] != 0xff)
            ++pos;
        while (pos < size && bytes[pos] == 0xff)
            ++pos;
        if (pos >= size) break;
        // Here pos is just past the marker byte, which is where the segment's length field starts.
        const uint8_t marker = bytes[pos++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
        // A second start of image, an end of image or scan data before any frame header.
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda) return std::nullopt;
        if (pos + 2 > size) break;
        // The length counts its own two bytes, so less than 2 is malformed. With pos = 4 and
        // length 16, the search for the next marker resumes at 20.
        const size_t length = bigEndian16(bytes + pos);
        if (length < 2) return std::nullopt;
        // The frame headers are 0xc0 to 0xcf except 0xc4 (Huffman tables), 0xc8 (reserved) and
        // 0xcc (arithmetic coding conditioning), which share the range but hold no size.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Seven bytes are needed: length (2), precision (1), height (2) and width (2). The
            // height comes first, hence width from pos + 5 and height from pos + 3.
            if (length < 7 || pos + 7 > size) break;
            return Texture::PictureHeader{Texture::PictureFormat::Jpeg, bigEndian16(bytes + pos + 5),
                                          bigEndian16(bytes + pos + 3)};
        }
        pos += length;
    }
    return std::nullopt;
}

// True when every chunk lies whole inside the bytes, up to and including IEND. SDL_image
// ignores short reads, so libpng given a cut-off file reads stale bytes as chunk headers and
// can loop for ever: a PNG is only decoded when its chunks are all there.
bool pngChunksComplete(const uint8_t* bytes, size_t size) {
    size_t pos = 8;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. IHDR at 8 with
    // 13 bytes of data puts the next chunk at 33.
    while (pos + 12 <= size) {
        const size_t length = bigEndian32(bytes + pos);
        // The loop condition guarantees size - pos - 12 does not wrap below zero, and comparing
        // the length with what is left avoids an overflowing sum.
        if (length > 0x7fffffffu || length > size - pos - 12) return false;
        const bool end = std::equal(bytes + pos + 4, bytes + pos + 8, "IEND");
        pos += 12 + length;
        if (end) return true;
    }
    return false;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

std::optional<Texture::PictureHeader> Texture::readHeader(const uint8_t* bytes, size_t size) {
    if (!bytes) return std::nullopt;
    if (auto png = readPngHeader(bytes, size)) return png;
    return readJpegHeader(bytes, size);
}

std::shared_ptr<Texture> Texture::decode(const uint8_t* bytes, size_t size, const std::string& what) {
    // The upper bound is there because SDL takes the size as an int further down.
    if (size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::warning("Texture - not a readable picture: " + what);
        return nullptr;
    }
    // The size is judged from the header alone, so a crafted picture cannot make the decoder
    // allocate first and be refused after.
    const std::optional<PictureHeader> header = readHeader(bytes, size);
    if (!header) {
        Log::warning("Texture - not a readable picture (neither PNG nor JPEG): " + what);
        return nullptr;
    }
    // The sides are 64-bit, so a PNG's unsigned 32-bit values arrive without turning negative.
    // 4096 by 2048 is exactly at the pixel limit and passes; 4096 by 2049 is refused although both
    // sides are allowed.
    if (header->width <= 0 || header->height <= 0 || header->width > MaxPictureSide ||
        header->height > MaxPictureSide || header->width * header->height > MaxPicturePixels) {
        Log::warning("Texture - picture too large (" + std::to_string(header->width) + "x" +
                     std::to_string(header->height) + ", at most " + std::to_string(MaxPictureSide) +
                     " a side and " + std::to_string(MaxPicturePixels) + " pixels), not decoded: " + what);
        return nullptr;
    }

    if (header->format == PictureFormat::Png && !pngChunksComplete(bytes, size)) {
        Log::warning("Texture - cannot decode " + what + ": the PNG is cut short or its chunks are broken");
        return nullptr;
    }

    // A function-local static, so the decoders are initialised once, at the first picture that
    // gets this far.
    static const int ready = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    (void)ready;
    // SDL reads straight from the caller's bytes without copying them, so they must stay alive
    // until the source is closed.
    SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!source) {
        Log::warning("Texture - cannot read " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SurfacePtr decoded(header->format == PictureFormat::Png ? IMG_LoadPNG_RW(source)
                                                            : IMG_LoadJPG_RW(source));
    // Closed before the result is checked, so a failed decode releases the source too. The surface
    // owns its own pixels and does not need it any more.
    SDL_RWclose(source);
    if (!decoded) {
        Log::warning("Texture - cannot decode " + what + ": " + IMG_GetError());
        return nullptr;
    }
    // The limits were checked against the header, so a surface of another size has not been judged
    // by them and is refused.
    if (decoded->w != header->width || decoded->h != header->height) {
        Log::warning("Texture - decoded size differs from the header (" + std::to_string(decoded->w) + "x" +
                     std::to_string(decoded->h) + "): " + what);
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which the byte-wise
    // copy below relies on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        Log::warning("Texture - cannot convert " + what + " to RGBA: " + SDL_GetError());
        return nullptr;
    }
    const int w = rgba->w, h = rgba->h;
    auto texture = std::make_shared<Texture>(w, h);
    // Files store the top row first; textures keep the bottom row first.
    const auto* base = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        // The pitch is the surface's real row length and may exceed w * 4 through padding. With h
        // = 3, y = 0 reads file row 2, the bottom one.
        const unsigned char* row = base + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(rgba->pitch);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = row + static_cast<size_t>(x) * 4;
            texture->m_pixels[texture->offset(x, y)] = {p[0], p[1], p[2], p[3]};
        }
    }
    SDL_UnlockSurface(rgba.get());
    return texture;
}

Color32 Texture::getPixel32(int x, int y) const {
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    if (m_pixels.empty()) return {};
    return m_pixels[offset(x, y)];
}

void Texture::setPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    Color32& pixel = m_pixels[offset(x, y)];
    // Writing the colour a pixel already has leaves the span alone, so redrawing an unchanged
    // picture causes no upload.
    if (pixel == c) return;
    pixel = c;
    m_written.add(y);
}

void Texture::apply() {
    // The merge keeps one covering span: rows 2 and 9 become 2 to 9, and the rows between are sent
    // as well. Merging rather than assigning keeps rows from an earlier apply() that no draw has
    // picked up yet.
    m_toUpload.add(m_written);
    m_written = {};
}

// Needs a non-empty span inside the texture and an existing m_gpu; gpuTexture() sees to both. With
// height 10 and rows 2 to 4, three rows go to display row 10 - 1 - 4 = 5, starting with row 4.
void Texture::upload(RowSpan rows) {
    // The display holds the top row first: the span's rows go up flipped, top row first.
    const int count = rows.high - rows.low + 1;
    std::vector<Color32> flipped(static_cast<size_t>(count) * static_cast<size_t>(m_width));
    for (int i = 0; i < count; ++i)
        std::copy_n(&m_pixels[offset(0, rows.high - i)], m_width,
                    &flipped[static_cast<size_t>(i) * static_cast<size_t>(m_width)]);
    const SDL_Rect area{0, m_height - 1 - rows.high, m_width, count};
    SDL_UpdateTexture(m_gpu, &area, flipped.data(), m_width * 4);
    m_lastUploadRows = count;
}

void Texture::fillRect(int x, int y, int w, int h, Color32 c) {
    const int x0 = std::max(x, 0), x1 = std::min(x + w, m_width);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, m_height);
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row)
        std::fill_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(offset(x0, row)), x1 - x0, c);
}

SDL_Texture* Texture::gpuTexture(SDL_Renderer* renderer) {
    if (m_width == 0 || m_height == 0) return nullptr;
    // An SDL texture belongs to the renderer that created it, so another renderer needs a new
    // copy, which is then filled from the CPU pixels.
    if (m_gpu && m_gpuOwner != renderer) {
        SDL_DestroyTexture(m_gpu);
        m_gpu = nullptr;
    }
    if (!m_gpu) {
        m_gpu =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
        if (!m_gpu) return nullptr;
        SDL_SetTextureBlendMode(m_gpu, SDL_BLENDMODE_BLEND);
        m_gpuOwner = renderer;
        // Every row goes up, written ones included.
        m_toUpload = {0, m_height - 1};
        // The full upload already carries these rows; left in place, they would be sent again
        // after the next apply().
        m_written = {};
    }
    if (!m_toUpload.empty()) {
        upload(m_toUpload);
        m_toUpload = {};
    }
    return m_gpu;
}

} // namespace platform
