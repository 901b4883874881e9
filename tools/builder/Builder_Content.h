// The content tree as the builder holds it: every resource of the game by
// name, read from the text files of the tree (content/README.md describes
// the tree and its format).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/builder/Builder_Text.h"

// One drawing step of a frame or a background image.
struct DrawOp {
    enum Kind { Clear, Rect, Outline, Ellipse, Circle, Line, Triangle, Pixel, Text, Image };
    Kind kind = Clear;
    int32_t v[6] = {};  // coordinates, in the order of the statement
    Colour colour;
    int32_t width = 1;  // outline and line thickness
    int32_t size = 12;  // text pixel size
    std::string text;
    std::string file;  // font of a text, PNG of an image (resolved paths)
};

// A picture: drawn from steps on a transparent canvas, or taken from a PNG
// (a strip of `stripCount` frames of which this is frame `stripIndex`).
struct PictureDef {
    std::vector<DrawOp> ops;
    std::string png;
    int32_t stripIndex = 0;
    int32_t stripCount = 1;
};

enum class MaskMode { None, Shared, Separate };

struct SpriteDef {
    std::string name, file;
    int32_t index = -1;
    int32_t width = 0, height = 0;  // 0: taken from the first PNG frame
    int32_t originX = 0, originY = 0;
    int32_t bboxMode = 0;  // 0 automatic, 1 full image, 2 manual
    int32_t bbox[4] = {};  // left, top, right, bottom (manual)
    bool precise = false;
    MaskMode masks = MaskMode::None;
    bool transparent = false, smooth = false, preload = false;
    std::vector<PictureDef> frames;
};

struct BackgroundDef {
    std::string name, file;
    int32_t index = -1;
    int32_t width = 0, height = 0;
    bool transparent = false, smooth = false, preload = false;
    PictureDef picture;
};

struct FontDef {
    std::string name, file;
    int32_t index = -1;
    std::string face;      // the face name stored in the record
    std::string fontFile;  // the resolved font file
    int32_t size = 12;     // pixels per em
    bool bold = false, italic = false;
    int32_t first = 32, last = 127;
    int32_t charset = 1;
    int32_t antialias = 2;  // 0 none
    float scaleX = 1, scaleY = 1;
    // Characters drawn with another character's glyph (`alias FROM TO`).
    std::map<int32_t, int32_t> aliases;
    // Characters drawn with another character's glyph between two letters or
    // digits (`join FROM TO`): the glyph of the joined form (the runner's
    // FONT_JOINED_FORMS + FROM) is TO's.
    std::map<int32_t, int32_t> joins;
};

// One voice of a synthesised sound (tools/builder/Builder_SoundSynth.cpp
// makes its samples): a wave or a noise, its pitch and its modulations, an
// envelope, a drive and filters.
struct ToneDef {
    enum Wave { Sine, Square, Saw, Triangle, Noise, Pink, Brown, Pulse, Crackle };
    Wave wave = Sine;
    double frequency = 440, frequencyEnd = -1;  // -1: no sweep; a noise's frequency is its sample-and-hold rate
    bool sweepExponential = false;              // the sweep moves by equal ratios, not equal steps
    double start = 0, duration = 0.1;
    double amplitude = 0.5;
    double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
    bool envelopeExponential = false;  // decay and release fall as a struck thing does
    double width = 0.5;                // a pulse's duty cycle
    double bend = 0, bendTime = 0.05;  // a pitch offset in semitones falling away with this time constant
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double wobble = 0, wobbleRate = 8;         // a random pitch drift (semitones) and how fast it wanders
    double fmRatio = 0, fmIndex = 0, fmIndexEnd = -1;  // a sine modulating the phase at ratio x the pitch
    double tremoloRate = 0, tremoloDepth = 0;          // Hz, 0 to 1
    double drive = 0;                                  // tanh saturation, 0 none
    double lowpass = 0, lowpassEnd = -1, highpass = 0, highpassEnd = -1, bandpass = 0, bandpassEnd = -1;
    double resonance = 0.707;  // the filters' Q
    int32_t formantCount = 0;  // band-pass peaks that shape a voice's vowel
    double formants[3] = {0, 0, 0}, formantsEnd[3] = {-1, -1, -1};
};

// What the whole mix passes through, in this order: the echo, the reverb,
// the drive and the normalisation.
struct SoundEffects {
    double echoDelay = 0, echoFeedback = 0, echoMix = 0;
    double reverbMix = 0, reverbSize = 1, reverbDecay = 1.5, reverbDamp = 6000;
    double drive = 0;
    double normalize = 0;  // the peak the mix is scaled to, 0 leaves it as mixed
};

struct SoundDef {
    std::string name, file;
    int32_t index = -1;
    int32_t kind = 101;  // 100 streamed, 101 WAV, 102 compressed, 103 decoded at load; below 100 legacy
    float volume = 1, pan = 0;
    int32_t effects = 0;
    bool preload = true;
    std::string sourceFile;  // a WAV or Ogg file taken as it is (resolved path)
    std::string extension = ".wav";
    int32_t rate = 22050;
    double length = 0;  // 0: the end of the last tone and of the effects' tail
    bool loop = false;  // what rings past the length wraps round to the start, so the seam joins
    uint32_t seed = 1;
    std::vector<ToneDef> tones;
    SoundEffects fx;
};

// A code name that begins so names a file of source text in place of a
// compiled function ("text:guy_step.txt", relative to the naming file).
constexpr const char* CODE_TEXT_PREFIX = "text:";
// The top bit of a CODE entry's length word: the offset of its source text
// follows the entry's bytecode.
constexpr uint32_t CODE_LENGTH_SOURCE_BIT = 0x80000000u;

