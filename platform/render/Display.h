// The screen the frame loop draws on: an SDL window in real time, or a headless
// software surface of the same size. Both draw through one SDL renderer, so the
// same drawing code serves both and any frame can be saved as a PNG.
// Drawing coordinates are pixels with the origin at the top-left corner.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/render/ScreenOrientation.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct _SDL_GameController;
union SDL_Event;

namespace platform {

class Engine;
class Texture;

// Portrait when at least as tall as wide, LandscapeLeft when wider, Unknown when empty.
ScreenOrientation orientationOfSize(int width, int height);

// How a window opens: width x height drawing pixels, or, with fitAspect > 0, that shape
// (width / height) as large as the display's usable area allows.
struct WindowSize {
    int width = 0, height = 0;
    float fitAspect = 0;
};

// The largest window of this shape (width / height) whose content and frame (title bar and
// borders, `frameWidth` x `frameHeight`) fit the usable area; all in window points.
std::pair<int, int> fitWindowSize(int usableWidth, int usableHeight, int frameWidth, int frameHeight,
                                  float aspect);
// A point in window points from the top-left corner to drawing pixels from the bottom-left:
// a high-density window draws more pixels than it has points.
Vector2 windowPointToPixels(Vector2 point, int windowWidth, int windowHeight, int pixelWidth,
                            int pixelHeight);

class Display final : public Screen {
public:
    // Opens a high-density-aware window; returns null (and logs why) when no display can be
    // opened. A resizable window follows the user's resizing (see onSizeChanged).
    static std::unique_ptr<Display> openWindow(const WindowSize& size, const std::string& title, bool vsync,
                                               bool resizable = false);
    // A resizable headless screen keeps a square surface of its longer side, so it can be
    // turned with resize() without a new renderer (textures stay bound to the one they know).
    static std::unique_ptr<Display> createHeadless(int width, int height, bool resizable = false);
    // True when a window could be opened on this machine (DISPLAY / WAYLAND_DISPLAY present).
    static bool windowSystemAvailable();
    ~Display() override;

    bool isWindow() const override { return m_window != nullptr; }
    // The drawing size in pixels (of a window: its renderer's output, which on a high-density
    // display is larger than the window's size in points).
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    SDL_Renderer* renderer() const { return m_renderer; }
    SDL_Window* window() const { return m_window; }

    // Sees every platform event before it is converted (the debug GUI's keyboard and text).
    void setRawEventListener(std::function<void(const SDL_Event&)> listener) {
        m_rawEventListener = std::move(listener);
    }
    // onSizeChanged is raised for a window resized by the user (seen when events are pumped)
    // and for a resize() call.
    // Turns or resizes the screen to this drawing size: a window asks the window system; a
    // headless screen changes at once, within the longer side it was created with (larger sizes
    // are refused).
    bool resize(int width, int height);
    // What the platform reports; without a report, the orientation of the screen's shape.
    ScreenOrientation orientation() const;
    void setReportedOrientation(std::optional<ScreenOrientation> reported) {
        m_reportedOrientation = reported;
    }

    ScreenEvents pumpEvents() override;

    void clear(Color color) override;
    void fillRect(const Rect& pixels, Color color);
    void drawTexture(Texture& texture, const Rect& pixels, Color tint = Color::white());
    void present() override;
    // Saves the frame being drawn; call it after drawing and before present().
    bool saveScreenshot(const std::filesystem::path& path) override;
    // Reads one pixel of the current frame (top-left origin).
    Color32 readPixel(int x, int y);

private:
    Display() = default;
    // Reads the window's size in points and its drawing size in pixels; true when either changed.
    bool readWindowSize();
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    // The headless surface's pixels (freed after the surface; see createHeadless).
    std::unique_ptr<void, void (*)(void*)> m_pixels{nullptr, std::free};
    int m_width = 0, m_height = 0;
    int m_windowWidth = 0, m_windowHeight = 0; // a window's size in points
    int m_surfaceSide = 0;                     // a resizable headless surface: its side
    bool m_videoInitialised = false;
    bool m_controllersInitialised = false;
    std::function<void(const SDL_Event&)> m_rawEventListener;
    // Game controllers plugged in (at start or later), open while plugged in.
    std::vector<_SDL_GameController*> m_controllers;
    std::optional<ScreenOrientation> m_reportedOrientation;
};

// The screen an engine's options ask for, as EngineOptions::openScreen: a window unless they
// say headless (headless too when no window opens), of their size and title. It becomes the
// engine's Display service; null when not even a headless screen could be made.
Screen* openDisplay(Engine& engine);

} // namespace platform
