/*
 * Brings up a 64 by 48 display, on the null device or on a window's OpenGL device, and loads a
 * fixture game on it whose drawer events log the current view, the cull rectangle and the view
 * size. Both start methods reset the graphics state, initialise the device and begin a frame
 * before they load the game. TearDown goes back through this: the game, then its resources, then
 * the open frame and the graphics state, with the window last because the device was made on it.
 */
#include "tests/roomdraw/RoomDrawWorld.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "Files/Background/Background_Main.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Linux/Graphics_DisplayM.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

std::string CullText() {
    CullRect cull = RoomDraw_GetCullRect();
    char text[96];
    std::snprintf(text, sizeof text, "cull %d,%d,%d,%d", cull.left, cull.top, cull.right, cull.bottom);
    return text;
}

void DrawerDraw(CObjectInstance* self, CObjectInstance*) {
    LogEvent("draw " + std::to_string(self->id) + " view " + std::to_string(RoomDraw_GetCurrentView()) + " " +
             CullText());
}

void DrawerGui(CObjectInstance*, CObjectInstance*) {
    char text[96];
    std::snprintf(text, sizeof text, "gui view %d size %gx%g", RoomDraw_GetCurrentView(), GR_View.viewRect[2],
                  GR_View.viewRect[3]);
    LogEvent(text);
}

}  // namespace

void RoomDrawWorld::SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

void RoomDrawWorld::RegisterChunkReaders() {
    Textures_InstallPageCreator();
    Sprite_RegisterChunkReader();
    Background_RegisterChunkReader();
}

void RoomDrawWorld::LoadFixture() {
    // The cull rectangle, the GUI size and the run globals outlive a test, so they are put back
    // before each load.
    Sprite_Init();
    Background_Init();
    Particle_FreeAll();
    RoomDraw_ResetCullRect();
    RoomDraw_SetGuiSize(-1, -1);
    Run_Globals.viewCurrent = 0;
    Run_Globals.cursorSprite = -1;
    std::string error;
    const EventFunctionMap functions = {{"drawer_draw", DrawerDraw}, {"drawer_gui", DrawerGui}};
    ASSERT_TRUE(LoadGame(ReadFileBytes(ROOMDRAW_CONTAINER), ROOMDRAW_FUNCTIONS, functions, &error)) << error;
}

void RoomDrawWorld::StartNull() {
    Graphics_ResetForTest();
    GR_SetDeviceFactory(NullFactory::Make);
    GR_SetGameSize(64, 48);
    ASSERT_TRUE(GR_D3D_Init(nullptr, 64, 48, 0));
    ASSERT_TRUE(GR_D3D_StartFrame());
    LoadFixture();
}

void RoomDrawWorld::StartWindow() {
    Graphics_ResetForTest();
    window = DisplayM_CreateWindow(64, 48, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->context, nullptr) << "an OpenGL 3.3 core context";
    GR_SetGameSize(64, 48);
    ASSERT_TRUE(GR_D3D_Init(window, 64, 48, 0));
    // The cast has to fail: a NullDevice here would mean the test had fallen back to running
    // without OpenGL.
    ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
    GR_ShowWindowOnce();
    ASSERT_TRUE(GR_D3D_StartFrame());
    Texture_SetInterpolation(false);
    LoadFixture();
}

void RoomDrawWorld::TearDown() {
    GameFixture::TearDown();
    Sprite_Shutdown();
    Background_Shutdown();
    Particle_FreeAll();
    Surface_FreeAll();
    Texture_FreeAll();
    RoomDraw_ResetCullRect();
    // A start that failed early began no frame, so the depth decides whether there is one to end.
    if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
    Graphics_ResetForTest();
    if (window) DisplayM_DestroyWindow(window);
    window = nullptr;
}
