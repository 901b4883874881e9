/*
 * Takes the runner from its command line to a running game and back down again. Startup_Main looks
 * for the data file, parses the switches into Startup_Settings, registers the modules, then runs
 * Startup_InitEngine for the tables and Startup_InitGame for the game file, window, graphics and
 * first room. MainLoop turns frames until Run_Running goes false, and Startup_Shutdown takes
 * things down whether or not the game started. The order matters throughout: parsing depends on
 * whether a data file was found, the window's size comes from the game's header, and the device
 * needs the window.
 */
#include "Files/Run/Run_Startup.h"

#include <sys/resource.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Action/Function_Action.h"
#include "Files/Code/Code_Interpreter.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/HNL.h"
#include "Files/Background/Background_Main.h"
#include "Files/Function/Function_Buffer.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Function/Function_Win8.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Zibbo_Functions.h"
#include "Files/DPlay/DPlay_Main.h"
#include "Files/Graphics/Graphics_3DBuiltins.h"
#include "Files/Graphics/Graphics_Functions.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_VertexBuffer.h"
#include "Files/Graphics/Graphics_VertexFormat.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Support/Support_Crc32.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/IO/IO_Gamepad.h"
#include "Files/IO/LoadSave.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/ErrorForm_Main.h"
#include "Files/Debug/Profiler_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Font/Font_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/Support/Support_File.h"
#include "Files/IO/IO_Record.h"
#include "Files/Motion/Motion_Functions.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Function/Function_Steam.h"
#include "Files/Function/Zibbo_Achievements.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Options_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Sound/Sound_Libraries.h"
#include "Files/Path/Path_Functions.h"
#include "Files/Path/Path_Main.h"
#include "Files/Physics/Physics_Functions.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Runner/Runner_Prepare.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Function_Sound.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Timeline/Timeline_Main.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Files/Variable/Variable_Main.h"
#include "Linux/Graphics_DisplayM.h"
#include "Linux/Graphics_WindowM.h"
#include "Linux/SystemM.h"

namespace {

// Set by Startup_InitGame and destroyed by Startup_Shutdown; null before, after, and when a start
// fails before the window is made.
PlatformWindow* main_window = nullptr;

// The game's code is compiled into the program. A program that links no
// game code yet still runs compiled-form game data: its table is empty.
const CompiledFunctionEntry no_functions[1] = {{"", nullptr, nullptr}};
// The count is 0, so the single row of no_functions is no entry; it is there because a C++ array
// needs at least one element.
const CompiledGame game_without_code{no_functions, 0, hnl::ResolveNames};

constexpr int32_t DEFAULT_WINDOW_WIDTH = 640;
constexpr int32_t DEFAULT_WINDOW_HEIGHT = 480;

// A switch that takes a file name reads the next token; one that stands last
// takes the empty name.
struct Tokens {
    // Read position in the caller's text, which must outlive this object because no copy is made.
    const char* at;
    std::string token;

