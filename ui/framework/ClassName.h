// The short name of a class ("MainPanel" for Game::UI::MainPanel), for the messages that
// name the panels and popups a manager is asked for.
#pragma once

#include <string>
#include <typeindex>

namespace Game::UI {

std::string ClassName(std::type_index type);

} // namespace Game::UI
