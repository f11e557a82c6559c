// The displayer: the kit's canvas, the picture and video panels, their fitting, rotation
// and click listeners. Everything a panel needs is checked before it is built, so a show
// that cannot work returns false instead of leaving half a panel on screen.
#include "crosspromo/src/TevDisplayer.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/TevManager.h"
#include "crosspromo/TevPanelClicks.h"
#include "crosspromo/src/TevOrientation.h"
#include "crosspromo/src/TevPanelTemplates.h"
#include "crosspromo/src/TevTools.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/ScreenOrientation.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace TevKit {

namespace {

// Puts one fullscreen panel at a time on a canvas of its own. ShowPlacement picks the path: a
// picture is decoded first and shown within the call, while a video runs through two routines, one
// that prepares and starts it and one that waits for its end. onEnable comes before the shows,
// since it measures the screen, sets the scale and registers the templates. currentPanel and
// currentPlacement say what is on screen and tie the show, rotation and end-of-video code
// together; shows and prefetching share the picture buffer.
constexpr int UILayer = 5;

const char* boolText(bool value) {
    return value ? "True" : "False";
}

std::string number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

platform::SceneObject* firstChild(platform::SceneObject& panel) {
    const auto& children = panel.transform().children();
    return children.empty() ? nullptr : &children.front()->sceneObject();
}

} // namespace

// An object already marked for destruction counts as gone, so a new panel can be shown while the
// old one is still being destroyed.
bool TevDisplayer::alive(const platform::SceneObject* object) {
    return object && !object->isDestroying();
}

bool TevDisplayer::PanelOnScreen() const {
    return alive(currentPanel.get());
}

// The order matters: PrepareCanvas fills screenSize, the ratio is computed from it, and
// CheckWidthHeight multiplies by that ratio. The templates are registered before they are looked
// up.
void TevDisplayer::onEnable() {
    buffer = {};
    PrepareCanvas();
    if (screenSize.x > 0 && screenSize.y > 0) {
        // Canvas units per screen pixel: the geometric mean of the width and height ratios, in
        // step with the scaler's match value of 0.5. With a reference twice as wide and twice as
        // high as the screen it is sqrt(2 * 2) = 2.
        canvasScalerRatio =
            std::sqrt((CanvasResolutionW / screenSize.x) * (CanvasResolutionH / screenSize.y));
    } else {
        canvasScalerRatio = 1;
        TevLogs::LogError("TevDisplayer - the screen has no size; the canvas keeps a ratio of 1");
    }
    TevLogs::Log("Canvas scaler ratio " + number(canvasScalerRatio), LogLevel::ALL_EVENTS);
    CheckWidthHeight(false);
    auto* manager = sceneObject().getComponent<TevManager>();
    RegisterPanelTemplates(engine().templates(), manager ? manager->fontsDirectory : std::string());
    fullscreenPanelTemplate = engine().templates().find(PanelFullscreenTemplate);
    fullscreenVideoTemplate = engine().templates().find(PanelFullscreenVideoTemplate);
    TevLogs::Log(std::string("Tevdisplayer is ready ") + boolText(fullscreenPanelTemplate != nullptr),
                 LogLevel::ALL_EVENTS);
}

