// The path built-ins of the resource family: querying, creating, editing and
// deleting paths at run time. An index that names no path makes a getter
// answer -1 (path_exists 0, the name "<undefined>") and an edit do nothing.
#pragma once

// Registers path_name ... path_shift (33 names) in their order.
void Path_RegisterBuiltins();
