/*
 * Opens one full-screen, undecorated ImGui window per frame and lets the onGui listeners draw into
 * it at pixel positions. Pointer events arrive between passes: capturesPointer tests a press
 * against the rectangles of the last pass and feedMouse stores the result, which afterUpdate
 * copies into ImGui before raising onGui. The drawing calls work only inside that pass, and render
 * later hands the finished draw data to the SDL renderer. All ImGui work happens with this
 * object's own context current, and the font atlas changes only between passes.
 */
#include "platform/ui/ImmediateGui.h"

#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <map>

namespace platform {

namespace {
// Baked sizes are clamped to this range, so a request for 400 bakes 256; drawText still draws at
// the 400 asked for, scaling the glyphs.
constexpr int SmallestFont = 6;
constexpr int LargestFont = 256;

// Pointer and wheel input reaches the GUI through the engine's pointer events (one path
// for the window and headless runs, and only where the GUI drew); the platform back-end
// gets the rest: keys, text, focus.
bool isPointerEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return true;
    default:
        return false;
    }
}
} // namespace

struct ImmediateGui::Context {
    ImGuiContext* imgui = nullptr;
    Display* display = nullptr;
    // These two record which back-ends really started; each later back-end call depends on its
    // flag, so without a window or renderer the pass still runs.
    bool platformBackend = false;
    bool rendererBackend = false;
    std::filesystem::path regularFile, boldFile;
    // Fonts are baked into one atlas at the sizes asked for; a size asked for the first
    // time is drawn scaled from the nearest one until the atlas is rebuilt before the next pass.
    std::map<std::pair<int, bool>, ImFont*> fonts;
    // Each size and weight ever asked for. It outlives the fonts map, which is emptied and
    // refilled from it at every rebuild.
    std::set<std::pair<int, bool>> wanted;
    bool atlasStale = true;
    // ImGui's own value for "no mouse", so nothing is hovered before the first captured press.
    Vector2 mouse{-FLT_MAX, -FLT_MAX};
    bool held = false;
    bool pressedThisFrame = false;

    // Makes a context current for one scope and puts the earlier one back, because ImGui's current
    // context is global and several engines may each have their own.
    struct Current {
        ImGuiContext* previous;
        explicit Current(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) {
            ImGui::SetCurrentContext(c);
        }
        ~Current() { ImGui::SetCurrentContext(previous); }
    };

    // Must run outside NewFrame and Render, with this context current: clearing the atlas frees
    // the ImFont objects that a running frame would still use. The old texture is dropped first,
    // and the renderer back-end makes a new one in its next NewFrame.
    void rebuildAtlas() {
        ImGuiIO& io = ImGui::GetIO();
        if (rendererBackend) ImGui_ImplSDLRenderer_DestroyFontsTexture();
        io.Fonts->Clear();
        fonts.clear();
        for (const auto& key : wanted) {
            const std::filesystem::path& file = key.second ? boldFile : regularFile;
            ImFont* font = nullptr;
            std::error_code ec;
            if (std::filesystem::exists(file, ec))
                font = io.Fonts->AddFontFromFileTTF(file.string().c_str(), static_cast<float>(key.first));
            // A missing or unreadable file falls back to ImGui's built-in font at the same size,
            // so each wanted key gets an entry and is not asked for again.
            if (!font) {
                ImFontConfig config;
                config.SizePixels = static_cast<float>(key.first);
                font = io.Fonts->AddFontDefault(&config);
            }
            fonts[key] = font;
        }
        // At construction nothing is wanted yet, but ImGui needs at least one font to start a
        // frame.
        if (fonts.empty()) io.Fonts->AddFontDefault();
        // Built explicitly because without a renderer back-end nothing else would build the atlas
        // before NewFrame.
        io.Fonts->Build();
        atlasStale = false;
    }

