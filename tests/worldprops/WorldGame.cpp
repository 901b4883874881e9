/*
 * Starts the world test game once and brings it back to a known state before each later test, so
 * the tests of a suite can share one running game. The first set-up records the ids of the live
 * instances and the hud's swag_vars and seen_array; later ones destroy whatever is not in that
 * record and write the recorded values back. Both paths then seed the random sequence and run one
 * step. The helpers run code or events in an instance's frame, and the suite's tear-down empties
 * the record so that another suite can start afresh.
 */
#include "tests/worldprops/WorldGame.h"

#include <set>
#include <vector>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_State.h"
#include "Files/Sound/Audio_Record.h"
#include "Linux/SystemM.h"

namespace {

bool started = false;
std::set<int32_t> startInstances;
std::vector<hnl::Value> startSwag, startSeen;

}  // namespace

void WorldTest::SetUp() {
    if (!started) {
        GameHarness::SetUp();
        // A failed assertion leaves SetUp here with started still false, so the next test tries
        // the start again and the tear-down does nothing.
        ASSERT_TRUE(StartGame(WORLD_CONTAINER)) << Output();
        started = true;
    }
    SetGlobal(hnl::weapon_falloff_ref, 350);
    SetGlobal(hnl::weapon_falloff_dist, 800);
    hud = First(hnl::hud);
    message = First(hnl::message);
    cursor = First(hnl::cursor);
    manager = First(hnl::swagger_manager);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(message, nullptr);
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(manager, nullptr);
    // An empty set marks the first test since the start: the state is recorded now, before a test
    // body can change it.
    if (startInstances.empty()) {
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
            if (!i->deleted) startInstances.insert(i->id);
        auto length = [&](const hnl::Var& array) {
            return static_cast<int>(On(hud, [&] { return hnl::array_length_1d(hnl::self[array]); }).Real());
        };
        for (int k = 0; k < length(hnl::swag_vars); k++) startSwag.push_back(Element(hud, hnl::swag_vars, k));
        for (int k = 0; k < length(hnl::seen_array); k++) startSeen.push_back(Element(hud, hnl::seen_array, k));
    } else {
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
            if (!i->deleted && !startInstances.count(i->id)) Instance_Destroy(i);
        // The create event runs again on the same instance, so the pointer taken above stays
        // valid.
        Perform(manager, hnl::ev_create, 0);
        Set(manager, hnl::image_alpha, 1);
        for (size_t k = 0; k < startSwag.size(); k++) SetElement(hud, hnl::swag_vars, int(k), startSwag[k]);
        for (size_t k = 0; k < startSeen.size(); k++) SetElement(hud, hnl::seen_array, int(k), startSeen[k]);
        Set(hud, hnl::current_item, "empty");
        Set(message, hnl::visible, 0);
        On(hud, [] {
            hnl::global[hnl::view_xview][0] = 0;
            hnl::global[hnl::view_yview][0] = 0;
            return hnl::Value();
        });
    }
    // Seeding follows the restore, so random numbers drawn by the manager's create event cannot
    // shift the test's sequence.
    On(hud, [] {
        hnl::random_set_seed(53);
        return hnl::Value();
    });
    Step(1);
}

void WorldTest::TearDownTestSuite() {
    if (!started) return;
    started = false;
    startInstances.clear();
    startSwag.clear();
    startSeen.clear();
    if (Run_Running) {
        Run_Running = false;
        ::EndGame();
    }
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    GameFunctions_SetBindOnLoad(false);
    AudioRecord_Enable(false);
}

hnl::Value WorldTest::On(CObjectInstance* self, const std::function<hnl::Value()>& body, CObjectInstance* other) {
    // Without an other, the instance is its own other; the frame lasts until the body has
    // returned.
    hnl::Frame frame(self, other ? other : self);
    return body();
}

void WorldTest::Perform(CObjectInstance* self, double type, double number, CObjectInstance* other) {
    hnl::Frame frame(self, other ? other : self);
    hnl::event_perform(type, number);
}

void WorldTest::Collide(CObjectInstance* self, CObjectInstance* other, const hnl::Object& with) {
    // The object index picks the event, so the two need not overlap, and a test may pass self as
    // its own other.
    Perform(self, hnl::ev_collision, with.Index(), other);
}

size_t WorldTest::PlaysOf(const hnl::Resource& sound) {
    // Nothing here empties the record of plays, so tests compare the count before and after.
    size_t n = 0;
    for (const auto& play : Plays())
        if (play.sound == sound.index) n++;
    return n;
}

bool WorldTest::Alive(CObjectInstance* instance, const hnl::Object& object) {
    // Compares pointers without reading through them; an instance that has become another object
    // is no longer found under its old one.
    for (CObjectInstance* left : Instances(object))
        if (left == instance) return true;
    return false;
}

hnl::Value WorldTest::Element(CObjectInstance* instance, const hnl::Var& array, int index) {
    return On(instance, [&] { return hnl::Value(hnl::self[array][index]); });
}

void WorldTest::SetElement(CObjectInstance* instance, const hnl::Var& array, int index, const hnl::Value& value) {
    On(instance, [&] {
        hnl::self[array][index] = value;
        return hnl::Value();
    });
}
