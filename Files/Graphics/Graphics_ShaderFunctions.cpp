// The shader built-ins and the texture-stage built-ins that go with them.
// Misuse is reported without abort and changes nothing.
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_ShaderCompile.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"

namespace {

using Self = CObjectInstance*;

// The prefix is the script name shown to the user, so a call yields a message such as "shader_set:
// Illegal argument count".
void Report(const char* prefix, const char* text) {
    std::string message = std::string(prefix) + ": " + text;
    Error_ShowReport(message.c_str(), false);
}

// With argc 0 this gives true, so callers check the argument count first.
bool AllReal(int argc, const ScriptValue* args) {
    for (int index = 0; index < argc; index++)
        if (!Value_IsReal(&args[index])) return false;
    return true;
}

// The shader of a handle argument, with the reports of shader_set's texts.
ShaderRecord* ShaderArgument(const char* prefix, int argc, int wanted, const ScriptValue* args) {
    // The count is tested before args[0] is read, since a call without arguments has no such
    // element.
    if (argc != wanted) {
        Report(prefix, "Illegal argument count");
        return nullptr;
    }
    if (!Value_IsReal(&args[0])) {
        Report(prefix, "Illegal argument type");
        return nullptr;
    }
    // The record is returned whether or not it compiled. hasError is not looked at here, which
    // lets shader_is_compiled use the same lookup.
    ShaderRecord* record = Shader_Get(Arg_Round(args, 0));
    if (!record) Report(prefix, "Illegal shader handle");
    return record;
}

// Flushes and applies a pending selection before a uniform is sent.
void PrepareUniform() {
    // Geometry already queued must be drawn with the old uniform values, so the batch goes out
    // first. The setters write to the current shader, so a shader that is still pending has to
    // become current before them, or the value would land in its predecessor.
    Batch_Flush();
    if (Shader_ChangePending()) Shader_Apply();
}

// The first row of an array argument as reals.
std::vector<double> FirstRow(const ScriptValue* value) {
    // A missing array, one without rows and a row without items all give an empty vector, which
    // ArrayArguments then reports as a bad count.
    std::vector<double> row;
    const ScriptArray* array = value->array;
    if (!array || array->rowCount < 1 || !array->rows) return row;
    const ScriptArrayRow& first = array->rows[0];
    for (int32_t index = 0; index < first.length && first.items; index++) row.push_back(first.items[index].real);
    return row;
}

void shader_set(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    // The result is set before any check, so every early return leaves -1. Success returns -1 too,
    // so a script cannot tell the two apart.
    Result_Real(result, -1);
    if (argc != 1) {
        Report("shader_set", "Illegal argument count");
        return;
    }
    if (!Value_IsReal(&args[0])) {
        Report("shader_set", "Illegal argument type");
        return;
    }
    int32_t handle = Arg_Round(args, 0);
    ShaderRecord* record = nullptr;
    // -1 skips the lookup and keeps the record null, which selects the fixed pipeline. Any other
    // handle must be found, otherwise the selection stays as it was.
    if (handle != -1) {
        record = Shader_Get(handle);
        if (!record) {
            Report("shader_set", "Illegal shader handle");
            return;
        }
    }
    // The selection is recorded and then applied within the same call, so the next draw already
    // uses it.
    Shader_SetPending(record);
    if (Shader_ChangePending()) Shader_Apply();
}

void shader_reset(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    Result_Real(result, -1);
    if (argc != 0) {
        Report("shader_set", "Illegal argument count");
        return;
    }
    // Whatever was queued under the old shader is drawn before the selection changes. This flush
    // happens even when no change turns out to be pending.
    Batch_Flush();
    Shader_SetPending(nullptr);
    if (Shader_ChangePending()) Shader_Apply();
}

void shader_is_compiled(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    ShaderRecord* record = ShaderArgument("shader_set", argc, 1, args);
    // 0 stands for a failed compile as well as for a bad argument or handle; only the latter two
    // also produce a report.
    if (record) Result_Real(result, record->hasError ? 0 : 1);
}

void shader_get_uniform(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    // ShaderArgument checks only the count and the first argument, so the name's type is tested
    // here. The first two conditions leave a wrong count or a wrong handle type to ShaderArgument,
    // so one misuse gives one report, and args[1] is not read when argc is 1.
    if (argc == 2 && Value_IsReal(&args[0]) && !Value_IsString(&args[1])) {
        Report("shader_get_uniform", "Illegal argument type");
        return;
    }
    ShaderRecord* record = ShaderArgument("shader_get_uniform", argc, 2, args);
    // An unknown name gives -1 without a report. The uniform setters ignore a negative index, so a
    // script may pass the result straight on.
    if (record) Result_Real(result, Shader_FindUniform(record, Arg_Text(args, 1)));
}

void shader_get_sampler_index(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc == 2 && Value_IsReal(&args[0]) && !Value_IsString(&args[1])) {
        Report("shader_get_sampler_index", "Illegal argument type");
        return;
    }
    ShaderRecord* record = ShaderArgument("shader_get_sampler_index", argc, 2, args);
    // The value is a texture stage and not a position in the uniform table, so it belongs in
    // texture_set_stage, which quietly ignores -1.
    if (record) Result_Real(result, Shader_FindSampler(record, Arg_Text(args, 1)));
}

