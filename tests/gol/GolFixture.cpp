#include "tests/gol/GolFixture.h"

#include "Files/Motion/Motion_Grid.h"
#include "Files/Path/Path_Main.h"

namespace hnl {
// chest_parts, the bot pieces' parent, has no events of its own yet: its
// Create only hands on to the limbs'.
HNL_EVENT(hnl_Test_chest_parts_Create) { event_inherited(); }
}  // namespace hnl

int LiveGrids() {
    int count = 0;
    for (int i = 0; i < 4096; i++)
        if (MotionGrid_Get(i)) count++;
    return count;
}

int LivePaths() {
    int count = 0;
    for (int i = 0; i < Path_Count(); i++)
        if (Path_Exists(i)) count++;
    return count;
}
