// What every ad request reports, stored as signed 32-bit values so that a real network's
// codes and the simulated agent's line up with the facade's.
#pragma once

#include <cstdint>

namespace AdsManagement {

enum class InterstitialEvent : int32_t { Opened = 0, Closed = 1, Failed = 2 };
enum class RewardedVideoEvent : int32_t { Opened = 0, Closed = 1, Rewarded = 2, Failed = 3 };
enum class BannerEvent : int32_t { Loaded = 0, LoadFailed = 1, Clicked = 2, Dismissed = 3 };

} // namespace AdsManagement
