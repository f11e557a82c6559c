/*
 * Builds the loading overlay and paints its splash picture. buildLoadingScreen creates the images,
 * the loader and the text line, then adds a LoadingScreen component and hands it references to the
 * parts it works with. makeSplashPicture fills a gradient and stamps two words over it from the
 * glyph patterns. LoaderBlocks animates the loader by itself, from the engine's clock.
 */
#include "content/LoadingScreenView.h"

#include "app/LoadingScreen.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using namespace platform;

namespace {
// The loader animation: three blocks that light up in turn.
class LoaderBlocks : public Component {
public:
    LoaderBlocks() : Component(TickUpdate) {}
    // Kept in lighting order, which buildLoadingScreen fills from left to right.
    std::vector<Ref<Image>> blocks;

protected:
    // Unscaled time keeps the animation running while the game's time scale is zero. It takes four
    // steps a second over three blocks: at 0.6 s, 2.4 truncates to 2, so the third block is bright
    // and the others are dim.
    void update() override {
        const int lit = static_cast<int>(engine().time().unscaledTime * 4) % 3;
        for (size_t i = 0; i < blocks.size(); ++i)
            if (Image* block = blocks[i].get()) block->setAlpha(static_cast<int>(i) == lit ? 1.0f : 0.35f);
    }
};

Image& fullScreenImage(SceneObject& parent, const char* name, Color color) {
    SceneObject& object = parent.createChild(name);
    RectTransform::of(object).stretchToParent();
    return object.addComponent<Image>(color);
}

// 5x5 block glyphs for the splash title.
const char* glyph(char c) {
    // Each pattern is 25 characters, its rows joined from top to bottom, so a cell is found at row
    // * 5 + column.
    switch (c) {
    case 'C':
        return "#####"
               "#...."
               "#...."
               "#...."
               "#####";
    case 'O':
        return "#####"
               "#...#"
               "#...#"
               "#...#"
               "#####";
    case 'R':
        return "####."
               "#...#"
               "####."
               "#..#."
               "#...#";
    case 'V':
        return "#...#"
               "#...#"
               "#...#"
               ".#.#."
               "..#..";
    case 'E':
        return "#####"
               "#...."
               "####."
               "#...."
               "#####";
    case 'L':
        return "#...."
               "#...."
               "#...."
               "#...."
               "#####";
    case 'Y':
        return "#...#"
               ".#.#."
               "..#.."
               "..#.."
               "..#..";
    case 'A':
        return ".###."
               "#...#"
               "#####"
               "#...#"
               "#...#";
    case 'D':
        return "####."
               "#...#"
               "#...#"
               "#...#"
               "####.";
    // A blank of the full 25 cells: a character without a pattern leaves a gap, and the index used
    // by the drawing loop stays in range.
    default:
        return ".........................";
    }
}
} // namespace

std::shared_ptr<Texture> makeSplashPicture(int width, int height) {
    auto picture = std::make_shared<Texture>(width, height);
    // Drawn at every start: a row or a block cell at a time, each colour converted once.
    for (int y = 0; y < height; ++y) {
        // Runs from 0 on the bottom row to 1 on the top one, so height must be at least 2.
        float t = static_cast<float>(y) / static_cast<float>(height - 1);
        picture->fillRect(
            0, y, width, 1,
            Color32::fromColor(Color::lerp({0.98f, 0.55f, 0.30f, 1}, {0.16f, 0.12f, 0.35f, 1}, t)));
    }
    // Two words of block letters, centred, each block a 2x2 cell with a gap.
    auto word = [&](const std::string& text, int baseline, Color inkColor) {
        const Color32 ink = Color32::fromColor(inkColor);
        // At width 540 a cell is 11 pixels and a letter advances 66: five cells and one of
        // spacing. The squares are drawn one pixel smaller than a cell, so width must be at least
        // 96 for them to show.
        const int cell = width / 48;
        const int letterWidth = 6 * cell;
        // The added cell cancels the spacing after the last letter: six letters at width 540 start
        // at (540 - 396 + 11) / 2 = 77.
        int x0 = (width - static_cast<int>(text.size()) * letterWidth + cell) / 2;
        for (size_t i = 0; i < text.size(); ++i) {
            const char* g = glyph(text[i]);
            // Pattern row 0 is the top of the letter while y grows upward, so it is placed four
            // cells above the baseline and row 4 on it.
            for (int gy = 0; gy < 5; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (g[gy * 5 + gx] == '#')
                        picture->fillRect(x0 + static_cast<int>(i) * letterWidth + gx * cell + 1,
                                          baseline + (4 - gy) * cell + 1, cell - 1, cell - 1, ink);
        }
    };
    word("CORVEL", height * 58 / 100, {1, 0.95f, 0.85f, 1});
    word("YARD", height * 48 / 100, {1, 0.80f, 0.35f, 1});
    picture->setName("splash");
    picture->apply();
    return picture;
}

SceneObject& buildLoadingScreen(Engine& engine) {
    SceneObject& overlay = engine.createObject("LoadingScreen");
    overlay.addComponent<Canvas>().setSortingOrder(1000);
    auto& scaler = overlay.addComponent<CanvasScaler>();
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({1080, 1920});
    scaler.setMatchWidthOrHeight(0.5f);

    Image& background = fullScreenImage(overlay, "Background", {0.10f, 0.09f, 0.16f, 1});
    (void)background;
    Image& back = fullScreenImage(overlay, "ViewPortBack", {0.16f, 0.12f, 0.35f, 1});
    Image& front = fullScreenImage(overlay, "ViewPortFront", Color::white());
    front.setPreserveAspect(false);

    SceneObject& loader = overlay.createChild("Loader");
    // Starts inactive, so the blocks neither show nor animate until the loader is activated.
    loader.setActive(false);
    RectTransform& loaderRect = RectTransform::of(loader);
    loaderRect.setSizeDelta({300, 80});
    loaderRect.setAnchoredPosition({0, -120});
    auto& blocks = loader.addComponent<LoaderBlocks>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& block = loader.createChild("Block");
        RectTransform& r = RectTransform::of(block);
        r.setSizeDelta({60, 60});
        // Centres fall at -90, 0 and 90, which leaves 30 units between the 60-unit blocks.
        r.setAnchoredPosition({static_cast<float>(i - 1) * 90.0f, 0});
        blocks.blocks.emplace_back(&block.addComponent<Image>(Color{1, 0.75f, 0.3f, 1}));
    }

    SceneObject& textObject = overlay.createChild("LoadingText");
    RectTransform& textRect = RectTransform::of(textObject);
    textRect.setSizeDelta({900, 80});
    textRect.setAnchoredPosition({0, -240});
    Text& text = textObject.addComponent<Text>();
    text.setFontSize(48);
    text.setColor({1, 0.95f, 0.85f, 1});
    text.setAlignment(TextAnchor::MiddleCenter);

    auto& screen = overlay.addComponent<Game::UI::LoadingScreen>();
    screen.m_loader = Ref<SceneObject>(&loader);
    screen.m_loadingText = Ref<Text>(&text);
    screen.m_splashScreen = makeSplashPicture(540, 960);
    screen.m_viewPortFront = Ref<Image>(&front);
    screen.m_viewPortBack = Ref<Image>(&back);
    return overlay;
}

} // namespace content
