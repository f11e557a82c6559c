// The audio libraries' own messages as engine log lines. ALSA writes its errors (no card, an
// unknown PCM) straight to stderr, several lines ahead of the one line the engine writes
// about a missing device; SDL logs through its own output. Both become log lines here: ALSA's
// and SDL's informational ones at the debug level.
#pragma once

namespace platform {

// Installs the routes once; called before the audio subsystem starts.
void routeAudioLibraryLogs();

} // namespace platform
