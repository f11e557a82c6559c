// A chance-based spawner: each entry of its lists draws its own number in [0, 100] and acts
// when the draw is at most the entry's chance, spawning a template at the spawner or
// releasing and switching on a cached object there. An empty entry ends the pass.
#pragma once

#include "gameplay/TemplateInstance.h"
#include "platform/core/Component.h"

namespace Game {

class Instantiate : public platform::Component {
public:
    TemplateInstanceList templates;
    TemplateInstanceList cachedSceneObjects;

    void InstantiateListSelfPosition();
    void ActivateCachedList();

private:
    bool draw(const TemplateInstance& entry);
};

} // namespace Game
