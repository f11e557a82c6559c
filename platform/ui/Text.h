// A line or block of text drawn with a TrueType font from the assets' "fonts" folder.
// The rendered picture is cached and made again only when the text, font, size or wrap
// width changes; colour and alpha changes only retint it. A text with characters its font
// lacks is drawn with the fallback font (the scripts the main font does not cover), and
// best fit shrinks a text that would overflow its rectangle.
#pragma once

#include "platform/ui/Graphic.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class WrapMode { Wrap, Overflow };

    static constexpr const char* DefaultFont = "DejaVuSans";

    Text() : Graphic(Color{0.196f, 0.196f, 0.196f, 1}) {}
    explicit Text(std::string text) : Text() { m_text = std::move(text); }

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    // The font's file name without ".ttf"; the bold style uses "<name>-Bold.ttf" when it exists.
    const std::string& font() const { return m_font; }
    void setFont(std::string name) { m_font = std::move(name); }
    FontStyle fontStyle() const { return m_fontStyle; }
    void setFontStyle(FontStyle style) { m_fontStyle = style; }
    // In canvas units: on a canvas of scale factor 2 a size of 20 is 40 pixels tall.
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size; }
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor alignment) { m_alignment = alignment; }
    // Wrap breaks lines at the rectangle's width; Overflow breaks only at line breaks.
    WrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void setHorizontalOverflow(WrapMode mode) { m_horizontalOverflow = mode; }

    // Best fit: the font size becomes the largest, from fontSize() down to the minimum, at
    // which the whole text fits its rectangle; below the minimum it overflows.
    bool resizeTextForBestFit() const { return m_bestFit; }
    void setResizeTextForBestFit(bool bestFit) { m_bestFit = bestFit; }
    int resizeTextMinSize() const { return m_minSize; }
    void setResizeTextMinSize(int size) { m_minSize = size; }

    // The pixel size of the picture drawn last (below the asked one when best fit shrank it),
    // and the rectangle it was laid out in, in pixels; zero before the first draw.
    int renderedPixelSize() const { return m_renderedPixelSize; }
    Vector2 renderedBox() const { return m_renderedBox; }
    // The font the picture was drawn with: font(), or the font library's fallback for characters it lacks.
    const std::string& renderedFont() const { return m_renderedFont; }
    // The picture's lines, top to bottom, without the spaces they broke at.
    const std::vector<std::string>& renderedLines() const { return m_renderedLines; }

    // The picture drawn last (white glyphs in the alpha channel), null before the first
    // draw, for empty text or when the font is missing.
    const std::shared_ptr<Texture>& renderedTexture() const { return m_rendered; }
    // How many times the picture has been made, for checking the cache.
    int renderCount() const { return m_renderCount; }

    void draw(Display& display, const RectSpace& space, float groupAlpha) override;
    // Makes the picture for this rectangle, as a draw would, without drawing it (so a hidden
    // text's fit can be checked).
    void layOut(const RectSpace& space);
    // Makes the picture for these pixel metrics if it is out of date; with best fit on, it
    // shrinks to fit a box of fitWidth x fitHeight pixels (when both are above zero).
    void render(int pixelSize, int wrapWidth, int fitWidth = 0, int fitHeight = 0);

private:
    struct RenderKey {
        std::string text;
        std::string font;
        FontStyle style = FontStyle::Normal;
        int pixelSize = 0;
        int wrapWidth = 0;
        int wrapAlign = 0;
        int fitWidth = 0;
        int fitHeight = 0;
        bool operator==(const RenderKey&) const = default;
    };

    std::string m_text;
    std::string m_font = DefaultFont;
    FontStyle m_fontStyle = FontStyle::Normal;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    WrapMode m_horizontalOverflow = WrapMode::Wrap;
    bool m_bestFit = false;
    int m_minSize = 10;

    RenderKey m_renderedKey;
    bool m_hasRendered = false;
    std::shared_ptr<Texture> m_rendered;
    int m_renderCount = 0;
    int m_renderedPixelSize = 0;
    Vector2 m_renderedBox;
    std::string m_renderedFont;
    std::vector<std::string> m_renderedLines;
};

} // namespace platform
