/*
 * Gives the shared record its storage, zeroed before any event.
 */
#include "Files/Base/Event_Current.h"

CurrentEventRecord Event_Current{};
