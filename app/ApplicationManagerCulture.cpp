// The application object's culture and consent duties.
#include "app/ApplicationManager.h"
#include "util/CultureChoice.h"
#include "util/CurrentCulture.h"

namespace Game {

// Number formatting reads the culture from util/, so the application object forwards there.
const std::optional<platform::CultureInfo>& ApplicationManager::currentCulture() {
    return Utils::CurrentCulture::get();
}
void ApplicationManager::setCurrentCulture(std::optional<platform::CultureInfo> culture) {
    Utils::CurrentCulture::set(std::move(culture));
}

void ApplicationManager::CheckCulture() {
    Utils::CultureChoice::CheckCulture();
}

bool ApplicationManager::GlobalParams::tryGetParameterValue(const std::string&, std::string&) {
    return false;
}

std::optional<std::string> ApplicationManager::GlobalParams::GetParameterValue(const std::string&) {
    return std::nullopt;
}

} // namespace Game
