// Public header of the cross-promotion kit: one placement, a slot the game asks for by name
// filled by one campaign, with the promoted app's description, the URLs of its media and,
// once they are on the device, their local names. Ready when every medium it needs is there.
#pragma once

#include "crosspromo/AppInfos.h"
#include "crosspromo/SquareInfos.h"
#include "crosspromo/TevPlacementType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TevKit {

struct Interstitial;
struct Native;
struct Square;
class TevPlacement;

using HandleReadyPlacement = std::function<void(const std::shared_ptr<TevPlacement>&)>;

class TevPlacement : public std::enable_shared_from_this<TevPlacement> {
public:
    TevPlacement(std::int32_t ID, TevPlacementType type, std::string name);

    // The type whose name equals the text in upper case; none for any other text.
    static std::optional<TevPlacementType> GetTypeFromString(const std::string& placementName);

    void setAppData(const Interstitial& data);
    void setAppData(const Native& data);
    void setAppData(const Square& data);

    void SetMedia(std::optional<std::string> portraitURL, std::optional<std::string> landscapeURL);
    void SetMedia(std::optional<std::string> videoURL);

    bool HasPortraitImage() const { return portraitURL.has_value(); }
    bool HasLandscapeImage() const { return landscapeURL.has_value(); }
    bool HasVideo() const { return videoURL.has_value(); }
    const std::optional<std::string>& GetIconURL() const { return iconURL; }
    const std::optional<std::string>& GetPortraitURL() const { return portraitURL; }
    const std::optional<std::string>& GetLandscapeURL() const { return landscapeURL; }
    const std::optional<std::string>& GetVideoURL() const { return videoURL; }
    const std::optional<std::string>& GetIcon() const { return iconPath; }
    const std::optional<std::string>& GetPortrait() const { return portraitPath; }
    const std::optional<std::string>& GetLandscape() const { return landscapePath; }
    const std::optional<std::string>& GetVideoPath() const { return videoPath; }

    // Each stores a local name and re-evaluates readiness (the creative downloader calls them).
    void SetIcon(std::optional<std::string> icon);
    void SetPortrait(std::optional<std::string> path);
    void SetLandscape(std::optional<std::string> path);
    void SetVideo(std::optional<std::string> path);

    // Runs `callback` now when ready, else keeps it for the moment readiness comes.
    void SetResourceReadyCallback(HandleReadyPlacement callback);
    void CheckReady(bool newState);
    // Readiness from files already in the kit's cache directory; runs no callback.
    bool LoadFromCache();

    TevPlacementType GetPlacementType() const { return type; }
    std::int32_t GetID() const { return ID; }
    const std::string& GetName() const { return name; }
    bool AlreadySeen() const { return seen; }
    void SetSeen(bool value) { seen = value; }
    // A show of it failed (a picture that does not decode, a video that cannot play): the
    // choice skips it for the rest of the run.
    bool HasFailed() const { return failed; }
    void MarkFailed() { failed = true; }

    bool Match(const AppInfos& infos) const;
    bool Match(const SquareInfos& infos) const;

    const std::string& GetTrackLink() const { return appInfos.link; }
    const std::string& GetImpressionLink() const { return appInfos.impression_link; }
    // false: the placement's own description. true: a copy with the icon decoded from its file.
    AppInfos GetAppInfos(bool loadSprite);
    // A copy of the video description whose video_url is the local video file.
    std::optional<SquareInfos> GetSquareInfos() const;
    const std::optional<SquareInfos>& squareDescription() const { return squareInfos; }

    bool IsReady() const { return ready; }
    bool IsNative() const { return type == TevPlacementType::NATIVE; }

private:
    bool evaluateReady() const;

    std::int32_t ID;
    TevPlacementType type;
    std::string name;
    bool seen = false;
    bool failed = false;
    AppInfos appInfos;
    std::optional<SquareInfos> squareInfos;
    std::optional<std::string> portraitURL;
    std::optional<std::string> landscapeURL;
    std::optional<std::string> videoURL;
    std::optional<std::string> iconURL;
    std::optional<std::string> iconPath;
    std::optional<std::string> portraitPath;
    std::optional<std::string> landscapePath;
    std::optional<std::string> videoPath;
    bool ready = false;
    std::vector<HandleReadyPlacement> readyCallback;
};

} // namespace TevKit
