// The shader compiler on Debian's glslang (the program text to SPIR-V) and
// SPIRV-Cross (SPIR-V to GLSL 3.30 for the OpenGL device). What the device
// needs besides the GLSL text is read from the SPIR-V: the semantics of the
// inputs and outputs, the global constants' block and the samplers.
//
// Between the two stages the varyings are matched by semantic (each becomes a
// variable named after it); the vertex program's position output is handed
// to the device's own conventions (pixel centres, the orientation of the
// target, the depth range) by a wrapper around the program's entry point.
#include "Files/Graphics/Graphics_ShaderCompile.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv_cross/spirv_glsl.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace {

// Whether glslang's process-wide state is set up. ShaderCompiler_Compile sets it up on first use,
// and ShaderCompiler_Shutdown clears the flag so that a later compile starts glslang again.
bool Initialised = false;

// A semantic split into name and index, so that spellings which mean the same compare equal:
// "texcoord" and "TEXCOORD0" both become TEXCOORD with index 0.
struct Semantic {
    std::string name;  // upper case, without the index
    uint32_t index = 0;
};

Semantic ParseSemantic(const std::string& text) {
    Semantic semantic;
    // Walks back over the trailing digits; what is left in front of them is the name. "Color12"
    // stops at 5, giving COLOR and 12.
    size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) digits--;
    for (size_t at = 0; at < digits; at++)
        semantic.name += static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
    // At most three digits are converted, which keeps std::stoul far from overflow. With no
    // digits, or with more than three, the index stays 0.
    if (digits < text.size() && text.size() - digits <= 3) semantic.index = static_cast<uint32_t>(std::stoul(text.substr(digits)));
    return semantic;
}

// The declaration usage of a vertex-input semantic; false for one that no
// vertex element can feed.
bool UsageOfSemantic(const Semantic& semantic, uint8_t* usage) {
    // The index plays no part here; the caller stores it separately. POSITION and SV_POSITION lead
    // to the same usage, so either spelling is fed by the same vertex element.
    static const std::pair<const char*, uint8_t> table[] = {
        {"POSITION", DDECLUSAGE_POSITION},       {"SV_POSITION", DDECLUSAGE_POSITION},
        {"BLENDWEIGHT", DDECLUSAGE_BLENDWEIGHT}, {"BLENDINDICES", DDECLUSAGE_BLENDINDICES},
        {"NORMAL", DDECLUSAGE_NORMAL},           {"PSIZE", DDECLUSAGE_PSIZE},
        {"TEXCOORD", DDECLUSAGE_TEXCOORD},       {"TANGENT", DDECLUSAGE_TANGENT},
        {"BINORMAL", DDECLUSAGE_BINORMAL},       {"TESSFACTOR", DDECLUSAGE_TESSFACTOR},
        {"POSITIONT", DDECLUSAGE_POSITIONT},     {"COLOR", DDECLUSAGE_COLOR},
        {"FOG", DDECLUSAGE_FOG},                 {"DEPTH", DDECLUSAGE_DEPTH},
        {"SAMPLE", DDECLUSAGE_SAMPLE},
    };
    for (const auto& entry : table)
        if (semantic.name == entry.first) {
            *usage = entry.second;
            return true;
        }
    return false;
}

// POSITION1 and higher are ordinary varyings; index 0 alone is the position that the vertex
// wrapper turns into gl_Position.
bool IsPosition(const Semantic& semantic) {
    return (semantic.name == "POSITION" || semantic.name == "SV_POSITION") && semantic.index == 0;
}

// Both stages build the name from the parsed semantic, and that is what links them: an output
// TEXCOORD and an input texcoord0 both become hollin_v_TEXCOORD0. Changing the scheme in one stage
// alone would break the link.
std::string VaryingName(const Semantic& semantic) {
    return "hollin_v_" + semantic.name + std::to_string(semantic.index);
}

