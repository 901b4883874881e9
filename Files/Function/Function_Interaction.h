#pragma once
// The interaction family of built-ins: dialogs, splash screens, the
// high-score table and the input built-ins. Registration also gives the
// window its first caption, "Hollin".
void Interaction_RegisterBuiltins();
