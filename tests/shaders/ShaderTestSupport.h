// Shared set-up of the shader, vertex-format and vertex-buffer tests: the
// built-ins registered, the display on a null device (or a real window), and
// the tables emptied afterwards.
#pragma once

#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_VertexBuffer.h"
#include "Files/Graphics/Graphics_VertexFormat.h"
#include "tests/files/FileTestArea.h"
#include "tests/graphics/GraphicsFixture.h"

inline void Shaders_ResetTables() {
    Shader_Clear();
    VertexBuffer_FreeAll();
    VertexFormat_FreeAll();
    BuiltinFunction_Free();
    Error_Reset();
}

inline void Shaders_RegisterAll() {
    InitShaderFunctions();
    InitVertexFormatFunctions();
    InitVertexBufferFunctions();
}

// An array value whose first row holds the numbers.
inline ScriptValue Row(const std::vector<double>& numbers) {
    ScriptValue array{};
    array.kind = VALUE_ARRAY;
    for (size_t index = 0; index < numbers.size(); index++) {
        ScriptValue item{};
        item.real = numbers[index];
        Value_SetElement(&array, &item, static_cast<int32_t>(index));
    }
    return array;
}

// A format from the element adds named after "vertex_format_add_"; custom
// elements as {type, usage}.
inline double MakeFormat(const std::vector<std::string>& adds, const std::vector<std::pair<int, int>>& custom = {}) {
    CallReal("vertex_format_begin");
    size_t next = 0;
    for (const std::string& add : adds) {
        if (add == "custom") {
            CallReal("vertex_format_add_custom", {Real(custom[next].first), Real(custom[next].second)});
            next++;
        } else {
            CallReal(("vertex_format_add_" + add).c_str());
        }
    }
    return CallReal("vertex_format_end");
}