struct EventDef {
    int32_t kind = 0;
    int32_t subKind = 0;
    std::string subObject;  // collisions: the other object's name
    std::string function;   // the compiled function run by the event
    int line = 0;
};

struct ObjectDef {
    std::string name, file;
    int32_t index = -1;
    std::string sprite, parent, mask;  // empty: none
    int spriteLine = 0, parentLine = 0, maskLine = 0;
    bool visible = true, solid = false, persistent = false;
    int32_t depth = 0;
    bool physics = false, sensor = false;
    int32_t shape = 1, group = 0;
    float density = 0.5f, restitution = 0.1f, linearDamping = 0.1f, angularDamping = 0.1f, friction = 0.2f;
    bool awake = true, kinematic = false;
    std::vector<std::pair<float, float>> shapePoints;
    std::vector<EventDef> events;
};

struct RoomBackgroundDef {
    bool visible = false, foreground = false;
    std::string image;  // background name; empty: none
    int32_t x = 0, y = 0;
    bool tileH = true, tileV = true;
    int32_t speedH = 0, speedV = 0;
    bool stretch = false;
    int line = 0;
};

struct RoomViewDef {
    bool visible = false;
    int32_t view[4] = {0, 0, 640, 480};
    int32_t port[4] = {0, 0, 640, 480};
    int32_t borderH = 32, borderV = 32;
    int32_t speedH = -1, speedV = -1;
    std::string follow;  // object name; empty: none
    int line = 0;
};

struct InstanceDef {
    std::string object;
    int32_t x = 0, y = 0;
    int32_t id = 0;  // 0: given by the builder
    float scaleX = 1, scaleY = 1;
    Colour colour{255, 255, 255, 255};
    float rotation = 0;
    std::string code;  // creation code function; empty: none
    int line = 0;
};

struct TileDef {
    std::string background;
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t x = 0, y = 0;
    int32_t depth = 1000000;
    int32_t id = 0;
    float scaleX = 1, scaleY = 1;
    Colour colour{255, 255, 255, 255};
    int line = 0;
};

struct RoomDef {
    std::string name, file;
    int32_t index = -1;
    std::string caption;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    Colour colour{0xC0, 0xC0, 0xC0, 255};
    bool showColour = true;
    bool viewsEnabled = false;
    std::string code;
    int codeLine = 0;
    bool physics = false;
    float gravityX = 0, gravityY = 10, pixelsToMetres = 0.1f;
    std::array<RoomBackgroundDef, 8> backgrounds;
    std::array<RoomViewDef, 8> views;
    std::vector<InstanceDef> instances;
    std::vector<TileDef> tiles;
};

struct PathDef {
    std::string name, file;
    int32_t index = -1;
    int32_t kind = 0;  // 1 smooth
    bool closed = false;
    int32_t precision = 4;
    struct Point {
        float x, y, speed;
    };
    std::vector<Point> points;
};

struct TimelineDef {
    std::string name, file;
    int32_t index = -1;
    std::vector<std::pair<int32_t, std::string>> moments;  // step, function
};

struct ScriptDef {
    std::string name;
    std::string function;
};

struct ShaderDef {
    std::string name, file;
    int32_t index = -1;
    int32_t kind = 1;
    std::array<std::string, 8> programs;  // 4 the vertex program, 5 the pixel program
    std::array<bool, 8> hasProgram{};
    std::vector<std::string> attributes;
};

struct ExtensionFunctionDef {
    std::string name, external;
    int32_t id = 0, convention = 12, resultType = 2;
    std::vector<int32_t> argumentTypes;
};

struct ExtensionFileDef {
    std::string name, init, final;
    int32_t kind = 1;
    std::vector<ExtensionFunctionDef> functions;
};

struct ExtensionDef {
    std::string name, file;
    int32_t index = -1;
    std::string identifier;
    std::vector<ExtensionFileDef> files;
};

struct GameDef {
    std::string fileName = "game", configName = "Default", displayName = "game", caption;
    int32_t gameId = 0;
    uint8_t guid[16] = {};
    uint8_t headerFlags = 1;
    int32_t windowWidth = 640, windowHeight = 480;
    uint32_t infoFlags = 0x20;
    uint64_t optionFlags = 0;
    uint32_t steamAppId = 0;
    std::vector<std::string> roomOrder;  // empty: every room by index
    int32_t pageSize = 2048;
    int32_t pngLevel = 6;  // zlib level of the page images
    uint32_t options[35] = {0, 0, 1, 0, 1, 100, 0, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 1, 1, 1,
                            1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    std::vector<std::pair<std::string, std::string>> constants;
};

struct Content {
    std::string root;
    GameDef game;
    // Each resource kind by index; an entry without a name is an empty index.
    std::vector<SpriteDef> sprites;
    std::vector<BackgroundDef> backgrounds;
    std::vector<FontDef> fonts;
    std::vector<SoundDef> sounds;
    std::vector<ObjectDef> objects;
    std::vector<RoomDef> rooms;
    std::vector<PathDef> paths;
    std::vector<TimelineDef> timelines;
    std::vector<ShaderDef> shaders;
    std::vector<ExtensionDef> extensions;
    std::vector<ScriptDef> scripts;
    std::vector<std::string> filesRead;  // every file the build depends on
};

// Reads the tree under `root`. Every problem of every file is reported.
bool Content_LoadTree(const std::string& root, Content* content, BuildDiagnostics& diag);

// The font file a name stands for: relative to `base`, else among the fonts
// of the system (Debian's DejaVu fonts).
std::string Content_FindFont(const std::string& base, const std::string& name);
