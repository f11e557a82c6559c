// Device description for kit requests: the generated key, the identifier's life, country and
// language codes, the tablet test, the creative file names and how cached creatives are read.
#include "tests/support/KitHarness.h"

#include "platform/render/Texture.h"
#include "platform/ui/UISystem.h"
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sys/stat.h>

using corvel::test::KitState;
using TevKit::TevTools;

namespace {

// Runs TevTools against a throwaway device: an engine with a chosen screen size, a temporary data
// directory and a preference store registered as an engine service. TevTools is called through
// static functions that take no engine, so a test first builds a Device, then sets the overrides
// it needs, and only then asks. The identifier is remembered for the process, which makes the
// order of storing, asking and resetting matter. Pure conversions, such as region to country, are
// checked from tables without a Device.
struct Device {
    KitState state;
    // Members are built in the order they are declared and destroyed in reverse. The directory
    // must come before the engine, whose initializer reads its path, and it is removed only after
    // the engine has gone. The preferences reference points at the service added to the engine, so
    // it must follow the engine too.
    corvel::test::TempDir dir;
    platform::Engine engine;
    platform::PreferenceStore& preferences;
    explicit Device(int width = 1080, int height = 1920)
        : engine([&] {
              auto options = corvel::test::engineIn(dir.path());
              options.screenWidth = width;
              options.screenHeight = height;
              return options;
          }()),
          preferences(engine.addService<platform::PreferenceStore>(engine.dataDirectory())) {}
};

} // namespace

TEST(TevTools, GeneratedKeyHas34CharactersOfTheAlphabet) {
    // Keys are random, so one sample could miss a character outside the alphabet; twenty keys give
    // 640 generated characters to check.
    for (int i = 0; i < 20; ++i) {
        std::string key = TevTools::BuildNewKey();
        ASSERT_EQ(key.size(), 34u);
        EXPECT_EQ(key.substr(0, 2), "kv");
        // The 34 characters are the prefix kv and 32 generated ones. The cast matters because
        // isalnum is undefined for a negative char.
        for (char c : key.substr(2))
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
    }
}

TEST(TevTools, TwoFreshInstallationsGetDifferentKeys) {
    std::string first, second;
    {
        Device device;
        first = TevTools::GetUDID();
        EXPECT_EQ(device.preferences.getString("udid"), first);
        // A second store opened on the same directory sees only what is already on disk, so this
        // fails if GetUDID leaves the new key in the memory of the engine's store until shutdown.
        EXPECT_TRUE(platform::PreferenceStore(device.dir.path()).hasKey("udid")) << "saved at once";
    }
    {
        Device device; // same process, same engine seed: only a seeded system source tells them apart
        second = TevTools::GetUDID();
    }
    EXPECT_NE(first, second);
}

TEST(TevTools, IdentifierIsFoundOncePerProcess) {
    Device device;
    device.preferences.setString("udid", "kvstored");
    EXPECT_EQ(TevTools::GetUDID(), "kvstored");
    // Changing the stored value after the first lookup must not change the answer, so one process
    // reports one identifier throughout.
    device.preferences.setString("udid", "kvchanged");
    EXPECT_EQ(TevTools::GetUDID(), "kvstored");
    // Reset forgets the remembered identifier. The store still holds kvchanged at this point, so
    // getting platform-id shows that the platform's value wins over a stored one.
    TevTools::Reset();
    platform::DeviceInfo::overrideUniqueIdentifier("platform-id");
    EXPECT_EQ(TevTools::GetUDID(), "platform-id") << "the platform's identifier comes first";
}