    // Splits at bytes below 33, that is at spaces and control characters, except inside quotes.
    // Quote marks toggle the quoted state and are dropped, so -game "my game.hgd" gives two
    // tokens, -game and my game.hgd. A pair of quotes with nothing inside still counts as a token,
    // an empty one, and an unclosed quote runs to the end of the text. The casts matter where char
    // is signed: the bytes of a non-ASCII letter would be negative there and split the name.
    bool Next() {
        while (*at && static_cast<unsigned char>(*at) < 33) at++;
        if (!*at) return false;
        token.clear();
        bool quoted = false;
        for (; *at; at++) {
            if (*at == '"') {
                quoted = !quoted;
                continue;
            }
            if (!quoted && static_cast<unsigned char>(*at) < 33) break;
            token += *at;
        }
        return true;
    }
    std::string Name() { return Next() ? token : std::string(); }
};

bool FileIsReadable(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// Set by Startup_KeepTerminalQuiet: the session log waits for the save
// area, whose name follows the game's.
bool quiet_terminal = false;
bool session_log_waiting = false;

// Acts once per request, because the flag drops before anything can fail. It has to wait until the
// game's name is known, since the save area is named after it; with no usable area the session log
// is given no file.
void OpenSessionLog() {
    if (!session_log_waiting) return;
    session_log_waiting = false;
    std::string area = LoadSave_SaveDirectory();
    if (area.empty() || !File_CreateDirectory(area.c_str())) {
        Console_SetSessionLog(nullptr);
        return;
    }
    Console_SetSessionLog((area + STARTUP_SESSION_LOG).c_str());
}

void ShowLoadFailure(const std::string& why) {
    Console_Debug->Output("Failed to load the game\n");
    std::string text = "Failed to load the game\n" + why;
    System_MessageBox(Run_GameDisplayName(), text.c_str(), MessageBoxKind::Error);
}

void ShowLoadFailure() { ShowLoadFailure(Form_LoadError()); }

// The graphics for the game, once the window exists.
bool InitGraphicsForGame(int32_t width, int32_t height) {
    Console_Debug->Output("GR_D3D_Init()\n");
    GR_SetGameSize(width, height);
    // The texture steps below come only after the device exists, so a failure here returns before
    // any of them runs.
    if (!GR_D3D_Init(main_window, width, height, Game_Header.infoFlags)) return false;
    Startup_Mark("device");
    Console_Debug->Output("Background_InitTextures()\n");
    Background_InitTextures();
    Console_Debug->Output("Sprite_InitTextures()\n");
    Sprite_InitTextures();
    Console_Debug->Output("Font_InitTextures()\n");
    Font_InitTextures();
    GR_PostInitTextures();
    Startup_Mark("textures");
    return true;
}

// Each pass runs one frame, then handles the window's messages, then checks the limits, where 0
// means no limit. Clearing Run_Running, here or from a message, ends the loop at the next test and
// never in the middle of a pass.
void MainLoop() {
    int64_t limit = Startup_FrameLimit();
    int64_t presentLimit = Startup_PresentLimit();
    int64_t frames = 0, presented = 0;
    while (Run_Running) {
        // A pass may present nothing, so the display's own counter is compared to find out. A pass
        // that presents adds one to presented, however far that counter moved.
        int64_t presentsBefore = GR_Display.framesPresented;
        Run_Frame();
        // A frame that changes the room shows nothing: the first frame is
        // the first one presented.
        if (GR_Display.framesPresented > presentsBefore && presented++ == 0) Startup_Mark("first-frame");
        Startup_FrameMark(frames);
        OS_ProcessMessages();
        // The increment stands to the left of &&, so frames are counted even without a limit. With
        // a limit of 3 the count reaches 3 at the end of the third pass, and no fourth one starts.
        if (++frames >= limit && limit > 0) Run_Running = false;
        if (presented >= presentLimit && presentLimit > 0) Run_Running = false;
    }
}

}  // namespace

// Builds a line that Tokens can split again: the arguments run, -game and my game.hgd become run
// -game "my game.hgd".
std::string Startup_JoinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; i++) {
        std::string argument = argv[i] ? argv[i] : "";
        if (i > 0) line += ' ';
        // An empty argument needs its quotes as well. Without them it would vanish from the line,
        // and an empty name after -game would let the next switch be taken as the name.
        bool quote = argument.empty() || argument.find_first_of(" \t\r\n") != std::string::npos;
        if (quote) line += '"';
        line += argument;
        if (quote) line += '"';
    }
    return line;
}

// The directory must end in '/', since the file name is appended directly. When nothing is found,
// gameFile keeps its value.
bool Startup_FindDataFile(const std::string& directory) {
    std::string path = directory + "data.hgd";
    Startup_Settings.dataFileFound = FileIsReadable(path);
    if (Startup_Settings.dataFileFound) Startup_Settings.gameFile = path;
    return Startup_Settings.dataFileFound;
}

