/*
 * Gives the short, readable class name for a type by demangling its runtime name and cutting the
 * namespaces.
 */
#include "ui/framework/ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Game::UI {

std::string ClassName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so it is released with free. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces, but not from inside template arguments.
    const size_t bracket = name.find('<');
    // In "A::Box<B::C>" the search starts at the bracket and yields "Box<B::C>"; from the end it
    // would yield "C>".
    const size_t colons = name.rfind("::", bracket == std::string::npos ? std::string::npos : bracket);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace Game::UI
