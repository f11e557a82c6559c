// Object templates: a named recipe that builds a scene object tree. The recipe adds
// components and sets their fields; their creation steps run only after it returns,
// as they would for an object authored in an editor.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class SceneObject;

class Template {
public:
    using Recipe = std::function<void(SceneObject& root)>;
    Template(std::string name, Recipe recipe) : m_name(std::move(name)), m_recipe(std::move(recipe)) {}
    const std::string& name() const { return m_name; }
    void build(SceneObject& root) const { m_recipe(root); }

private:
    std::string m_name;
    Recipe m_recipe;
};

// Templates that code loads by resource name ("Prefabs/PanelFullscreen").
class TemplateLibrary {
public:
    const Template& add(std::string name, Template::Recipe recipe);
    const Template* find(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<Template>> m_templates;
};

} // namespace platform
