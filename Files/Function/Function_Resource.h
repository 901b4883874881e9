// The resource family of built-ins: querying, creating, changing, saving and
// deleting sprites, backgrounds, legacy sounds, fonts, scripts, paths, time
// lines, objects and rooms while the game runs, and finding any resource by
// name. An index that names nothing makes a getter answer -1 (the exists
// built-ins 0, the name getters "<undefined>") and a setter do nothing;
// failures that the built-ins report are non-fatal error reports.
#pragma once

#include <cstdint>

// Registers the family's 178 names in their order (the start-up's
// "Resource.." step).
void InitResourceFunctions();

// Every instance of the current room, active or deactivated, that shows the
// sprite or takes it as its mask recomputes its bounding box on its next use.
void Sprite_MarkUsersDirty(int32_t sprite);
