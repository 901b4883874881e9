// Shader programs the shader tests compile.
#pragma once

// Positions through hn_Matrices[4], the vertex colour on; the pixel program
// multiplies the colour by a tint and samples the base texture when asked.
inline const char* const TintVertexProgram = R"(
float4x4 hn_Matrices[5];
struct VS_IN { float4 pos : POSITION; float4 col : COLOR0; float2 uv : TEXCOORD0; };
struct VS_OUT { float4 pos : POSITION; float4 col : COLOR0; float2 uv : TEXCOORD0; };
VS_OUT main(VS_IN i) {
    VS_OUT o;
    o.pos = mul(hn_Matrices[4], i.pos);
    o.col = i.col;
    o.uv = i.uv;
    return o;
}
)";

inline const char* const TintPixelProgram = R"(
sampler2D hn_BaseTexture;
float4 tint;
float4 _offset;
int4 mode;
bool useTexture;
float4 main(float4 col : COLOR0, float2 uv : TEXCOORD0) : COLOR0 {
    float4 c = col * tint + _offset * mode.x;
    if (useTexture) c = c * tex2D(hn_BaseTexture, uv);
    return c;
}
)";

// A vertex program with a mistake in it.
inline const char* const BrokenProgram = R"(
float4 main(float4 pos : POSITION) : POSITION { return undefined_name * pos; }
)";

// A pixel program that takes the vertex program's whole output, position
// included, and writes the colour with the alpha of a constant.
inline const char* const StructPixelProgram = R"(
struct PS_IN { float4 pos : POSITION; float4 col : COLOR0; float2 uv : TEXCOORD0; };
float alpha;
float4 main(PS_IN i) : COLOR0 { return float4(i.col.rgb, alpha); }
)";