TEST(TevTools, CountryFromRegion) {
    struct Case {
        std::optional<std::string> region;
        const char* country;
    };
    // Known three-letter codes are looked up, not shortened: AUT gives AT, where its first two
    // letters would give AU. Case is ignored in that lookup, as deu shows. Text of two characters
    // or fewer comes back as it is, even empty or in lower case. A missing region, an unknown
    // three-letter code or a longer text falls back to US.
    const Case cases[] = {
        {"FRA", "FR"}, {"CHN", "CN"},        {"AUT", "AT"}, {"deu", "DE"}, {"fr", "fr"},   {"F", "F"},
        {"", ""},      {std::nullopt, "US"}, {"XYZ", "US"}, {"419", "US"}, {"FRAN", "US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region.value_or("(none)"));
        EXPECT_EQ(TevTools::CountryFromRegion(c.region), c.country);
    }
    KitState state;
    platform::overrideRegion("CHN");
    EXPECT_EQ(TevTools::GetCountry(), "CN");
    platform::overrideRegion(std::nullopt);
    EXPECT_EQ(TevTools::GetCountry(), "US");
}

TEST(TevTools, LanguageTable) {
    using L = platform::SystemLanguage;
    // The three Chinese entries share one code, since the script is not reported. Unknown, and
    // Hindi as a language without a code of its own, fall back to English.
    const std::pair<L, const char*> table[] = {
        {L::Afrikaans, "af"},
        {L::Arabic, "ar"},
        {L::Basque, "eu"},
        {L::Belarusian, "be"},
        {L::Bulgarian, "bg"},
        {L::Catalan, "ca"},
        {L::Chinese, "zh"},
        {L::ChineseSimplified, "zh"},
        {L::ChineseTraditional, "zh"},
        {L::Czech, "cs"},
        {L::Danish, "da"},
        {L::Dutch, "nl"},
        {L::English, "en"},
        {L::Estonian, "et"},
        {L::Faroese, "fo"},
        {L::Finnish, "fi"},
        {L::French, "fr"},
        {L::German, "de"},
        {L::Greek, "el"},
        {L::Hebrew, "he"},
        {L::Hungarian, "hu"},
        {L::Icelandic, "is"},
        {L::Indonesian, "id"},
        {L::Italian, "it"},
        {L::Japanese, "ja"},
        {L::Korean, "ko"},
        {L::Latvian, "lv"},
        {L::Lithuanian, "lt"},
        {L::Norwegian, "no"},
        {L::Polish, "pl"},
        {L::Portuguese, "pt"},
        {L::Romanian, "ro"},
        {L::Russian, "ru"},
        {L::SerboCroatian, "sr"},
        {L::Slovak, "sk"},
        {L::Slovenian, "sl"},
        {L::Spanish, "es"},
        {L::Swedish, "sv"},
        {L::Thai, "th"},
        {L::Turkish, "tr"},
        {L::Ukrainian, "uk"},
        {L::Vietnamese, "vi"},
        {L::Unknown, "en"},
        {L::Hindi, "en"},
    };
    for (const auto& [language, code] : table)
        EXPECT_EQ(TevTools::LanguageCode(language), code) << platform::systemLanguageName(language);
    KitState state;
    platform::overrideSystemLanguage(L::Japanese);
    EXPECT_EQ(TevTools::GetLanguage(), "ja");
    // The override belongs to the platform, not to this test, so it is cleared here to keep
    // Japanese out of later tests.
    platform::clearSystemLanguageOverride();
}

TEST(TevTools, TabletTest) {
    struct Case {
        const char* name;
        const char* model;
        bool android;
        float dpi;
        bool tablet;
    };
    // 250 x 600 pixels at 100 dpi is a diagonal of exactly 6.5 inches.
    const Case cases[] = {
        {"6.5 inches is a phone", "Pixel", true, 100.0f, false},
        {"6.51 inches is a tablet", "Pixel", true, 100.0f * 6.5f / 6.51f, true},
        {"no density: infinite diagonal", "Pixel", true, 0.0f, true},
        {"iPhone and iPad: a phone", "iPhone iPad", false, 10.0f, false},
        {"iPad", "iPad13,1", false, 100.0f, true},
        {"large, not Android", "Desktop", false, 10.0f, false},
    };
    // The diagonal is sqrt(250² + 600²) = 650 pixels, and the limit is strict: 6.5 inches is still
    // a phone. Size counts only on Android: at 10 dpi the desktop measures 65 inches and is no
    // tablet. Elsewhere the model decides: the iPad passes at just 6.5 inches, and a name
    // containing iPhone is a phone even if it also contains iPad.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device device(250, 600);
        device.engine.addSystem<platform::UISystem>(device.engine).setScreenDpi(c.dpi);
        platform::DeviceInfo::overrideModel(c.model);
        platform::DeviceInfo::overrideAndroid(c.android);
        EXPECT_EQ(TevTools::IsTablet(), c.tablet);
    }
    Device device(250, 600);
    device.engine.addSystem<platform::UISystem>(device.engine).setScreenDpi(100.0f);
    // Exact comparison works here because 422500, its root 650 and the quotient 6.5 are all exact
    // in a float.
    EXPECT_EQ(TevTools::DeviceDiagonalSizeInInches(), 6.5f);
}

