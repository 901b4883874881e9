// Calls from the game flow into scripts that other parts of the game supply
// (the message box, the splash, the research cards, the water test). They
// are run by name through the script table, so the flow works, and its
// tests run, whether or not the code of such a script is there yet: a
// script without code runs nothing and answers 0.
#pragma once

#include "HNL_Names.h"

namespace hnl {

template <typename... Arguments>
Value RunScriptNamed(const char* name, Arguments&&... arguments) {
    Value index = asset_get_index(name);
    if (index.Real() < 0 || !script_exists(index)) return Value(0);
    return script_execute(index, std::forward<Arguments>(arguments)...);
}

}  // namespace hnl