void Startup_ParseCommandLine(const char* text) {
    StartupSettings& s = Startup_Settings;
    s.debugMode = false;
    s.externalCallsOff = false;
    s.withholdExternalBuiltins = false;
    s.record = false;
    s.playback = false;
    s.noAudio = false;
    s.inAWindow = false;
    s.gameSwitchWithoutName = false;
    s.profilerMode = 0;
    Code_UseVM = true;
    Tokens tokens{text ? text : "", std::string()};
    bool first = true;
    while (tokens.Next()) {
        if (first) {  // the program's own path
            first = false;
            continue;
        }
        const std::string& t = tokens.token;
        if (t == "-debug") {
            if (!s.dataFileFound) {
                s.debugMode = true;
                s.profilerMode = 2;
            }
        } else if (t == "-trace") {
            s.trace = true;
        } else if (t == "-ext") {
            s.externalCallsOff = true;
        } else if (t == "-noerrors") {
            Error_ShowErrors = false;
        } else if (t == "-oldexec") {
            Code_UseVM = false;
        } else if (t == "-noaudio") {
            s.noAudio = true;
        } else if (t == "-inawindow") {
            s.inAWindow = true;
        } else if (t == "-game") {
            std::string name = tokens.Name();  // consumed even when data.hgd decides
            if (!s.dataFileFound) {
                s.gameFile = name;
                // There is no dialog to ask for the file: the switch without
                // one must not quietly start the built-in game.
                s.gameSwitchWithoutName = name.empty();
            }
        } else if (t == "-record" || t == "-playback") {
            (t == "-record" ? s.record : s.playback) = true;
            // Name() overwrites the token that t refers to, so the line that tells the two
            // switches apart has to come before this one. Both share one file name, and the later
            // switch's name wins.
            s.inputFile = tokens.Name();
        } else if (t == "-steam") {
            s.withholdExternalBuiltins = true;
        } else if (t == "-software") {
            GR_Display.softwareVertexProcessing = true;
        } else if (t == "-intel") {
            GR_Display.manualClears = true;
            GR_Display.retireBuffers = true;
        } else if (t == "-vanillaGFX") {
            GR_Display.skipDriverDetection = true;
        } else if (t == "-output") {
            s.outputLog = tokens.Name();
            Console_SetLogFile(0, s.outputLog.c_str());
        } else if (t == "-debugoutput") {
            s.debugLog = tokens.Name();
            Console_SetLogFile(1, s.debugLog.c_str());
        }
    }
    Options_InAWindow = s.inAWindow;
    // The overlay's word: 2 (the fps line and the bars) with -debug, else 0.
    DebugOverlay_Flags = static_cast<uint32_t>(s.profilerMode);
}

// Runs before the engine and the game start, so that the chunk readers and prepare steps are in
// place when the game file is opened.
void Startup_RegisterModules() {
    Textures_InstallPageCreator();
    Sprite_RegisterChunkReader();
    Background_RegisterChunkReader();
    Font_InstallChunkReader();
    Script_InstallChunkReader();
    Extension_InstallChunkReader();
    Shader_RegisterChunkReader();
    TimeLine_RegisterChunkReader();
    Sound_RegisterModule();
    Path_RegisterChunkReader();
    Form_RegisterChunkReader(Form_Tag("OBJT"), Object_Load, Object_InitTable);
    Form_RegisterChunkReader(Form_Tag("ROOM"), Room_LoadChunk, Room_InitTable);
    Prepare_SetStep(PrepareStep::Extensions, Extension_Prepare);
    Prepare_SetStep(PrepareStep::Constants, Code_Constant_Prepare);
    Prepare_SetStep(PrepareStep::Scripts, Script_Prepare);
    Prepare_SetStep(PrepareStep::Objects, Object_Prepare);
    Prepare_SetStep(PrepareStep::Rooms, Room_CompileCode);
    // Handed over instead of called here, because Startup_RegisterBuiltins reads
    // Game_Header.infoFlags, which needs the game's header.
    Form_SetBuiltinRegistration(Startup_RegisterBuiltins);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_ROOM, Room_Find);
    // Only clears the flag: a quit lets the current pass of MainLoop finish, after which
    // Startup_Main calls EndGame.
    OS_SetQuitHandler([] { Run_Running = false; });
}

namespace {

// A row of the family table holds one function, so registrations that share a label are wrapped
// like this. The order inside a wrapper fixes ids just as the order of the rows does.
void RegisterBufferFamily() {
    Buffer_RegisterBuiltins();
    InitVertexBufferFunctions();
}

void RegisterPlatformFamily() {
    Platform_RegisterBuiltins();
    Win8_RegisterBuiltins();
}

void RegisterShaderFamily() {
    InitShaderFunctions();
    InitVertexFormatFunctions();
    Steam_RegisterBuiltins();
}

}  // namespace