    ImFont* font(int size, bool bold) {
        const std::pair<int, bool> key{std::clamp(size, SmallestFont, LargestFont), bold};
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        wanted.insert(key);
        atlasStale = true;
        ImFont* nearest = nullptr;
        int distance = 0;
        for (const auto& [k, f] : fonts)
            if (int d = std::abs(k.first - key.first) + (k.second == bold ? 0 : 1);
                !nearest || d < distance) {
                nearest = f;
                distance = d;
            }
        return nearest ? nearest : ImGui::GetFont();
    }
};

ImmediateGui::ImmediateGui(Engine& engine) : m_engine(engine), m_context(std::make_unique<Context>()) {
    Context& c = *m_context;
    // With no earlier context, CreateContext makes the new one current itself, so the saved
    // "previous" is then this same context.
    Context::Current current(ImGui::CreateContext());
    c.imgui = ImGui::GetCurrentContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the debug GUI is written to disk
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    c.regularFile = engine.assetPath("fonts/DejaVuSans.ttf");
    c.boldFile = engine.assetPath("fonts/DejaVuSans-Bold.ttf");
    c.display = engine.service<Display>();
    if (c.display && c.display->renderer())
        c.rendererBackend = ImGui_ImplSDLRenderer_Init(c.display->renderer());
    if (c.display && c.display->window()) {
        c.platformBackend = ImGui_ImplSDL2_InitForSDLRenderer(c.display->window());
        ImGuiContext* imgui = c.imgui;
        // Captures the ImGui context rather than this object, so the listener has to be removed
        // before that context is destroyed.
        c.display->setRawEventListener([imgui](const SDL_Event& e) {
            if (isPointerEvent(e)) return;
            Context::Current inGui(imgui);
            ImGui_ImplSDL2_ProcessEvent(&e);
        });
    }
    c.rebuildAtlas();
}

// The order matters: the event listener goes first, then the back-ends, which keep their state in
// the context and need it current, and the context last.
ImmediateGui::~ImmediateGui() {
    Context& c = *m_context;
    if (c.display && c.display->window()) c.display->setRawEventListener(nullptr);
    Context::Current current(c.imgui);
    if (c.rendererBackend) ImGui_ImplSDLRenderer_Shutdown();
    if (c.platformBackend) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(c.imgui);
    // If this context was already current on entry, the guard would restore a destroyed one; null
    // is restored instead.
    current.previous = current.previous == c.imgui ? nullptr : current.previous;
}

ImmediateGui* ImmediateGui::of(const Engine& engine) {
    return engine.system<ImmediateGui>();
}

int ImmediateGui::screenWidth() const {
    return static_cast<int>(UISystem::screenSize(m_engine).x);
}
int ImmediateGui::screenHeight() const {
    return static_cast<int>(UISystem::screenSize(m_engine).y);
}

// Flips y between the bottom-left origin of pointer events and the top-left origin used here: on a
// 600-pixel-high screen, y 580 becomes 20.
Vector2 ImmediateGui::fromTop(Vector2 position) const {
    return {position.x, static_cast<float>(screenHeight()) - position.y};
}

// A press is judged against what the last pass drew, labels and panels included. Moves and
// releases go by the pointer's id instead, so a drag that leaves the rectangle stays captured, and
// one that began elsewhere is not taken when it enters.
bool ImmediateGui::capturesPointer(const PointerEvent& event) {
    const Vector2 at = fromTop(event.position);
    if (event.phase == PointerPhase::Down) {
        const bool overDrawn =
            std::any_of(m_drawn.begin(), m_drawn.end(), [at](const Rect& r) { return r.contains(at); });
        if (!overDrawn) return false;
        m_capturedPointers.insert(event.pointerId);
        feedMouse(event);
        return true;
    }
    if (!m_capturedPointers.count(event.pointerId)) return false;
    if (event.phase == PointerPhase::Up) m_capturedPointers.erase(event.pointerId);
    feedMouse(event);
    return true;
}

