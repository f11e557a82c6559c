// The saved game file's encoding: a BinaryFormatter ([MS-NRBF]) stream whose root is a
// "Game.GameDatas+SavedDatas" object, written byte for byte as .NET/Mono writes the same class.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/GameDatas.h"

namespace Game {

class SavedDatasFormat {
public:
    static constexpr const char* ClassName = "Game.GameDatas+SavedDatas";
    // The library of the record's own class, as Mono names an assembly "Assembly-CSharp".
    static constexpr const char* LibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Member names in file order.
    static const std::array<const char*, 12> MemberNames;

    static std::vector<std::uint8_t> encode(const GameDatas::SavedDatas& data);
    // Nothing, with a reason in `error`, when the stream is not a readable record of this class.
    // The class name identifies the record; its library name may differ.
    static std::optional<GameDatas::SavedDatas> decode(std::span<const std::uint8_t> bytes,
                                                       std::string* error = nullptr);
};

} // namespace Game
