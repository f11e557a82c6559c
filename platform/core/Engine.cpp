#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace platform {

namespace {
// Engines nest: each constructor saves the previous value in m_previous and the destructor puts it
// back, so engines must be destroyed in the reverse order of their creation.
Engine* s_current = nullptr;

double realSeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A hook may destroy or re-parent children while a tree is walked: walk weak references.
// Blocks have no children, and they come by thousands: no list for them.
template <class Visit> void forEachChild(const SceneObject& object, const Visit& visit) {
    if (object.transform().children().empty()) return;
    std::vector<Ref<SceneObject>> children;
    for (Transform* t : object.transform().children())
        children.emplace_back(&t->sceneObject());
    for (auto& ref : children)
        if (SceneObject* child = ref.get()) visit(*child);
}

// The components an object has now; ones a hook adds are not visited. A hook cannot take a
// component out of the list (that waits for the end of the frame), so no copy of it is needed:
// a level tears down thousands of objects.
template <class Visit> void forEachComponentNow(const SceneObject& object, const Visit& visit) {
    // A hook that adds a component may reallocate the vector, so the loop indexes through the list
    // on each turn instead of holding iterators.
    const auto& components = object.components();
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i)
        visit(*components[i]);
}

std::filesystem::path makeTemporaryDirectory() {
    // mkdtemp() replaces the six X characters in place, so after the call pattern holds the name
    // of the directory that was really created.
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data directory");
    return pattern;
}

// The looks' stream starts elsewhere than the game's for the same seed.
std::mt19937 cosmeticStream(uint64_t seed) {
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), 0xc0faceu};
    return std::mt19937(sequence);
}
} // namespace

// ---------------------------------------------------------------------------------------
// Set-up and tear-down

Engine::Engine(EngineOptions options)
    : m_options(std::move(options)), m_random(static_cast<std::mt19937::result_type>(m_options.seed)),
      m_cosmeticRandom(cosmeticStream(m_options.seed)) {
    m_previous = s_current;
    s_current = this;
    m_previousLogClock = Log::clock();
    Log::setClock(&m_time);

    if (m_options.dataDirectory.empty()) {
        m_dataDirectory = makeTemporaryDirectory();
        m_ownsDataDirectory = true;
    } else {
        m_dataDirectory = m_options.dataDirectory;
        std::error_code ec;
        std::filesystem::create_directories(m_dataDirectory, ec);
        if (ec)
            Log::error("Engine - cannot create data directory " + m_dataDirectory.string() + ": " +
                       ec.message());
    }

    if (m_options.openScreen) m_screen = m_options.openScreen(*this);
    if (m_screen) {
        // A fitted or high-density window draws at a size of its own: the options tell the truth.
        m_options.headless = !m_screen->isWindow();
        m_options.screenWidth = m_screen->width();
        m_options.screenHeight = m_screen->height();
        m_screenSize = m_screen->onSizeChanged.subscribe(
            [this](int width, int height) { onScreenSizeChanged.raise(width, height); });
    }

    m_activeScene = std::make_unique<Scene>(*this, "Untitled", -1);
    m_activeScene->m_loaded = true;
    m_persistentScene = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    m_persistentScene->m_loaded = true;
}

Engine::~Engine() {
    if (!m_shutDown) {
        m_shutDown = true;
        unloadScene(*m_activeScene);
        unloadScene(*m_persistentScene);
    }
    for (auto& state : m_routines)
        if (state->handle) state->handle.destroy();
    m_routines.clear();
    m_systems.clear();
    // Later services may use earlier ones while they shut down.
    while (!m_services.empty())
        m_services.pop_back();
    if (m_ownsDataDirectory) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDirectory, ec);
    }
    s_current = m_previous;
    if (Log::clock() == &m_time) Log::setClock(m_previousLogClock);
}

Engine& Engine::current() {
    if (!s_current) throw std::logic_error("no engine is running");
    return *s_current;
}

bool Engine::hasCurrent() {
    return s_current != nullptr;
}

Vector2 Engine::screenSize() const {
    if (m_screen) return {static_cast<float>(m_screen->width()), static_cast<float>(m_screen->height())};
    return {static_cast<float>(m_options.screenWidth), static_cast<float>(m_options.screenHeight)};
}

