/*
 * Starts a container through the harness and brings it to a known state in which an enemy can be
 * placed, stepped and questioned. Begin comes first: it finds the HUD, the cursor and the message
 * box, and the other helpers lean on those pointers. Code that needs a running instance goes
 * through As, which makes one the current self for the length of a call; the HUD lends itself
 * where no particular instance is meant.
 */
#include "tests/support/EnemyFixture.h"

#include <algorithm>
#include <cmath>

#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Main.h"

void EnemyFixture::Begin(const std::string& container) { Begin(container, Options{}); }

// The fatal checks return from Begin, not from the test that called it; a test that must stop as
// well has to ask HasFatalFailure().
void EnemyFixture::Begin(const std::string& container, const Options& options) {
    ASSERT_TRUE(StartGame(container)) << Output();
    hud = First(hnl::hud);
    cursor = First(hnl::cursor);
    message = First(hnl::message);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(message, nullptr);
    SetGlobal(hnl::weapon_falloff_ref, 350);
    SetGlobal(hnl::weapon_falloff_dist, 800);
    // The upgrade manager's panel "shows", which holds the camera still: the
    // view stays at the room's corner wherever the player goes.
    CObjectInstance* swagger = First(hnl::swagger_manager);
    if (swagger != nullptr) {
        Set(swagger, hnl::self_confidence, 0);
        Set(swagger, hnl::visible, 1);
    }
    Step(1);  // the views are laid out by the first drawing
    // Set after the step above, so the first enemy meets exactly this count; the default 100 is
    // past the 20 steps that arms wait for.
    Set(hud, hnl::room_history, options.roomHistory);
    Set(hud, hnl::helmet, "none");
    if (options.player) Player(PLAYER_X, GROUND_Y);
    CursorAt(8, 8);
    // Seeded last, so the random numbers drawn while the room was set up do not shift the sequence
    // a test sees.
    Seed(options.seed);
}

CObjectInstance* EnemyFixture::Player(double x, double y) {
    CObjectInstance* guy = Create(hnl::guy, x, y);
    Set(guy, hnl::hold, 1000);
    return guy;
}

void EnemyFixture::RemovePlayer() {
    // Instances returns its own list, so destroying players does not disturb the loop.
    for (CObjectInstance* guy : Instances(hnl::guy)) As(guy, [] {
            hnl::instance_destroy();
            return hnl::Value();
        });
}

CObjectInstance* EnemyFixture::Marker(const hnl::Object& marker, double x, double y) { return Create(marker, x, y); }

CObjectInstance* EnemyFixture::Spawn(const hnl::Object& enemy, double x, double y,
                                     const std::vector<const hnl::Object*>& markers) {
    for (const hnl::Object* marker : markers) Marker(*marker, x, y);
    return Create(enemy, x, y);
}

CObjectInstance* EnemyFixture::SpawnBound(const hnl::Object& enemy, double x, double y,
                                          const std::vector<const hnl::Object*>& markers) {
    CObjectInstance* made = Spawn(enemy, x, y, markers);
    Step(1);
    return made;
}

CObjectInstance* EnemyFixture::ArmOf(CObjectInstance* enemy) {
    // An arm has to pass three tests: a positive id, an instance found under it, and that instance
    // still existing for the game's code.
    double id = Real(enemy, hnl::stuckid);
    // Only an instance's own id names it: 0 (unbound) is an object index.
    if (id <= 0) return nullptr;
    CObjectInstance* found = Instance_Get(static_cast<int32_t>(id));
    return found != nullptr && Exists(id) ? found : nullptr;
}

void EnemyFixture::Seed(uint32_t seed) {
    As(hud, [seed] {
        hnl::random_set_seed(seed);
        return hnl::Value();
    });
}

// Needs views already laid out (Begin's step does this): the two probes must land on different
// room points, or the divisions below have a zero divisor.
void EnemyFixture::CursorAt(double x, double y) {
    // The window's pixels map to the room's through the view and the
    // window's own size: find the window point of (x, y) from two probes,
    // then keep the pointer there.
    auto roomAt = [&](int wx, int wy) {
        InputState.mouseX[0] = InputState.windowMouseX = wx;
        InputState.mouseY[0] = InputState.windowMouseY = wy;
        // As hands back one value, so both coordinates travel in it as x * 65536 + y. Room point
        // (3, 5) packs to 196613; split takes floor(196613 / 65536) = 3 and the rest, 5. This
        // holds while y is from 0 up to, but not including, 65536.
        return As(hud, [] {
            return hnl::Value(hnl::Value(hnl::global[hnl::mouse_x]).Real() * 65536 +
                              hnl::Value(hnl::global[hnl::mouse_y]).Real());
        });
    };
    auto split = [](const hnl::Value& packed, double* rx, double* ry) {
        *rx = std::floor(packed.Real() / 65536);
        *ry = packed.Real() - *rx * 65536;
    };
    double x0, y0, x1, y1;
    split(roomAt(0, 0), &x0, &y0);
    split(roomAt(200, 200), &x1, &y1);
    // Linear from the probes at 0 and 200: if they read room x 0 and 100, room x 8 lies at window
    // x 8 * 200 / 100 = 16.
    int wx = static_cast<int>(std::lround((x - x0) * 200 / (x1 - x0)));
    int wy = static_cast<int>(std::lround((y - y0) * 200 / (y1 - y0)));
    roomAt(wx, wy);
    // The handler takes unsigned positions, so a point left of or above the window is held at 0
    // instead of wrapping to a huge number.
    IO_OnMouseMove(static_cast<uint32_t>(std::max(wx, 0)), static_cast<uint32_t>(std::max(wy, 0)));
    Set(cursor, hnl::x, x);
    Set(cursor, hnl::y, y);
}

void EnemyFixture::Perform(CObjectInstance* self, double type, double number) {
    hnl::Frame frame(self, self);
    hnl::event_perform(type, number);
}

hnl::Value EnemyFixture::As(CObjectInstance* self, const std::function<hnl::Value()>& body) {
    hnl::Frame frame(self, self);
    return body();
}

bool EnemyFixture::Exists(double id) {
    return As(hud, [id] { return hnl::Value(hnl::instance_exists(id) > 0.5 ? 1 : 0); }).Real() > 0.5;
}

// Compares addresses and never reads through the pointer, so it may be asked about an instance
// that is already gone.
bool EnemyFixture::Alive(CObjectInstance* instance, const hnl::Object& object) {
    std::vector<CObjectInstance*> all = Instances(object);
    return std::find(all.begin(), all.end(), instance) != all.end();
}

// `from` is a position in the play list: pass the size noted before a step to count what that step
// and later ones played.
size_t EnemyFixture::PlaysOf(const hnl::Resource& sound, size_t from) {
    size_t n = 0;
    for (size_t i = from; i < Plays().size(); i++)
        if (Plays()[i].sound == sound.index) n++;
    return n;
}
