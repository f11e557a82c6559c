// Decoder for the [MS-NRBF] subset this program writes: stream header, libraries, classes with
// member types (and ClassWithId back-references), inline primitives, strings, UInt32 arrays,
// member references, nulls and the message end. Corrupt input yields an error, never a crash:
// every length and count is checked against the bytes that remain, and nesting is bounded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/storage/NrbfDocument.h"

namespace platform {

struct NrbfReadResult {
    std::optional<NrbfDocument> document;
    std::string error; // set when document is empty

    explicit operator bool() const { return document.has_value(); }
};

class NrbfReader {
public:
    static constexpr int MaxNesting = 64;

    static NrbfReadResult read(std::span<const std::uint8_t> bytes);
};

// The text of a stream whose root object is a single string (a BinaryObjectString record).
std::optional<std::string> readStringDocument(std::span<const std::uint8_t> bytes,
                                              std::string* error = nullptr);

} // namespace platform
