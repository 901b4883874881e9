#include "Files/Debug/Debug_Window.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files/Base/Error_Main.h"
#include "Files/Base/IniFile.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Debug/Profiler_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Collision.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Value.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Linux/Debug_WindowM.h"
#include "Linux/Dialog_HostM.h"

DebugForm* DebugWindow = nullptr;

namespace {
void NoControl() {}
int32_t NoFrame() { return 0; }
}  // namespace

DebugGameControl DebugWindow_Game = {NoControl, NoControl, NoControl, NoControl, NoFrame, NoControl, NoControl};

namespace {

constexpr int32_t LABEL_IDS[6] = {DEBUG_LABEL_ROOM_SPEED, DEBUG_LABEL_FPS,           DEBUG_LABEL_MOUSE_ID,
                                  DEBUG_LABEL_INSTANCES,  DEBUG_LABEL_TEXTURE_SWAPS, DEBUG_LABEL_VERTEX_BATCHES};
constexpr const char* UNABLE = "Unable to evaluate";
constexpr const char* FORM_SECTION = "DebugForm";
constexpr int32_t VK_CONTROL_KEY = 17;
constexpr int32_t VK_DELETE_KEY = 46;
constexpr int32_t VK_C_KEY = 'C';
constexpr int32_t VK_RETURN_KEY = 13;
constexpr int32_t VK_ESCAPE_KEY = 27;

const DebugMenuItem RUN_ITEMS[] = {
    {"&Run", DEBUG_CMD_RUN, false},         {"&Pause", DEBUG_CMD_PAUSE, false}, {"&Step", DEBUG_CMD_STEP, false},
    {"R&estart", DEBUG_CMD_RESTART, true}, {"Stop", DEBUG_CMD_STOP, false},
};
const DebugMenuItem WATCH_ITEMS[] = {
    {"&Add", DEBUG_CMD_ADD_WATCH, false},
    {"C&hange", DEBUG_CMD_CHANGE_WATCH, false},
    {"&Delete", DEBUG_CMD_DELETE_WATCH, false},
    {"&Clear", DEBUG_CMD_CLEAR_WATCHES, false},
};
const DebugMenuItem TOOLS_ITEMS[] = {
    {"Show &Global Variables", DEBUG_CMD_SHOW_GLOBALS, false},
    {"Show Instance Variables", DEBUG_CMD_SHOW_INSTANCE_VARIABLES, false},
    {"Show &Instances", DEBUG_CMD_SHOW_INSTANCES, false},
    {"Show &Messages", DEBUG_CMD_SHOW_MESSAGES, false},
};

// A key of the menu bar: answers whether the key belonged to it.
bool MenuKey(DebugForm* form, const DebugWindowEvent& event) {
    int32_t key = event.key;
    if (form->openMenu >= 0) {
        if (key == VK_ESCAPE_KEY) {
            form->openMenu = -1;
            return true;
        }
        const DebugMenu& menu = DEBUG_MENUS[form->openMenu];
        for (int32_t i = 0; i < menu.count; i++) {
            if (key != 0 && DebugMenu_Mnemonic(menu.items[i].text) == key) {
                DebugWindow_ChooseMenuItem(form->openMenu, i);
                return true;
            }
        }
    }
    if (!event.alt) return form->openMenu >= 0;  // an open menu takes every key
    for (int32_t m = 0; m < DEBUG_MENU_COUNT; m++) {
        if (key != 0 && DebugMenu_Mnemonic(DEBUG_MENUS[m].title) == key) {
            form->openMenu = m;
            return true;
        }
    }
    return form->openMenu >= 0;
}

std::string Format(const char* format, double value) {
    int size = std::snprintf(nullptr, 0, format, value);
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

// Whether v times the scale is a 32-bit integer to within 1e-12.
bool Fits(double v, double scale) {
    double product = v * scale;
    if (!(product >= -2147483648.0 && product <= 2147483647.0)) return false;
    double rounded = std::nearbyint(product);
    return std::fabs(product - rounded) < 1e-12;
}

double BuiltinReal(const char* name, CObjectInstance* instance) {
    int32_t index = BuiltinVariable_Find(name);
    const BuiltinVariableEntry* entry = index >= 0 ? BuiltinVariable_Get(index) : nullptr;
    ScriptValue value{};
    if (entry && entry->getter && instance) entry->getter(instance, 0, &value);
    double real = Value_IsReal(&value) ? value.real : 0;
    Value_Free(&value);
    return real;
}

void SetLabel(DebugForm* form, int32_t id, const std::string& text) {
    int32_t slot = DebugForm_LabelSlot(id);
    if (slot >= 0) form->labels[slot] = text;
}

std::string LongText(double value) { return std::to_string(static_cast<long long>(value)); }

void RefreshPanes(DebugForm* form) {
    for (int32_t i = 0; i < DEBUG_PANE_COUNT; i++) {
        DebugPane& pane = form->panes[i];
        if (!pane.visible) continue;
        if (i == DEBUG_PANE_GLOBALS) DebugWindow_FillGlobals(form, &pane);
        if (i == DEBUG_PANE_INSTANCES) DebugWindow_FillInstances(&pane);
        if (i >= DEBUG_PANE_LOCALS_FIRST && i <= DEBUG_PANE_LOCALS_LAST) DebugWindow_FillInstanceVarRows(&pane);
    }
}

DebugWatch* SelectedWatch(DebugForm* form, int32_t* index) {
    int32_t row = form->watchExpressions.Selection();
    if (row < 0 || row >= static_cast<int32_t>(form->watches.size())) return nullptr;
    *index = row;
    return &form->watches[static_cast<size_t>(row)];
}

void DeleteSelectedWatch(DebugForm* form) {
    int32_t index = -1;
    if (!SelectedWatch(form, &index)) return;
    form->watches.erase(form->watches.begin() + index);
    DebugWindow_RefreshWatchLists(form);
}

void AskForWatch(DebugForm* form, bool change) {
    std::string answer;
    if (change) {
        int32_t index = -1;
        DebugWatch* watch = SelectedWatch(form, &index);
        if (!watch) return;
        if (Dialog_Host()->InputQuery("Provide an expression.", "Please type in the expression",
                                      watch->expression.c_str(), &answer)) {
            watch->expression = answer;
            watch->evaluated = false;
            DebugWindow_RefreshWatchLists(form);
        }
    } else if (Dialog_Host()->InputQuery("Provide an expression", "Please type in the expression", "", &answer)) {
        DebugWindow_AddWatch(answer.c_str());
    }
    DebugWindow_Refresh();
}

bool ReadRect(IniFile* ini, const char* section, DebugRect* rect) {
    const char* keys[4] = {"bottom", "top", "left", "right"};
    for (const char* key : keys) {
        if (!ini->FindKey(section, key)) return false;
    }
    rect->bottom = ini->ReadInt(section, "bottom", 0);
    rect->top = ini->ReadInt(section, "top", 0);
    rect->left = ini->ReadInt(section, "left", 0);
    rect->right = ini->ReadInt(section, "right", 0);
    return true;
}

}  // namespace

int32_t DebugForm_LabelSlot(int32_t label_id) {
    for (int32_t i = 0; i < 6; i++) {
        if (LABEL_IDS[i] == label_id) return i;
    }
    return -1;
}

const std::string& DebugForm_Label(const DebugForm* form, int32_t label_id) {
    static const std::string none;
    int32_t slot = DebugForm_LabelSlot(label_id);
    return slot >= 0 ? form->labels[slot] : none;
}

std::string Value_ToDebugText(const ScriptValue* value) {
    if (!value) return {};
    if (Value_IsString(value)) return value->text ? value->text : "";
    if (!Value_IsReal(value)) return {};
    double v = value->real;
    if (Fits(v, 1)) return std::to_string(static_cast<int32_t>(std::nearbyint(v)));
    if (Fits(v, 100)) return Format("%.2f", v);
    if (Fits(v, 10000)) return Format("%.4f", v);
    if (Fits(v, 1000000)) return Format("%.6f", v);
    if (Fits(v, 100000000)) return Format("%.8f", v);
    return Format("%10.10f", v);
}

DebugForm* DebugForm_Construct() {
    auto* form = new DebugForm();
    for (DebugPane& pane : form->panes) DebugPane_Init(&pane);
    form->watchExpressions.id = 1059;
    form->watchValues.id = 1060;
    return form;
}

void DebugWindow_Create(DebugForm* form) {
    DebugWindow = form;
    if (Startup_Settings.debugMode || !form->ini) {
        form->ini = new IniFile();
        form->ini->Open("Debug.ini", false);
    }
    form->settingsLoaded = false;
    form->watches.clear();
    form->displayFps = (DebugOverlay_Flags & OVERLAY_SHOW_FPS) != 0;
    form->watchExpressions.rows.clear();
    form->watchExpressions.itemData.clear();
    form->watchExpressions.selected.clear();
    form->watchExpressions.InsertRow(0, "Expressions");
    form->watchExpressions.itemData[0] = 10101;
    form->watchExpressions.Select(0);
    for (int32_t i = 0; i <= DEBUG_PANE_LOCALS_LAST; i++) DebugPane_Setup(&form->panes[i], i);
    DebugPane_Init(&form->panes[9]);
}

void DebugWindow_LoadSettings(DebugForm* form) {
    form->settingsLoaded = true;
    form->live = true;
    if (!form->watchInstance) form->watchInstance = Instance_New(0, 0, 0, 0, false);
    IniFile* ini = form->ini;
    if (!ini) return;
    if (std::strcmp(ini->ReadString(FORM_SECTION, "FPSVisible", ""), "false") == 0) {
        DebugOverlay_Flags &= ~OVERLAY_SHOW_FPS;
        form->displayFps = false;
    }
    for (int32_t i = 0; i < DEBUG_PANE_COUNT; i++) {
        DebugPane& pane = form->panes[i];
        if (!pane.window) continue;
        const char* section = pane.section.c_str();
        bool visible = std::strcmp(ini->ReadString(section, "Visible", ""), "true") == 0;
        DebugRect placement;
        if (ReadRect(ini, section, &placement)) pane.placement = placement;
        if (!visible) continue;
        pane.visible = false;
        if (i < DEBUG_PANE_LOCALS_FIRST) {
            DebugPane_Show(form, &pane);
        } else if (ini->FindKey(section, "InstanceID")) {
            DebugWindow_OpenInstance(ini->ReadString(section, "InstanceID", ""), &pane);
        }
    }
    int32_t count = ini->FindKey(FORM_SECTION, "NumWatches") ? ini->ReadInt(FORM_SECTION, "NumWatches", 0) : 0;
    for (int32_t i = 0; i < count && i < 100000; i++) {
        std::string key = "Watch" + std::to_string(i);
        if (ini->FindKey(FORM_SECTION, key.c_str())) {
            DebugWindow_AddWatch(ini->ReadString(FORM_SECTION, key.c_str(), ""));
        }
    }
}

void DebugWindow_Refresh() {
    DebugForm* form = DebugWindow;
    if (!Run_Running || !Run_Room || !form || !Startup_Settings.debugMode) return;
    if (!form->settingsLoaded) DebugWindow_LoadSettings(form);
    if (form->live) {
        SetLabel(form, DEBUG_LABEL_ROOM_SPEED, "Room Speed: " + std::to_string(Run_Timing.fps));
        SetLabel(form, DEBUG_LABEL_FPS, "FPS: " + LongText(Profiler_FpsReal));
        SetLabel(form, DEBUG_LABEL_TEXTURE_SWAPS, "Num Tex Swaps: 0");
        SetLabel(form, DEBUG_LABEL_VERTEX_BATCHES, "Num Vertex Batches: 0");
        SetLabel(form, DEBUG_LABEL_INSTANCES,
                 "inst: " + LongText(BuiltinReal("instance_count", form->watchInstance)));
        DebugWindow_UpdateMouseInstance(form);
        DebugWindow_EvaluateWatches(form);
        form->shown = true;
    }
    RefreshPanes(form);
}

void DebugWindow_EvaluateWatches(DebugForm* form) {
    bool show_errors = Error_ShowErrors;
    Error_Trap = true;
    Error_ShowErrors = false;
    for (DebugWatch& watch : form->watches) {
        std::string expression = watch.expression;
        CCode* code = CCode_FromText(expression.c_str(), true);
        ScriptValue result{};
        bool ok = code->Compile("watch");
        if (ok) {
            Code_ErrorFlag = false;
            ok = Code_ExecuteMarkError(form->watchInstance, form->watchInstance, code, &result) && !Code_ErrorFlag;
        }
        watch.value = ok ? Value_ToDebugText(&result) : UNABLE;
        watch.evaluated = true;
        Value_Free(&result);
        delete code;
    }
    Error_Trap = false;
    Error_ShowErrors = show_errors;
    if (!form->watches.empty()) DebugWindow_RefreshWatchLists(form);
}

void DebugWindow_RefreshWatchLists(DebugForm* form) {
    int32_t selected = form->watchExpressions.Selection();
    int32_t count = static_cast<int32_t>(form->watches.size());
    for (int32_t i = 0; i < count; i++) {
        const DebugWatch& watch = form->watches[static_cast<size_t>(i)];
        DebugList_SetRow(&form->watchExpressions, i, watch.expression.substr(0, 512));
        DebugList_SetRow(&form->watchValues, i, watch.value.substr(0, 512));
    }
    DebugList_Truncate(&form->watchExpressions, count);
    DebugList_Truncate(&form->watchValues, count);
    form->watchExpressions.Select(selected);
    form->watchValues.Select(selected);
}

void DebugWindow_AddWatch(const char* expression) {
    if (!DebugWindow) return;
    DebugWindow->watches.push_back({expression ? expression : "", "", false});
    DebugWindow_RefreshWatchLists(DebugWindow);
}

CObjectInstance* DebugWindow_FindInstance(int32_t id, const char* name) {
    if (!Run_Room) return nullptr;
    for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
        if (!instance->IsLive()) continue;
        if (instance->id == id) return instance;
        const char* object = Object_GetName(instance->objectIndex);
        if (name && object && std::strcmp(object, name) == 0) return instance;
    }
    return nullptr;
}