std::filesystem::path Engine::assetPath(const std::string& relative) const {
    return m_options.assetsDirectory / relative;
}

// Quit hooks run while every object is still in place; only then are the scenes torn down. The
// flag makes a later call, and the destructor's own unloading, do nothing.
void Engine::shutdown() {
    if (m_shutDown) return;
    forEachComponent([](Component& c) { c.onApplicationQuit(); });
    m_shutDown = true;
    unloadScene(*m_activeScene);
    unloadScene(*m_persistentScene);
}

void Engine::setApplicationPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    forEachComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

void Engine::forEachComponent(const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> all;
    for (Scene* scene : {m_persistentScene.get(), m_activeScene.get()})
        for (auto& object : scene->objects())
            if (object->activeInHierarchy())
                for (auto& c : object->m_components)
                    if (c->m_awoken) all.emplace_back(c.get());
    for (auto& ref : all)
        if (Component* c = ref.get()) fn(*c);
}

// ---------------------------------------------------------------------------------------
// Frame loop

int Engine::run(long long maxFrames) {
    // A negative maxFrames means no limit. The quit request is tested between frames, so the frame
    // in which it is made still runs to its end and is counted.
    long long frames = 0;
    while (!m_quitRequested && (maxFrames < 0 || frames < maxFrames)) {
        runFrame();
        ++frames;
    }
    return static_cast<int>(frames);
}

void Engine::runFrame() {
    advanceClock();
    pumpScreenEvents();
    runStarts();
    runFixedSteps();
    for (auto& s : m_systems)
        s.system->beforeUpdate();
    dispatchInput();
    runTicks(m_updates);
    resumeRoutines(false);
    runTicks(m_lateUpdates);
    for (auto& s : m_systems)
        s.system->afterUpdate();
    renderFrame();
    resumeRoutines(true);
    flushDestruction();
    processSceneLoad();
}

void Engine::advanceClock() {
    double dt;
    // Headless frames take their length from the frame rate rather than the clock, so a run gives
    // the same times however fast the machine is. At 50 frames per second each frame adds 0.02 s.
    if (m_options.headless) {
        dt = 1.0 / m_time.effectiveFrameRate();
        m_time.realtimeSinceStartup += dt;
    } else {
        // Without vertical sync, pace the loop to the target frame rate ourselves.
        double now = realSeconds();
        if (m_lastRealTime >= 0 && m_time.vSyncCount == 0 && m_time.targetFrameRate > 0) {
            double frame = 1.0 / m_time.targetFrameRate;
            // For example, with a target of 50 and the last frame at 10.000, a frame reached at
            // 10.012 waits 10.000 + 0.020 - 10.012 = 0.008 s. The clock is then read again,
            // because a sleep may last longer than asked.
            double wait = m_lastRealTime + frame - now;
            if (wait > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                now = realSeconds();
            }
        }
        // The first frame has no predecessor (m_lastRealTime is negative), so it gets the nominal
        // frame length.
        dt = m_lastRealTime < 0 ? 1.0 / m_time.effectiveFrameRate() : now - m_lastRealTime;
        m_lastRealTime = now;
        // After a stall the game moves on by at most maximumDeltaTime. realtimeSinceStartup keeps
        // the true clock, while unscaledTime sums the limited steps, so the two drift apart after
        // a long pause.
        dt = std::min(dt, static_cast<double>(m_time.maximumDeltaTime));
        m_time.realtimeSinceStartup = now;
    }
    ++m_time.frameCount;
    m_time.unscaledDeltaTime = static_cast<float>(dt);
    m_time.deltaTime = static_cast<float>(dt * m_time.timeScale);
    m_time.unscaledTime += dt;
    m_time.time += m_time.deltaTime;
}

void Engine::pumpScreenEvents() {
    if (!m_screen) return;
    ScreenEvents events = m_screen->pumpEvents();
    for (auto& p : events.pointers)
        m_pendingPointers.push_back(p);
    for (auto& k : events.keys)
        m_pendingKeys.push_back(k);
    if (events.pauseChange) setApplicationPaused(events.pauseChange > 0);
    if (events.quit) quit();
}

