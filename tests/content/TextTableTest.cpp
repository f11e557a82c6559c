// The shipped text table: every key in every offered language, the same parameters in each
// translation as in the English text, and every character drawable by the shipped fonts.
#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

// Checks the shipped table in two passes that each load it afresh. The first compares the
// translations of a key with its English text; the second decodes each translation from UTF-8 and
// asks both fonts for its glyphs. The passes share only this path, so a failed load ends one test
// and leaves the other to report for itself. The second pass skips a missing translation, since
// the first already fails on it.
const char* const TablePath = CORVEL_SOURCE_DIR "/assets/localization/texts.json";

// Collects the placeholders written as {[name]}, braces included. A set lets a translation reorder
// or repeat them: "{[a]} of {[b]}" and "{[b]}: {[a]}" give the same result.
std::set<std::string> parametersOf(const std::string& text) {
    static const std::regex parameter(R"(\{\[[^\]]*\]\})");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), parameter); it != std::sregex_iterator();
         ++it)
        names.insert(it->str());
    return names;
}

TEST(TextTableTest, EveryKeyHasATranslationInEveryOfferedLanguage) {
    platform::LogCapture log;
    platform::Localization localization;
    ASSERT_TRUE(localization.loadTable(TablePath));
    EXPECT_FALSE(log.contains("Localization - ")) << "the table reads without a complaint";
    // A floor on the key count, so that the loop below cannot pass by walking an almost empty
    // table.
    ASSERT_GT(localization.keys().size(), 30u);
    for (const std::string& key : localization.keys()) {
        const std::string* english = localization.translation(key, "English");
        ASSERT_NE(english, nullptr) << key;
        for (const std::string& language : localization.languages()) {
            const std::string* text = localization.translation(key, language);
            ASSERT_NE(text, nullptr) << key << " has no " << language << " text";
            EXPECT_FALSE(text->empty()) << key << " in " << language;
            EXPECT_EQ(parametersOf(*text), parametersOf(*english)) << key << " in " << language;
        }
    }
}

TEST(TextTableTest, EveryCharacterIsInTheMainFontOrTheFallbackFont) {
    platform::Localization localization;
    ASSERT_TRUE(localization.loadTable(TablePath));
    platform::FontLibrary fonts;
    const std::string folder = CORVEL_SOURCE_DIR "/assets/fonts/";
    TTF_Font* main = fonts.font(folder + platform::Text::DefaultFont + ".ttf", 20);
    TTF_Font* fallback = fonts.font(folder + platform::FontLibrary::FallbackFont + ".ttf", 20);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(fallback, nullptr);
    for (const std::string& key : localization.keys())
        for (const std::string& language : localization.languages()) {
            const std::string* text = localization.translation(key, language);
            if (!text) continue;
            // A text is drawn whole in one font: the main one, or else the fallback.
            bool inMain = true, inFallback = true;
            std::u32string points;
            for (size_t i = 0; i < text->size();) {
                const auto lead = static_cast<unsigned char>((*text)[i]);
                // The lead byte tells how many bytes the character takes. For 0xC3 0xA9 the length
                // is 2, the mask 0x7F >> 2 keeps 3 from the lead, and (3 << 6) | 0x29 gives 0xE9.
                const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
                // The second condition stops a sequence cut off at the end of the text from being
                // read past it.
                for (size_t k = 1; k < length && i + k < text->size(); ++k)
                    point = (point << 6) | (static_cast<unsigned char>((*text)[i + k]) & 0x3Fu);
                i += length;
                // Once one character is missing the flag stays false, so a text split between the
                // two fonts does not pass.
                inMain = inMain && TTF_GlyphIsProvided32(main, point);
                inFallback = inFallback && TTF_GlyphIsProvided32(fallback, point);
            }
            EXPECT_TRUE(inMain || inFallback) << key << " in " << language << ": \"" << *text << "\"";
        }
}

} // namespace
