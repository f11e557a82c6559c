#include "platform/render/Display.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <stb_image_write.h>

namespace platform {

namespace {
SDL_Color toSdl(Color c) {
    auto q = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}
SDL_FRect toSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
} // namespace

bool Display::windowSystemAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

ScreenOrientation orientationOfSize(int width, int height) {
    if (width <= 0 || height <= 0) return ScreenOrientation::Unknown;
    return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

ScreenOrientation Display::orientation() const {
    if (m_reportedOrientation) return *m_reportedOrientation;
    return orientationOfSize(m_width, m_height);
}

bool Display::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (m_window) {
        SDL_SetWindowSize(m_window, width, height);
        SDL_GetWindowSize(m_window, &width, &height);
    } else if (width > m_surfaceSide || height > m_surfaceSide) {
        Log::warning("Display - the headless screen cannot grow to " + std::to_string(width) + "x" +
                     std::to_string(height));
        return false;
    }
    if (width == m_width && height == m_height) return true;
    m_width = width;
    m_height = height;
    onSizeChanged.raise(width, height);
    return true;
}

std::unique_ptr<Display> Display::openWindow(int width, int height, const std::string& title, bool vsync,
                                             bool resizable) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::warning(std::string("Display - no window system: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Display> d(new Display());
    d->m_videoInitialised = true;
    d->m_width = width;
    d->m_height = height;
    d->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0));
    if (!d->m_window) {
        Log::warning(std::string("Display - cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    d->m_renderer = SDL_CreateRenderer(d->m_window, -1, flags);
    if (!d->m_renderer) d->m_renderer = SDL_CreateRenderer(d->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->m_renderer) {
        Log::warning(std::string("Display - cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->m_renderer, SDL_BLENDMODE_BLEND);
    return d;
}

std::unique_ptr<Display> Display::createHeadless(int width, int height, bool resizable) {
    std::unique_ptr<Display> d(new Display());
    d->m_width = width;
    d->m_height = height;
    const int side = std::max(width, height);
    d->m_surfaceSide = resizable ? side : 0;
    // Zeroed pages from calloc, touched only where something is drawn: SDL would clear the whole
    // surface itself, and a headless run that draws no frame would pay for an 8 MB screen.
    const int surfaceWidth = resizable ? side : width, surfaceHeight = resizable ? side : height;
    const size_t pitch = static_cast<size_t>(std::max(surfaceWidth, 0)) * 4;
    d->m_pixels.reset(
        std::calloc(static_cast<size_t>(std::max(surfaceHeight, 1)), std::max<size_t>(pitch, 4)));
    if (d->m_pixels)
        d->m_surface = SDL_CreateRGBSurfaceWithFormatFrom(d->m_pixels.get(), surfaceWidth, surfaceHeight, 32,
                                                          static_cast<int>(pitch), SDL_PIXELFORMAT_RGBA32);
    if (!d->m_surface) {
        Log::error(std::string("Display - cannot create the headless surface: ") + SDL_GetError());
        return nullptr;
    }
    d->m_renderer = SDL_CreateSoftwareRenderer(d->m_surface);
    if (!d->m_renderer) {
        Log::error(std::string("Display - cannot create the headless renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->m_renderer, SDL_BLENDMODE_BLEND);
    return d;
}

Display::~Display() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

DisplayEvents Display::pumpEvents() {
    DisplayEvents out;
    if (!m_window) return out;
    SDL_Event e;
    const int widthBefore = m_width, heightBefore = m_height;
    auto fromTop = [this](float x, float y) { return Vector2{x, static_cast<float>(m_height) - y}; };
    while (SDL_PollEvent(&e)) {
        if (m_rawEventListener) m_rawEventListener(e);
        switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.pauseChange = 1;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.pauseChange = -1;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.pauseChange = 1;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.pauseChange = -1;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                m_width = e.window.data1;
                m_height = e.window.data2;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            out.pointers.push_back({-1, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                    fromTop(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            out.pointers.push_back({-1, PointerPhase::Move,
                                    fromTop(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            out.pointers.push_back({static_cast<int>(e.tfinger.fingerId), phase,
                                    fromTop(e.tfinger.x * static_cast<float>(m_width),
                                            e.tfinger.y * static_cast<float>(m_height))});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = 0;
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
                code = KeyCode::Escape;
            else if (key >= 0 && key < 128)
                code = static_cast<int>(key);
            if (code && !e.key.repeat) out.keys.push_back({code, e.type == SDL_KEYDOWN});
            break;
        }
        default:
            break;
        }
    }
    if (m_width != widthBefore || m_height != heightBefore) onSizeChanged.raise(m_width, m_height);
    return out;
}

void Display::clear(Color color) {
    SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
}

void Display::fillRect(const Rect& pixels, Color color) {
    SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r = toSdl(pixels);
    SDL_RenderFillRectF(m_renderer, &r);
}

void Display::drawTexture(Texture& texture, const Rect& pixels, Color tint) {
    SDL_Texture* gpu = texture.gpuTexture(m_renderer);
    if (!gpu) return;
    SDL_Color c = toSdl(tint);
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    SDL_FRect r = toSdl(pixels);
    SDL_RenderCopyF(m_renderer, gpu, nullptr, &r);
}

void Display::present() {
    SDL_RenderPresent(m_renderer);
}

Color32 Display::readPixel(int x, int y) {
    uint8_t px[4] = {};
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}

bool Display::saveScreenshot(const std::filesystem::path& path) {
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    SDL_Rect frame{0, 0, m_width, m_height}; // a resizable headless surface is larger than the screen
    SDL_RenderReadPixels(m_renderer, &frame, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4);
    if (!stbi_write_png(path.string().c_str(), m_width, m_height, 4, pixels.data(), m_width * 4)) {
        Log::error("Display - cannot write screenshot " + path.string());
        return false;
    }
    Log::info("Display - screenshot saved to " + path.string());
    return true;
}

} // namespace platform
