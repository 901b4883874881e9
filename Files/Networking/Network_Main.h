#pragma once
// Sockets, as far as the frame loop calls them. Stand-in until networking
// is built: there are no sockets to poll.
// Polls every server and reads and delivers every client socket, once per step.
void Network_Poll();