bool DebugWindow_OpenInstance(const char* text, DebugPane* pane) {
    DebugForm* form = DebugWindow;
    if (!form || !text) return false;
    int32_t id = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    std::string name = "##########";
    if (id == 0 && text[0] != '0') {
        id = -1;
        name = text;
    }
    CObjectInstance* instance = DebugWindow_FindInstance(id, name.c_str());
    if (!instance) return false;
    if (!pane) pane = DebugWindow_PaneForInstance(form, instance);
    DebugWindow_FillInstanceVars(pane, instance);
    DebugPane_Show(form, pane);
    return true;
}

void DebugWindow_UpdateMouseInstance(DebugForm* form) {
    if (!Run_Running || !Run_Room) return;
    float mx = static_cast<float>(BuiltinReal("mouse_x", form->watchInstance));
    float my = static_cast<float>(BuiltinReal("mouse_y", form->watchInstance));
    CObjectInstance* found = nullptr;
    for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
        if (instance->IsLive() && Instance_CollisionPoint(instance, mx, my, true)) {
            found = instance;
            break;
        }
    }
    if (!found) {
        SetLabel(form, DEBUG_LABEL_MOUSE_ID, "mouse id: ");
        return;
    }
    if (BuiltinReal("mouse_button", form->watchInstance) > 0 && IO_KeyDown(VK_CONTROL_KEY)) {
        DebugPane* pane = DebugWindow_PaneForInstance(form, found);
        DebugWindow_FillInstanceVars(pane, found);
        DebugPane_Show(form, pane);
    }
    SetLabel(form, DEBUG_LABEL_MOUSE_ID, "mouse id: " + std::to_string(found->id));
}

