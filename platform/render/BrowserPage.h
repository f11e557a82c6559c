// The page as the application's life in the browser: a hidden page (another tab, the phone
// locked) is the application going to the background. The browser stops the animation frames
// of a hidden page at once, so the going is queued and a frame is run right there, in which the
// game pauses and saves; showing the page again queues the return to the foreground.
#pragma once

#include <functional>

namespace platform::BrowserPage {

// `runFrameNow` runs one frame of the engine (and whatever must follow it, such as copying the
// data folder to IndexedDB).
void followVisibility(std::function<void()> runFrameNow);

} // namespace platform::BrowserPage