void Engine::runStarts() {
    // Components enabled by a start() hook start in the next frame.
    const size_t count = m_starts.items.size();
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_starts.items[i];
        if (m_starts.takeCancelled(c)) continue;
        c->m_started = true;
        c->start();
    }
    m_starts.items.erase(m_starts.items.begin(), m_starts.items.begin() + static_cast<std::ptrdiff_t>(count));
    // A level's build lists every component of its thousands of blocks at once; between builds
    // the list holds a few: that room goes back rather than stay held through the level.
    if (m_starts.items.empty() && m_starts.items.capacity() > StartList::KeptRoom)
        std::vector<Component*>().swap(m_starts.items);
}

bool Engine::StartList::takeCancelled(const Component* c) {
    if (cancelled.empty()) return false; // nearly always: no lookup for the thousands of a level
    auto found = cancelled.find(c);
    if (found == cancelled.end()) return false;
    if (--found->second == 0) cancelled.erase(found);
    return true;
}

void Engine::runFixedSteps() {
    // The accumulator holds game time not yet simulated. With a step of 0.02, a frame of 0.05 runs
    // two steps and carries 0.01 over. The cap limits how many steps a slow frame can trigger, so
    // slow physics cannot pile up ever more work.
    m_fixedAccumulator =
        std::min(m_fixedAccumulator + m_time.deltaTime, static_cast<double>(m_time.maximumDeltaTime));
    const float step = m_time.fixedDeltaTime;
    // A step of zero or less would leave the loop below without an end.
    if (step <= 0) return;
    // A small tolerance keeps one step per frame when the frame time equals the step.
    while (m_fixedAccumulator + 1e-7 >= step) {
        // The clock moves first, so fixedUpdate() sees the time of its own step. The systems step
        // after the hooks and so work with what the hooks have just changed.
        m_fixedAccumulator -= step;
        m_time.fixedTime += step;
        runTicks(m_fixedUpdates);
        for (auto& s : m_systems)
            s.system->fixedStep(step);
    }
}

void Engine::dispatchInput() {
    std::vector<PointerEvent> pointers;
    // Swapping leaves an empty queue behind, so events queued by a handler wait for the next
    // dispatch and do not disturb this loop.
    pointers.swap(m_pendingPointers);
    for (auto& p : pointers) {
        bool captured = false;
        // The first system to capture the pointer ends the search: because of the short circuit,
        // later systems are not asked, and onPointer is not raised. Keys go straight to onKey.
        for (auto& s : m_systems)
            captured = captured || s.system->capturesPointer(p);
        if (!captured) onPointer.raise(p);
    }
    std::vector<KeyEvent> keys;
    keys.swap(m_pendingKeys);
    for (auto& k : keys)
        onKey.raise(k);
}

void Engine::runTicks(TickList& list) {
    // Components added by a hook lie beyond this count and wait for the next pass. Ones disabled
    // during the pass leave a null that is skipped, and the list is closed up only after the loop,
    // so no index shifts under it.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        switch (list.kind) {
        case TickList::Update:
            c->update();
            break;
        case TickList::FixedUpdate:
            c->fixedUpdate();
            break;
        default:
            c->lateUpdate();
            break;
        }
    }
    list.compact();
}

void Engine::TickList::add(Component& c) {
    if (slots.try_emplace(&c, items.size()).second) items.push_back(&c);
}

void Engine::TickList::remove(Component& c) {
    auto found = slots.find(&c);
    if (found == slots.end()) return;
    items[found->second] = nullptr;
    slots.erase(found);
    holes = true;
}

void Engine::TickList::compact() {
    if (!holes) return;
    holes = false;
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        items[out] = items[i];
        slots[items[out]] = out;
        ++out;
    }
    items.resize(out);
}

// The request flag makes a display without a window draw its next frame, which it would otherwise
// skip. A second request before that frame replaces the first path.
void Engine::requestScreenshot(std::filesystem::path path) {
    m_screenshotPath = std::move(path);
    m_renderRequested = true;
}

