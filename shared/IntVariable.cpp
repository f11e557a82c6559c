#include "shared/IntVariable.h"

namespace Game {

void IntVariable::Add(int32_t value) {
    // Signed overflow is undefined in C++; unsigned arithmetic gives the two's-complement wrap.
    runtimeValue = static_cast<int32_t>(static_cast<uint32_t>(runtimeValue) + static_cast<uint32_t>(value));
    if (onValueChanged.hasListeners()) onValueChanged.raise(runtimeValue);
}

void IntVariable::Set(int32_t value) {
    runtimeValue = value;
    if (onValueChanged.hasListeners()) onValueChanged.raise(value);
}

} // namespace Game