void DebugWindow_WheelWatches(DebugForm* form, int32_t step) {
    int32_t rows = form->watchExpressions.Count();
    if (rows == 0) return;
    int32_t row = form->watchExpressions.Selection() + step;
    if (row < 0) row = 0;
    if (row > rows - 1) row = rows - 1;
    form->watchExpressions.Select(row);
    form->watchValues.Select(row);
}

void DebugWindow_OnMessage(const DebugWindowEvent& event) {
    DebugForm* form = DebugWindow;
    if (!form) return;
    if (event.kind == DebugEventKind::KeyUp) {
        if (event.key == VK_DELETE_KEY) form->deleteHeld = false;
        return;
    }
    bool in_form = event.focus == DebugFocus::Form || event.focus == DebugFocus::WatchList;
    if (event.kind == DebugEventKind::KeyDown && in_form && MenuKey(form, event)) return;
    bool in_pane = event.focus == DebugFocus::Pane && event.pane >= 0 && event.pane < DEBUG_PANE_COUNT;
    if (event.kind == DebugEventKind::KeyDown && in_pane &&
        (event.key == VK_RETURN_KEY || event.key == VK_ESCAPE_KEY)) {
        DebugPane_Hide(&form->panes[event.pane]);  // the pane's OK and Cancel
        return;
    }
    bool in_messages = event.focus == DebugFocus::Pane && event.pane == DEBUG_PANE_MESSAGES;
    if (event.kind == DebugEventKind::KeyDown && event.key == VK_C_KEY && event.ctrl && in_messages) {
        DebugWindow_CopyMessages();
        return;
    }
    if (event.focus == DebugFocus::WatchList) {
        if (event.kind == DebugEventKind::Wheel && event.wheel != 0) {
            DebugWindow_WheelWatches(form, event.wheel > 0 ? 1 : -1);
        } else if (event.kind == DebugEventKind::KeyDown && event.key == VK_DELETE_KEY) {
            if (!event.repeat && !form->deleteHeld) DeleteSelectedWatch(form);
            form->deleteHeld = true;
        }
        return;
    }
    if (event.focus == DebugFocus::Pane && event.kind == DebugEventKind::Wheel && event.wheel != 0 &&
        event.pane >= 0 && event.pane < DEBUG_PANE_COUNT) {
        DebugPane_Wheel(&form->panes[event.pane], event.wheel > 0 ? -1 : 1);
    }
}

