#pragma once
// Game load, as far as the step calls it. Stand-in until game save and load
// are built: no load is ever queued.
// Runs the load that game_load queued for the start of this step.
bool GameLoad_RunQueued();
