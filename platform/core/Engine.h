// The engine: owns the scenes, the frame loop and its clock, and the services the
// game reaches (display, HTTP, preferences, ...). One engine is current at a time;
// tests build a fresh one, with its own data directory, for every case.
//
// Order of one frame (runFrame):
//   1. clock advance (real time in a window, a fixed simulated step headless)
//   2. platform events pumped (pointer, keys, pause/resume, quit); a screen that changed
//      size raises onScreenSizeChanged here, before anything of the frame reads the size
//   3. start() of every enabled component that has not started
//   4. physics: while the accumulator holds a fixed step: fixedUpdate() ticks, then each
//      system's fixedStep (the physics world steps and hands out its contacts after Step)
//   5. systems' beforeUpdate (network completions), then pointer and key events; a system
//      may take a pointer from the game first (the debug GUI, where it drew)
//   6. update() ticks
//   7. routines waiting for a frame, a time or a condition
//   8. lateUpdate() ticks, then systems' afterUpdate (tweens, the debug GUI's pass)
//   9. rendering (every frame in a window; headless only when a frame is asked for): one
//      clear (skipped when a camera clears the whole screen), then the systems in the
//      order they were added (world, user interface, debug GUI)
//  10. routines waiting for the end of the frame
//  11. deferred destruction (Destroy() and due timed destroys), children before parents
//  12. pending scene loads
// Creation hooks (awake, then onEnable) of instantiated objects run at instantiate time.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Input.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine;

// A per-type address: comparing two is one pointer comparison, where type_index
// compares names (components look their systems up when they are enabled, by thousands).
template <class T> const void* typeKey() {
    static const char key = 0;
    return &key;
}

struct EngineOptions {
    bool headless = true;
    int screenWidth = 1080;
    int screenHeight = 1920;
    uint64_t seed = 1;
    std::filesystem::path dataDirectory;              // empty: a fresh temporary directory
    std::filesystem::path assetsDirectory = "assets"; // the game resolves its own overrides
    std::string windowTitle;
    // Opens the screen the frame loop draws on, once, while the engine is built (its data
    // directory exists, no system yet): platform/render's openDisplay, which keeps it as one of
    // the engine's services. Empty (or a null screen) for runs that need no pixels at all.
    std::function<Screen*(Engine&)> openScreen;
    bool resizableScreen = false; // the screen may change size or turn (Display::resize)
    // > 0, in a window: the window takes this shape (width / height) at the display's usable
    // height instead of screenWidth x screenHeight.
    float fitWindowAspect = 0;
};