// (uniform, 1 to 4 values): the values as integers or floats.
void SetUniformValues(const char* name, bool integers, ScriptValue* result, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    // The uniform index plus one to four components makes two to five arguments. The upper limit
    // also keeps the copy loops below inside their four-element arrays.
    if (argc < 2 || argc > 5) {
        Report(name, "Illegal argument count");
        return;
    }
    if (!AllReal(argc, args)) {
        Report(name, "Illegal argument type");
        return;
    }
    // This comes after the checks, so a misused call does not split the batch.
    PrepareUniform();
    int32_t uniform = Arg_Round(args, 0);
    int count = argc - 1;
    if (integers) {
        // The array starts as zeros because a register holds four values: a call with the
        // components 7 and 9 has argc 3 and count 2, and gives 7, 9, 0, 0.
        int32_t values[4] = {};
        // Components are truncated, while the uniform index above is rounded.
        for (int index = 0; index < count; index++) values[index] = Arg_Trunc(args, index + 1);
        Shader_SetUniformI(uniform, count, values);
    } else {
        float values[4] = {};
        for (int index = 0; index < count; index++) values[index] = static_cast<float>(Arg_Real(args, index + 1));
        Shader_SetUniformF(uniform, count, values);
    }
}

void shader_set_uniform_i(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    SetUniformValues("shader_set_uniform_i", true, result, argc, args);
}
void shader_set_uniform_f(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    SetUniformValues("shader_set_uniform_f", false, result, argc, args);
}

// (uniform, array): the first row in whole groups of `group` values.
bool ArrayArguments(const char* name, int argc, ScriptValue* args, size_t group, std::vector<double>* row) {
    // Shared by the array built-ins. On false the report has already been made and the caller just
    // returns; on true the row holds at least one whole group.
    if (argc != 2) {
        Report(name, "Illegal argument count");
        return false;
    }
    if (!Value_IsReal(&args[0]) || !Value_IsArray(&args[1])) {
        Report(name, "Illegal argument type");
        return false;
    }
    // The pending shader is applied before the row is measured, so a row that is too short still
    // flushes the batch. Callers may read Shader_Current after a true return and get the newly
    // selected shader.
    PrepareUniform();
    *row = FirstRow(&args[1]);
    if (row->size() < group) {
        Report(name, "Illegal array count");
        return false;
    }
    // Integer division drops an incomplete last group: ten values in groups of four become 10 / 4
    // * 4 = 8, and the last two are ignored.
    row->resize(row->size() / group * group);
    return true;
}

void shader_set_uniform_i_array(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    std::vector<double> row;
    if (!ArrayArguments("shader_set_uniform_i_array", argc, args, 4, &row)) return;
    std::vector<int32_t> values;
    // The conversion goes through Arg_Saturate because a plain cast of a double outside the
    // integer's range is undefined in C++.
    for (double value : row) values.push_back(Arg_Saturate(value));
    // The setter counts registers, not values, so eight values are passed as 2.
    Shader_SetUniformIArray(Arg_Round(args, 0), static_cast<uint32_t>(values.size() / 4), values.data());
}

void shader_set_uniform_f_array(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    std::vector<double> row;
    if (!ArrayArguments("shader_set_uniform_f_array", argc, args, 4, &row)) return;
    std::vector<float> values;
    for (double value : row) values.push_back(static_cast<float>(value));
    // The division is exact, because ArrayArguments has cut the row to a multiple of four.
    Shader_SetUniformFArray(Arg_Round(args, 0), static_cast<uint32_t>(values.size() / 4), values.data());
}

void shader_set_uniform_matrix(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc != 1) {
        Report("shader_set_uniform_matrix", "Illegal argument count");
        return;
    }
    if (!Value_IsReal(&args[0])) {
        Report("shader_set_uniform_matrix", "Illegal argument type");
        return;
    }
    PrepareUniform();
    // Read only after PrepareUniform, which may just have changed the current shader. Null means
    // the fixed pipeline, which has no uniform to receive the matrix.
    ShaderRecord* current = Shader_Current();
    if (!current) return;
    Shader_SetUniformMatrix(current->matricesUniform, 1, GR_View.matrices[MATRIX_WORLD]);
}

