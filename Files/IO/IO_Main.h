#pragma once
// Clears the keyboard and mouse state of both input copies, so that the keys
// and buttons that closed a dialog do not reach the game.
void IO_Clear();
