#pragma once
// The sound built-ins: the legacy sound functions, the CD functions with the
// media-command function, and the audio functions, registered in that order.

void Sound_RegisterBuiltins();
