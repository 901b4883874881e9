#pragma once
// The audio system, as far as the frame loop calls it. Stand-in until audio
// is built: nothing plays, so a tick has nothing to advance.
// Advances the audio by one frame (streams, voices, emitters).
void Sound_Tick();