const DebugMenu DEBUG_MENUS[DEBUG_MENU_COUNT] = {
    {"&Run", RUN_ITEMS, 5},
    {"&Watch", WATCH_ITEMS, 4},
    {"&Tools", TOOLS_ITEMS, 4},
};

char DebugMenu_Mnemonic(const char* text) {
    for (const char* c = text; c && *c; c++) {
        if (*c != '&') continue;
        if (c[1] == '&') {
            c++;  // "&&" shows one '&'
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c[1])));
    }
    return 0;
}

std::string DebugMenu_Label(const char* text) {
    std::string label;
    for (const char* c = text; c && *c; c++) {
        if (*c == '&') {
            if (c[1] != '&') continue;
            c++;
        }
        label += *c;
    }
    return label;
}

void DebugWindow_ChooseMenuItem(int32_t menu, int32_t item) {
    DebugForm* form = DebugWindow;
    if (!form || menu < 0 || menu >= DEBUG_MENU_COUNT || item < 0 || item >= DEBUG_MENUS[menu].count) return;
    form->openMenu = -1;
    DebugWindow_Command(DEBUG_MENUS[menu].items[item].command);
}

void DebugWindow_Command(int32_t command) {
    DebugForm* form = DebugWindow;
    if (!form) return;
    switch (command) {
        case DEBUG_CMD_RUN:
            if (Run_Running && Run_Paused) {
                DebugWindow_Game.start();
                if (!Run_Running) DebugWindow_Game.stop();
            }
            break;
        case DEBUG_CMD_PAUSE:
            if (Run_Running && !Run_Paused) DebugWindow_Game.pause();
            break;
        case DEBUG_CMD_STEP:
            if (Run_Running && Run_Paused) DebugWindow_Game.step();
            break;
        case DEBUG_CMD_RESTART:
            if (Run_Running) {
                DebugWindow_Show(false);
                DebugWindow_Game.restart();
                if (Run_Paused) {
                    DebugWindow_Game.start();
                    DebugWindow_Game.frame();
                    if (!Run_Running) DebugWindow_Game.endGame();
                }
            }
            break;
        case DEBUG_CMD_STOP:
            if (Run_Running) DebugWindow_Game.stop();
            break;
        case DEBUG_CMD_ADD_WATCH: AskForWatch(form, false); break;
        case DEBUG_CMD_CHANGE_WATCH: AskForWatch(form, true); break;
        case DEBUG_CMD_DELETE_WATCH: DeleteSelectedWatch(form); break;
        case DEBUG_CMD_CLEAR_WATCHES:
            form->watches.clear();
            form->watchExpressions.Select(0);
            DebugWindow_RefreshWatchLists(form);
            break;
        case DEBUG_CMD_SHOW_GLOBALS: DebugPane_Show(form, &form->panes[DEBUG_PANE_GLOBALS]); break;
        case DEBUG_CMD_SHOW_INSTANCES: DebugPane_Show(form, &form->panes[DEBUG_PANE_INSTANCES]); break;
        case DEBUG_CMD_SHOW_MESSAGES: DebugPane_Show(form, &form->panes[DEBUG_PANE_MESSAGES]); break;
        case DEBUG_CMD_SHOW_INSTANCE_VARIABLES: {
            std::string answer;
            if (Dialog_Host()->InputQuery("Showing Local Variables.", "Please provide the instance id or object name.",
                                          "", &answer)) {
                DebugWindow_OpenInstance(answer.c_str(), nullptr);
            }
            break;
        }
        case DEBUG_CMD_DISPLAY_FPS:
            form->displayFps = !form->displayFps;
            if (form->displayFps) {
                DebugOverlay_Flags |= OVERLAY_SHOW_FPS;
            } else {
                DebugOverlay_Flags &= ~OVERLAY_SHOW_FPS;
            }
            break;
        default: break;
    }
}

