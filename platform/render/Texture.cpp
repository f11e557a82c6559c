#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <fstream>
#include <iterator>
#include <stb_image.h>

namespace platform {

Texture::Texture(int width, int height, Color32 fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill) {}

Texture::~Texture() {
    if (m_gpu) SDL_DestroyTexture(m_gpu);
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("Texture - cannot open picture " + path.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = decode(bytes.data(), bytes.size(), path.string());
    if (texture) texture->setName(path.stem().string());
    return texture;
}

std::shared_ptr<Texture> Texture::decode(const uint8_t* bytes, size_t size, const std::string& what) {
    int w = 0, h = 0, channels = 0;
    if (size == 0 || size > static_cast<size_t>(INT32_MAX) ||
        !stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) {
        Log::warning("Texture - not a readable picture: " + what);
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > MaxPictureSide || h > MaxPictureSide) {
        Log::warning("Texture - picture too large (" + std::to_string(w) + "x" + std::to_string(h) + "): " + what);
        return nullptr;
    }
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) {
        Log::warning(std::string("Texture - cannot decode ") + what + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    // Files store the top row first; textures keep the bottom row first.
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<size_t>(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x)
            texture->m_pixels[texture->offset(x, y)] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2],
                                                        row[x * 4 + 3]};
    }
    stbi_image_free(data);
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
    m_pixels[offset(x, y)] = c;
}

SDL_Texture* Texture::gpuTexture(SDL_Renderer* renderer) {
    if (m_width == 0 || m_height == 0) return nullptr;
    if (m_gpu && m_gpuOwner != renderer) {
        SDL_DestroyTexture(m_gpu);
        m_gpu = nullptr;
    }
    if (!m_gpu) {
        m_gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_width, m_height);
        if (!m_gpu) return nullptr;
        SDL_SetTextureBlendMode(m_gpu, SDL_BLENDMODE_BLEND);
        m_gpuOwner = renderer;
        m_dirty = true;
    }
    if (m_dirty) {
        // The display draws top row first: upload rows flipped.
        std::vector<Color32> flipped(m_pixels.size());
        for (int y = 0; y < m_height; ++y)
            std::copy_n(&m_pixels[offset(0, m_height - 1 - y)], m_width, &flipped[offset(0, y)]);
        SDL_UpdateTexture(m_gpu, nullptr, flipped.data(), m_width * 4);
        m_dirty = false;
    }
    return m_gpu;
}

} // namespace platform
