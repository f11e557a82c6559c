// Internal to the cross-promotion kit: puts a chosen placement on screen. It owns the kit's
// canvas ("TevCanvas", scaled from a 768 x 1024 reference), builds a fullscreen panel from
// a template for each show, fits the picture or video into the canvas for the orientation
// of the moment, follows turns of the screen, and keeps decoded pictures within the kit's
// budget: the least recently shown leaves first and is decoded again from its cache file.
#pragma once

#include "crosspromo/TevPlacement.h"

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioOutput;
class RawImage;
class SceneObject;
class Template;
class Texture;
class VideoPlayer;
} // namespace platform

namespace TevKit {

struct TextureLoadingData {
    platform::Ref<platform::RawImage> destination;
    std::shared_ptr<TevPlacement> placement;
    std::function<void()> didShowCallback;
    std::vector<std::uint8_t> texture; // unused: the picture comes from the buffer
};

class TevDisplayer : public platform::Component {
public:
    static constexpr float CanvasResolutionW = 768.0f;
    static constexpr float CanvasResolutionH = 1024.0f;
    // A video that is not prepared by then ends its show.
    static constexpr double VideoPrepareTimeLimit = 10.0;

    const platform::Template* fullscreenPanelTemplate = nullptr;
    const platform::Template* fullscreenVideoTemplate = nullptr;
    platform::Ref<platform::SceneObject> TevCanvas;
    platform::Ref<platform::SceneObject> currentPanel;
    std::shared_ptr<TevPlacement> currentPlacement;
    float canvasScalerRatio = 1;
    platform::Vector2 screenSize;
    float RealCanvasWidth = 0;
    float RealCanvasHeight = 0;
    // Decoded pictures, keyed by their cache file.
    std::map<std::string, std::shared_ptr<platform::Texture>> buffer;
    bool videoUntracked = false;

    // Keeps the first texture stored under a name; a null or empty texture stores nothing.
    // Then the least recently used others leave until the buffer fits the budget.
    void PutInCache(const std::string& filename, std::shared_ptr<platform::Texture> toCache);
    // Decodes a downloaded picture ahead of its show, one a frame, while it fits the budget
    // without pushing anything out.
    void Prefetch(const std::string& filename);
    // Bytes of the decoded pictures held now.
    std::size_t BufferBytes() const;
    // The engine has an interface system that draws the kit's canvas.
    bool CanDraw() const;
    // False for a missing placement, while a kit panel is on screen, without a panel template,
    // or when the picture to show is not in the buffer; true otherwise, whatever happens later.
    bool ShowPlacement(const std::shared_ptr<TevPlacement>& placement, std::function<void()> didShowCallback);

    void CheckWidthHeight(bool shouldRefreshCanvasResolution);
    void PrepareCanvas();
    void HandleRotation();

    std::function<void()> GetAdClickDelegate(const std::shared_ptr<TevPlacement>& placement);
    std::function<void()> GetVoidClickDelegate(const std::shared_ptr<TevPlacement>& placement);
    std::function<void()> GetVideoClickDelegate(const std::shared_ptr<TevPlacement>& placement);
    std::function<void()> GetVideoVoidClickDelegate(const std::shared_ptr<TevPlacement>& placement);

    platform::Routine PlayFullscreenVideo(std::shared_ptr<TevPlacement> placement,
                                          std::function<void()> didShowCallback);
    platform::Routine WaitForVideoEnd(std::shared_ptr<TevPlacement> placement,
                                      platform::Ref<platform::VideoPlayer> currentVideo,
                                      platform::Ref<platform::SceneObject> panel,
                                      platform::Ref<platform::AudioOutput> audio);

    // A kit panel is on screen (one being destroyed counts as gone).
    bool PanelOnScreen() const;
    // The picture a show of this placement uses now, decoded from its file when it is not in
    // the buffer; null when it cannot be had.
    std::shared_ptr<platform::Texture> ChosenTexture(const TevPlacement& placement);
    // What the manager's choice asks: a video to play, or a picture in the buffer or its file.
    bool CanShow(const TevPlacement& placement) const;

protected:
    void onEnable() override;

private:
    void DisplayFullscreenInterstitial(const std::shared_ptr<TevPlacement>& placement,
                                       std::function<void()> didShowCallback);
    void TextureLoadingEnded(TextureLoadingData& data, const std::string& filename);
    // Sizes `rect` to `width` x `height` fitted inside the canvas, centred.
    void fit(platform::SceneObject& element, int width, int height) const;
    void endFailedVideo(const std::shared_ptr<TevPlacement>& placement,
                        platform::Ref<platform::SceneObject> panel,
                        platform::Ref<platform::AudioOutput> audio, const std::string& why,
                        bool creativeFault);
    static bool alive(const platform::SceneObject* object);
    std::size_t budgetBytes() const;
    // The buffer's texture of `filename`, else one decoded from the file (or null).
    std::shared_ptr<platform::Texture> texture(const std::string& filename);
    platform::Routine prefetchPictures();
    // Reports a show that cannot happen to the manager, which marks the placement failed.
    void failShow(const std::shared_ptr<TevPlacement>& placement, const std::string& why);

    std::map<std::string, std::uint64_t> m_lastUse;
    std::uint64_t m_useClock = 0;
    long long m_lastDecodeFrame = -1;
    std::vector<std::string> m_prefetch;
    bool m_prefetching = false;
    // The picture of the panel on screen, which the budget never pushes out.
    std::string m_onScreenPicture;
    std::function<void()> clickDelegate(const std::shared_ptr<TevPlacement>& placement, bool ad, bool video);
};

} // namespace TevKit