// Option_NoExternals is settled before the first family runs, and either the -steam switch or the
// header's flag is enough to set it. A family added anywhere but at the end shifts the ids of
// those that follow.
void Startup_RegisterBuiltins() {
    // Each family registers in this order, so a built-in's id follows from
    // it. Families whose modules are not part of the runner yet register
    // nothing; the Windows 8 names stand last of all.
    Option_NoExternals = Startup_Settings.withholdExternalBuiltins ||
                         (Game_Header.infoFlags & GAME_INFO_NO_EXTERNAL_CALLS) != 0;
    struct Family {
        const char* label;
        void (*registration)();
    };
    // The first row registers no names: it reads the score file. Highscore_Init has already filled
    // the table during the engine's start, so a missing file leaves the placeholders standing.
    const Family families[] = {
        {"HighScore..", Highscore_Load},
        {"Game..", Motion_RegisterBuiltins},
        {"Math..", Math_RegisterBuiltins},
        {"Graphic..", InitGraphicsFunctions},
        {"Action..", Action_RegisterBuiltins},
        {"File..", File_RegisterBuiltins},
        {"Resource..", InitResourceFunctions},
        {"Interaction..", Interaction_RegisterBuiltins},
        {"3D..", InitD3DFunctions},
        {"Particle..", Particle_RegisterBuiltins},
        {"Misc..", Misc_RegisterBuiltins},
        {"DS..", DS_RegisterBuiltins},
        {"Sound..", Sound_RegisterBuiltins},
        {"DPlay..", MPlay_RegisterBuiltins},
        {"Physics..", Physics_RegisterBuiltins},
        {"Gamepad..", Gamepad_RegisterBuiltins},
        {"Buffers..", RegisterBufferFamily},
        {"Networking..", Network_RegisterBuiltins},
        {"Shaders..", RegisterShaderFamily},
        {"Zibbo..", RegisterPlatformFamily},
    };
    for (const Family& family : families) {
        Console_Debug->Output("%s", family.label);
        if (family.registration) family.registration();
    }
    Console_Debug->Output("Fini\n");
}

namespace {

// Null when nobody listens; otherwise told the name of each engine step.
StartupStepObserver EngineStepObserver = nullptr;

void ClearPendingLists() {
    Pending_ObjectChanges.Clear();
    Pending_DepthChanges.Clear();
    Pending_Activations.Clear();
}

}  // namespace

void Startup_SetStepObserver(StartupStepObserver observer) { EngineStepObserver = observer; }

bool Startup_InitEngine() {
    // The engine's tables in their order. The built-in images of the
    // textures (the particle shapes, the debug font) are made where they
    // are used on this platform, so the table handed over is empty; the
    // platform's common controls and image library need no start. The
    // FreeType library starts with the font table, before the messages.
    struct Step {
        const char* name;
        void (*run)();
    };
    // Lambdas without captures convert to plain function pointers, so calls that need arguments
    // can share the table with functions that take none.
    static const Step steps[] = {
        {"built-in images", [] { Textures_SetBuiltinImages(nullptr, 0); }},
        {"crc32 table", CRC32_InitTable},
        {"temporary directory", [] { File_InitTempDirectory(); }},
        {"circle precision", Draw_InitCirclePrecision},
        {"constants", Constant_RegisterBuiltins},
        {"window views", WindowView_ClearAll},
        {"particles", Particle_FreeAll},
        {"run state", Run_InitGlobals},
        {"sound", Sound_Startup},
        {"built-in variables", BuiltinVariable_Init},
        {"paths", Path_Init},
        {"high scores", Highscore_Init},
        {"pending lists", ClearPendingLists},
        {"fonts", Font_Init},
        {"messages", [] { OS_ProcessMessages(); }},
    };
    // The observer hears the name before the step runs, so if a step hangs or crashes, the last
    // name heard is the culprit.
    for (const Step& step : steps) {
        if (EngineStepObserver) EngineStepObserver(step.name);
        step.run();
    }
    // The steps return nothing, so none can report a failure and the result is true whenever the
    // loop ends.
    return true;
}