// The SPIR-V of one stage, or the compiler's messages.
bool CompileToSpirv(const char* text, size_t length, DeviceShaderKind kind, std::vector<uint32_t>* spirv,
                    std::string* messages) {
    EShLanguage stage = kind == DSHADER_VERTEX ? EShLangVertex : EShLangFragment;
    glslang::TShader shader(stage);
    const char* strings[] = {text};
    // The length is passed along with the text, so the text needs no terminating zero. The cast is
    // in range because ShaderCompiler_Compile refuses anything above 0x7FFFFFFF.
    const int lengths[] = {static_cast<int>(length)};
    shader.setStringsWithLengths(strings, lengths, 1);
    shader.setEntryPoint("main");
    shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientVulkan, 100);
    shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // Makes glslang write each semantic into the SPIR-V as a decoration string. MatchInterface
    // reads that string, and without it every input and output would be reported as having no
    // semantic.
    shader.setEnvTargetHlslFunctionality1();
    // HLSL text need not state locations or bindings, but Vulkan SPIR-V has to carry them, so
    // glslang assigns them in mapIO below. They are provisional: MatchInterface, ReadSamplers and
    // CrossCompile replace or remove them.
    shader.setAutoMapLocations(true);
    shader.setAutoMapBindings(true);
    // The DX9 mode affects samplers and semantics. It lets sampler2D come through as one combined
    // image and sampler, the form that ReadSamplers accepts.
    auto flags = static_cast<EShMessages>(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl |
                                          EShMsgHlslDX9Compatible);
    if (!shader.parse(GetDefaultResources(), 100, false, flags)) {
        *messages = shader.getInfoLog();
        return false;
    }
    // Declared after the shader, so it is destroyed before it; glslang requires a TProgram to go
    // before the shaders added to it.
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(flags) || !program.mapIO()) {
        *messages = program.getInfoLog();
        return false;
    }
    glslang::SpvOptions options;
    options.disableOptimizer = false;
    options.validate = false;
    spv::SpvBuildLogger logger;
    glslang::GlslangToSpv(*program.getIntermediate(stage), *spirv, &logger, &options);
    // GlslangToSpv's result is not used here as a status: an empty word list is taken as the sign
    // of failure, and the logger holds the reason.
    if (spirv->empty()) {
        *messages = logger.getAllMessages();
        return false;
    }
    return true;
}

// The number of elements over all dimensions: 1 for a plain value, 6 for a [2][3] array. It is 0
// when a dimension is not a literal, for instance sized by a specialisation constant; ReadBlock
// rejects such a member.
uint32_t ArraySize(const spirv_cross::SPIRType& type) {
    uint32_t count = 1;
    for (size_t dimension = 0; dimension < type.array.size(); dimension++) {
        if (!type.array_size_literal[dimension]) return 0;
        count *= type.array[dimension];
    }
    return count;
}