void DebugWindow_Show(bool show) {
    if (DebugWindow) DebugWindow->shown = show;
}

void DebugWindow_Print(const char* text) { DebugWindow_AddMessage(text); }

void DebugWindow_Close() {
    DebugForm* form = DebugWindow;
    if (!form) return;
    form->shown = false;
    form->live = false;
    if (Run_Paused) {
        Run_Paused = false;
        Run_Running = true;
    }
    if (IniFile* ini = form->ini) {
        ini->WriteKey(FORM_SECTION, "FPSVisible", (DebugOverlay_Flags & OVERLAY_SHOW_FPS) ? "true" : "false");
        int32_t written = 0;
        for (const DebugWatch& watch : form->watches) {
            if (watch.expression.empty()) continue;
            ini->WriteKey(FORM_SECTION, ("Watch" + std::to_string(written)).c_str(), watch.expression.c_str());
            written++;
        }
        ini->WriteKey(FORM_SECTION, "NumWatches", std::to_string(written).c_str());
        for (DebugPane& pane : form->panes) {
            const char* section = pane.section.c_str();
            if (pane.visible) {
                ini->WriteKey(section, "Visible", "true");
                ini->WriteKey(section, "bottom", std::to_string(pane.windowRect.bottom).c_str());
                ini->WriteKey(section, "top", std::to_string(pane.windowRect.top).c_str());
                ini->WriteKey(section, "left", std::to_string(pane.windowRect.left).c_str());
                ini->WriteKey(section, "right", std::to_string(pane.windowRect.right).c_str());
                ini->WriteKey(section, "InstanceID", std::to_string(pane.instanceId).c_str());
            } else {
                ini->WriteKey(section, "Visible", "false");
            }
        }
        Memory_Free(ini->Save());
        ini->Close();
        delete ini;
        form->ini = nullptr;
    }
    for (DebugPane& pane : form->panes) {
        pane.window = false;
        pane.visible = false;
    }
}

void DebugWindow_Delete() {
    DebugForm* form = DebugWindow;
    if (!form) return;
    DebugView_Destroy();
    if (form->ini) {
        form->ini->Close();
        delete form->ini;
    }
    if (form->watchInstance) Instance_Free(form->watchInstance);
    delete form;
    DebugWindow = nullptr;
}
