// Internal to the cross-promotion kit: what every kit request needs to know about the device
// (identifier, phone or tablet, language, country), the local file of a downloaded creative,
// and the placement that a description handed back after a click belongs to.
#pragma once

#include "crosspromo/TevPlacement.h"

#include "platform/device/SystemLanguage.h"
#include "platform/render/Texture.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

namespace TevKit {

class TevTools {
public:
    using PlacementList = std::vector<std::shared_ptr<TevPlacement>>;

    static constexpr const char* UdidKey = "udid";
    static constexpr const char* CacheDirectoryName = "/.TevTemp/";

    static std::string GetUDID();
    static std::string GetCustomUDID();
    // "kv" and 32 characters drawn from the 62-character alphabet by a seeded system source.
    static std::string BuildNewKey();
    static bool IsTablet();
    static float DeviceDiagonalSizeInInches();
    static std::string GetCountry();
    static std::string GetLanguage();
    static bool IsLandscape();
    static bool IsAndroid();
    static std::shared_ptr<TevPlacement> FindPlacementsByInfos(const PlacementList& placementList,
                                                               const AppInfos& infos);
    static std::shared_ptr<TevPlacement> FindPlacementsByInfos(const PlacementList& placementList,
                                                               const SquareInfos& infos);
    // The full path in the kit's cache directory (created when missing) of a creative: a short
    // hash of the whole URL and its last segment with special characters replaced (the same
    // URL always gives the same name; no URL names a file outside the directory).
    static std::string FilenameFromURL(const std::string& url);
    // The kit's cache directory, with its final "/"; made when missing.
    static std::string CacheDirectory();
    // Decodes a PNG or JPEG file into `texture` (replaced; null when the file cannot be decoded).
    static void LoadTextureFromFile(std::shared_ptr<platform::Texture>& texture, const std::string& filename);
    // The format and size a picture file's header declares, read from its start alone; none
    // when it is no PNG or JPEG (or its header lies past the first 256 KiB).
    static std::optional<platform::Texture::PictureHeader> ReadPictureHeader(const std::string& filename);

    // The language code of one device language, "en" for those outside the table.
    static std::string LanguageCode(platform::SystemLanguage language);
    // The country code of a region as the locale service gives it: two letters kept as they
    // are, three letters turned into their ISO 3166 two-letter code ("US" when unknown).
    static std::string CountryFromRegion(const std::optional<std::string>& region);

    // Forgets the identifier found in this process (tests start each case afresh).
    static void Reset() { udid.reset(); }

private:
    static inline std::optional<std::string> udid;
    static inline std::array<char, 62> characters{};
    static const std::map<platform::SystemLanguage, std::string>& langCodes();
};

} // namespace TevKit