// The constants of the global block, in member order, with their registers.
bool ReadBlock(spirv_cross::CompilerGLSL& glsl, const spirv_cross::Resource& block, ShaderCode* code,
               std::string* messages) {
    const spirv_cross::SPIRType& type = glsl.get_type(block.base_type_id);
    code->blockSize = static_cast<uint32_t>(glsl.get_declared_struct_size(type));
    // Indexed by the constant's registerSet, so the values of DREGSET_BOOL, DREGSET_INT4 and
    // DREGSET_FLOAT4 have to be 0, 1 and 2 in that order. Each set is numbered on its own: a
    // float4x4 followed by a float4 takes float registers 0 to 3 and then 4, while an int after
    // them still starts at int register 0.
    uint32_t next[3] = {0, 0, 0};  // bool, int4 and float4 registers
    for (uint32_t member = 0; member < type.member_types.size(); member++) {
        const spirv_cross::SPIRType& memberType = glsl.get_type(type.member_types[member]);
        ShaderConstant constant;
        constant.name = glsl.get_member_name(block.base_type_id, member);
        constant.blockOffset = glsl.type_struct_member_offset(type, member);
        uint32_t elements = ArraySize(memberType);
        if (memberType.basetype == spirv_cross::SPIRType::Struct || elements == 0) {
            *messages = "constant \"" + constant.name + "\": structures and unsized arrays are not supported\n";
            return false;
        }
        switch (memberType.basetype) {
            case spirv_cross::SPIRType::Float:
                constant.registerSet = DREGSET_FLOAT4;
                constant.parameterType = SHADER_TYPE_FLOAT;
                break;
            case spirv_cross::SPIRType::Int:
                constant.registerSet = DREGSET_INT4;
                constant.parameterType = SHADER_TYPE_INT;
                break;
            case spirv_cross::SPIRType::UInt:
            // SPIR-V gives a boolean no memory layout, so a bool in a uniform block shows up as an
            // unsigned integer.
            case spirv_cross::SPIRType::Boolean:
                constant.registerSet = DREGSET_BOOL;
                constant.parameterType = SHADER_TYPE_BOOL;
                break;
            default:
                *messages = "constant \"" + constant.name + "\": type not supported\n";
                return false;
        }
        bool matrix = memberType.columns > 1;
        // glslang treats HLSL matrices as transposed, so SPIR-V's row-major layout is what HLSL
        // calls column-major. That is why rowMajor selects SHADER_CLASS_MATRIX_COLUMNS below and
        // why rows is taken from the type's columns.
        bool rowMajor = glsl.has_member_decoration(block.base_type_id, member, spv::DecorationRowMajor);
        // Registers per element and the values each of them holds.
        uint32_t slots = 1, values = memberType.vecsize;
        uint32_t slotStride = 16;
        if (matrix) {
            // One register holds one contiguous vector of the matrix in memory. A row-major member
            // with columns 4 and vecsize 3 takes 3 slots of 4 values, 16 bytes each, while rows 4
            // and columns 3 give 48 for bytes.
            slots = rowMajor ? memberType.vecsize : memberType.columns;
            values = rowMajor ? memberType.columns : memberType.vecsize;
            slotStride = glsl.type_struct_member_matrix_stride(type, member);
            constant.parameterClass = rowMajor ? SHADER_CLASS_MATRIX_COLUMNS : SHADER_CLASS_MATRIX_ROWS;
            constant.rows = memberType.columns;
            constant.columns = memberType.vecsize;
        } else {
            constant.parameterClass = memberType.vecsize > 1 ? SHADER_CLASS_VECTOR : SHADER_CLASS_SCALAR;
            constant.rows = 1;
            constant.columns = memberType.vecsize;
        }
        if (constant.registerSet == DREGSET_BOOL) values = 1;
        if (!memberType.array.empty()) {
            uint32_t arrayStride = glsl.type_struct_member_array_stride(type, member);
            // registerStride is a single distance that has to hold from register to register
            // across the whole array. For matrices this works if the next element starts right
            // after the last slot; padding between elements could not be expressed, so it is
            // refused.
            if (matrix && arrayStride != slots * slotStride) {
                *messages = "constant \"" + constant.name + "\": array layout not supported\n";
                return false;
            }
            // Outside matrices each element is one register, so the distance between registers is
            // the array's own stride.
            if (!matrix) slotStride = arrayStride;
        }
        constant.elements = elements;
        constant.registerCount = slots * elements;
        constant.registerStride = slotStride;
        // registerBytes counts the used bytes of one register in the block, and bytes the tightly
        // packed size of the whole constant. A float3 array of 2 with a stride of 16 has
        // registerBytes 12, registerStride 16 and bytes 24, so a copy between the two forms has to
        // step differently on each side.
        constant.registerBytes = values * 4;
        constant.bytes = constant.rows * constant.columns * 4 * elements;
        // Taken by reference, so the addition below moves the set's counter on for the next
        // member.
        uint32_t& counter = next[constant.registerSet];
        constant.registerIndex = counter;
        counter += constant.registerCount;
        code->constants.push_back(constant);
    }
    return true;
}

