// The mapping from configuration record to placements, with the count messages of each kind.
#include "crosspromo/src/TevConfigParser.h"

#include "crosspromo/TevLogs.h"

namespace TevKit {

namespace {

// The caller chooses both levels, so the same count can be logged at one level for a fresh
// configuration and at another for a cached one.
void logCount(bool fromCache, size_t count, const char* kind, LogLevel fresh, LogLevel cached) {
    if (fromCache)
        TevLogs::Log("Loaded " + std::to_string(count) + " " + kind + " placements from cache", cached);
    else
        TevLogs::Log("Found " + std::to_string(count) + " " + kind + " placements", fresh);
}

// An entry without an id is reported as 0, the same value its placement would have been given.
void skipWithoutMedia(const char* kind, const InterstitialPlacement& entry) {
    TevLogs::LogError(std::string("TevConfigParser - ") + kind + " placement " +
                      std::to_string(entry.id.value_or(0)) + " has no media; skipped");
}

} // namespace

// Placements gather in a local list, so the early return in the interstitial loop discards those
// already built. The natives and squares have no failing path; they can only skip entries or add
// them.
std::optional<TevConfigParser::PlacementList> TevConfigParser::Parse(const MyConfig& config, bool fromCache,
                                                                     std::string* error) {
    PlacementList placements;

    size_t interstitials = 0;
    // value_or turns an absent list into an empty one. It returns a copy, which lives until the
    // loop ends, so `campaign` must not be referred to after it.
    for (const Interstitial& campaign : config.interstitials.value_or(std::vector<Interstitial>{})) {
        for (const InterstitialPlacement& entry :
             campaign.placements.value_or(std::vector<InterstitialPlacement>{})) {
            // A missing layout is treated like an unknown one and fails the whole parse; the
            // message then shows an empty name.
            std::optional<TevPlacementType> type =
                entry.layout ? TevPlacement::GetTypeFromString(*entry.layout) : std::nullopt;
            if (!type) {
                if (error) *error = "unknown layout \"" + entry.layout.value_or("") + "\"";
                return std::nullopt;
            }
            // A known layout of another kind, such as "native", is passed over without a log line
            // or a count. The test precedes the media check, so such entries draw no media error.
            if (*type != TevPlacementType::FULLSCREEN) continue;
            if (!entry.media) {
                skipWithoutMedia("interstitial", entry);
                continue;
            }
            auto placement = std::make_shared<TevPlacement>(
                entry.id.value_or(0), TevPlacementType::FULLSCREEN, entry.type.value_or(""));
            placement->setAppData(campaign);
            const InterstitialMedia& media = *entry.media;
            // Video takes precedence: an entry with a video URL gets no pictures even if it names
            // some. An empty video URL counts as none and falls through to the pictures. The
            // number of arguments selects the SetMedia overload.
            if (media.url_video && !media.url_video->empty())
                placement->SetMedia(media.url_video);
            else
                placement->SetMedia(media.url_portrait, media.url_landscape);
            placements.push_back(std::move(placement));
            ++interstitials;
        }
    }
    // Counts placements, not campaigns: two campaigns with three and one usable entries log 4.
    logCount(fromCache, interstitials, "interstitial", LogLevel::SOME_EVENTS, LogLevel::ALL_EVENTS);

    size_t natives = 0;
    for (const Native& campaign : config.natives.value_or(std::vector<Native>{})) {
        // Native entries have no layout or media to check, so each one becomes a placement.
        for (const NativePlacement& entry : campaign.placements.value_or(std::vector<NativePlacement>{})) {
            auto placement = std::make_shared<TevPlacement>(entry.id.value_or(0), TevPlacementType::NATIVE,
                                                            entry.type.value_or(""));
            placement->setAppData(campaign);
            placements.push_back(std::move(placement));
            ++natives;
        }
    }
    logCount(fromCache, natives, "native", LogLevel::FEW_EVENTS, LogLevel::SOME_EVENTS);

    size_t squares = 0;
    for (const Square& campaign : config.square_videos.value_or(std::vector<Square>{})) {
        for (const InterstitialPlacement& entry :
             campaign.placements.value_or(std::vector<InterstitialPlacement>{})) {
            // The layout of a square entry is not looked at; being listed under square_videos is
            // what makes it a square.
            if (!entry.media) {
                skipWithoutMedia("square", entry);
                continue;
            }
            auto placement = std::make_shared<TevPlacement>(entry.id.value_or(0), TevPlacementType::SQUARE,
                                                            entry.type.value_or(""));
            placement->setAppData(campaign);
            // The URL may be absent here, since media can be present without it; the placement is
            // still added and counted.
            placement->SetMedia(entry.media->url_video);
            placements.push_back(std::move(placement));
            ++squares;
        }
    }
    logCount(fromCache, squares, "square", LogLevel::SOME_EVENTS, LogLevel::ALL_EVENTS);
    return placements;
}

} // namespace TevKit