void ImmediateGui::feedMouse(const PointerEvent& event) {
    Context& c = *m_context;
    c.mouse = fromTop(event.position);
    if (event.phase == PointerPhase::Down) {
        c.held = true;
        c.pressedThisFrame = true; // a press and release within one frame still clicks
    } else if (event.phase == PointerPhase::Up) {
        c.held = false;
    }
}

void ImmediateGui::afterUpdate() {
    Context& c = *m_context;
    // Cleared before the listener check, so once the last listener has gone, old rectangles catch
    // no presses and the old picture is not drawn again.
    m_drawn.clear();
    m_controlIndex = 0;
    m_haveDrawData = false;
    if (!onGui.hasListeners()) return;

    Context::Current current(c.imgui);
    if (c.atlasStale) c.rebuildAtlas();
    if (c.platformBackend) ImGui_ImplSDL2_NewFrame();
    if (c.rendererBackend) ImGui_ImplSDLRenderer_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Set after the back-ends' new-frame calls, because the SDL one fills in some of these fields
    // itself.
    io.DisplaySize = ImVec2(static_cast<float>(screenWidth()), static_cast<float>(screenHeight()));
    // ImGui requires a positive time step, so a frame of zero length is raised to a tenth of a
    // millisecond.
    io.DeltaTime = std::max(m_engine.time().unscaledDeltaTime, 1e-4f);
    io.MousePos = ImVec2(c.mouse.x, c.mouse.y);
    // When Down and Up both arrive before one pass, held is already false but the flag is true:
    // this pass sees the button down and the next sees it up, which completes the click.
    io.MouseDown[0] = c.held || c.pressedThisFrame;
    for (int i = 1; i < IM_ARRAYSIZE(io.MouseDown); ++i)
        io.MouseDown[i] = false;
    c.pressedThisFrame = false;

    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##ImmediateGui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    // The frame is closed whatever a listener does.
    struct PassGuard {
        bool& inPass;
        // Runs even when a listener throws. It is declared after the context guard and so is
        // destroyed before it, which keeps End and Render in this context. The 2 matches the two
        // style pushes above.
        ~PassGuard() {
            inPass = false;
            ImGui::End();
            ImGui::PopStyleVar(2);
            ImGui::Render();
        }
    } guard{m_inPass};
    m_inPass = true;
    onGui.raise();
    // Skipped when a listener throws, so render then draws nothing for that frame.
    m_haveDrawData = true;
}

