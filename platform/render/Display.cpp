/*
 * Puts frames on an SDL window or an in-memory surface and turns SDL events into engine input.
 * openDisplay tries the window first when the options allow it, then falls back to the headless
 * surface; both factories leave one renderer that the drawing and readback methods share.
 * readWindowSize keeps the cached point and pixel sizes current, and pointer mapping, resizing and
 * screenshots all rely on them. SDL counts window positions from the top-left, while pointers are
 * handed on in pixels from the bottom-left. Listeners hear of a new drawing size through
 * onSizeChanged, raised by resize and at the end of pumpEvents.
 */
#include "platform/render/Display.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/detail/ControllerButtons.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stb_image_write.h>

namespace platform {

namespace {
SDL_Color toSdl(Color c) {
    // Clamping comes before scaling, so a channel above 1 gives 255 instead of wrapping round in
    // the byte; 0.5 becomes 127.5 and rounds to 128.
    auto q = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}
SDL_FRect toSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
// A drawing size in window points: the window system counts points, and a high-density window
// has fewer of them than pixels (`windowPoints` of them for `drawn` pixels now).
int toPoints(int pixels, int windowPoints, int drawn) {
    // Without a known ratio, points and pixels are taken as equal. Otherwise, a window of 400
    // points drawing 800 pixels turns a request for 1000 pixels into 500 points.
    if (drawn <= 0 || windowPoints <= 0) return pixels;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(pixels) * windowPoints / drawn)));
}
} // namespace

bool Display::windowSystemAvailable() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent. This reads the environment and does not
    // try to open anything.
    return (x11 && *x11) || (wayland && *wayland);
}

ScreenOrientation orientationOfSize(int width, int height) {
    if (width <= 0 || height <= 0) return ScreenOrientation::Unknown;
    // A square counts as Portrait, because the width must be strictly greater for LandscapeLeft.
    return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

ScreenOrientation Display::orientation() const {
    // A report wins over the shape even when the two disagree; clearing the optional brings the
    // shape back.
    if (m_reportedOrientation) return *m_reportedOrientation;
    return orientationOfSize(m_width, m_height);
}

std::pair<int, int> fitWindowSize(int usableWidth, int usableHeight, int frameWidth, int frameHeight,
                                  float aspect) {
    // Written as a negation so that NaN is caught together with zero and negative shapes; all of
    // them become a square.
    if (!(aspect > 0)) aspect = 1;
    const float roomWidth = static_cast<float>(std::max(1, usableWidth - frameWidth));
    const float roomHeight = static_cast<float>(std::max(1, usableHeight - frameHeight));
    // Starts from the full height and gives way only if that is too wide. With room for 1920x1000,
    // an aspect of 0.5 gives 500x1000; an aspect of 2 would need 2000 across, so it becomes
    // 1920x960.
    float width = roomHeight * aspect, height = roomHeight;
    if (width > roomWidth) { // a wide shape on a narrow display: the width decides
        width = roomWidth;
        height = roomWidth / aspect;
    }
    // Rounding down keeps the window inside the room, and the floor of 1 keeps both sides positive
    // even when the frame is larger than the usable area.
    return {std::max(1, static_cast<int>(std::floor(width))),
            std::max(1, static_cast<int>(std::floor(height)))};
}

Vector2 windowPointToPixels(Vector2 point, int windowWidth, int windowHeight, int pixelWidth,
                            int pixelHeight) {
    // Each axis has its own scale, or 1 while the window's size is unknown. In a 400x300 window
    // drawing 800x600, the point (100, 50) becomes (200, 500): doubled, then y is flipped against
    // the pixel height.
    const float sx = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1;
    const float sy =
        windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1;
    return {point.x * sx, static_cast<float>(pixelHeight) - point.y * sy};
}

bool Display::readWindowSize() {
    // The old drawing size is kept for the comparison at the end, which looks at pixels and not at
    // points.
    const int width = m_width, height = m_height;
    SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
    // If the renderer cannot tell its output size, one pixel per point is assumed.
    if (SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height) != 0) {
        m_width = m_windowWidth;
        m_height = m_windowHeight;
    }
    return m_width != width || m_height != height;
}

bool Display::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (m_window) {
        // The ratio of points to pixels comes from the last readWindowSize, so the cached sizes
        // must be current here.
        SDL_SetWindowSize(m_window, toPoints(width, m_windowWidth, m_width),
                          toPoints(height, m_windowHeight, m_height));
        // The size is read back because the window system may grant another one. Caching it now
        // also means that a later window event for the same size finds no change and raises
        // nothing again.
        if (readWindowSize()) onSizeChanged.raise(m_width, m_height);
        return true;
    }
    // The renderer and its surface stay as they are, so both sides must fit the square: a
    // 1920x1080 resizable screen can turn to 1080x1920. A fixed screen has a side of 0 and refuses
    // every size.
    if (width > m_surfaceSide || height > m_surfaceSide) {
        Log::warning("Display - the headless screen cannot grow to " + std::to_string(width) + "x" +
                     std::to_string(height));
        return false;
    }
    // Asking for the present size succeeds without an event.
    if (width == m_width && height == m_height) return true;
    m_width = width;
    m_height = height;
    onSizeChanged.raise(width, height);
    return true;
}