void Engine::renderFrame() {
    if (!m_screen) return;
    if (!m_screen->isWindow() && !m_renderRequested) return;
    m_renderRequested = false;
    // One clear per frame: none of the engine's own when a camera clears the whole screen.
    if (std::none_of(m_systems.begin(), m_systems.end(),
                     [](const SystemEntry& s) { return s.system->coversScreen(); }))
        m_screen->clear(Color::black());
    for (auto& s : m_systems)
        s.system->render();
    if (!m_screenshotPath.empty()) {
        if (!m_screen->saveScreenshot(m_screenshotPath)) m_failedScreenshots.push_back(m_screenshotPath);
        m_screenshotPath.clear();
    }
    m_screen->present();
}

// ---------------------------------------------------------------------------------------
// Routines

RoutineHandle Engine::startRoutine(Routine routine, Component* owner) {
    if (!routine.valid()) return {};
    if (owner && !owner->sceneObject().activeInHierarchy()) {
        Log::warning("Routine - cannot start a routine on inactive object " + owner->sceneObject().name());
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->handle.promise().state = state.get();
    state->engine = this;
    state->owner = owner;
    if (owner) {
        state->ownerLife = owner;
        owner->m_ownsRoutines = true;
    }
    m_routines.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void Engine::stopRoutines(Component& owner) {
    // Thousands of blocks are torn down at a level change, and none of them owns a routine.
    if (!owner.m_ownsRoutines) return;
    for (auto& state : m_routines)
        if (state->owner == &owner && !state->done) RoutineHandle(state).stop();
}

int Engine::runningRoutineCount() const {
    return static_cast<int>(
        std::count_if(m_routines.begin(), m_routines.end(), [](auto& s) { return !s->done; }));
}

void Engine::resume(RoutineState& state) {
    // A coroutine frame must not be destroyed while it is executing. During the call stop()
    // therefore only sets stopRequested, and the frame is destroyed below once control has come
    // back.
    state.resuming = true;
    state.handle.resume();
    state.resuming = false;
    if (state.handle.done() || state.stopRequested) {
        state.done = true;
        state.handle.destroy();
        // Clearing the handle keeps the engine's destructor from destroying the same frame again.
        state.handle = nullptr;
        return;
    }
    armWait(state);
}

// Turns the wait the routine has just asked for into absolute terms: a scaled wait of 0.5 s made
// at time 2.0 gets the deadline 2.5. Scaled waits stand still while timeScale is 0; realtime waits
// do not.
void Engine::armWait(RoutineState& state) {
    RoutineWait& wait = state.handle.promise().wait;
    state.suspendFrame = m_time.frameCount;
    if (wait.kind == RoutineWait::Kind::SecondsScaled) state.deadline = m_time.time + wait.seconds;
    if (wait.kind == RoutineWait::Kind::SecondsRealtime) state.deadline = m_time.unscaledTime + wait.seconds;
}

bool Engine::waitSatisfied(RoutineState& state, bool endOfFramePhase) const {
    const RoutineWait& wait = state.handle.promise().wait;
    // A routine that waits for the end of the frame during update of frame 7 resumes late in frame
    // 7. If it then waits for the end again, both marks match frame 7 and hold it until frame 8.
    if (wait.kind == RoutineWait::Kind::EndOfFrame)
        return endOfFramePhase && !(state.suspendedAtEndOfFrame && state.suspendFrame == m_time.frameCount);
    if (endOfFramePhase) return false;
    switch (wait.kind) {
    // Routines are resumed after update(), so one started in an update would otherwise run twice
    // in that frame; comparing the frame numbers holds it until the next.
    case RoutineWait::Kind::NextFrame:
        return m_time.frameCount > state.suspendFrame;
    // The tolerance absorbs the rounding of summed frame times (30 frames of 1/60 s is half a second).
    case RoutineWait::Kind::SecondsScaled:
        return m_time.time + 1e-6 >= state.deadline;
    case RoutineWait::Kind::SecondsRealtime:
        return m_time.unscaledTime + 1e-6 >= state.deadline;
    // The condition is called again on each ordinary pass until it returns true; an empty one
    // counts as met.
    case RoutineWait::Kind::Until:
        return !wait.condition || wait.condition();
    // A child stopped from outside is marked done as well, so its parent carries on instead of
    // waiting forever.
    case RoutineWait::Kind::Routine:
        return !wait.child || wait.child->done;
    default:
        return false;
    }
}

void Engine::resumeRoutines(bool endOfFramePhase) {
    const size_t count = m_routines.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = m_routines[i];
        if (state->done) continue;
        if (state->owner && !state->ownerLife) {
            RoutineHandle(state).stop();
            continue;
        }
        if (!waitSatisfied(*state, endOfFramePhase)) continue;
        state->suspendedAtEndOfFrame = endOfFramePhase;
        resume(*state);
        if (!state->done) state->suspendedAtEndOfFrame = endOfFramePhase;
    }
    std::erase_if(m_routines, [](auto& s) { return s->done; });
}

// The handle does not keep the state alive, so a state already removed from the engine's list
// counts as not running.
bool RoutineHandle::isRunning() const {
    auto s = m_state.lock();
    return s && !s->done;
}

// Stopping an empty handle or a finished routine does nothing. A suspended routine is destroyed at
// once, which runs the destructors of its locals.
void RoutineHandle::stop() {
    auto s = m_state.lock();
    if (!s || s->done) return;
    if (s->resuming) {
        s->stopRequested = true; // finished by resume() once the routine yields
        return;
    }
    s->done = true;
    if (s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
}

bool RoutineHandle::Awaiter::await_ready() const {
    return !state || state->done;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    // Starting from a fresh wait drops the seconds, condition or child left by an earlier one.
    h.promise().wait = RoutineWait{};
    h.promise().wait.kind = RoutineWait::Kind::Routine;
    h.promise().wait.child = state;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // Only the scheduler resumes a routine, so the parent always has its state.
    const RoutineState& parentState = *parent.promise().state;
    Component* owner = parentState.owner;
    if (owner && owner->isDestroying()) owner = nullptr;
    RoutineHandle handle = parentState.engine->startRoutine(std::move(*routine), owner);
    child = handle.state();
    if (!child || child->done) return false; // finished at once: carry on without a frame's delay
    parent.promise().wait = RoutineWait{};
    parent.promise().wait.kind = RoutineWait::Kind::Routine;
    parent.promise().wait.child = child;
    return true;
}

void Routine::promise_type::unhandled_exception() {
    // Rethrowing inside the handler recovers the exception's type. Since nothing escapes from
    // here, an error ends only this routine, and the frame that resumed it goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine - stopped by an error: ") + e.what());
    } catch (...) {
        Log::error("Routine - stopped by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // Assigning over a routine that was not started destroys its frame, which would otherwise
        // leak.
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

// ---------------------------------------------------------------------------------------
// Objects and their lifecycle

void Engine::registerObject(Owned<SceneObject> object, SceneObject* parent) {
    Scene& scene = *object->m_scene;
    if (parent) object->m_transform.setParent(&parent->m_transform, false);
    scene.add(std::move(object));
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto* object = new SceneObject(parent ? *parent->m_scene : *m_activeScene, name);
    SceneObject& ref = *object;
    registerObject(Owned<SceneObject>(object), parent);
    if (m_buildDepth > 0)
        m_builtRoots.push_back(&ref);
    else
        enterWorld(ref);
    return ref;
}

SceneObject& Engine::instantiate(const Template& tmpl, Vector3 position, float rotation,
                                 SceneObject* parent) {
    // With the build open, no hook runs until the object is placed and the template has added its
    // components. awake() therefore sees the final position and all its neighbours.
    BuildScope build(*this);
    SceneObject& root = createObject(tmpl.name(), parent);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    tmpl.build(root);
    return root;
}

void Engine::beginBuild() {
    ++m_buildDepth;
}

void Engine::endBuild() {
    // Builds nest, and only the end of the outermost one lets objects enter.
    if (--m_buildDepth > 0) return;
    // Objects enter in creation order, so parents (created first) enter before children.
    // Objects live at least until the end of the frame, so the raw pointers stay valid.
    while (!m_builtRoots.empty()) {
        std::vector<SceneObject*> built;
        // Hooks run from here may build more objects, which adds to and empties m_builtRoots;
        // walking a separate list keeps that from disturbing the loop.
        built.swap(m_builtRoots);
        for (SceneObject* o : built)
            enterWorld(*o);
        if (m_builtRoots.empty()) { // keep the capacity: a level builds thousands of objects one by one
            built.clear();
            m_builtRoots.swap(built);
        }
    }
}

void Engine::enterWorld(SceneObject& object) {
    // Set even for an inactive object, so that activateTree() and setEnabled() treat it as ready
    // later on.
    object.m_inWorld = true;
    Transform* parent = object.m_transform.parent();
    object.m_activeInHierarchy =
        object.m_activeSelf && (!parent || parent->sceneObject().m_activeInHierarchy);
    if (!object.m_activeInHierarchy) return;
    // Raw pointers are safe here: destruction is deferred to the end of the frame, and a
    // component added by a hook only moves the owning pointers, not the components.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component* c = object.m_components[i].get();
        if (!c->m_awoken) {
            // The mark precedes the hook, so an awake() that enables its own component does not
            // cause a second awake().
            c->m_awoken = true;
            c->awake();
        }
        // The active flag is read again because awake() may have deactivated the object. A
        // disabled component is awoken but not enabled.
        if (object.m_activeInHierarchy && c->m_enabled) enableComponent(*c);
    }
}

void Engine::componentAttached(Component& c) {
    SceneObject& object = *c.m_owner;
    if (m_buildDepth > 0) {
        // Only a repeat of the latest entry is filtered out. An object listed twice enters twice,
        // but m_awoken and m_running keep its hooks from being repeated.
        if (m_builtRoots.empty() || m_builtRoots.back() != &object) m_builtRoots.push_back(&object);
        return;
    }
    // Components added to an object that is inactive or not yet in the world get their hooks when
    // enterWorld() reaches them.
    if (!object.m_inWorld || !object.m_activeInHierarchy) return;
    c.m_awoken = true;
    c.awake();
    if (c.m_enabled && object.m_activeInHierarchy) enableComponent(c);
}

void Engine::enableComponent(Component& c) {
    // m_running pairs the hooks: onEnable() is not repeated without an onDisable() in between, and
    // a component marked for destruction is not enabled again.
    if (c.m_running || c.isDestroying()) return;
    c.m_running = true;
    if (c.m_ticks & TickUpdate) m_updates.add(c);
    if (c.m_ticks & TickFixedUpdate) m_fixedUpdates.add(c);
    if (c.m_ticks & TickLateUpdate) m_lateUpdates.add(c);
    if (!c.m_started) m_starts.add(c);
    // The hook comes after the lists are joined, so an onEnable() that disables its own component
    // finds the entries and removes them.
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.m_running) return;
    c.m_running = false;
    if (c.m_ticks & TickUpdate) m_updates.remove(c);
    if (c.m_ticks & TickFixedUpdate) m_fixedUpdates.remove(c);
    if (c.m_ticks & TickLateUpdate) m_lateUpdates.remove(c);
    if (!c.m_started) m_starts.cancel(c); // a component disabled before its start starts when enabled again
    c.onDisable();
}

void Engine::activateTree(SceneObject& object) {
    // Parent first: a child's hooks may rely on its parent being ready.
    Transform* parent = object.m_transform.parent();
    bool active = object.m_activeSelf && (!parent || parent->sceneObject().m_activeInHierarchy);
    // An object switched off itself, or below an inactive parent, stays as it is and its children
    // are not visited.
    if (!active || object.m_activeInHierarchy) return;
    enterWorld(object);
    forEachChild(object, [this](SceneObject& child) {
        // A child still being built is left out here and enters when its build ends.
        if (child.m_inWorld) activateTree(child);
    });
}

void Engine::deactivateTree(SceneObject& object) {
    if (!object.m_activeInHierarchy) return;
    // Children first, mirroring activation.
    forEachChild(object, [this](SceneObject& child) { deactivateTree(child); });
    // The flag drops before the hooks, so onDisable() already sees an inactive object and
    // startRoutine() refuses new routines for it. m_enabled is untouched, and activation later
    // restores just the components that were enabled.
    object.m_activeInHierarchy = false;
    forEachComponentNow(object, [this](Component& c) {
        disableComponent(c);
        stopRoutines(c);
    });
}

void Engine::destroy(SceneObject& object, float delay) {
    if (delay > 0) {
        // The delay runs on scaled game time: a delay of 2 given at time 10 falls due in the first
        // frame whose time reaches 12. The weak reference allows the object to be destroyed
        // earlier by other means.
        m_timedDestroys.push_back({Ref<SceneObject>(&object), m_time.time + delay});
        return;
    }
    if (object.m_destroying) return;
    // The whole subtree reads as being destroyed from now on, although its hooks run only at the
    // end of the frame.
    markDestroying(object);
    m_destroyQueue.emplace_back(&object);
}

void Engine::markDestroying(SceneObject& object) {
    object.m_destroying = true;
    for (Transform* t : object.m_transform.children())
        markDestroying(t->sceneObject());
}

void Engine::destroy(Component& component) {
    if (component.m_destroying) return;
    component.m_destroying = true;
    m_componentDestroyQueue.emplace_back(&component);
}

void Engine::destroyNow(SceneObject& object) {
    deactivateTree(object);
    runDestroyHooks(object);
}

void Engine::runDestroyHooks(SceneObject& object) {
    // onDestroy children first, for components whose creation step ran.
    object.m_destroying = true;
    forEachChild(object, [this](SceneObject& child) { runDestroyHooks(child); });
    forEachComponentNow(object, [this](Component& c) {
        c.m_destroying = true;
        stopRoutines(c);
        // A component that was not awoken, for instance on an object that stayed inactive, gets no
        // onDestroy().
        if (c.m_awoken) c.onDestroy();
    });
}

void Engine::detachDestroyedChildren(std::vector<Transform*>& parents) {
    // One pass per parent: removing thousands of blocks one search at a time would be quadratic.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents)
        parent->removeChildrenIf([](Transform* child) {
            if (!child->sceneObject().m_destroying) return false;
            child->leaveParent();
            return true;
        });
}

// Sorts a list made of a few sorted runs: what a frame destroys comes in creation order, list
// by list (the balls, then a grid of thousands of blocks). Merging the runs pairwise costs a
// pass each time their number halves, where a sort pays one for every doubling of the count.
template <class T> static void sortRuns(std::vector<T>& items) {
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i] < items[i - 1]) starts.push_back(i);
    while (starts.size() > 1) {
        std::vector<size_t> merged;
        for (size_t r = 0; r < starts.size(); r += 2) {
            merged.push_back(starts[r]);
            if (r + 1 == starts.size()) break;
            const size_t end = r + 2 < starts.size() ? starts[r + 2] : items.size();
            std::inplace_merge(items.begin() + static_cast<std::ptrdiff_t>(starts[r]),
                               items.begin() + static_cast<std::ptrdiff_t>(starts[r + 1]),
                               items.begin() + static_cast<std::ptrdiff_t>(end));
        }
        starts.swap(merged);
    }
}