// A service stepped by the frame loop at fixed points (see the frame order above).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void fixedStep(float /*dt*/) {}
    virtual void beforeUpdate() {}
    virtual void afterUpdate() {}
    // Draws on the screen; a system that draws holds what it draws on.
    virtual void render() {}
    // True when this system's drawing paints every pixel of the screen (a camera clearing
    // it): the frame then skips its own clear.
    virtual bool coversScreen() const { return false; }
    virtual void onSceneUnloading(Scene&) {}
    // True takes the pointer event from the game: onPointer does not hear it.
    virtual bool capturesPointer(const PointerEvent&) { return false; }
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    const EngineOptions& options() const { return m_options; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    std::mt19937& random() { return m_random; }
    // Randomness for looks alone (labels, colour picks, bursts): seeded like random() but a
    // stream of its own, so drawing from it never changes how a seeded run plays.
    std::mt19937& cosmeticRandom() { return m_cosmeticRandom; }
    const std::filesystem::path& dataDirectory() const { return m_dataDirectory; }
    std::filesystem::path assetPath(const std::string& relative) const;
    // The screen the frame loop draws on, or null for a run without pixels.
    Screen* screen() const { return m_screen; }
    // The screen in pixels now: the screen's drawing size, or the configured one without a
    // screen. It changes only in step 2 of a frame (a window resized) or on Display::resize.
    Vector2 screenSize() const;
    // Raised with the new width and height in pixels whenever the screen changes size.
    Event<int, int> onScreenSizeChanged;
    // True when frames run on simulated time: asked for, or no window could be opened.
    bool isHeadless() const { return m_options.headless; }

    // --- systems -------------------------------------------------------------------
    template <class T, class... A> T& addSystem(A&&... args) {
        auto system = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *system;
        m_systems.push_back({typeKey<T>(), std::move(system)});
        return ref;
    }
    template <class T> T* system() const {
        for (auto& s : m_systems)
            if (s.type == typeKey<T>()) return static_cast<T*>(s.system.get());
        return nullptr;
    }
    // Services that the frame loop does not step (preferences, localization, ...): one per type.
    template <class T, class... A> T& addService(A&&... args) {
        auto holder = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *holder;
        m_services.push_back({typeKey<T>(), std::move(holder)});
        return ref;
    }
    // Shares an object the caller also holds (the game's data assets) as the service of its type.
    template <class T> T& shareService(std::shared_ptr<T> service) {
        T& ref = *service;
        m_services.push_back({typeKey<T>(), std::move(service)});
        return ref;
    }
    template <class T> T* service() const {
        for (auto& s : m_services)
            if (s.type == typeKey<T>()) return static_cast<T*>(s.service.get());
        return nullptr;
    }

    // --- frame loop ----------------------------------------------------------------
    void runFrame();
    // Runs frames until quit() or until maxFrames frames have run (<0: no limit).
    int run(long long maxFrames = -1);
    void quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // Headless: render the next frame (a screenshot or benchmark asks for it).
    void requestRender() { m_renderRequested = true; }
    // Saves the next rendered frame as a PNG (headless or window).
    void requestScreenshot(std::filesystem::path path);
    bool screenshotPending() const { return !m_screenshotPath.empty(); }
    // Screenshots that were asked for and could not be written, oldest first.
    const std::vector<std::filesystem::path>& failedScreenshots() const { return m_failedScreenshots; }
    // Tells components the application goes to the background (true) or comes back.
    void setApplicationPaused(bool paused);
    // Runs the quit hooks and tears the scenes down (once).
    void shutdown();

    // --- input ---------------------------------------------------------------------
    Event<const PointerEvent&> onPointer;
    Event<const KeyEvent&> onKey;
    void queuePointer(const PointerEvent& e) { m_pendingPointers.push_back(e); }
    void queueKey(const KeyEvent& e) { m_pendingKeys.push_back(e); }

    // --- scenes --------------------------------------------------------------------
    using SceneRecipe = std::function<void(Engine&)>;
    // Build index = registration order.
    void registerScene(const std::string& name, SceneRecipe recipe);
    int sceneCount() const { return static_cast<int>(m_sceneRecipes.size()); }
    // Replaces the current scene at the end of this frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    Scene& activeScene() { return *m_activeScene; }
    Scene& persistentScene() { return *m_persistentScene; }
    Event<Scene&> onSceneLoaded;
    void dontDestroyOnLoad(SceneObject& object);
    SceneObject* find(std::string_view name) const;

    // --- objects -------------------------------------------------------------------
    TemplateLibrary& templates() { return m_templates; }
    // Creates an empty object in the active scene (creation steps run as components are added).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const Template& tmpl, Vector3 position = {}, float rotation = 0,
                             SceneObject* parent = nullptr);
    // While a build scope is open, added components wait with their creation steps until
    // the outermost scope closes; then the new objects enter the world parent-first.
    void beginBuild();
    void endBuild();
    struct BuildScope {
        Engine& e;
        explicit BuildScope(Engine& engine) : e(engine) { e.beginBuild(); }
        ~BuildScope() { e.endBuild(); }
    };
    // Destruction takes effect at the end of the frame (or after delay seconds, scaled).
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Component& component);

    // --- routines ------------------------------------------------------------------
    RoutineHandle startRoutine(Routine routine, Component* owner = nullptr);
    void stopRoutines(Component& owner);
    int runningRoutineCount() const;