namespace {

// SDL's key codes to the engine's: characters as they are, the arrows and the keypad's Enter
// moved to their own codes, Android's back key as Escape.
int keyCode(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    default:
        // SDL numbers keys without a character far above 127, so those not mapped above give 0,
        // which pumpEvents drops.
        return key >= 0 && key < 128 ? static_cast<int>(key) : 0;
    }
}

} // namespace

std::unique_ptr<Display> Display::openWindow(const WindowSize& size, const std::string& title, bool vsync,
                                             bool resizable) {
    // Windows scales windows that do not say they know the display's density: blurred pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::warning(std::string("Display - no window system: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Display> d(new Display());
    // Recorded only after the start succeeded: from here on, each early return destroys the
    // Display, and its destructor undoes just what the flags and pointers say was set up.
    d->m_videoInitialised = true;
    // Controllers are a bonus: without the subsystem the window plays on by touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        d->m_controllersInitialised = true;
    else
        Log::debug(std::string("Display - no game controller support: ") + SDL_GetError());
    const int width = std::max(1, size.width), height = std::max(1, size.height);
    // Hidden until it has its final size, so the window system never shows a first guess.
    Uint32 windowFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
    d->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, windowFlags);
    if (!d->m_window) {
        Log::warning(std::string("Display - cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    d->m_renderer = SDL_CreateRenderer(d->m_window, -1, flags);
    // The software renderer is the second choice, for machines where no accelerated one can be
    // made.
    if (!d->m_renderer) d->m_renderer = SDL_CreateRenderer(d->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->m_renderer) {
        Log::warning(std::string("Display - cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    // Blending is needed for fillRect to honour a colour's alpha; SDL's default would overwrite
    // what lies beneath.
    SDL_SetRenderDrawBlendMode(d->m_renderer, SDL_BLENDMODE_BLEND);
    // Fills the cached sizes that the toPoints calls below divide by.
    d->readWindowSize();
    SDL_Rect usable{};
    const int displayIndex = std::max(0, SDL_GetWindowDisplayIndex(d->m_window));
    if (size.fitAspect > 0 && SDL_GetDisplayUsableBounds(displayIndex, &usable) == 0) {
        int top = 0, left = 0, bottom = 0, right = 0;
        // Before the window is shown the window manager may not have told its frame yet: then
        // leave room for a title bar.
        if (SDL_GetWindowBordersSize(d->m_window, &top, &left, &bottom, &right) != 0 || top + bottom == 0)
            top = std::max(32, usable.h / 20);
        const auto [w, h] = fitWindowSize(usable.w, usable.h, left + right, top + bottom, size.fitAspect);
        SDL_SetWindowSize(d->m_window, w, h);
        // SDL places the content, not the frame, so the window is moved down by the title bar's
        // height to keep that bar inside the usable area.
        SDL_SetWindowPosition(d->m_window, usable.x + (usable.w - w) / 2, usable.y + top);
    } else if (size.fitAspect > 0) {
        Log::warning(std::string("Display - no usable bounds of the display, the window keeps ") +
                     std::to_string(width) + "x" + std::to_string(height) + ": " + SDL_GetError());
    } else if (d->m_width != width || d->m_height != height) {
        // An exact size is one of drawing pixels.
        SDL_SetWindowSize(d->m_window, toPoints(width, d->m_windowWidth, d->m_width),
                          toPoints(height, d->m_windowHeight, d->m_height));
    }
    SDL_ShowWindow(d->m_window);
    // Resizing and showing can both change the size, so it is read again before anyone uses it.
    d->readWindowSize();
    Log::info("Display - window of " + std::to_string(d->m_windowWidth) + "x" +
              std::to_string(d->m_windowHeight) + " points, drawing " + std::to_string(d->m_width) + "x" +
              std::to_string(d->m_height) + " pixels");
    return d;
}

std::unique_ptr<Display> Display::createHeadless(int width, int height, bool resizable) {
    std::unique_ptr<Display> d(new Display());
    d->m_width = width;
    d->m_height = height;
    const int side = std::max(width, height);
    // A side of 0 marks a screen that cannot be resized; resize tests against it.
    d->m_surfaceSide = resizable ? side : 0;
    // Zeroed pages from calloc, touched only where something is drawn: SDL would clear the whole
    // surface itself, and a headless run that draws no frame would pay for an 8 MB screen.
    const int surfaceWidth = resizable ? side : width, surfaceHeight = resizable ? side : height;
    // Four bytes per RGBA pixel, so a width of 1920 gives rows of 7680 bytes. The lower bounds
    // here and in the allocation keep a zero or negative size from asking for an empty or huge
    // block.
    const size_t pitch = static_cast<size_t>(std::max(surfaceWidth, 0)) * 4;
    d->m_pixels.reset(
        std::calloc(static_cast<size_t>(std::max(surfaceHeight, 1)), std::max<size_t>(pitch, 4)));
    // SDL borrows these pixels and does not free them, so m_pixels must outlive the surface.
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

Screen* openDisplay(Engine& engine) {
    const EngineOptions& o = engine.options();
    std::unique_ptr<Display> display;
    if (!o.headless) {
        display = Display::openWindow({o.screenWidth, o.screenHeight, o.fitWindowAspect}, o.windowTitle, true,
                                      o.resizableScreen);
        if (!display) Log::warning("Display - no window could be opened; running headless");
    }
    // Reached when headless was asked for and also when the window failed, with the same size and
    // resizing option.
    if (!display) display = Display::createHeadless(o.screenWidth, o.screenHeight, o.resizableScreen);
    if (!display) return nullptr;
    // The engine shares ownership of the display; the returned pointer is a plain view of it and
    // must not be deleted.
    return &engine.shareService(std::shared_ptr<Display>(std::move(display)));
}

Display::~Display() {
    // The renderer goes before the surface or window it draws to, and controllers close before
    // their subsystem quits. The headless pixels are released after this body, when the members
    // are destroyed.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
    for (SDL_GameController* controller : m_controllers)
        SDL_GameControllerClose(controller);
    if (m_controllersInitialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

ScreenEvents Display::pumpEvents() {
    ScreenEvents out;
    // A headless screen has no events and leaves SDL's queue untouched.
    if (!m_window) return out;
    SDL_Event e;
    bool resized = false;
    // Reads the size members at each call, so a resize handled earlier in the loop applies to the
    // pointers after it.
    auto fromTop = [this](float x, float y) {
        return windowPointToPixels({x, y}, m_windowWidth, m_windowHeight, m_width, m_height);
    };
    while (SDL_PollEvent(&e)) {
        // Runs before any filtering, so the listener also sees events that are dropped below, such
        // as key repeats.
        if (m_rawEventListener) m_rawEventListener(e);
        switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // 1 stands for pausing and -1 for resuming; when one pump holds several such changes,
            // the last one wins.
            out.pauseChange = 1;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.pauseChange = -1;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.pauseChange = 1;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.pauseChange = -1;
            // Resized, or moved to a display of another density: pointers that follow in this
            // pump already map into the new size.
            resized = readWindowSize() || resized;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id; they are skipped because the
            // finger events below already deliver them. The mouse itself uses pointer id -1.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            out.pointers.push_back({-1, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                    fromTop(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, so hovering produces no pointer
            // events.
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
            // Touches come in fractions of the window.
            out.pointers.push_back({static_cast<int>(e.tfinger.fingerId), phase,
                                    fromTop(e.tfinger.x * static_cast<float>(m_windowWidth),
                                            e.tfinger.y * static_cast<float>(m_windowHeight))});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = keyCode(e.key.keysym.sym);
            // A held key repeats its down event; only the first is passed on.
            if (code && !e.key.repeat) out.keys.push_back({code, e.type == SDL_KEYDOWN});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL also sends this event for controllers already plugged in at start, so no
            // separate scan is needed. Here `which` is a device index, good for opening.
            if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which)) {
                m_controllers.push_back(controller);
                const char* name = SDL_GameControllerName(controller);
                Log::info(std::string("Display - game controller ") + (name ? name : "without a name"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(m_controllers, [&](SDL_GameController* controller) {
                // On removal `which` is an instance id rather than a device index, so it is
                // compared with the id of each open controller.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != e.cdevice.which)
                    return false;
                SDL_GameControllerClose(controller);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons without a key code give 0 and are dropped; the others arrive as ordinary
            // keys.
            if (const int code = detail::controllerKeyCode(e.cbutton.button))
                out.keys.push_back({code, e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        default:
            break;
        }
    }
    // Raised once after the queue is empty, so several resizes in one pump reach listeners as a
    // single call with the final size.
    if (resized) onSizeChanged.raise(m_width, m_height);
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
    // Without a GPU texture for this renderer, nothing is drawn.
    if (!gpu) return;
    SDL_Color c = toSdl(tint);
    // The tint stays on the SDL texture after the call, so it is set for each draw, even when it
    // is white.
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    SDL_FRect r = toSdl(pixels);
    SDL_RenderCopyF(m_renderer, gpu, nullptr, &r);
}

void Display::present() {
    SDL_RenderPresent(m_renderer);
}

Color32 Display::readPixel(int x, int y) {
    // Starts as transparent black, which is what the caller gets if SDL cannot read the pixel.
    uint8_t px[4] = {};
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}

bool Display::saveScreenshot(const std::filesystem::path& path) {
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    SDL_Rect frame{0, 0, m_width, m_height}; // a resizable headless surface is larger than the screen
    // Rows are packed at four bytes per pixel, and the PNG writer is given the same stride. After
    // present a window's back buffer is no longer dependable, so the read has to come first.
    SDL_RenderReadPixels(m_renderer, &frame, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4);
    if (!stbi_write_png(path.string().c_str(), m_width, m_height, 4, pixels.data(), m_width * 4)) {
        Log::error("Display - cannot write screenshot " + path.string());
        return false;
    }
    Log::info("Display - screenshot saved to " + path.string());
    return true;
}

} // namespace platform
