// Device description for kit requests, through the engine layer's device services only.
#include "crosspromo/src/TevTools.h"

#include "crosspromo/TevLogs.h"

#include "platform/core/Engine.h"
#include "platform/device/AndroidJavaBridge.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceLocale.h"
#include "platform/render/Texture.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UISystem.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

namespace TevKit {

namespace {

using platform::SystemLanguage;

// Answers questions about the device and names the kit's cached files. The device key is looked up
// once and then remembered: the system identifier first, then Android's telephony id, then a
// random key kept in the preference store. Country and language always come out as some code
// through fixed fallbacks, and screen size feeds the tablet and landscape checks. Creative URLs
// map to stable names inside the cache directory, so code that writes, looks up or sweeps a file
// gets the same path from the same URL. Calls that need an engine test for a current one first and
// fall back when there is none.
platform::PreferenceStore* preferences() {
    return platform::Engine::hasCurrent() ? platform::Engine::current().service<platform::PreferenceStore>()
                                          : nullptr;
}

// The file name of a creative: a short hash of the whole URL, so two URLs that end alike
// never share a file, then the last segment with every character outside [A-Za-z0-9._-]
// replaced, so no name can climb out of the directory, name it, or hide as a dot file.
std::string cacheFileName(const std::string& url) {
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a: the same name in every run
    for (char c : url) {
        // Through unsigned char, because the sign of plain char differs between platforms and a
        // byte above 127 would otherwise hash differently.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string name;
    // Folds the upper half of the hash into the lower and writes it as eight hex digits, highest
    // first; a folded value of 0x2a becomes "0000002a". Changing this renames the files, so
    // creatives already cached would no longer be found.
    for (int shift = 28; shift >= 0; shift -= 4)
        name += hex[(static_cast<std::uint32_t>(hash ^ (hash >> 32)) >> shift) & 0xf];
    size_t slash = url.rfind('/');
    std::string segment = slash == std::string::npos ? url : url.substr(slash + 1);
    // Caps the whole name at 8 + 1 + 80 = 89 characters, to stay within file name limits. The cut
    // is at the end, so a very long segment loses its extension.
    if (segment.size() > 80) segment.resize(80);
    for (char& c : segment) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        // Query marks go too: "a.png?x=1" becomes "a.png_x_1".
        if (!plain) c = '_';
    }
    // A URL that ends in a slash leaves an empty segment, which becomes "media"; the hash in front
    // still keeps such files apart.
    if (segment.empty() || segment == "." || segment == "..") segment = "media";
    return name + "-" + segment;
}

} // namespace

// Built on first use and shared from then on. The Unknown entry has to stay, because LanguageCode
// falls back to it with at(), which throws on a missing key.
const std::map<SystemLanguage, std::string>& TevTools::langCodes() {
    static const std::map<SystemLanguage, std::string> codes = {
        {SystemLanguage::Afrikaans, "af"},
        {SystemLanguage::Arabic, "ar"},
        {SystemLanguage::Basque, "eu"},
        {SystemLanguage::Belarusian, "be"},
        {SystemLanguage::Bulgarian, "bg"},
        {SystemLanguage::Catalan, "ca"},
        {SystemLanguage::Chinese, "zh"},
        {SystemLanguage::ChineseSimplified, "zh"},
        {SystemLanguage::ChineseTraditional, "zh"},
        {SystemLanguage::Czech, "cs"},
        {SystemLanguage::Danish, "da"},
        {SystemLanguage::Dutch, "nl"},
        {SystemLanguage::English, "en"},
        {SystemLanguage::Estonian, "et"},
        {SystemLanguage::Faroese, "fo"},
        {SystemLanguage::Finnish, "fi"},
        {SystemLanguage::French, "fr"},
        {SystemLanguage::German, "de"},
        {SystemLanguage::Greek, "el"},
        {SystemLanguage::Hebrew, "he"},
        {SystemLanguage::Hungarian, "hu"},
        {SystemLanguage::Icelandic, "is"},
        {SystemLanguage::Indonesian, "id"},
        {SystemLanguage::Italian, "it"},
        {SystemLanguage::Japanese, "ja"},
        {SystemLanguage::Korean, "ko"},
        {SystemLanguage::Latvian, "lv"},
        {SystemLanguage::Lithuanian, "lt"},
        {SystemLanguage::Norwegian, "no"},
        {SystemLanguage::Polish, "pl"},
        {SystemLanguage::Portuguese, "pt"},
        {SystemLanguage::Romanian, "ro"},
        {SystemLanguage::Russian, "ru"},
        {SystemLanguage::SerboCroatian, "sr"},
        {SystemLanguage::Slovak, "sk"},
        {SystemLanguage::Slovenian, "sl"},
        {SystemLanguage::Spanish, "es"},
        {SystemLanguage::Swedish, "sv"},
        {SystemLanguage::Thai, "th"},
        {SystemLanguage::Turkish, "tr"},
        {SystemLanguage::Ukrainian, "uk"},
        {SystemLanguage::Vietnamese, "vi"},
        {SystemLanguage::Unknown, "en"},
    };
    return codes;
}

// Tries the sources in a fixed order and remembers the first that answers, so the key does not
// change during a run even if a source later answers differently.
std::string TevTools::GetUDID() {
    if (udid) return *udid;
    std::string platformId = platform::DeviceInfo::uniqueIdentifier();
    if (platformId != platform::DeviceInfo::NoIdentifier) {
        udid = platformId;
        return *udid;
    }
    if (IsAndroid()) {
        if (auto telephony = platform::AndroidJavaBridge::callStringMethod(
                "android.telephony.TelephonyManager", "getDeviceId")) {
            udid = *telephony;
            return *udid;
        }
    }
    return GetCustomUDID();
}

// Returns the stored key if there is one, otherwise makes one and stores it. Without a store the
// new key is remembered in udid only.
std::string TevTools::GetCustomUDID() {
    platform::PreferenceStore* store = preferences();
    if (store && store->hasKey(UdidKey)) {
        udid = store->getString(UdidKey);
        return *udid;
    }
    udid = BuildNewKey();
    if (store) {
        store->setString(UdidKey, *udid);
        store->save();
    } else {
        TevLogs::LogError("TevTools - no preference store; the device key lasts for this run only");
    }
    return *udid;
}

// Fills the alphabet at 0-25 with lower case, 26-51 with upper case and 52-61 with digits, then
// draws 32 characters from it. With the "kv" in front, a key is 34 characters long.
std::string TevTools::BuildNewKey() {
    for (int i = 0; i < 26; ++i) {
        characters[static_cast<size_t>(i)] = static_cast<char>('a' + i);
        characters[static_cast<size_t>(26 + i)] = static_cast<char>('A' + i);
    }
    for (int i = 0; i < 10; ++i)
        characters[static_cast<size_t>(52 + i)] = static_cast<char>('0' + i);
    // The system's entropy source, never the engine's seeded generator: two installations
    // must not share a key.
    std::random_device entropy;
    std::uniform_int_distribution<size_t> index(0, characters.size() - 1);
    std::string key = "kv";
    for (int i = 0; i < 32; ++i)
        key += characters[index(entropy)];
    return key;
}

// The model name decides for iPhone and iPad. The diagonal is measured only on Android, since &&
// stops before it elsewhere.
bool TevTools::IsTablet() {
    std::string model = platform::DeviceInfo::model();
    if (model.find("iPhone") != std::string::npos) return false;
    if (model.find("iPad") != std::string::npos) return true;
    return IsAndroid() && DeviceDiagonalSizeInInches() > 6.5f;
}

float TevTools::DeviceDiagonalSizeInInches() {
    float widthPixels = 0, heightPixels = 0, dpi = 0;
    if (platform::Engine::hasCurrent()) {
        platform::Engine& engine = platform::Engine::current();
        platform::Vector2 screen = platform::UISystem::screenSize(engine);
        widthPixels = screen.x;
        heightPixels = screen.y;
        if (platform::UISystem* ui = platform::UISystem::of(engine)) dpi = ui->screenDpi();
    }
    // Pixels over dots per inch give inches: 1200 x 1920 at 320 dpi is 3.75 x 6, a diagonal of
    // about 7.1, which IsTablet accepts; 1080 x 1920 at 480 dpi gives about 4.6, which it does
    // not.
    float width = widthPixels / dpi;
    float height = heightPixels / dpi;
    float result = std::sqrt(width * width + height * height);
    std::ostringstream text;
    text << result;
    TevLogs::Log("Getting device inches: " + text.str(), LogLevel::ALL_EVENTS);
    return result;
}

// No region gives "US". Codes of up to two characters pass unchanged, an empty one included;
// three-letter codes are converted, and those without a match, like anything longer, become "US".
std::string TevTools::CountryFromRegion(const std::optional<std::string>& region) {
    std::string code = region.value_or("US");
    if (code.size() < 3) return code;
    if (code.size() == 3) {
        if (auto alpha2 = platform::DeviceLocale::alpha2FromAlpha3(code)) return *alpha2;
    }
    return "US";
}

std::string TevTools::GetCountry() {
    return CountryFromRegion(platform::DeviceLocale::regionCode());
}

std::string TevTools::LanguageCode(platform::SystemLanguage language) {
    auto found = langCodes().find(language);
    return found == langCodes().end() ? langCodes().at(SystemLanguage::Unknown) : found->second;
}

std::string TevTools::GetLanguage() {
    return LanguageCode(platform::systemLanguage());
}

// A square screen counts as portrait, and so does having no engine.
bool TevTools::IsLandscape() {
    if (!platform::Engine::hasCurrent()) return false;
    platform::Vector2 screen = platform::UISystem::screenSize(platform::Engine::current());
    return screen.x > screen.y;
}

bool TevTools::IsAndroid() {
    return platform::DeviceInfo::isAndroid();
}

// Returns the first match in list order and skips null entries. When nothing matches it logs and
// returns null, which the caller has to expect.
std::shared_ptr<TevPlacement> TevTools::FindPlacementsByInfos(const PlacementList& placementList,
                                                              const AppInfos& infos) {
    for (const auto& placement : placementList)
        if (placement && placement->Match(infos)) return placement;
    TevLogs::LogError("Could not find searched placement");
    return nullptr;
}

std::shared_ptr<TevPlacement> TevTools::FindPlacementsByInfos(const PlacementList& placementList,
                                                              const SquareInfos& infos) {
    for (const auto& placement : placementList)
        if (placement && placement->Match(infos)) return placement;
    TevLogs::LogError("Could not find searched placement");
    return nullptr;
}

// Creates the directory on demand, so a caller can write to it right away. If creation fails, the
// path is still returned and the trouble shows up when a file is opened.
std::string TevTools::CacheDirectory() {
    std::filesystem::path base = platform::Engine::hasCurrent() ? platform::Engine::current().dataDirectory()
                                                                : std::filesystem::path(".");
    // Joined as plain text, and FilenameFromURL appends the file name the same way, so
    // CacheDirectoryName must carry its own separators at both ends.
    std::string directory = base.string() + CacheDirectoryName;
    std::error_code ec;
    if (!std::filesystem::exists(directory, ec)) {
        std::filesystem::create_directories(directory, ec);
        if (ec) TevLogs::LogError("TevTools - cannot create " + directory + ": " + ec.message());
    }
    return directory;
}

std::string TevTools::FilenameFromURL(const std::string& url) {
    return CacheDirectory() + cacheFileName(url);
}

// Reads at most the first 256 KiB, so checking a large picture does not load it whole. A shorter
// file shrinks the buffer to the bytes actually read; one that cannot be opened gives nullopt.
std::optional<platform::Texture::PictureHeader> TevTools::ReadPictureHeader(const std::string& filename) {
    std::vector<std::uint8_t> head(256 << 10);
    std::FILE* file = std::fopen(filename.c_str(), "rb");
    if (!file) return std::nullopt;
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    return platform::Texture::readHeader(head.data(), head.size());
}

void TevTools::LoadTextureFromFile(std::shared_ptr<platform::Texture>& texture, const std::string& filename) {
    texture = platform::Texture::load(filename);
}

} // namespace TevKit
