// Text that must fit and must be drawable in every language: best fit shrinks an overlong
// text into its box (and no further than its minimum), characters the main font lacks are
// drawn with the fallback font, and a localized text follows the language at once.
#include "tests/support/TextLines.h"
#include "tests/support/UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Texture.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace platform;
using corvel::test::UIEngine;

namespace {

// An engine of 400 by 200 that really draws. What a text reports about its rendering, such as
// size, lines and font, is read after draw, so set its properties first.
struct Screen : UIEngine {
    Screen() : UIEngine(400, 200, true) {}
    void draw() {
        engine.requestRender();
        engine.runFrame();
    }
    // A text filling a box of this many pixels on a scale-1 canvas.
    Text& textIn(Vector2 box, const std::string& words, int fontSize) {
        SceneObject& object = UIEngine::element(canvas().sceneObject(), "label", {0, 0}, {0, 0}, {}, box);
        RectTransform::of(object).setPivot({0, 0});
        Text& text = object.addComponent<Text>(words);
        text.setFontSize(fontSize);
        return text;
    }
};

// Inside its box, with no word cut.
bool fits(const Text& text) {
    // A text with no picture does not fit. The size check alone is not enough, because a word cut
    // in two can still give a picture that stays inside the box.
    const auto& picture = text.renderedTexture();
    return picture && static_cast<float>(picture->width()) <= text.renderedBox().x &&
           static_cast<float>(picture->height()) <= text.renderedBox().y &&
           corvel::test::breaksOnlyBetweenWords(text.text(), text.renderedLines());
}

// Every row asks for size 40 in a box of 200 by 60. In the last row the minimum of 30 is still too
// large for the word, so the text shrinks but does not fit.
TEST(TextFitting, BestFitShrinksAnOverlongTextIntoItsBoxAndStopsAtTheMinimum) {
    struct Case {
        const char* name;
        const char* words;
        int minSize;
        bool shrinks;
        bool fitsAfter;
    };
    const Case cases[] = {
        {"short text keeps its size", "Done", 10, false, true},
        {"long line wraps and shrinks", "Vibrations : d\u00e9sactiv\u00e9es, et bien plus encore", 10, true,
         true},
        {"one long word shrinks", "Einstellungsm\u00f6glichkeiten", 10, true, true},
        {"the minimum wins over the box", "Einstellungsm\u00f6glichkeiten", 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        Text& text = s.textIn({200, 60}, c.words, 40);
        text.setResizeTextForBestFit(true);
        text.setResizeTextMinSize(c.minSize);
        s.draw();
        ASSERT_TRUE(text.renderedTexture());
        EXPECT_EQ(text.renderedPixelSize() < 40, c.shrinks) << text.renderedPixelSize();
        EXPECT_EQ(fits(text), c.fitsAfter);
        EXPECT_GE(text.renderedPixelSize(), c.minSize);
        // Being small enough is only half of the promise, since a text shrunk too far would fit as
        // well. The second text leaves best fit off, so it is drawn at exactly one size more and
        // has to fail. Rows that stop at the minimum are left out, as they do not fit to begin
        // with.
        if (c.shrinks && c.fitsAfter) {
            // The largest that fits: one pixel more would not.
            Text& bigger = s.textIn({200, 60}, c.words, text.renderedPixelSize() + 1);
            s.draw();
            EXPECT_FALSE(fits(bigger)) << "at " << bigger.renderedPixelSize();
        }
    }
    Screen s;
    // The same word and box without best fit: the size stays at 40 and the word does not fit, so
    // the shrinking above is the work of best fit alone.
    Text& plain = s.textIn({200, 60}, "Einstellungsm\u00f6glichkeiten", 40);
    s.draw();
    EXPECT_EQ(plain.renderedPixelSize(), 40) << "without best fit the size is the asked one";
    EXPECT_FALSE(fits(plain));
}

// Best fit makes a word smaller before it breaks it: a line breaks only between words, and a
// word is cut only when it does not fit even at the minimum size.
TEST(TextFitting, LinesBreakOnlyBetweenWordsAndAWordShrinksBeforeItIsCut) {
    // The number of lines is exact, so a row fails both when a text shrinks onto fewer lines than
    // expected and when it breaks more often.
    struct Case {
        const char* name;
        const char* words;
        Vector2 box;
        int fontSize;
        int minSize;
        bool bestFit;
        std::size_t lines;
        bool cut; // a word had to be cut
    };
    const Case cases[] = {
        {"a word wider than its button shrinks", "R\u00e9essayer", {170, 60}, 60, 16, true, 1, false},
        {"another", "Reintentar", {170, 60}, 60, 16, true, 1, false},
        {"a level number shrinks inside its box", "1000", {90, 90}, 72, 16, true, 1, false},
        {"and so does the largest", "9999", {90, 90}, 72, 16, true, 1, false},
        {"words go to the next line whole", "Tentar de novo", {220, 120}, 40, 16, true, 2, false},
        {"a sentence wraps at its spaces",
         "Sigue con una bola nueva o vuelve a intentar la imagen.",
         {300, 200},
         30,
         10,
         true,
         3,
         false},
        {"Japanese breaks after its comma",
         "\u65b0\u3057\u3044\u30dc\u30fc\u30eb\u3067\u7d9a\u3051\u308b"
         "\u304b\u3001\u3082\u3046\u4e00\u5ea6\u3053\u306e\u7d75",
         {200, 120},
         24,
         10,
         true,
         2,
         false},
        {"without best fit a long line still breaks at a space",
         "Vibrations : activ\u00e9es",
         {240, 200},
         40,
         10,
         false,
         2,
         false},
        {"a word too long at the minimum is cut at last",
         "Einstellungsm\u00f6glichkeiten",
         {120, 200},
         40,
         30,
         true,
         4,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        Text& text = s.textIn(c.box, c.words, c.fontSize);
        text.setResizeTextForBestFit(c.bestFit);
        text.setResizeTextMinSize(c.minSize);
        s.draw();
        const std::vector<std::string>& lines = text.renderedLines();
        EXPECT_EQ(lines.size(), c.lines) << corvel::test::joinedLines(lines);
        // The lines are compared with the original words, so a break inside a word shows up even
        // when the number of lines is right.
        EXPECT_EQ(corvel::test::breaksOnlyBetweenWords(c.words, lines), !c.cut)
            << corvel::test::joinedLines(lines);
        // Only best fit promises to stay inside the box, and a cut word never counts as fitting,
        // so the other rows are not asked.
        if (c.bestFit && !c.cut) {
            EXPECT_TRUE(fits(text)) << text.renderedPixelSize();
        }
    }
}

TEST(TextFitting, CharactersTheMainFontLacksAreDrawnWithTheFallbackFont) {
    Screen s;
    Text& latin = s.textIn({400, 60}, "Langue : Fran\u00e7ais", 30);
    Text& japanese = s.textIn({400, 60}, "\u8a00\u8a9e: \u65e5\u672c\u8a9e", 30);
    // Bold is set to show that a font style does not keep the text from getting the fallback font.
    japanese.setFontStyle(Text::FontStyle::Bold);
    s.draw();
    EXPECT_EQ(latin.renderedFont(), Text::DefaultFont);
    EXPECT_EQ(japanese.renderedFont(), platform::FontLibrary::FallbackFont);
    ASSERT_TRUE(japanese.renderedTexture());
    // Five glyphs with their colon: wider than the tofu boxes of a font without them would be.
    EXPECT_GT(japanese.renderedTexture()->width(), 100);

    // The capture starts after the first draw, so the count below covers the unknown character
    // only.
    platform::LogCapture log;
    // One font is chosen for the whole text. As the fallback lacks this character too, the text
    // stays with the default font, still gets a picture, and logs nothing.
    Text& unknown = s.textIn({400, 60}, "\U0001F9A9 flamingo", 30); // in neither font
    s.draw();
    EXPECT_EQ(unknown.renderedFont(), Text::DefaultFont) << "the fallback only when it has them all";
    EXPECT_TRUE(unknown.renderedTexture());
    EXPECT_EQ(log.count("Text - "), 0);
}

TEST(TextFitting, ALocalizedTextFollowsTheLanguageAtOnceShownOrHidden) {
    Screen s;
    auto& localization = s.engine.addService<Localization>();
    localization.setText("greeting", "English", "Hello {[name]}");
    localization.setText("greeting", "French", "Bonjour {[name]}");
    // "bye" is given no French text on purpose; it is used below to reach the English one.
    localization.setText("bye", "English", "Bye");
    Text& shown = s.textIn({400, 60}, "", 30);
    auto& words = shown.sceneObject().addComponent<LocalizedText>("greeting");
    words.setParameter("name", "Ada");
    // Setting the parameter is enough to update the text, as no frame has been drawn yet.
    EXPECT_EQ(shown.text(), "Hello Ada");

    // This text is added while active, so it reads the English words before it is hidden. It gets
    // no parameter, so its placeholder stays as written.
    Text& hidden = s.textIn({400, 60}, "", 30);
    hidden.sceneObject().addComponent<LocalizedText>("greeting");
    hidden.sceneObject().setActive(false);

    platform::LogCapture log;
    localization.setCurrentLanguage("French");
    EXPECT_EQ(shown.text(), "Bonjour Ada") << "at once, without a frame";
    EXPECT_EQ(hidden.text(), "Hello {[name]}") << "a hidden text reads itself when shown";
    // Activating the object makes it read the current language, so it catches up on the change it
    // missed.
    hidden.sceneObject().setActive(true);
    EXPECT_EQ(hidden.text(), "Bonjour {[name]}");

    words.setKey("bye");
    EXPECT_EQ(shown.text(), "Bye") << "no French: the English text";
    EXPECT_EQ(log.count("Localization - no French text for \"bye\""), 1);
    words.setKey("nothing.here");
    EXPECT_EQ(shown.text(), "nothing.here") << "no text at all: the key";
    // One message for "bye" and one for "nothing.here".
    EXPECT_EQ(log.count("Localization - "), 2);
    // Refreshing looks up the same missing key again, but the count must stay at 2.
    words.refresh();
    EXPECT_EQ(log.count("Localization - "), 2) << "each missing text is told once";
}

} // namespace
