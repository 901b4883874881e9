/*
 * Gives the frame loop a poll that returns at once.
 */
#include "Files/Networking/Network_Main.h"

void Network_Poll() {}
