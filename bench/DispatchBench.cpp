// The event stages and collision queries in bulk: the Step stage over 10,000
// instances with an empty Step event, and a place test against 1,000
// instances.
#include <benchmark/benchmark.h>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Motion/Motion_Commands.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Events.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

void Nothing(CObjectInstance*, CObjectInstance*) {}
const CompiledFunctionEntry kFunctions[] = {{"empty", Nothing, nullptr}};

// One object with an empty Step event, a 16 x 16 sprite and a live room.
struct World {
    World() {
        Code_SetCompiledFunctions(kFunctions, 1);
        Variable_SetSlotCounts(32, 0);
        Object_InitTable();
        auto* object = new CObjectDef();
        object->index = 0;
        ObjectEventSlot& slot = object->events[EVENT_STEP];
        slot.count = 1;
        slot.events = static_cast<CEvent**>(MEMORY_ALLOC(sizeof(CEvent*)));
        slot.events[0] = new CEvent();
        slot.events[0]->text = "";
        slot.events[0]->code = CCode_FromIndex(0, false);
        Object_Insert(object);
        ObjectLists_Build();
        Sprite_Init();
        sprite = Sprite_AddEmpty();
        CSprite* s = Sprite_Get(sprite);
        s->width = s->height = 16;
        s->frameCount = 1;
        s->box = SpriteBox{0, 0, 15, 15};
        s->precise = false;
        Run_Room = &room;
    }
    ~World() {
        CRoom_Clear(&room);
        Run_Room = nullptr;
        ObjectLists_Free();
        Object_FreeAll();
        Sprite_Init();
        Variable_SetSlotCounts(0, 0);
        Code_SetCompiledFunctions(nullptr, 0);
        Pending_DepthChanges.Free();
    }
    void Populate(int count) {
        for (int i = 0; i < count; i++) {
            CObjectInstance* instance = CRoom_CreateInstance(&room, static_cast<float>(i % 100) * 20,
                                                             static_cast<float>(i / 100) * 20, 0);
            Instance_SetSpriteIndex(instance, sprite);
        }
    }
    CRoom room;
    int32_t sprite = -1;
};

void BM_StepStage10000(benchmark::State& state) {
    World world;
    world.Populate(10000);
    for (auto _ : state) Events_Step(0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepStage10000)->Unit(benchmark::kMicrosecond);

// place_meeting(x, y, all) of one instance against 1,000 others (a grid of
// 16 x 16 boxes 20 pixels apart): at a place where every instance is tested
// and none meets, and at a place where one meets.
void BM_PlaceMeeting1000(benchmark::State& state) {
    World world;
    world.Populate(1000);
    CObjectInstance* mover = CRoom_CreateInstance(&world.room, 0, 0, 0);
    Instance_SetSpriteIndex(mover, world.sprite);
    const bool meets = state.range(0) != 0;
    const float x = meets ? 40.0f : 2000.0f, y = meets ? 0.0f : 2000.0f;
    if (Instance_PlaceMeeting(mover, -3, x, y) != meets) {
        state.SkipWithError("the place test does not give the expected answer");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Instance_PlaceMeeting(mover, -3, x, y));
    state.SetLabel(meets ? "meets one" : "meets none");
}
BENCHMARK(BM_PlaceMeeting1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