bool ReadSamplers(spirv_cross::CompilerGLSL& glsl, const spirv_cross::ShaderResources& resources, ShaderCode* code,
                  std::string* messages) {
    // Separate textures and samplers have no direct counterpart in GLSL 3.30, where a sampler
    // uniform is both at once.
    if (!resources.separate_images.empty() || !resources.separate_samplers.empty()) {
        *messages = "separate textures and sampler states are not supported: use sampler2D\n";
        return false;
    }
    // Samplers are numbered in the order SPIRV-Cross lists them, starting at 0 in each program.
    uint32_t stage = 0;
    for (const spirv_cross::Resource& sampler : resources.sampled_images) {
        const spirv_cross::SPIRType& type = glsl.get_type(sampler.type_id);
        ShaderConstant constant;
        constant.name = glsl.get_name(sampler.id);
        if (constant.name.empty()) constant.name = sampler.name;
        // Written back so that the uniform in the GLSL text is requested under the same name the
        // constant reports, even when the name came from the fallback.
        glsl.set_name(sampler.id, constant.name);
        // A sampler's binding cannot be written in plain GLSL 3.30, so the ones glslang assigned
        // are dropped here.
        glsl.unset_decoration(sampler.id, spv::DecorationBinding);
        glsl.unset_decoration(sampler.id, spv::DecorationDescriptorSet);
        constant.registerSet = DREGSET_SAMPLER;
        constant.parameterClass = SHADER_CLASS_OBJECT;
        switch (type.image.dim) {
            case spv::Dim1D: constant.parameterType = SHADER_TYPE_SAMPLER1D; break;
            case spv::Dim3D: constant.parameterType = SHADER_TYPE_SAMPLER3D; break;
            case spv::DimCube: constant.parameterType = SHADER_TYPE_SAMPLERCUBE; break;
            // Every dimension not listed above is reported as a 2D sampler.
            default: constant.parameterType = SHADER_TYPE_SAMPLER2D; break;
        }
        constant.registerIndex = stage++;
        constant.registerCount = 1;
        constant.bytes = 4;
        code->constants.push_back(constant);
    }
    return true;
}

// Renames the stage's inputs and outputs after their semantics and gives the
// vertex inputs their attribute locations.
bool MatchInterface(spirv_cross::CompilerGLSL& glsl, const spirv_cross::ShaderResources& resources,
                    DeviceShaderKind kind, ShaderCode* code, std::string* positionOut, std::string* messages) {
    // Fetches and parses the semantic of one input or output. On a missing one it fills in the
    // message, so the callers just return false.
    auto semanticOf = [&](const spirv_cross::Resource& resource, Semantic* semantic) {
        const std::string& text = glsl.get_decoration_string(resource.id, spv::DecorationHlslSemanticGOOGLE);
        if (text.empty()) {
            *messages = "\"" + resource.name + "\" has no semantic\n";
            return false;
        }
        *semantic = ParseSemantic(text);
        return true;
    };
    // Attribute locations are given out in the order the inputs are listed, without regard to the
    // semantic. The usage and index stored beside each location in code->inputs say which vertex
    // element belongs there.
    uint32_t location = 0;
    for (const spirv_cross::Resource& input : resources.stage_inputs) {
        Semantic semantic;
        if (!semanticOf(input, &semantic)) return false;
        if (kind == DSHADER_VERTEX) {
            ShaderInput entry;
            if (!UsageOfSemantic(semantic, &entry.usage)) {
                *messages = "vertex input semantic " + semantic.name + " is not supported\n";
                return false;
            }
            // OpenGL guarantees at least 16 vertex attributes, so locations 0 to 15 exist on every
            // driver.
            if (location >= 16) {
                *messages = "too many vertex inputs\n";
                return false;
            }
            // A parsed index can reach 999 but the field is one byte, so larger ones are held at
            // 255 instead of wrapping to a small index that is in use.
            entry.usageIndex = static_cast<uint8_t>(std::min<uint32_t>(semantic.index, 255));
            entry.location = location++;
            glsl.set_decoration(input.id, spv::DecorationLocation, entry.location);
            glsl.set_name(input.id, "hollin_in_" + std::to_string(entry.location));
            code->inputs.push_back(entry);
        } else {
            // A pixel program that takes the vertex program's position reads
            // the varying that carries it.
            glsl.unset_decoration(input.id, spv::DecorationLocation);
            // hollin_position_out carries the position as the vertex program wrote it; the
            // wrapper's pixel-centre and depth changes go to gl_Position alone.
            glsl.set_name(input.id, IsPosition(semantic) ? std::string("hollin_position_out") : VaryingName(semantic));
        }
    }
    for (const spirv_cross::Resource& output : resources.stage_outputs) {
        Semantic semantic;
        if (!semanticOf(output, &semantic)) return false;
        if (kind == DSHADER_VERTEX) {
            // Without locations the varyings of the two stages link by name, which is what the
            // renaming relies on.
            glsl.unset_decoration(output.id, spv::DecorationLocation);
            if (IsPosition(semantic)) {
                *positionOut = "hollin_position_out";
                glsl.set_name(output.id, *positionOut);
            } else {
                glsl.set_name(output.id, VaryingName(semantic));
            }
        } else {
            if (semantic.name != "COLOR" && semantic.name != "SV_TARGET") {
                *messages = "pixel output semantic " + semantic.name + " is not supported\n";
                return false;
            }
            // The semantic's index selects the colour output, so COLOR1 and SV_TARGET1 both become
            // hollin_colour_1 at location 1. The alpha test in WrapPixelMain reads
            // hollin_colour_0.
            glsl.set_decoration(output.id, spv::DecorationLocation, semantic.index);
            glsl.set_name(output.id, "hollin_colour_" + std::to_string(semantic.index));
        }
    }
    if (kind == DSHADER_VERTEX && positionOut->empty()) {
        // The position may have been turned into the built-in output, which has no place among
        // stage_outputs. The wrapper then reads gl_Position first and overwrites it with the
        // adjusted value.
        for (const spirv_cross::BuiltInResource& builtin : resources.builtin_outputs)
            if (builtin.builtin == spv::BuiltInPosition) *positionOut = "gl_Position";
        if (positionOut->empty()) {
            *messages = "the vertex program writes no POSITION\n";
            return false;
        }
    }
    return true;
}

