// A readable texture: RGBA pixels kept on the CPU (row 0 at the bottom, as the game's
// picture code expects) and uploaded to the display lazily after apply(). Pixels can be
// read and written in place; an upload sends only the rows that changed since the last one.
#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace platform {

class Texture {
public:
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Pictures larger than this on either side, or with more pixels in all, are refused
    // before any decoding: a picture from the network must not choose how much memory the
    // game spends on it (the budget is 32 MiB of RGBA).
    static constexpr int MaxPictureSide = 4096;
    static constexpr int64_t MaxPicturePixels = 4096 * 2048;
    // A picture file longer than this is not read: no picture of the allowed size needs more.
    static constexpr std::size_t MaxFileBytes = 64u << 20;

    enum class PictureFormat { Png, Jpeg };
    struct PictureHeader {
        PictureFormat format;
        int64_t width;
        int64_t height;
    };
    // The format and size a PNG (IHDR) or JPEG (first frame header) declares, read from its
    // header alone; null when the bytes are neither or the header is cut short.
    static std::optional<PictureHeader> readHeader(const uint8_t* bytes, size_t size);

    // Decodes a PNG or JPEG file; logs and returns null when it cannot. Every picture the
    // game shows, authored or downloaded, goes through decode().
    static std::shared_ptr<Texture> load(const std::filesystem::path& path);
    static std::shared_ptr<Texture> decode(const uint8_t* bytes, size_t size, const std::string& what);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // (x, y) with y = 0 the bottom row.
    Color32 getPixel32(int x, int y) const;
    Color getPixel(int x, int y) const { return getPixel32(x, y).toColor(); }
    void setPixel(int x, int y, Color c) { setPixel32(x, y, Color32::fromColor(c)); }
    void setPixel32(int x, int y, Color32 c);
    // Fills the part of the rectangle (x, y from the bottom left, w by h) inside the texture.
    void fillRect(int x, int y, int w, int h, Color32 c);
    const std::vector<Color32>& pixels() const { return m_pixels; }
    // Hands the pixels written since the last apply() to the next draw, which uploads the
    // rows that hold them (every row the first time).
    void apply();
    // Rows sent by the last upload (for checking that an upload stays small).
    int lastUploadRows() const { return m_lastUploadRows; }

    // The display-side copy (created or refreshed on demand).
    SDL_Texture* gpuTexture(SDL_Renderer* renderer);

private:
    // Offset of an in-range pixel in m_pixels.
    size_t offset(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    }

    int m_width, m_height;
    std::string m_name;
    std::vector<Color32> m_pixels;
    // Rows from low to high, inclusive; empty when low > high.
    struct RowSpan {
        int low = 1, high = 0;
        bool empty() const { return low > high; }
        void add(int row) {
            low = empty() ? row : std::min(low, row);
            high = empty() ? row : std::max(high, row);
        }
        void add(RowSpan other) {
            if (other.empty()) return;
            add(other.low);
            add(other.high);
        }
    };
    void upload(RowSpan rows);

    SDL_Texture* m_gpu = nullptr;
    SDL_Renderer* m_gpuOwner = nullptr;
    RowSpan m_written;  // written since the last apply()
    RowSpan m_toUpload; // applied, not yet uploaded
    int m_lastUploadRows = 0;
};

} // namespace platform
