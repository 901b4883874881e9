// The one reset of the runner's game state: the program's shutdown runs it
// before it closes the device and the window, and every test fixture runs it
// before and after each test, so both tear down in the same order.
#pragma once

// Frees what a loaded game put in the runner's tables (rooms, instances,
// objects, scripts, the resources, variables, constants and built-ins, the
// loaded game data and its chunk readers, the bound game functions) and
// clears the run's state, leaving the runner as before start-up: what the
// game set that lives for the whole run (the random sequence, the drawing
// and text state) starts as in a new process, so a
// second start in one process plays as the first. Nothing of the game
// runs: no event is performed.
void Runtime_Reset();