// The entry point is renamed and called from a main of the device's own,
// which turns the program's position into the device's clip space.
bool WrapVertexMain(std::string* source, const std::string& position) {
    const std::string entry = "void main()";
    // The first match is taken as the entry point's definition. Renaming it in place and appending
    // the new main at the end means the old body is already defined when the new main calls it.
    size_t at = source->find(entry);
    if (at == std::string::npos) return false;
    source->replace(at, entry.size(), "void hollin_program_main()");
    *source +=
        "\nuniform vec3 hollin_ClipAdjust;\n"
        "void main()\n{\n"
        "    hollin_program_main();\n"
        "    vec4 p = " +
        position +
        ";\n"
        "    gl_Position = vec4(p.x + hollin_ClipAdjust.x * p.w, hollin_ClipAdjust.y * (p.y - hollin_ClipAdjust.z * "
        "p.w), 2.0 * p.z - p.w, p.w);\n"
        "}\n";
    return true;
}

// The pixel program's entry point is wrapped too: the device's alpha test
// (a render state) applies to the colour it writes, as it does after the
// fixed pipeline.
bool WrapPixelMain(std::string* source, bool writesColour) {
    const std::string entry = "void main()";
    // Works as in WrapVertexMain. In the text appended below, hollin_AlphaTest holds the switch,
    // the comparison and the reference. Alpha is rounded to 0..255 before comparing: 0.5 gives
    // floor(128.0), which is 128, so with comparison 5 and reference 128 the pixel is discarded,
    // and with 7 it stays. A comparison outside 1 to 7 passes.
    size_t at = source->find(entry);
    if (at == std::string::npos) return false;
    source->replace(at, entry.size(), "void hollin_program_main()");
    *source +=
        "\nuniform ivec3 hollin_AlphaTest;\n"
        "bool hollin_Passes(int comparison, int value, int reference)\n{\n"
        "    if (comparison == 1) return false;\n"
        "    if (comparison == 2) return value < reference;\n"
        "    if (comparison == 3) return value == reference;\n"
        "    if (comparison == 4) return value <= reference;\n"
        "    if (comparison == 5) return value > reference;\n"
        "    if (comparison == 6) return value != reference;\n"
        "    if (comparison == 7) return value >= reference;\n"
        "    return true;\n}\n"
        "void main()\n{\n"
        "    hollin_program_main();\n";
    // Without this condition a program that has no hollin_colour_0 would refer to an undeclared
    // name and fail to compile as GLSL.
    if (writesColour)
        *source +=
            "    if (hollin_AlphaTest.x != 0 && !hollin_Passes(hollin_AlphaTest.y, int(floor(hollin_colour_0.a * "
            "255.0 + 0.5)), hollin_AlphaTest.z)) discard;\n";
    *source += "}\n";
    return true;
}

