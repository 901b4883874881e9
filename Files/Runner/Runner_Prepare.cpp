/*
 * Runs the preparation steps in enum order through a table of installed functions, writing a
 * step's progress text before its work. Work has to be installed with Prepare_SetStep before
 * PrepareGame runs, since an empty slot counts as success. The first failure that has a message
 * ends the run, and later steps are not started.
 */
#include "Files/Runner/Runner_Prepare.h"

#include "Files/Base/Console_Class.h"
#include "Files/Runner/Runner_Container.h"
#include "Linux/SystemM.h"

namespace {

struct StepText {
    const char* progress;  // null: the step writes nothing
    const char* failure;   // null: the step cannot fail
};

// Indexed by PrepareStep, so the rows must stay in the enum's order.
constexpr StepText STEP_TEXTS[static_cast<int>(PrepareStep::Count)] = {
    {"Extension_Prepare() \n", "Failed to prepare extension packages."},
    {"Code_Constant_Prepare() \n", "Failed to define the constants."},
    {"Script_Prepare() \n", "Failed to compile the scripts."},
    {"TimeLine_Prepare() \n", "Failed to compile the actions in the time lines."},
    {"Object_Prepare() \n", "Failed to compile the actions in the objects."},
    {"Room_Prepare() \n", "Failed to compile the actions in the objects."},
    {"Sound_Prepare() \n", "Failed to prepare the sounds."},
    {nullptr, nullptr},
};

bool (*step_work[static_cast<int>(PrepareStep::Count)])() = {};

}  // namespace

void Prepare_SetStep(PrepareStep step, bool (*work)()) {
    int index = static_cast<int>(step);
    if (index >= 0 && index < static_cast<int>(PrepareStep::Count)) step_work[index] = work;
}

bool PrepareGame() {
    for (int i = 0; i < static_cast<int>(PrepareStep::Count); i++) {
        const StepText& text = STEP_TEXTS[i];
        if (text.progress) Console_Debug->Output("%s", text.progress);
        bool ok = step_work[i] ? step_work[i]() : true;
        // A false result from a step with no failure text, as in the last row, is ignored and the
        // loop goes on.
        if (!ok && text.failure) {
            System_MessageBox(Game_Header.displayName.c_str(), text.failure, MessageBoxKind::Error);
            return false;
        }
    }
    Console_Debug->Output("InitGraphics() \n");
    Console_Debug->Output("Finished PrepareGame() \n");
    return true;
}