private:
    friend class SceneObject;
    friend class Component;
    friend struct Routine::ChildAwaiter;

    struct SystemEntry {
        const void* type;
        std::unique_ptr<EngineSystem> system;
    };
    // Components that asked for a tick; removal leaves a hole that is compacted later,
    // so a component may disable itself or others during the pass. Only components of the
    // list's kind are ever added to or removed from it.
    struct TickList {
        enum Kind { Update, FixedUpdate, LateUpdate };
        explicit TickList(Kind k) : kind(k) {}
        Kind kind;
        std::vector<Component*> items;
        std::unordered_map<const Component*, size_t> slots; // where each item sits
        bool holes = false;
        void add(Component& c);
        void remove(Component& c);
        void compact();
    };
    // Components enabled and not yet started, in the order they were enabled. Every component
    // passes through it, so it keeps no place in them: one disabled before its start leaves
    // its entry behind, counted as cancelled, and the pass skips that many entries of it
    // (when it is enabled again, its live entry comes after every cancelled one).
    struct StartList {
        static constexpr std::size_t KeptRoom = 4096; // entries kept while empty
        std::vector<Component*> items;
        std::unordered_map<const Component*, std::uint32_t> cancelled;
        void add(Component& c) { items.push_back(&c); }
        void cancel(const Component& c) { ++cancelled[&c]; }
        // Uses up one cancelled entry of this component, if it has one: then it is not to be
        // started, and may be gone already.
        bool takeCancelled(const Component* c);
    };

    void advanceClock();
    void pumpScreenEvents();
    void runStarts();
    void runFixedSteps();
    void dispatchInput();
    void runTicks(TickList& list);
    void resumeRoutines(bool endOfFramePhase);
    void renderFrame();
    void flushDestruction();
    void processSceneLoad();
    void resume(RoutineState& state);
    bool waitSatisfied(RoutineState& state, bool endOfFramePhase) const;
    void armWait(RoutineState& state);

    // Lifecycle of objects and components.
    void enterWorld(SceneObject& object);
    void activateTree(SceneObject& object);
    void deactivateTree(SceneObject& object);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void componentAttached(Component& c);
    void destroyNow(SceneObject& object);
    void runDestroyHooks(SceneObject& object);
    static void markDestroying(SceneObject& object);
    void detachDestroyedChildren(std::vector<Transform*>& parents);
    void unloadScene(Scene& scene);
    void forEachComponent(const std::function<void(Component&)>& fn);
    void registerObject(Owned<SceneObject> object, SceneObject* parent);

    EngineOptions m_options;
    Time m_time;
    std::mt19937 m_random;
    std::mt19937 m_cosmeticRandom;
    std::filesystem::path m_dataDirectory;
    bool m_ownsDataDirectory = false;
    Screen* m_screen = nullptr; // one of the services (see EngineOptions::openScreen)
    Subscription m_screenSize;
    std::vector<SystemEntry> m_systems;
    struct ServiceEntry {
        const void* type;
        std::shared_ptr<void> service;
    };
    std::vector<ServiceEntry> m_services;

    std::vector<std::pair<std::string, SceneRecipe>> m_sceneRecipes;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<SceneLoad> operation;
        long long notBeforeFrame;
    };
    std::optional<PendingLoad> m_pendingLoad;

    TemplateLibrary m_templates;
    int m_buildDepth = 0;
    std::vector<SceneObject*> m_builtRoots;

    TickList m_updates{TickList::Update};
    TickList m_fixedUpdates{TickList::FixedUpdate};
    TickList m_lateUpdates{TickList::LateUpdate};
    StartList m_starts; // enabled, not yet started

    std::vector<std::shared_ptr<RoutineState>> m_routines;

    std::vector<Ref<SceneObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    struct TimedDestroy {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<TimedDestroy> m_timedDestroys;

    std::vector<PointerEvent> m_pendingPointers;
    std::vector<KeyEvent> m_pendingKeys;

    double m_fixedAccumulator = 0;
    double m_lastRealTime = -1;
    bool m_quitRequested = false;
    bool m_renderRequested = false;
    std::filesystem::path m_screenshotPath;
    std::vector<std::filesystem::path> m_failedScreenshots;
    bool m_paused = false;
    bool m_shutDown = false;
    Engine* m_previous = nullptr;
    const Time* m_previousLogClock = nullptr;
};

} // namespace platform