// Goes from the game file to its header, the window, the graphics, input and the debugger, and
// ends in Startup_DoTheWork. A failure returns false at once without undoing anything, since
// Startup_Main runs the same shutdown either way.
bool Startup_InitGame() {
    if (Startup_Settings.gameSwitchWithoutName) {
        const char* why = "the -game switch needs a file name";
        Console_Debug->Output("Game data error: %s\n", why);
        ShowLoadFailure(why);
        return false;
    }
    // A path is passed only when -game named a file and no data.hgd was found. The pointer refers
    // to the string inside Startup_Settings, which outlives the call.
    const char* game_file = Startup_Settings.dataFileFound || Startup_Settings.gameFile.empty()
                                ? nullptr
                                : Startup_Settings.gameFile.c_str();
    if (!RunnerLoadGame(game_file)) {
        ShowLoadFailure();
        return false;
    }
    Console_Debug->Output("Get Resolution\n");
    // Must succeed before the window is made, because the display name and the window's size below
    // are read from Game_Header.
    if (!Form_PreLoad()) {
        ShowLoadFailure();
        return false;
    }
    Run_SetGameDisplayName(Game_Header.displayName.c_str());
    OpenSessionLog();
    // Each side falls back on its own: a header with width 0 and height 600 gives a window of 640
    // by 600.
    int32_t width = Game_Header.windowWidth > 0 ? Game_Header.windowWidth : DEFAULT_WINDOW_WIDTH;
    int32_t height = Game_Header.windowHeight > 0 ? Game_Header.windowHeight : DEFAULT_WINDOW_HEIGHT;

    Console_Debug->Output("Create Window\n");
    main_window = Window_Create(width, height);
    if (!main_window) return false;  // the window said why
    Startup_Mark("window");
    Console_Debug->Output("Init Graphics\n");
    if (!InitGraphicsForGame(width, height)) return false;
    Console_Debug->Output("IO Init\n");
    // The flags and the file name are set before IO_Init, so that input starts with the recording
    // or playback already chosen.
    IO_RecordFlag = Startup_Settings.record;
    IO_PlaybackFlag = Startup_Settings.playback;
    IO_SetInputFileName(Startup_Settings.inputFile.c_str());
    IO_Init();
    Console_Debug->Output("Process Messages\n");
    OS_ProcessMessages();
    Console_Debug->Output("Splash!\n");
    Console_Debug->Output("Start Frame\n");
    GR_D3D_StartFrame();
    Console_Debug->Output("Part Create Textures\n");
    Particle_CreateTextures();
    Console_Debug->Output("Debug Init Remote Interface\n");
    Debug_InitRemoteInterface();
    Console_Debug->Output("VM Init\n");
    VM_ResetBreakpoints();
    // "Trace" of options.ini, read with the game file, stands over -trace.
    VM_TraceCalls = Options_Ini.traceGiven ? Options_Ini.trace : Startup_Settings.trace;
    // A game whose header's first byte is 0 asks for the remote debugger.
    if (Game_Header.flags == 0) Debug_StartServer();
    Console_Debug->Output("Create Score Form\n");
    Console_Debug->Output("Create Load Form\n");
    Console_Debug->Output("Create Error Form\n");
    ErrorForm_Init();
    Console_Debug->Output("Do The Work\n");
    return Startup_DoTheWork();
}

// Loads the game's data, sets up the global variables, prepares the game and enters the first
// room. The globals come before PrepareGame and Run_Start, so they exist by the time the game's
// code can run.
bool Startup_DoTheWork() {
    // A fixed seed makes std::rand give the same sequence on every start.
    std::srand(STARTUP_RANDOM_SEED);
    if (!LoadGameData()) {
        ShowLoadFailure();
        return false;
    }
    Startup_Mark("game-data");
    Variable_InitGlobals();
    Console_Debug->Output("PrepareGame()\n");
    if (!PrepareGame()) return false;
    Runner_ReleaseEmbeddedMedia();
    Console_Debug->Output("Run_Start\n");
    Run_Start();
    Startup_Mark("first-room");
    return true;
}

// Also runs after a failed start, so any part of the game may never have been made. Scores are
// saved before Runtime_Reset clears the game's data and before Highscore_Free empties the table.
// Runtime_Reset in turn comes before GR_D3D_Release, so the game's resources are freed while the
// device still exists.
void Startup_Shutdown() {
    Debug_StopServer();
    Achievement_SaveCache();
    Network_Shutdown();
    Steam_Shutdown();
    Sound_Quit();
    Sound_FreeAll();
    (void)Highscore_Save();  // at the end nothing more can be done; the console says why it failed
    File_RemoveTempDirectory();
    GR_ReleaseScreenTarget();
    Runtime_Reset();
    GR_D3D_Release();
    // Follows the release of the device, which was set up on this window. Clearing the pointer
    // afterwards keeps a later start in the same process from seeing a destroyed window.
    DisplayM_DestroyWindow(main_window);
    main_window = nullptr;
    Window_Reset();
    Run_FreeGlobals();
    Highscore_Free();
}

