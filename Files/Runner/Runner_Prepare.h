// Preparing the loaded game: the steps that turn the loaded records into a
// runnable game, each announced on Console_Debug before it runs. A failing
// step shows its message in a message box and stops the preparation (and so
// the start-up). Each module installs the work of its step; a step with no
// work installed succeeds.
#pragma once

enum class PrepareStep {
    Extensions,  // "Extension_Prepare() \n"
    Constants,   // "Code_Constant_Prepare() \n"
    Scripts,     // "Script_Prepare() \n"
    TimeLines,   // "TimeLine_Prepare() \n"
    Objects,     // "Object_Prepare() \n"
    Rooms,       // "Room_Prepare() \n"
    Sounds,      // "Sound_Prepare() \n"
    Audio,       // no progress text; cannot fail
    Count
};

// Installs (or, with null, removes) the work of a step.
void Prepare_SetStep(PrepareStep step, bool (*work)());

// Runs the steps in order; false after the first failing step's message box.
bool PrepareGame();