void shader_set_uniform_matrix_array(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    std::vector<double> row;
    // A matrix is sixteen values, or four registers. A row of 40 is cut to 32 and sent as two
    // matrices.
    if (!ArrayArguments("shader_set_uniform_matrix", argc, args, 16, &row)) return;
    ShaderRecord* current = Shader_Current();
    if (!current) return;
    std::vector<float> values;
    for (double value : row) values.push_back(static_cast<float>(value));
    Shader_SetUniformMatrix(current->matricesUniform, static_cast<uint32_t>(values.size() / 16), values.data());
}

void shaders_are_supported(ScriptValue* result, Self, Self, int argc, ScriptValue*) {
    Result_Real(result, 0);
    if (argc != 0) {
        Report("shaders_are_supported", "Illegal argument count");
        return;
    }
    // Both are needed: a device that can run shaders, and a build that can compile their texts.
    Result_Real(result, GR_ShadersSupported() && ShaderCompiler_Available() ? 1 : 0);
}

void texture_set_stage(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc != 2) {
        Report("texture_set_stage", "Illegal argument count");
        return;
    }
    if (!AllReal(2, args)) {
        Report("texture_set_stage", "Illegal argument type");
        return;
    }
    int32_t stage = Arg_Round(args, 0);
    // Stages 0 to 8 are accepted; others are dropped without a report, including the -1 that
    // shader_get_sampler_index gives for an unknown sampler.
    if (stage < 0 || stage > 8) return;
    // Queued geometry must be drawn with the texture it was queued under, so the flush comes
    // before the stage changes.
    Batch_Flush();
    bool looksLikeResource = false;
    int32_t handle = Arg_Round(args, 1);
    TextureRecord* record = TextureHandle_Record(handle, &looksLikeResource);
    if (looksLikeResource) {
        Error_ShowReport("texture_set_stage: illegal texture provided, This looks like a sprite or background ID.",
                         false);
        return;
    }
    // A page reference whose slot is not in use binds nothing.
    if (!record && handle != -1) return;
    // The record is null here only for handle -1, which hands the stage no texture.
    Texture_SetStage(static_cast<uint32_t>(stage), record);
}

void TexelSize(const char* name, bool width, ScriptValue* result, int argc, ScriptValue* args) {
    // 1 is the answer whenever no size can be read: a wrong count or type, handle -1, or an unused
    // slot. Only a value that looks like a resource index is reported.
    Result_Real(result, 1);
    if (argc != 1 || !Value_IsReal(&args[0])) return;
    bool looksLikeResource = false;
    TextureRecord* record = TextureHandle_Record(Arg_Round(args, 0), &looksLikeResource);
    if (looksLikeResource) {
        std::string message = std::string(name) + ": illegal texture provided, This looks like a sprite or background ID.";
        Error_ShowReport(message.c_str(), false);
        return;
    }
    if (!record) return;
    // The size of one texel in texture coordinates: a width of 256 gives 1 / 256 = 0.00390625.
    Result_Real(result, 1.0 / (width ? record->Width() : record->Height()));
}

void texture_get_texel_width(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    TexelSize("texture_get_texel_width", true, result, argc, args);
}
void texture_get_texel_height(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    TexelSize("texture_get_texel_height", false, result, argc, args);
}

}  // namespace

// The count given here is separate from the argc tests inside the functions. The two plain uniform
// setters take a varying number of values, so they are registered for any count and rely on
// SetUniformValues to check it.
void InitShaderFunctions() {
    BuiltinFunction_Add("shader_set", shader_set, 1);
    BuiltinFunction_Add("shader_reset", shader_reset, 1);
    BuiltinFunction_Add("shader_is_compiled", shader_is_compiled, 1);
    BuiltinFunction_Add("shader_get_uniform", shader_get_uniform, 2);
    BuiltinFunction_Add("shader_get_sampler_index", shader_get_sampler_index, 2);
    BuiltinFunction_Add("shader_set_uniform_i", shader_set_uniform_i, BUILTIN_ANY_ARGUMENTS);
    BuiltinFunction_Add("shader_set_uniform_f", shader_set_uniform_f, BUILTIN_ANY_ARGUMENTS);
    BuiltinFunction_Add("shader_set_uniform_i_array", shader_set_uniform_i_array, 2);
    BuiltinFunction_Add("shader_set_uniform_f_array", shader_set_uniform_f_array, 2);
    BuiltinFunction_Add("shader_set_uniform_matrix", shader_set_uniform_matrix, 1);
    BuiltinFunction_Add("shader_set_uniform_matrix_array", shader_set_uniform_matrix_array, 2);
    BuiltinFunction_Add("shaders_are_supported", shaders_are_supported, 0);
    BuiltinFunction_Add("texture_set_stage", texture_set_stage, 2);
    BuiltinFunction_Add("texture_get_texel_width", texture_get_texel_width, 1);
    BuiltinFunction_Add("texture_get_texel_height", texture_get_texel_height, 1);
}