void TevDisplayer::PrepareCanvas() {
    platform::SceneObject* canvasObject = TevCanvas.get();
    // Enabled again: the canvas of the first time is still there and serves on.
    if (!alive(canvasObject)) {
        canvasObject = &engine().createObject("TevCanvas");
        canvasObject->setLayer(UILayer);
        engine().dontDestroyOnLoad(*canvasObject);
        platform::RectTransform::of(*canvasObject);
        canvasObject->transform().setLocalPosition({0, 0, 0});
        canvasObject->addComponent<platform::Canvas>().setSortingOrder(1);
        TevCanvas = canvasObject;
    }
    const platform::Vector2 screen = platform::UISystem::screenSize(engine());
    // Kept with the short side first whichever way the device is held: 1920x1080 is stored as
    // 1080x1920. CheckWidthHeight relies on this when it swaps the sides back for landscape.
    screenSize = screen.x > screen.y ? platform::Vector2{screen.y, screen.x} : screen;
    auto* scaler = canvasObject->getComponent<platform::CanvasScaler>();
    if (!scaler) scaler = &canvasObject->addComponent<platform::CanvasScaler>();
    scaler->setUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({CanvasResolutionW, CanvasResolutionH});
    scaler->setScreenMatchMode(platform::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->setMatchWidthOrHeight(0.5f);
    // Pointers reach the canvas's elements through the engine's event system.
    canvasObject->getComponent<platform::Canvas>()->setRaycastEnabled(true);
    auto* watch = canvasObject->getComponent<TevOrientation>();
    if (!watch) watch = &canvasObject->addComponent<TevOrientation>();
    // The watch sits on the canvas, a separate object, so its callback holds a Ref and does
    // nothing once the displayer is gone.
    platform::Ref<TevDisplayer> self(this);
    watch->Init([self] {
        if (TevDisplayer* displayer = self.get()) displayer->HandleRotation();
    });
}

// Recomputes the space that fit() may fill, in canvas units, for the way the screen is held now.
// With screenSize 1080x1920 and a ratio of 1, a landscape screen gives 1920x1080. The flag decides
// whether the scaler's reference resolution is turned as well.
void TevDisplayer::CheckWidthHeight(bool shouldRefreshCanvasResolution) {
    const platform::Vector2 screen = platform::UISystem::screenSize(engine());
    const bool landscape = screen.y < screen.x;
    RealCanvasWidth = canvasScalerRatio * (landscape ? screenSize.y : screenSize.x);
    RealCanvasHeight = canvasScalerRatio * (landscape ? screenSize.x : screenSize.y);
    TevLogs::Log(std::string("Real canvas size (landscape ") + boolText(landscape) + ") is " +
                     number(RealCanvasWidth) + "x" + number(RealCanvasHeight),
                 LogLevel::ALL_EVENTS);
    if (!shouldRefreshCanvasResolution) return;
    if (platform::SceneObject* canvasObject = TevCanvas.get())
        if (auto* scaler = canvasObject->getComponent<platform::CanvasScaler>())
            scaler->setReferenceResolution(landscape
                                               ? platform::Vector2{CanvasResolutionH, CanvasResolutionW}
                                               : platform::Vector2{CanvasResolutionW, CanvasResolutionH});
}

std::size_t TevDisplayer::budgetBytes() const {
    auto* manager = sceneObject().getComponent<TevManager>();
    return manager ? manager->budgets.decodedCreativeBytes : TevBudgets{}.decodedCreativeBytes;
}

// Counts four bytes a pixel, so a 1080x1920 picture weighs 8,294,400 bytes. The sum is made afresh
// on each call, so there is no running total to keep in step with the map.
std::size_t TevDisplayer::BufferBytes() const {
    std::size_t total = 0;
    for (const auto& [name, picture] : buffer)
        if (picture)
            total +=
                static_cast<std::size_t>(picture->width()) * static_cast<std::size_t>(picture->height()) * 4;
    return total;
}

bool TevDisplayer::CanDraw() const {
    return engine().system<platform::UISystem>() != nullptr;
}

// Stores a decoded picture, then evicts by last use until the buffer fits its budget. With a
// budget of 20,000,000 bytes, a third 1080x1920 picture brings the total to 24,883,200, so the
// oldest goes and 16,588,800 remain.
void TevDisplayer::PutInCache(const std::string& filename, std::shared_ptr<platform::Texture> toCache) {
    if (!toCache || toCache->width() <= 0 || toCache->height() <= 0) return;
    m_lastUse[filename] = ++m_useClock;
    if (!buffer.emplace(filename, std::move(toCache)).second) return;
    const std::size_t budget = budgetBytes();
    // The last remaining picture stays even when it alone exceeds the budget, so the one just
    // stored is never thrown out here.
    while (BufferBytes() > budget && buffer.size() > 1) {
        // The least recently used other than the one just stored; the one on screen stays too.
        auto oldest = buffer.end();
        for (auto it = buffer.begin(); it != buffer.end(); ++it) {
            const bool onScreen = PanelOnScreen() && currentPanel.get() && it->first == m_onScreenPicture;
            if (it->first == filename || onScreen) continue;
            if (oldest == buffer.end() || m_lastUse[it->first] < m_lastUse[oldest->first]) oldest = it;
        }
        // Nothing left may be evicted, so the buffer stays over budget; without this exit the loop
        // would erase the end iterator.
        if (oldest == buffer.end()) break;
        TevLogs::Log("TevDisplayer - " + oldest->first + " leaves the picture buffer (budget " +
                         std::to_string(budget) + " bytes)",
                     LogLevel::ALL_EVENTS);
        m_lastUse.erase(oldest->first);
        buffer.erase(oldest);
    }
}

// Gives a picture from the buffer or decodes it within the call, and null when the file is missing
// or does not decode. Failures are not remembered, so the next call tries the file again.
std::shared_ptr<platform::Texture> TevDisplayer::texture(const std::string& filename) {
    if (auto found = buffer.find(filename); found != buffer.end() && found->second) {
        m_lastUse[filename] = ++m_useClock;
        return found->second;
    }
    std::error_code ec;
    if (filename.empty() || !std::filesystem::is_regular_file(filename, ec)) return nullptr;
    // Noted before decoding, so that even a failed decode uses up this frame's turn for
    // prefetchPictures.
    m_lastDecodeFrame = engine().time().frameCount;
    std::shared_ptr<platform::Texture> decoded = platform::Texture::load(filename);
    if (!decoded || decoded->width() <= 0 || decoded->height() <= 0) return nullptr;
    PutInCache(filename, decoded);
    return decoded;
}

// A routine that is already running picks the new name up from the queue. A name queued twice
// needs no check here, because the routine looks in the buffer again before it decodes.
void TevDisplayer::Prefetch(const std::string& filename) {
    if (buffer.contains(filename)) return;
    m_prefetch.push_back(filename);
    if (!m_prefetching) startRoutine(prefetchPictures());
}

platform::Routine TevDisplayer::prefetchPictures() {
    m_prefetching = true;
    while (!m_prefetch.empty()) {
        co_await platform::nextFrame();
        // One decode a frame, shows first.
        if (m_lastDecodeFrame == engine().time().frameCount) continue;
        const std::string next = m_prefetch.front();
        // Removed before the checks below, so a name that is unreadable or too large is dropped
        // instead of holding up the queue.
        m_prefetch.erase(m_prefetch.begin());
        if (buffer.contains(next)) continue;
        // The header alone gives the size, so a picture that would not fit is passed over
        // undecoded and prefetching does not push out what is already buffered. With 16,588,800
        // bytes held and a budget of 20,000,000, another 1080x1920 picture is left for its show.
        const auto header = TevTools::ReadPictureHeader(next);
        if (!header ||
            BufferBytes() + static_cast<std::size_t>(header->width * header->height) * 4 > budgetBytes())
            continue; // decoded at its show instead
        texture(next);
    }
    m_prefetching = false;
}

void TevDisplayer::failShow(const std::shared_ptr<TevPlacement>& placement, const std::string& why) {
    if (auto* manager = sceneObject().getComponent<TevManager>())
        manager->HandleFailedShow(placement, why);
    else if (placement)
        placement->MarkFailed();
}

// The portrait picture comes first unless the screen is wider than high and the placement has a
// landscape one. The name that worked is kept in m_onScreenPicture, which PutInCache spares while
// a panel is up.
std::shared_ptr<platform::Texture> TevDisplayer::ChosenTexture(const TevPlacement& placement) {
    const platform::Vector2 screen = platform::UISystem::screenSize(engine());
    const bool landscape = screen.y < screen.x;
    const std::optional<std::string>& first =
        landscape && placement.HasLandscapeImage() ? placement.GetLandscape() : placement.GetPortrait();
    const std::optional<std::string>& other =
        landscape && placement.HasLandscapeImage() ? placement.GetPortrait() : placement.GetLandscape();
    // The picture of the other orientation, fitted, is better than nothing.
    for (const std::optional<std::string>* name : {&first, &other}) {
        if (!*name) continue;
        if (auto found = texture(**name)) {
            m_onScreenPicture = **name;
            return found;
        }
    }
    return nullptr;
}

// Decodes nothing, so a file that exists here may still fail in ShowPlacement. A video path is
// enough by itself and is not looked up on disk.
bool TevDisplayer::CanShow(const TevPlacement& placement) const {
    if (placement.GetPlacementType() == TevPlacementType::APP_PAGE ||
        placement.GetPlacementType() == TevPlacementType::EMBED)
        return true;
    if (placement.GetVideoPath()) return true;
    std::error_code ec;
    for (const auto* name : {&placement.GetPortrait(), &placement.GetLandscape()})
        if (*name && (buffer.contains(**name) || std::filesystem::is_regular_file(**name, ec))) return true;
    return false;
}

// True means the show was accepted, not that it is over: a video is only being prepared at that
// point and can still fail, which then goes through endFailedVideo. Pages and embeds build no
// panel, so they return before the check for one on screen and do not run didShowCallback.
bool TevDisplayer::ShowPlacement(const std::shared_ptr<TevPlacement>& placement,
                                 std::function<void()> didShowCallback) {
    if (!placement) return false;
    const std::string& name = placement->GetName();
    switch (placement->GetPlacementType()) {
    case TevPlacementType::APP_PAGE:
        TevLogs::Log("Show app_page " + name, LogLevel::FEW_EVENTS);
        placement->SetSeen(true);
        return true;
    case TevPlacementType::EMBED:
        TevLogs::Log("Show embed " + name, LogLevel::FEW_EVENTS);
        placement->SetSeen(true);
        return true;
    default:
        break;
    }
    if (PanelOnScreen()) {
        TevLogs::LogError("Cannot show placement " + name +
                          " : a cross-promotion panel is already on screen");
        return false;
    }
    const std::string id = std::to_string(placement->GetID());
    if (placement->GetVideoPath()) {
        if (!fullscreenVideoTemplate)
            fullscreenVideoTemplate = engine().templates().find(PanelFullscreenVideoTemplate);
        if (!fullscreenVideoTemplate) {
            TevLogs::LogError(std::string("Cannot show placement ") + name + " : no template " +
                              PanelFullscreenVideoTemplate);
            return false;
        }
        TevLogs::Log("Show fullscreen video " + name + ", ID " + id, LogLevel::FEW_EVENTS);
        startRoutine(PlayFullscreenVideo(placement, std::move(didShowCallback)));
        return true;
    }
    if (!fullscreenPanelTemplate) {
        TevLogs::LogError(std::string("Cannot show placement ") + name + " : no template " +
                          PanelFullscreenTemplate);
        return false;
    }
    // Decoding before the panel is built means a bad file leaves nothing on screen. The picture
    // also lands in the buffer, where DisplayFullscreenInterstitial can find it without a second
    // decode.
    if (!ChosenTexture(*placement)) {
        failShow(placement, "its picture cannot be decoded");
        return false;
    }
    TevLogs::Log("Show fullscreen interstitial " + name + ", ID " + id, LogLevel::FEW_EVENTS);
    DisplayFullscreenInterstitial(placement, std::move(didShowCallback));
    return true;
}

void TevDisplayer::DisplayFullscreenInterstitial(const std::shared_ptr<TevPlacement>& placement,
                                                 std::function<void()> didShowCallback) {
    if (!alive(TevCanvas.get())) PrepareCanvas();
    platform::SceneObject& panel = engine().instantiate(*fullscreenPanelTemplate, {}, 0, TevCanvas.get());
    panel.transform().setLocalPosition({0, 0, 0});
    platform::SceneObject* picture = firstChild(panel);
    if (auto* clicks = panel.getComponent<TevPanelClicks>()) {
        clicks->SetOnAdClickListener(GetAdClickDelegate(placement));
        clicks->SetOnVoidClickListener(GetVoidClickDelegate(placement));
    }
    currentPanel = &panel;
    currentPlacement = placement;
    TextureLoadingData data;
    data.destination = picture ? picture->getComponent<platform::RawImage>() : nullptr;
    data.placement = placement;
    data.didShowCallback = std::move(didShowCallback);
    const platform::Vector2 screen = platform::UISystem::screenSize(engine());
    const bool landscape = screen.y < screen.x && placement->HasLandscapeImage();
    // This orientation may have no path or no readable file; TextureLoadingEnded then falls back
    // on ChosenTexture.
    const std::optional<std::string>& path = landscape ? placement->GetLandscape() : placement->GetPortrait();
    TextureLoadingEnded(data, path.value_or(""));
}

void TevDisplayer::TextureLoadingEnded(TextureLoadingData& data, const std::string& filename) {
    platform::RawImage* destination = data.destination.get();
    if (!destination) {
        TevLogs::LogError("TevDisplayer - the panel template has no picture element");
        return;
    }
    std::shared_ptr<platform::Texture> picture = texture(filename);
    if (!picture) picture = ChosenTexture(*data.placement);
    if (!picture) return; // refused before the panel was built
    destination->setTexture(picture);
    destination->setColor(platform::Color::white());
    fit(destination->sceneObject(), picture->width(), picture->height());
    data.placement->SetSeen(true);
    if (data.didShowCallback) data.didShowCallback();
}

// Scales by the smaller of the two ratios, so the whole element fits and keeps its proportions. On
// a 1080x1920 canvas a 540x480 picture gives ratios of 2 and 4, so it becomes 1080x960, centred. A
// side of zero would divide by zero, so such an element is left as it is.
void TevDisplayer::fit(platform::SceneObject& element, int width, int height) const {
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float scale = std::min(RealCanvasWidth / w, RealCanvasHeight / h);
    platform::RectTransform& rect = platform::RectTransform::of(element);
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setAnchoredPosition({0, 0});
    rect.setSizeDelta({scale * w, scale * h});
}

// A picture panel is rebuilt because the other orientation may have its own picture; a video is
// only fitted again, so that playback goes on. The canvas size has to be recomputed first, as
// fit() reads it in both cases.
void TevDisplayer::HandleRotation() {
    CheckWidthHeight(true);
    platform::SceneObject* panel = currentPanel.get();
    if (!alive(panel) || !currentPlacement) return;
    if (!currentPlacement->GetVideoPath()) {
        engine().destroy(*panel);
        currentPanel = nullptr;
        // The callback is left out because it belongs to the first showing; a rotation must not
        // run it again.
        ShowPlacement(currentPlacement, nullptr);
        return;
    }
    platform::SceneObject* picture = firstChild(*panel);
    if (!picture) return;
    if (auto* player = picture->getComponent<platform::VideoPlayer>())
        fit(*picture, player->width(), player->height());
}

// The four listener getters differ only in the flags they pass here. The lambda shares ownership
// of the placement, so it is still there at the click, but holds the displayer only by Ref, so a
// click after the displayer is gone does nothing.
std::function<void()> TevDisplayer::clickDelegate(const std::shared_ptr<TevPlacement>& placement, bool ad,
                                                  bool video) {
    platform::Ref<TevDisplayer> self(this);
    return [self, placement, ad, video] {
        TevDisplayer* displayer = self.get();
        if (!displayer) return;
        TevLogs::Log(ad ? "Click on Ad" : "Click on Close/Overlay", LogLevel::SOME_EVENTS);
        // The video's end watch must not report a close after this one.
        if (video) displayer->videoUntracked = false;
        auto* manager = displayer->sceneObject().getComponent<TevManager>();
        if (!manager) return;
        // One store page and one report per click: HandleClickedAd opens the store itself.
        if (ad)
            manager->HandleClickedAd(placement);
        else
            manager->HandleClosedAd(placement);
    };
}

std::function<void()> TevDisplayer::GetAdClickDelegate(const std::shared_ptr<TevPlacement>& placement) {
    return clickDelegate(placement, true, false);
}

std::function<void()> TevDisplayer::GetVoidClickDelegate(const std::shared_ptr<TevPlacement>& placement) {
    return clickDelegate(placement, false, false);
}

std::function<void()> TevDisplayer::GetVideoClickDelegate(const std::shared_ptr<TevPlacement>& placement) {
    return clickDelegate(placement, true, true);
}

std::function<void()>
TevDisplayer::GetVideoVoidClickDelegate(const std::shared_ptr<TevPlacement>& placement) {
    return clickDelegate(placement, false, true);
}

// The common way out for a video that cannot start; the panel and the audio output may be null or
// already gone. The manager hears of the close last, when the tracking is cleared and both objects
// have been given up.
void TevDisplayer::endFailedVideo(const std::shared_ptr<TevPlacement>& placement,
                                  platform::Ref<platform::SceneObject> panel,
                                  platform::Ref<platform::AudioOutput> audio, const std::string& why,
                                  bool creativeFault) {
    // A video that does not play marks its placement; a panel without a player is the kit's own fault.
    if (creativeFault)
        failShow(placement, "its video cannot be played: " + why);
    else
        TevLogs::LogError("TevDisplayer - the video of " + placement->GetName() + " cannot be shown: " + why);
    if (currentPanel == panel.get()) {
        currentPanel = nullptr;
        currentPlacement.reset();
    }
    if (platform::SceneObject* object = panel.get()) engine().destroy(*object);
    if (platform::AudioOutput* output = audio.get()) engine().destroy(*output);
    if (auto* manager = sceneObject().getComponent<TevManager>()) manager->HandleClosedAd(placement);
}

// The placement and the callback come by value because the coroutine outlives the call that starts
// it, and a reference could dangle across co_await. Each early exit reports the close to the
// manager, if there is one.
platform::Routine TevDisplayer::PlayFullscreenVideo(std::shared_ptr<TevPlacement> placement,
                                                    std::function<void()> didShowCallback) {
    if (!fullscreenVideoTemplate)
        fullscreenVideoTemplate = engine().templates().find(PanelFullscreenVideoTemplate);
    if (!fullscreenVideoTemplate) {
        endFailedVideo(placement, nullptr, nullptr, "no panel template", false);
        co_return;
    }
    if (!alive(TevCanvas.get())) PrepareCanvas();
    platform::SceneObject& panelObject =
        engine().instantiate(*fullscreenVideoTemplate, {}, 0, TevCanvas.get());
    platform::Ref<platform::SceneObject> panel(&panelObject);
    platform::SceneObject* picture = firstChild(panelObject);
    platform::Ref<platform::RawImage> image = picture ? picture->getComponent<platform::RawImage>() : nullptr;
    platform::Ref<platform::VideoPlayer> player =
        picture ? picture->getComponent<platform::VideoPlayer>() : nullptr;
    // Tracked at once: a second show during the preparation must see this panel.
    currentPanel = panel;
    currentPlacement = placement;
    if (!player || !image) {
        endFailedVideo(placement, panel, nullptr, "the panel template has no video player", false);
        co_return;
    }
    // The output is added to the displayer's own scene object, not to the panel, so destroying the
    // panel does not remove it. Each way out after this line has to see to it separately.
    platform::Ref<platform::AudioOutput> audio(&sceneObject().addComponent<platform::AudioOutput>());
    player->enableAudioTrack(0, true);
    player->setTargetAudioSource(0, audio.get());
    // The video budget's side, checked from the file's header before any frame is decoded.
    const auto* kit = sceneObject().getComponent<TevManager>();
    player->setMaxFrameSide(kit ? kit->budgets.maxVideoSide : TevBudgets{}.maxVideoSide);
    player->setUrl(*placement->GetVideoPath());
    player->prepare();
    // Without a deadline, a player that neither prepares nor fails would keep its panel up for
    // good.
    const double deadline = engine().time().realtimeSinceStartup + VideoPrepareTimeLimit;
    // Both Refs are tested again after each frame and before the player is used, because either
    // object can vanish while the routine is suspended.
    while (player && alive(panel.get()) && !player->isPrepared() && !player->hasFailed() &&
           engine().time().realtimeSinceStartup < deadline)
        co_await platform::nextFrame();
    if (!player || !alive(panel.get())) {
        // Closed before it could start: the one report of this show.
        if (currentPanel == panel.get()) {
            currentPanel = nullptr;
            currentPlacement.reset();
        }
        if (platform::AudioOutput* output = audio.get()) engine().destroy(*output);
        if (auto* manager = sceneObject().getComponent<TevManager>()) manager->HandleClosedAd(placement);
        co_return;
    }
    if (!player->isPrepared()) {
        endFailedVideo(placement, panel, audio,
                       player->hasFailed() ? player->error() : "not prepared within the time limit", true);
        co_return;
    }
    // The canvas size is read only now, so a rotation during the preparation is already taken into
    // account.
    fit(*picture, player->width(), player->height());
    panelObject.transform().setLocalPosition({0, 0, 0});
    if (auto* clicks = panelObject.getComponent<TevPanelClicks>()) {
        clicks->SetOnAdClickListener(GetVideoClickDelegate(placement));
        clicks->SetOnVoidClickListener(GetVideoVoidClickDelegate(placement));
    }
    image->setTexture(player->texture());
    image->setColor(platform::Color::white());
    player->play();
    // From here the watch owns the ending: it clears the tracking, reports the close if no click
    // has, and destroys the panel and the audio output.
    startRoutine(WaitForVideoEnd(placement, player, panel, audio));
    placement->SetSeen(true);
    if (didShowCallback) didShowCallback();
}

// Looks once a frame for an ending and then cleans up in one place, whether the panel was closed,
// the last frame was reached, playback stopped or the player failed.
platform::Routine TevDisplayer::WaitForVideoEnd(std::shared_ptr<TevPlacement> placement,
                                                platform::Ref<platform::VideoPlayer> currentVideo,
                                                platform::Ref<platform::SceneObject> panel,
                                                platform::Ref<platform::AudioOutput> audio) {
    // True while the close report is still owed. A video click listener sets it to false before
    // calling the manager, which keeps the two from reporting the same ending.
    videoUntracked = true;
    bool started = false;
    for (;;) {
        platform::VideoPlayer* player = currentVideo.get();
        if (!player || !alive(panel.get())) break; // closed by a click
        // The player may not be playing yet in the first rounds; only one that has played and then
        // stopped counts as ended.
        if (player->isPlaying()) started = true;
        const std::uint64_t count = player->frameCount();
        // The last frame is count - 1; a player that stopped by itself has ended too.
        if (count > 0 && player->frame() >= static_cast<std::int64_t>(count - 1)) break;
        if (started && !player->isPlaying()) break;
        if (player->hasFailed()) break;
        co_await platform::nextFrame();
    }
    // A living panel other than this one belongs to a later show, so its tracking is kept.
    if (currentPanel == panel.get() || !alive(currentPanel.get())) {
        currentPanel = nullptr;
        currentPlacement.reset();
    }
    if (videoUntracked) {
        videoUntracked = false;
        if (auto* manager = sceneObject().getComponent<TevManager>()) manager->HandleClosedAd(placement);
    }
    TevLogs::Log("Video ended", LogLevel::ALL_EVENTS);
    // After a click the panel may already be gone, and the Ref then gives null. The audio output
    // sits outside the panel and still has to be removed here.
    if (platform::SceneObject* object = panel.get()) engine().destroy(*object);
    if (platform::AudioOutput* output = audio.get()) {
        output->stop();
        engine().destroy(*output);
    }
}

} // namespace TevKit