// The destroyed object and every descendant the destroy hooks marked.
static void collectDestroying(const SceneObject& object, std::vector<const SceneObject*>& out) {
    if (!object.isDestroying()) return;
    out.push_back(&object);
    for (Transform* t : object.transform().children())
        collectDestroying(t->sceneObject(), out);
}

void Engine::flushDestruction() {
    for (auto& timed : m_timedDestroys)
        if (timed.at <= m_time.time + 1e-6)
            if (SceneObject* o = timed.object.get()) destroy(*o);
    std::erase_if(m_timedDestroys,
                  [this](const TimedDestroy& t) { return !t.object || t.at <= m_time.time + 1e-6; });

    std::vector<const SceneObject*> gone;
    while (!m_componentDestroyQueue.empty() || !m_destroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(m_componentDestroyQueue);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            disableComponent(*c);
            stopRoutines(*c);
            if (c->m_awoken) c->onDestroy();
            c->m_owner->m_components.erase(*c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(m_destroyQueue);
        std::vector<Transform*> parents;
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) {
                destroyNow(*o);
                collectDestroying(*o, gone);
                // Siblings come in runs (a grid's blocks): each parent is listed once a run.
                if (Transform* parent = o->m_transform.parent();
                    parent && (parents.empty() || parents.back() != parent))
                    parents.push_back(parent);
            }
        detachDestroyedChildren(parents);
    }
    // Each object knows its slot, so removal costs what was destroyed, not the scene's size.
    // Owners are dropped in list order, the active scene's first, so destructors run in the
    // same order every run; each object is read once for its key (a tear-down drops thousands).
    const Scene* active = m_activeScene.get();
    std::vector<std::pair<std::uint64_t, const SceneObject*>> dropOrder;
    dropOrder.reserve(gone.size());
    for (const SceneObject* o : gone)
        dropOrder.emplace_back(std::uint64_t{o->m_scene != active} << 32 | o->m_sceneSlot, o);
    sortRuns(dropOrder);
    dropOrder.erase(std::unique(dropOrder.begin(), dropOrder.end()), dropOrder.end());
    for (auto& [key, o] : dropOrder)
        o->m_scene->take(*o); // the dropped owner destroys the object
    // Also closes the slots left by objects moved to another scene.
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()})
        scene->compactIfSparse();
}

