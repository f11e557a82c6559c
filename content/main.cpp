#include "platform/core/Log.h"

int main() {
    platform::Log::info("Corvel Yard");
    return 0;
}
