// Public header of the cross-promotion kit: the description of a square video that the kit
// hands to the host game and takes back when the player taps it.
#pragma once

#include <optional>
#include <string>

namespace TevKit {

struct SquareInfos {
    // The local video file in a description handed out; absent when the video is not on the device.
    std::optional<std::string> video_url;
    std::string button;       // text of the video's button
    std::string title;        // title shown with the video
    std::string app_name;     // app name shown with the video
    bool exclamation = false; // the video is urgent

    SquareInfos() = default;
    SquareInfos(const SquareInfos&) = default;
    SquareInfos& operator=(const SquareInfos&) = default;
};

} // namespace TevKit
