// The platform-service family's built-ins, shared between its files: the
// registration table (Zibbo_Functions.cpp) names them all in order.
#pragma once

#include <cmath>
#include <cstdint>

#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_Table.h"

#define ZIBBO_BUILTIN(name)                                                                          \
    void name([[maybe_unused]] ScriptValue* result, [[maybe_unused]] CObjectInstance* self,        \
              [[maybe_unused]] CObjectInstance* other, [[maybe_unused]] int argc,                    \
              [[maybe_unused]] ScriptValue* args)

// Virtual keys and device input.
ZIBBO_BUILTIN(F_VirtualKeyAdd);
ZIBBO_BUILTIN(F_VirtualKeyDelete);
ZIBBO_BUILTIN(F_VirtualKeyShow);
ZIBBO_BUILTIN(F_VirtualKeyHide);
ZIBBO_BUILTIN(F_DeviceMouseCheckButton);
ZIBBO_BUILTIN(F_DeviceMouseCheckButtonPressed);
ZIBBO_BUILTIN(F_DeviceMouseCheckButtonReleased);
ZIBBO_BUILTIN(F_DeviceMouseX);
ZIBBO_BUILTIN(F_DeviceMouseY);
ZIBBO_BUILTIN(F_DeviceMouseRawX);
ZIBBO_BUILTIN(F_DeviceMouseRawY);
ZIBBO_BUILTIN(F_DeviceTiltX);
ZIBBO_BUILTIN(F_DeviceTiltY);
ZIBBO_BUILTIN(F_DeviceTiltZ);
ZIBBO_BUILTIN(F_DeviceIsKeypadOpen);
ZIBBO_BUILTIN(F_DeviceNoPicture);

// Base64 and digests.
ZIBBO_BUILTIN(F_Base64Encode);
ZIBBO_BUILTIN(F_Base64Decode);
ZIBBO_BUILTIN(F_Md5StringUnicode);
ZIBBO_BUILTIN(F_Md5StringUtf8);
ZIBBO_BUILTIN(F_Md5File);
ZIBBO_BUILTIN(F_Sha1StringUnicode);
ZIBBO_BUILTIN(F_Sha1StringUtf8);
ZIBBO_BUILTIN(F_Sha1File);

// System information, display and URLs.
ZIBBO_BUILTIN(F_UrlOpen);
ZIBBO_BUILTIN(F_UrlOpenExt);
ZIBBO_BUILTIN(F_UrlGetDomain);
ZIBBO_BUILTIN(F_GetTimer);
ZIBBO_BUILTIN(F_OsGetConfig);
ZIBBO_BUILTIN(F_OsGetInfo);
ZIBBO_BUILTIN(F_OsGetLanguage);
ZIBBO_BUILTIN(F_DisplayGetDpiX);
ZIBBO_BUILTIN(F_DisplayGetDpiY);
ZIBBO_BUILTIN(F_DisplaySetGuiSize);
ZIBBO_BUILTIN(F_DisplayGetGuiWidth);
ZIBBO_BUILTIN(F_DisplayGetGuiHeight);
ZIBBO_BUILTIN(F_CodeIsCompiled);
ZIBBO_BUILTIN(F_WindowHasFocus);
ZIBBO_BUILTIN(F_OsIsPaused);
ZIBBO_BUILTIN(F_OsIsNetworkConnected);

// Purchases and cloud saves.
ZIBBO_BUILTIN(F_IapActivate);
ZIBBO_BUILTIN(F_IapStatus);
ZIBBO_BUILTIN(F_IapFilesPurchased);
ZIBBO_BUILTIN(F_IapStoreStatus);
ZIBBO_BUILTIN(F_IapProductStatus);
ZIBBO_BUILTIN(F_IapEventQueue);
ZIBBO_BUILTIN(F_IapNothing);
ZIBBO_BUILTIN(F_IapRestoreAll);
ZIBBO_BUILTIN(F_CloudFileSave);
ZIBBO_BUILTIN(F_CloudStringSave);
ZIBBO_BUILTIN(F_CloudSynchronise);

// The three locks of the family, made by the registration.
class CMutex;
CMutex* Platform_CallbackMutex();
CMutex* Platform_IapMutex();
CMutex* Platform_AchievementMutex();
void Platform_CreateMutexes();

// A text argument's text, or null for anything that is not a string.
inline const char* Zibbo_Text(const ScriptValue* args, int index) { return Arg_TextOrNull(args, index); }
// A number handed to a hook: truncated toward zero to 32 bits.
inline int32_t Zibbo_Number(const ScriptValue* args, int index) { return Arg_Trunc(args, index); }
