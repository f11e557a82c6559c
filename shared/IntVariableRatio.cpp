/*
 * Divides the live values of two shared integers, read afresh on every call.
 */
#include "shared/IntVariableRatio.h"

namespace Game {

float IntVariableRatio::GetRatio() const {
    const float top = dividend ? static_cast<float>(dividend->runtimeValue) : 0.0f;
    const float bottom = divisor ? static_cast<float>(divisor->runtimeValue) : 0.0f;
    return top / bottom;
}

} // namespace Game
