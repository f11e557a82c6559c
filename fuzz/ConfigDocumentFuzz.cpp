// Fuzz target: the configuration answer of the cross-promotion server.
#include "fuzz/KitFuzzTargets.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/src/ConfigBody.h"
#include "crosspromo/src/TevConfigParser.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <string_view>

namespace kitfuzz {

int ConfigDocument(const std::uint8_t* data, std::size_t size) {
    TevKit::TevLogs::SetLevel(TevKit::LogLevel::NONE);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<TevKit::ConfigBody> body = TevKit::ReadConfigBody(text);
    if (!body || !body->results) return 0;
    TevKit::TevConfigParser::Parse(*body->results, false);
    std::string written = TevKit::WriteMyConfig(*body->results);
    std::optional<TevKit::MyConfig> again = TevKit::ReadMyConfig(written);
    // What the kit writes to its cache it must read back as the same record.
    if (!again || TevKit::WriteMyConfig(*again) != written) std::abort();
    return 0;
}

} // namespace kitfuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kitfuzz::Quietly(kitfuzz::ConfigDocument, data, size);
}
#endif