void Engine::dontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->m_transform.parent())
        root = &root->m_transform.parent()->sceneObject();
    if (root->m_scene == m_persistentScene.get()) return;
    root->moveSubtree(*root->m_scene, *m_persistentScene);
}

SceneObject* Engine::find(std::string_view name) const {
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()})
        if (SceneObject* o = scene->find(name)) return o;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Scenes

void Engine::registerScene(const std::string& name, SceneRecipe recipe) {
    // The order of registration gives the build index: the first scene is 0. If a name is
    // registered twice, loading by name finds the first.
    m_sceneRecipes.emplace_back(name, std::move(recipe));
}

void Engine::loadScene(const std::string& name) {
    for (size_t i = 0; i < m_sceneRecipes.size(); ++i)
        if (m_sceneRecipes[i].first == name) return loadScene(static_cast<int>(i));
    Log::error("Engine - scene '" + name + "' is not in the build");
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("Engine - no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Only a request is stored, so the calling hook can finish before its own scene is unloaded. A
    // later request replaces one still pending.
    m_pendingLoad = PendingLoad{buildIndex, std::make_shared<SceneLoad>(), m_time.frameCount};
    m_pendingLoad->operation->sceneName = m_sceneRecipes[static_cast<size_t>(buildIndex)].first;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoad>();
    op->sceneName = name;
    for (size_t i = 0; i < m_sceneRecipes.size(); ++i)
        if (m_sceneRecipes[i].first == name) {
            // An asynchronous load spends at least one whole frame loading.
            m_pendingLoad = PendingLoad{static_cast<int>(i), op, m_time.frameCount + 1};
            return op;
        }
    Log::error("Engine - scene '" + name + "' is not in the build");
    // An unknown name returns an operation already marked done, so code waiting on it does not
    // wait forever.
    op->isDone = true;
    return op;
}

void Engine::processSceneLoad() {
    if (!m_pendingLoad || m_time.frameCount < m_pendingLoad->notBeforeFrame) return;
    PendingLoad load = std::move(*m_pendingLoad);
    m_pendingLoad.reset();

    for (auto& s : m_systems)
        s.system->onSceneUnloading(*m_activeScene);
    unloadScene(*m_activeScene);
    const auto& [name, recipe] = m_sceneRecipes[static_cast<size_t>(load.buildIndex)];
    m_activeScene = std::make_unique<Scene>(*this, name, load.buildIndex);
    Log::info("Engine - loading scene " + name);
    {
        BuildScope build(*this);
        recipe(*this);
    }
    m_activeScene->m_loaded = true;
    load.operation->progress = 1;
    load.operation->isDone = true;
    onSceneLoaded.raise(*m_activeScene);
}

void Engine::unloadScene(Scene& scene) {
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* o : scene.rootObjects())
        roots.emplace_back(o);
    for (auto& ref : roots)
        if (SceneObject* o = ref.get()) destroyNow(*o);
    scene.clear();
    scene.m_loaded = false;
}

} // namespace platform
