#include "Files/Run/Run_State.h"

#include <string>

#include "Files/Graphics/Graphics_Dialog.h"
#include "Linux/SystemM.h"

int32_t Run_RoomRequest = ROOM_REQUEST_NONE;

void OS_PostQuit() { System_PostQuit(); }

namespace {
std::string& DisplayName() {
    static std::string name = "Hollin";
    return name;
}
}  // namespace

const char* Run_GameDisplayName() { return DisplayName().c_str(); }
void Run_SetGameDisplayName(const char* name) { DisplayName() = name && name[0] ? name : "Hollin"; }

void OS_MessageBox(const char* text) {
    GR_PrepareForDialog();
    System_MessageBox(Run_GameDisplayName(), text ? text : "", MessageBoxKind::Plain);
}