void ImmediateGui::render() {
    Context& c = *m_context;
    if (!m_haveDrawData || !c.rendererBackend) return;
    Context::Current current(c.imgui);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

namespace {
// Text larger than its rectangle gets a negative margin and overflows both sides equally: 120
// pixels of text in a rectangle 100 wide at x 10 starts at 10 - 10 = 0. drawText clips the excess.
ImVec2 textPosition(const Rect& r, ImVec2 size, GuiAlignment alignment) {
    const float y = r.y + (r.height - size.y) / 2;
    if (alignment == GuiAlignment::MiddleLeft) return {r.x, y};
    return {r.x + (r.width - size.x) / 2, y};
}
} // namespace

// Text at exactly the size asked for, clipped to its rectangle.
void ImmediateGui::drawText(Context& c, const Rect& pixels, const std::string& text, const GuiStyle& style) {
    ImFont* font = c.font(style.fontSize, style.bold);
    const float size = static_cast<float>(style.fontSize);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect({pixels.x, pixels.y}, {pixels.x + pixels.width, pixels.y + pixels.height}, true);
    draw->AddText(font, size, textPosition(pixels, extent, style.alignment),
                  ImGui::GetColorU32(ImGuiCol_Text), text.c_str());
    draw->PopClipRect();
}

void ImmediateGui::label(const Rect& pixels, const std::string& text, const GuiStyle& style) {
    if (!m_inPass) {
        Log::warning("ImmediateGui - a label drawn outside the pass is ignored");
        return;
    }
    Context::Current current(m_context->imgui);
    m_drawn.push_back(pixels);
    drawText(*m_context, pixels, text, style);
}

// An invisible ImGui item handles the press, and the look is painted over it by hand. The item
// comes first because the fill colour depends on its state, and the text comes last to lie on top
// of the fill.
bool ImmediateGui::button(const Rect& pixels, const std::string& text, const GuiStyle& style) {
    if (!m_inPass) {
        Log::warning("ImmediateGui - a button drawn outside the pass is ignored");
        return false;
    }
    Context::Current current(m_context->imgui);
    m_drawn.push_back(pixels);
    ImGui::SetCursorScreenPos({pixels.x, pixels.y});
    // Ids follow the order of calls, so equal captions do not clash. A button or picker added
    // earlier in the order between press and release shifts the numbers, and the press then
    // belongs to another control.
    ImGui::PushID(m_controlIndex++);
    // ImGui does not accept an item of zero size, hence the minimum of one pixel.
    const bool clicked =
        ImGui::InvisibleButton("##button", {std::max(pixels.width, 1.0f), std::max(pixels.height, 1.0f)});
    ImGui::PopID();
    const ImGuiCol fill = ImGui::IsItemActive()    ? ImGuiCol_ButtonActive
                          : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                   : ImGuiCol_Button;
    ImGui::GetWindowDrawList()->AddRectFilled({pixels.x, pixels.y},
                                              {pixels.x + pixels.width, pixels.y + pixels.height},
                                              ImGui::GetColorU32(fill), 4.0f);
    GuiStyle centred = style;
    centred.alignment = GuiAlignment::MiddleCenter;
    drawText(*m_context, pixels, text, centred);
    return clicked;
}

// Creates no ImGui item, so controls drawn over it still get the pointer, yet its rectangle is
// recorded and keeps presses from the game. Call it before those controls, as later shapes cover
// earlier ones.
void ImmediateGui::panel(const Rect& pixels, Color color) {
    if (!m_inPass) {
        Log::warning("ImmediateGui - a panel drawn outside the pass is ignored");
        return;
    }
    Context::Current current(m_context->imgui);
    m_drawn.push_back(pixels);
    ImGui::GetWindowDrawList()->AddRectFilled(
        {pixels.x, pixels.y}, {pixels.x + pixels.width, pixels.y + pixels.height},
        ImGui::GetColorU32(ImVec4(color.r, color.g, color.b, color.a)), 8.0f);
}

bool ImmediateGui::colorPicker(const Rect& pixels, Color& color, const GuiStyle& style) {
    if (!m_inPass) {
        Log::warning("ImmediateGui - a colour picker drawn outside the pass is ignored");
        return false;
    }
    Context& c = *m_context;
    Context::Current current(c.imgui);
    m_drawn.push_back(pixels);
    // The font sets the control height, and with it the hue bar's width.
    ImGui::PushFont(c.font(style.fontSize, style.bold));
    const ImGuiStyle& look = ImGui::GetStyle();
    const float bar = ImGui::GetFrameHeight() + look.ItemInnerSpacing.x;
    // The square takes the full height unless the width left beside the bar is smaller. With a
    // rectangle of 200 x 150 and a bar of 24 including its gap, side is min(150, 176) = 150 and
    // the item width is 174.
    const float side = std::max(1.0f, std::min(pixels.height, pixels.width - bar));
    ImGui::SetCursorScreenPos({pixels.x, pixels.y});
    ImGui::SetNextItemWidth(side + bar);
    ImGui::PushID(m_controlIndex++);
    float rgb[3] = {color.r, color.g, color.b};
    const bool changed =
        ImGui::ColorPicker3("##picker", rgb,
                            ImGuiColorEditFlags_NoSidePreview | ImGuiColorEditFlags_NoInputs |
                                ImGuiColorEditFlags_NoLabel | ImGuiColorEditFlags_PickerHueBar);
    ImGui::PopID();
    ImGui::PopFont();
    if (changed) color = {rgb[0], rgb[1], rgb[2], color.a};
    return changed;
}

} // namespace platform
