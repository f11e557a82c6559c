// corvel-yard: the game's executable. Parses the command line, builds the engine
// (a window, or headless), installs the game and runs the frame loop.
#include "content/GameContent.h"
#include "content/RunOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    content::RunOptions run;
    std::string error;
    if (!content::parseRunOptions(argc, argv, run, error)) {
        std::cerr << "corvel-yard: " << error << "\n\n" << content::runOptionsHelp();
        return 2;
    }
    if (run.help) {
        std::cout << content::runOptionsHelp();
        return 0;
    }

    platform::Engine engine(content::engineOptions(run));
    platform::Log::info(std::string("corvel-yard - ") + (engine.isHeadless() ? "headless" : "window") + " " +
                        std::to_string(run.screenWidth) + "x" + std::to_string(run.screenHeight) +
                        ", data in " + engine.dataDirectory().string());
    content::installGame(engine);
    engine.loadScene(0);

    long long frames = 0;
    while (!engine.quitRequested() && (run.frames < 0 || frames < run.frames)) {
        if (!run.screenshot.empty() && frames + 1 == run.frames)
            engine.requestScreenshot(run.screenshot);
        else if (run.screenshotEvery > 0 && frames % run.screenshotEvery == 0)
            engine.requestScreenshot(content::numberedScreenshot(run.screenshotDirectory, frames));
        engine.runFrame();
        ++frames;
    }
    if (!run.screenshot.empty() && engine.screenshotPending()) {
        engine.runFrame(); // the run ended early (quit): still leave the picture asked for
    }
    engine.shutdown();
    platform::Log::info("corvel-yard - ran " + std::to_string(frames) + " frames, " +
                        std::to_string(engine.time().time) + " s of game time");
    return 0;
}
