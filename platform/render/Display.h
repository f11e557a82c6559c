// The screen the frame loop draws on: an SDL window in real time, or a headless
// software surface of the same size. Both draw through one SDL renderer, so the
// same drawing code serves both and any frame can be saved as a PNG.
// Drawing coordinates are pixels with the origin at the top-left corner.
#pragma once

#include "platform/core/Input.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace platform {

class Texture;

// What the platform reported since the last pump.
struct DisplayEvents {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    bool quit = false;
    int pauseChange = 0; // +1 went to the background, -1 came back
};

class Display {
public:
    // Opens a window; returns null (and logs why) when no display can be opened.
    static std::unique_ptr<Display> openWindow(int width, int height, const std::string& title, bool vsync);
    static std::unique_ptr<Display> createHeadless(int width, int height);
    // True when a window could be opened on this machine (DISPLAY / WAYLAND_DISPLAY present).
    static bool windowSystemAvailable();
    ~Display();

    bool isWindow() const { return m_window != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    SDL_Renderer* renderer() const { return m_renderer; }
    SDL_Window* window() const { return m_window; }

    // Sees every platform event before it is converted (the debug GUI's keyboard and text).
    void setRawEventListener(std::function<void(const SDL_Event&)> listener) {
        m_rawEventListener = std::move(listener);
    }
    DisplayEvents pumpEvents();

    void clear(Color color);
    void fillRect(const Rect& pixels, Color color);
    void drawTexture(Texture& texture, const Rect& pixels, Color tint = Color::white());
    void present();
    // Saves the frame being drawn; call it after drawing and before present().
    bool saveScreenshot(const std::filesystem::path& path);
    // Reads one pixel of the current frame (top-left origin).
    Color32 readPixel(int x, int y);

private:
    Display() = default;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0, m_height = 0;
    bool m_videoInitialised = false;
    std::function<void(const SDL_Event&)> m_rawEventListener;
};

} // namespace platform