TEST(TevTools, FileNamesOfCreatives) {
    Device device;
    const std::string cache = device.dir.path().string() + "/.TevTemp/";
    // A short hash of the whole URL, then the last segment with special characters replaced.
    const std::pair<const char*, std::string> cases[] = {
        {"https://cdn.test/media/pic.png?v=2", "-pic.png_v_2"},
        {"plain.png", "-plain.png"},
        {"https://cdn.test/a/b%2F..%2Fx", "-b_2F.._2Fx"},
        {"https://cdn.test/we ird:name*.png", "-we_ird_name_.png"},
    };
    for (const auto& [url, suffix] : cases) {
        std::string path = TevTools::FilenameFromURL(url);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The cache path ends in a slash, so a sibling folder with a longer name would not
        // pass.
        ASSERT_EQ(path.rfind(cache, 0), 0u) << url;
        std::string name = path.substr(cache.size());
        // Eight hash characters precede the suffix: pic.png?v=2 becomes a 20-character name, 8
        // plus the 12 of -pic.png_v_2. A percent sign is replaced and not decoded, so %2F never
        // turns into a path separator.
        EXPECT_EQ(name.size(), 8 + suffix.size()) << url;
        EXPECT_EQ(name.substr(8), suffix) << url;
        EXPECT_EQ(path, TevTools::FilenameFromURL(url)) << "the same URL, the same name";
    }
    EXPECT_TRUE(std::filesystem::is_directory(cache));
    // Segments that cannot be a file of their own get a stable name inside the directory,
    // never the directory itself nor a dot file.
    for (const char* url : {"https://cdn.test/", "https://cdn.test/a/..", "https://cdn.test/.", "..", ""}) {
        std::string path = TevTools::FilenameFromURL(url);
        EXPECT_EQ(path.rfind(cache, 0), 0u) << url;
        // parent_path drops the trailing slash, so it is added back before comparing. Equality
        // also rules out a name that lands in a subfolder.
        EXPECT_EQ(std::filesystem::path(path).parent_path().string() + "/", cache) << url;
        EXPECT_NE(std::filesystem::path(path).filename().string().front(), '.') << url;
        EXPECT_EQ(path, TevTools::FilenameFromURL(url));
    }
    // Two URLs with the same last segment name two files.
    EXPECT_NE(TevTools::FilenameFromURL("https://a.test/x/icon.png"),
              TevTools::FilenameFromURL("https://b.test/y/icon.png"));
}

// A cached creative is read only when it is a regular file: a link planted in the data folder
// is not followed, a FIFO is not waited on.
TEST(TevTools, CachedCreativesAreReadOnlyFromRegularFiles) {
    Device device;
    const std::filesystem::path media = std::filesystem::path(CORVEL_SOURCE_DIR) / "fuzz/corpus/video_file";
    const std::filesystem::path picture =
        std::filesystem::path(CORVEL_SOURCE_DIR) / "assets/levels/heart.png";
    const std::filesystem::path cache = device.dir / "cache";
    std::filesystem::create_directories(cache);
    std::filesystem::copy_file(picture, cache / "icon.png");
    std::filesystem::copy_file(media / "tiny.mp4", cache / "video.mp4");
    // The links lead to the same good files that were copied above, so a refusal can only come
    // from their being links, not from bad content.
    std::filesystem::create_symlink(picture, cache / "linked.png");
    std::filesystem::create_symlink(media / "tiny.mp4", cache / "linked.mp4");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((cache / "fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((cache / "fifo.mp4").c_str(), 0600), 0);
    for (const char* name : {"icon.png", "linked.png", "fifo.png"}) {
        std::shared_ptr<platform::Texture> texture;
        TevTools::LoadTextureFromFile(texture, (cache / name).string());
        // The texture pointer starts null for each name and must stay null when the file is
        // refused. Converting to std::string compares the text and not two pointers.
        EXPECT_EQ(texture != nullptr, name == std::string("icon.png")) << name;
    }
    for (const char* name : {"video.mp4", "linked.mp4", "fifo.mp4"}) {
        auto& player = device.engine.createObject(name).addComponent<platform::VideoPlayer>();
        player.setUrl(cache / name);
        player.prepare();
        EXPECT_EQ(player.isPrepared(), name == std::string("video.mp4")) << name << ": " << player.error();
    }
}
