// The names under which the game's servers are configured (the "net" section of the
// settings file); the settings schema and the modules that call each server share them.
#pragma once

namespace Game::ServerNames {

inline constexpr const char* Timestamp = "timestampHost";
inline constexpr const char* RemoteData = "remoteDataHost";
inline constexpr const char* CrossPromo = "crossPromoHost";

} // namespace Game::ServerNames
