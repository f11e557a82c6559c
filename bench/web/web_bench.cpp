// The same work timed natively and in the browser, for bench/web/compare.sh: an engine frame of
// play on a 64 x 64 level of the game's block template with 16 of the game's balls (nothing
// drawn, as the frame benchmark's BM_GameFrame/16), and a level change rebuilding a 64 x 64
// picture (as BM_LevelChange). Prints one line per measure: median and worst in microseconds.
// "web-bench NAME: median M us, worst W us, N samples".
#include "../GameFrame.h"
#include "../GameLevel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void report(const char* name, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    std::printf("web-bench %s: median %.1f us, worst %.1f us, %zu samples\n", name,
                samples[samples.size() / 2], samples.back(), samples.size());
}

} // namespace

int main() {
    {
        // The browser's clock counts in 0.1 ms steps (it is coarsened without cross-origin
        // isolation): an episode's frames are timed together and each sample is their mean.
        bench::frame::GameFrame game(16, 1080, 1920); // a screen, as BM_GameFrame: nothing drawn
        std::vector<double> samples;
        // The browser compiles hot WebAssembly a second time, optimised, after a while: the
        // first episodes warm both sides up.
        constexpr int WarmUp = 10;
        for (int episode = 0; episode < WarmUp + 60; ++episode) {
            game.startEpisode();
            const auto start = Clock::now();
            for (int f = 0; f < bench::frame::EpisodeFrames; ++f)
                game.frame(false);
            if (episode >= WarmUp)
                samples.push_back(microseconds(Clock::now() - start) / bench::frame::EpisodeFrames);
        }
        report("play frame, 64x64 level, 16 balls (mean of an episode)", samples);
    }
    {
        bench::GameLevel game(64);
        game.engine.runFrame();
        std::vector<double> samples;
        for (int change = 0; change < 25; ++change) {
            const auto start = Clock::now();
            game.change();
            if (change > 0) samples.push_back(microseconds(Clock::now() - start));
        }
        report("level change, 64x64", samples);
    }
    std::fflush(stdout);
    return 0;
}
