/*
 * Keeps templates in a map by name and hands out pointers it still owns, or null for an unknown
 * name.
 */
#include "platform/core/Template.h"

namespace platform {

const Template& TemplateLibrary::add(std::string name, Template::Recipe recipe) {
    auto tmpl = std::make_shared<Template>(name, std::move(recipe));
    auto& slot = m_templates[std::move(name)];
    // Adding a name again drops the library's hold on the earlier template.
    slot = std::move(tmpl);
    return *slot;
}

const Template* TemplateLibrary::find(const std::string& name) const {
    auto it = m_templates.find(name);
    return it == m_templates.end() ? nullptr : it->second.get();
}

} // namespace platform