// Returns 0 after a game that ran and 1 when it could not start. The early return for a missing
// display skips the shutdown, as no module has been registered and no engine table set up by then.
int Startup_Main(int argc, char** argv) {
    Startup_Mark("main");
    Startup_SetCommandLine(Startup_JoinArguments(argc, argv).c_str());
    // Files of the working directory whose names hold '@' are not unpacked
    // into folders here: names found on disk must not steer moves.
    Startup_FindDataFile(System_ExecutableDirectory());
    // Parses the fixed area and not the whole line, so a switch beyond its first 8,191 characters
    // has no effect.
    Startup_ParseCommandLine(Startup_CommandLineArea);
    if (quiet_terminal) {
        if (Startup_Settings.debugMode) Console_SetDebugOnTerminal(true);
        if (!Startup_Settings.debugLog.empty()) {
            // With a -debugoutput file named, the flag is dropped so that OpenSessionLog later
            // returns at once.
            session_log_waiting = false;
            Console_SetSessionLog(nullptr);
        }
        Sound_QuietLibraries(Startup_Settings.debugMode);
    }
    // Without a display named (or a driver asked for) the game does not
    // start at all, and nothing of it is touched: no save area, no session
    // log. (A display named that SDL cannot reach stops the window.)
    std::string missing = DisplayM_MissingDisplay();
    if (!missing.empty()) {
        Console_Error("%s\n", missing.c_str());
        return 1;
    }
    Startup_RegisterModules();
    // A compiled game that is already set stays; the empty table only fills the gap.
    if (!Code_GetCompiledGame()) Code_SetCompiledGame(&game_without_code);
    int exit_code = 0;
    if (Startup_InitEngine()) {
        if (Startup_InitGame()) {
            MainLoop();
        } else {
            exit_code = 1;
        }
    }
    // MainLoop returns only once Run_Running is false, so EndGame follows every game that got as
    // far as the loop.
    if (!Run_Running) EndGame();
    IO_Shutdown();
    OS_PostQuit();
    System_TakeQuit();
    Startup_Shutdown();
    return exit_code;
}

// Call it before Startup_Main, which looks at quiet_terminal right after parsing the switches. A
// -debug that took effect turns the terminal's debug text on again there.
void Startup_KeepTerminalQuiet() {
    quiet_terminal = true;
    session_log_waiting = true;
    Console_SetDebugOnTerminal(false);
    Console_HoldSessionLog();
}

// Prints the step's name, the microseconds since the first mark, the clock itself and the peak
// memory use. The first call fixes the starting time even when marks are off, which is why
// Startup_Main makes it before anything else. The environment is read once, and the variable only
// has to exist: an empty value or "0" switches the marks on too.
void Startup_Mark(const char* step) {
    static const bool wanted = std::getenv("HOLLIN_STARTUP_MARKS") != nullptr;
    static const int64_t start = System_ClockMicros();
    if (!wanted) return;
    int64_t now = System_ClockMicros();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "hollin-startup %s %lld %lld %ld\n", step, static_cast<long long>(now - start),
                 static_cast<long long>(now), usage.ru_maxrss);
    std::fflush(stderr);
}

void Startup_FrameMark(int64_t frame) {
    static const bool wanted = std::getenv("HOLLIN_FRAME_MARKS") != nullptr;
    if (!wanted) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Turns a timeval into microseconds: 2 seconds and 500 microseconds give 2000500. User and
    // system time are added up below, so the last figure printed is the processor time used since
    // the process began, not that of one frame.
    auto micros = [](const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec; };
    std::fprintf(stderr, "hollin-frame %lld %d %lld %lld\n", static_cast<long long>(frame), Run_RoomIndex,
                 static_cast<long long>(System_ClockMicros()), micros(usage.ru_utime) + micros(usage.ru_stime));
    std::fflush(stderr);
}

namespace {

// A positive count from the environment, else 0.
int64_t CountFromEnvironment(const char* name) {
    const char* setting = std::getenv(name);
    if (!setting || !*setting) return 0;
    char* end = nullptr;
    long long count = std::strtoll(setting, &end, 10);
    // The whole text must be a number: "120" gives 120, while "120x", "abc" and "-5" give 0. A
    // number too large for the type is clamped by strtoll to the largest value, a limit that is
    // never reached in practice.
    return end && *end == 0 && count > 0 ? count : 0;
}

}  // namespace

int64_t Startup_FrameLimit() { return CountFromEnvironment("HOLLIN_FRAME_LIMIT"); }

// Counts only passes that presented something, while the frame limit counts every pass, so a pass
// that just changes the room uses up none of this one.
int64_t Startup_PresentLimit() { return CountFromEnvironment("HOLLIN_PRESENT_LIMIT"); }