// Reads the interface and renames it first and produces the text afterwards, because compile()
// writes out whatever names and decorations are set by then. Errors raised by SPIRV-Cross as
// exceptions pass through to ShaderCompiler_Compile.
ShaderCompileResult CrossCompile(std::vector<uint32_t>&& spirv, DeviceShaderKind kind) {
    ShaderCompileResult result;
    ShaderCode& code = result.code;
    code.kind = kind;
    spirv_cross::CompilerGLSL glsl(std::move(spirv));
    spirv_cross::CompilerGLSL::Options options;
    options.version = 330;
    options.es = false;
    // Keeps SPIRV-Cross from using the 4.20 packing extension for binding qualifiers, which GLSL
    // 3.30 lacks.
    options.enable_420pack_extension = false;
    glsl.set_common_options(options);
    spirv_cross::ShaderResources resources = glsl.get_shader_resources();

    // glslang collects loose global variables into one uniform buffer, so a second buffer means
    // that the program declares blocks of its own. A program without constants has none and skips
    // the block below.
    if (resources.uniform_buffers.size() > 1 || !resources.storage_buffers.empty() ||
        !resources.push_constant_buffers.empty()) {
        result.messages = "constant buffers other than the global constants are not supported\n";
        return result;
    }
    if (!resources.uniform_buffers.empty()) {
        const spirv_cross::Resource& block = resources.uniform_buffers[0];
        // The names differ by stage because GLSL requires uniform blocks of the same name in one
        // linked program to have matching contents, and the two stages have their own constants.
        code.blockName = kind == DSHADER_VERTEX ? "hollin_VertexConstants" : "hollin_PixelConstants";
        glsl.set_name(block.base_type_id, code.blockName);
        glsl.set_name(block.id, kind == DSHADER_VERTEX ? "hollin_vc" : "hollin_pc");
        glsl.unset_decoration(block.id, spv::DecorationBinding);
        glsl.unset_decoration(block.id, spv::DecorationDescriptorSet);
        if (!ReadBlock(glsl, block, &code, &result.messages)) return result;
    }
    if (!ReadSamplers(glsl, resources, &code, &result.messages)) return result;
    std::string position;
    if (!MatchInterface(glsl, resources, kind, &code, &position, &result.messages)) return result;
    // Looks for the name that MatchInterface has just given, so this has to come after it.
    bool writesColour = false;
    for (const spirv_cross::Resource& output : resources.stage_outputs)
        if (glsl.get_name(output.id) == "hollin_colour_0") writesColour = true;
    code.source = glsl.compile();
    bool wrapped = kind == DSHADER_VERTEX ? WrapVertexMain(&code.source, position)
                                          : WrapPixelMain(&code.source, writesColour);
    if (!wrapped) {
        result.messages = "the program has no entry point\n";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

bool ShaderCompiler_Available() { return true; }

ShaderCompileResult ShaderCompiler_Compile(const char* text, size_t length, DeviceShaderKind kind) {
    ShaderCompileResult result;
    // The upper limit keeps the length within an int, which is what glslang takes.
    if (!text || length == 0 || length > 0x7FFFFFFF) {
        result.messages = "empty program\n";
        return result;
    }
    if (!Initialised) Initialised = glslang::InitializeProcess();
    std::vector<uint32_t> spirv;
    if (!CompileToSpirv(text, length, kind, &spirv, &result.messages)) return result;
    try {
        return CrossCompile(std::move(spirv), kind);
    } catch (const std::exception& error) {
        // An exception discards the partly filled result of CrossCompile; the one returned here
        // carries the message alone.
        result.messages = std::string(error.what()) + "\n";
        result.ok = false;
        return result;
    }
}

void ShaderCompiler_Shutdown() {
    if (Initialised) glslang::FinalizeProcess();
    Initialised = false;
}
