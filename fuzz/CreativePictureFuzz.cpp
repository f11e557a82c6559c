// Fuzz target: a downloaded creative picture through the engine's one picture decoder, as
// the creative downloader hands it over. Whatever decodes must stay within the size limit.
#include "fuzz/KitFuzzTargets.h"

#include "platform/render/Texture.h"

#include <cstdlib>

namespace kitfuzz {

int CreativePicture(const std::uint8_t* data, std::size_t size) {
    auto texture = platform::Texture::decode(data, size, "fuzz input");
    if (texture && (texture->width() <= 0 || texture->height() <= 0 ||
                    texture->width() > platform::Texture::MaxPictureSide ||
                    texture->height() > platform::Texture::MaxPictureSide))
        std::abort();
    return 0;
}

} // namespace kitfuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kitfuzz::Quietly(kitfuzz::CreativePicture, data, size);
}
#endif
