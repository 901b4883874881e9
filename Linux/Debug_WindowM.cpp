/*
 * Draws the debugger's form and panes with SDL and turns SDL events into calls on the debug model.
 * DebugView_Present makes windows on first need, shows or hides them to match the model and
 * repaints them; DebugView_HandleEvent finds the window by its id and passes on clicks, keys and
 * wheel turns. The layout functions give the same rectangles for painting and for hit tests, so a
 * click meets what was drawn. Windows and textures stay in form_view and pane_views until
 * DebugView_Destroy.
 */
#include "Linux/Debug_WindowM.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/Debug/Debug_ToolImages.h"
#include "Files/Debug/Debug_Window.h"
#include "Files/Font/Font_Default.h"
#include "Linux/Dialog_HostM.h"
#include "Linux/SystemM.h"

namespace {

constexpr int FORM_WIDTH = 780, FORM_HEIGHT = 557;
constexpr int BUTTON_HEIGHT = 22;
constexpr int LINE = 16;
constexpr Uint32 DOUBLE_CLICK_MS = 400;

// SDL textures belong to the renderer that made them, so each window carries its own copy of the
// font sheet. A null member means "not made", which DebugView_Present and Free both test.
struct ViewWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* font = nullptr;
    SDL_Texture* tools = nullptr;  // the tool images side by side (the form only)
};

struct Button {
    const char* text;
    int32_t command;
};

// Entry i goes with tool image i: ToolBar draws by that index and FormClick sends the command by
// it. Keep the order in step with the images, and at least DEBUG_TOOL_IMAGE_COUNT entries here.
const Button TOOL_BUTTONS[] = {
    {"Run", DEBUG_CMD_RUN},           {"Pause", DEBUG_CMD_PAUSE},
    {"Step", DEBUG_CMD_STEP},         {"Restart", DEBUG_CMD_RESTART},
    {"Stop", DEBUG_CMD_STOP},         {"Add Watch", DEBUG_CMD_ADD_WATCH},
    {"Change Watch", DEBUG_CMD_CHANGE_WATCH}, {"Delete Watch", DEBUG_CMD_DELETE_WATCH},
    {"Clear Watches", DEBUG_CMD_CLEAR_WATCHES},
};
ViewWindow form_view;
ViewWindow pane_views[DEBUG_PANE_COUNT];
// Set when the form could not be made; Usable then answers false, so DebugView_Present does not
// try again on each call.
bool views_failed = false;
bool form_raised = false;
Uint32 last_click_time = 0;
int last_click_row = -1;

// Text drawn with the built-in font sheet; answers the width.
int DrawText(ViewWindow& view, int x, int y, const std::string& text, SDL_Color colour) {
    // Four bytes describe a glyph: x, y, width and height in the sheet. The third character after
    // DEBUG_FONT_FIRST therefore starts at byte 12.
    const uint8_t* glyphs = DebugFont_GlyphTable();
    SDL_SetTextureColorMod(view.font, colour.r, colour.g, colour.b);
    int start = x;
    // Reading the bytes as unsigned keeps those above 127 from turning negative; a byte outside
    // the font's range is drawn as '?', and line breaks take no room.
    for (unsigned char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c < DEBUG_FONT_FIRST || c > DEBUG_FONT_LAST) c = '?';
        const uint8_t* g = glyphs + 4 * (c - DEBUG_FONT_FIRST);
        SDL_Rect source{g[0], g[1], g[2], g[3]};
        SDL_Rect target{x, y, g[2], g[3]};
        SDL_RenderCopy(view.renderer, view.font, &source, &target);
        x += g[2];
    }
    return x - start;
}

// Has to skip and replace the same characters as DrawText. If the two differ, underlines, menu
// widths and click rectangles no longer fit the drawn text.
int TextWidth(const std::string& text) {
    const uint8_t* glyphs = DebugFont_GlyphTable();
    int width = 0;
    for (unsigned char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c < DEBUG_FONT_FIRST || c > DEBUG_FONT_LAST) c = '?';
        width += glyphs[4 * (c - DEBUG_FONT_FIRST) + 2];
    }
    return width;
}

// On failure the parts already made stay in the view, and the caller must pass it to Free before
// using it again.
bool Make(ViewWindow& view, const char* title, int x, int y, int w, int h) {
    view.window = SDL_CreateWindow(title, x, y, w, h, SDL_WINDOW_RESIZABLE);
    if (!view.window) return false;
    view.renderer = SDL_CreateRenderer(view.window, -1, SDL_RENDERER_SOFTWARE);
    if (!view.renderer) return false;
    view.font = SDL_CreateTexture(view.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, DEBUG_FONT_WIDTH,
                                  DEBUG_FONT_HEIGHT);
    if (!view.font) return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(DEBUG_FONT_WIDTH) * DEBUG_FONT_HEIGHT);
    const uint8_t* alpha = DebugFont_AlphaMap();
    // Each pixel is white with the font's alpha in the top byte, so alpha 128 gives 0x80FFFFFF.
    // White lets the colour modulation in DrawText turn the glyphs into any ink.
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<uint32_t>(alpha[i]) << 24 | 0xFFFFFFu;
    SDL_UpdateTexture(view.font, nullptr, pixels.data(), DEBUG_FONT_WIDTH * 4);
    SDL_SetTextureBlendMode(view.font, SDL_BLENDMODE_BLEND);
    return true;
}

// The form's tool images as one texture, and its icon.
void MakeToolImages(ViewWindow& view) {
    constexpr int W = DEBUG_TOOL_IMAGE_WIDTH * DEBUG_TOOL_IMAGE_COUNT, H = DEBUG_TOOL_IMAGE_HEIGHT;
    view.tools = SDL_CreateTexture(view.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, W, H);
    // A missing texture is no failure: ToolBar checks for it and draws the buttons without images,
    // and the icon below is still set.
    if (view.tools) {
        std::vector<uint32_t> pixels(static_cast<size_t>(W) * H);
        for (int image = 0; image < DEBUG_TOOL_IMAGE_COUNT; image++) {
            for (int y = 0; y < H; y++) {
                for (int x = 0; x < DEBUG_TOOL_IMAGE_WIDTH; x++) {
                    // The images lie side by side, so a row of the texture spans all of them. With
                    // images 16 wide and W = 144, pixel (3, 1) of image 2 lands at 144 + 32 + 3 =
                    // 179.
                    pixels[static_cast<size_t>(y) * W + image * DEBUG_TOOL_IMAGE_WIDTH + x] =
                        DebugToolImage_Pixel(image, x, y);
                }
            }
        }
        SDL_UpdateTexture(view.tools, nullptr, pixels.data(), W * 4);
        SDL_SetTextureBlendMode(view.tools, SDL_BLENDMODE_BLEND);
    }
    std::vector<uint32_t> icon(static_cast<size_t>(DEBUG_ICON_SIZE) * DEBUG_ICON_SIZE);
    for (int y = 0; y < DEBUG_ICON_SIZE; y++) {
        for (int x = 0; x < DEBUG_ICON_SIZE; x++)
            icon[static_cast<size_t>(y) * DEBUG_ICON_SIZE + x] = DebugIcon_Pixel(x, y);
    }
    // The surface borrows the memory of icon instead of copying it, so the vector must live until
    // the surface is freed.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), DEBUG_ICON_SIZE, DEBUG_ICON_SIZE, 32,
                                                                  DEBUG_ICON_SIZE * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(view.window, surface);
        SDL_FreeSurface(surface);
    }
}

// Works on a half-made view too. Textures go before their renderer, because destroying a renderer
// also frees its textures, and the renderer goes before its window. Resetting the view makes a
// second call harmless and lets DebugView_Present build it afresh.
void Free(ViewWindow& view) {
    if (view.tools) SDL_DestroyTexture(view.tools);
    if (view.font) SDL_DestroyTexture(view.font);
    if (view.renderer) SDL_DestroyRenderer(view.renderer);
    if (view.window) SDL_DestroyWindow(view.window);
    view = ViewWindow{};
}

bool Usable() {
    return !views_failed && System_DialogsAvailable() && SDL_WasInit(SDL_INIT_VIDEO);
}

const SDL_Color INK{20, 20, 20, 255}, PAPER{240, 240, 240, 255}, SELECTED{160, 190, 230, 255};

void Clear(ViewWindow& view) {
    SDL_SetRenderDrawColor(view.renderer, PAPER.r, PAPER.g, PAPER.b, 255);
    SDL_RenderClear(view.renderer);
}

void Fill(ViewWindow& view, SDL_Rect r, SDL_Color c) {
    SDL_SetRenderDrawColor(view.renderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(view.renderer, &r);
}

// A menu text with the letter its '&' marks underlined.
void DrawMarked(ViewWindow& view, int x, int y, const char* text) {
    std::string before;
    for (const char* c = text; *c; c++) {
        // For "S&tep" the line starts at the width of "S" and is as wide as "t". The letter itself
        // is added to the text on the next pass; "&&" gives one plain '&' with no underline.
        if (*c == '&' && c[1] && c[1] != '&') {
            int at = x + TextWidth(before);
            std::string letter(1, c[1]);
            Fill(view, SDL_Rect{at, y + LINE - 3, TextWidth(letter), 1}, INK);
            continue;
        }
        if (*c == '&') c++;
        before += *c;
    }
    DrawText(view, x, y, before, INK);
}

// The tool bar from x, y: a flat button with its image for each command;
// the button under the mouse shows its text as a tip after the row.
std::vector<SDL_Rect> ToolBar(ViewWindow& view, int y, bool draw) {
    std::vector<SDL_Rect> places;
    int x = 4;
    int mouse_x = -1, mouse_y = -1;
    // Otherwise the position stays at -1, -1, which lies outside every button since they start at
    // x = 4. So no tip shows while the mouse is over another window.
    if (draw && SDL_GetMouseFocus() == view.window) SDL_GetMouseState(&mouse_x, &mouse_y);
    const char* tip = nullptr;
    for (int i = 0; i < DEBUG_TOOL_IMAGE_COUNT; i++) {
        SDL_Rect r{x, y, DEBUG_TOOL_IMAGE_WIDTH + 8, BUTTON_HEIGHT - 4};
        if (draw) {
            SDL_Point mouse{mouse_x, mouse_y};
            if (SDL_PointInRect(&mouse, &r)) {
                Fill(view, r, SDL_Color{210, 210, 210, 255});
                tip = TOOL_BUTTONS[i].text;
            }
            SDL_Rect source{i * DEBUG_TOOL_IMAGE_WIDTH, 0, DEBUG_TOOL_IMAGE_WIDTH, DEBUG_TOOL_IMAGE_HEIGHT};
            SDL_Rect target{r.x + 4, r.y + (r.h - DEBUG_TOOL_IMAGE_HEIGHT) / 2, DEBUG_TOOL_IMAGE_WIDTH,
                            DEBUG_TOOL_IMAGE_HEIGHT};
            if (view.tools) SDL_RenderCopy(view.renderer, view.tools, &source, &target);
        }
        places.push_back(r);
        // With images 16 wide a button is 24 wide and the next starts 26 further on: 4, 30, 56.
        x += r.w + 2;
    }
    // Drawn after the loop, when x has passed the last button, so the tip covers none of them.
    if (tip) DrawText(view, x + 8, y + 2, tip, INK);
    return places;
}

// The menu bar at the top of the form: where each menu's title stands.
std::vector<SDL_Rect> MenuBar(ViewWindow& view, bool draw) {
    std::vector<SDL_Rect> places;
    int x = 4;
    for (int m = 0; m < DEBUG_MENU_COUNT; m++) {
        std::string label = DebugMenu_Label(DEBUG_MENUS[m].title);
        SDL_Rect r{x, 2, TextWidth(label) + 12, BUTTON_HEIGHT - 4};
        places.push_back(r);
        x += r.w;
        if (!draw) continue;
        if (DebugWindow && DebugWindow->openMenu == m) Fill(view, r, SELECTED);
        DrawMarked(view, r.x + 6, r.y + 2, DEBUG_MENUS[m].title);
    }
    return places;
}

// The open menu's items under its title: where each one stands.
std::vector<SDL_Rect> MenuItems(ViewWindow& view, bool draw) {
    std::vector<SDL_Rect> places;
    DebugForm* form = DebugWindow;
    // No open menu, or an index out of range, gives an empty list, so callers can loop over the
    // result without a check of their own.
    if (!form || form->openMenu < 0 || form->openMenu >= DEBUG_MENU_COUNT) return places;
    const DebugMenu& menu = DEBUG_MENUS[form->openMenu];
    SDL_Rect title = MenuBar(view, false)[static_cast<size_t>(form->openMenu)];
    int width = 0;
    // The widest label sets the width of all items, so the whole row of a short item can be
    // clicked.
    for (int i = 0; i < menu.count; i++) width = std::max(width, TextWidth(DebugMenu_Label(menu.items[i].text)));
    int y = title.y + title.h;
    for (int i = 0; i < menu.count; i++) {
        // A separator adds 6 pixels above its item and belongs to no rectangle. Titles end at y =
        // 20, so two items stand at 20 and 38, and a third with a separator at 62 instead of 56.
        if (menu.items[i].separatorBefore) y += 6;
        places.push_back(SDL_Rect{title.x, y, width + 24, LINE + 2});
        y += LINE + 2;
    }
    if (!draw) return places;
    // y now stands below the last item, which gives the height of the background. It is filled
    // before the texts, or it would cover them.
    Fill(view, SDL_Rect{title.x, title.y + title.h, width + 24, y - title.y - title.h}, SDL_Color{250, 250, 250, 255});
    for (int i = 0; i < menu.count; i++) {
        const SDL_Rect& r = places[static_cast<size_t>(i)];
        if (menu.items[i].separatorBefore) Fill(view, SDL_Rect{r.x + 4, r.y - 4, r.w - 8, 1}, INK);
        DrawMarked(view, r.x + 12, r.y + 1, menu.items[i].text);
    }
    return places;
}

// The menu bar and the tool bar take one BUTTON_HEIGHT each, so the labels start at 48; three
// lines of them put the watch area at 102. FormClick uses the same constants to find the row.
constexpr int LABEL_TOP = 2 * BUTTON_HEIGHT + 4;
constexpr int WATCH_TOP = LABEL_TOP + 3 * LINE + 6;

// Where the "Display FPS" box stands.
SDL_Rect FpsBox() { return SDL_Rect{420, LABEL_TOP, TextWidth("[x] Display FPS"), LINE}; }

// Rows before first_row are skipped and first_row itself lands at y: with first_row 10, row 12 is
// drawn at y + 32. The selected flags must run parallel to the rows, as both are read with the
// same index.
void DrawList(ViewWindow& view, const DebugList& list, int x, int y, int width, int first_row, int bottom) {
    for (int row = first_row; row < list.Count(); row++) {
        int top = y + (row - first_row) * LINE;
        if (top > bottom) break;
        if (list.selected[static_cast<size_t>(row)]) Fill(view, SDL_Rect{x, top, width, LINE}, SELECTED);
        DrawText(view, x + 2, top, list.rows[static_cast<size_t>(row)], INK);
    }
}

void DrawForm(DebugForm* form) {
    ViewWindow& view = form_view;
    Clear(view);
    MenuBar(view, true);
    ToolBar(view, BUTTON_HEIGHT + 2, true);
    const int32_t left[3] = {DEBUG_LABEL_ROOM_SPEED, DEBUG_LABEL_MOUSE_ID, DEBUG_LABEL_TEXTURE_SWAPS};
    const int32_t right[3] = {DEBUG_LABEL_FPS, DEBUG_LABEL_INSTANCES, DEBUG_LABEL_VERTEX_BATCHES};
    for (int i = 0; i < 3; i++) {
        DrawText(view, 10, LABEL_TOP + i * LINE, DebugForm_Label(form, left[i]), INK);
        DrawText(view, 240, LABEL_TOP + i * LINE, DebugForm_Label(form, right[i]), INK);
    }
    DrawText(view, FpsBox().x, FpsBox().y, form->displayFps ? "[x] Display FPS" : "[ ] Display FPS", INK);
    int w = 0, h = 0;
    SDL_GetWindowSize(view.window, &w, &h);
    Fill(view, SDL_Rect{4, WATCH_TOP, w - 8, h - WATCH_TOP - 4}, SDL_Color{255, 255, 255, 255});
    // Both lists start at row 0 and the same height, so each expression stands beside its value.
    DrawList(view, form->watchExpressions, 6, WATCH_TOP + 2, w / 2 - 8, 0, h);
    DrawList(view, form->watchValues, w / 2, WATCH_TOP + 2, w / 2 - 6, 0, h);
    // Painted last so that the open menu lies over the tool bar, labels and watches.
    MenuItems(view, true);
    SDL_RenderPresent(view.renderer);
}

void DrawPane(DebugPane& pane, ViewWindow& view) {
    SDL_SetWindowTitle(view.window, pane.title.c_str());
    Clear(view);
    int w = 0, h = 0;
    SDL_GetWindowSize(view.window, &w, &h);
    // The lists share the width evenly: 400 pixels for 3 lists gives columns of 133, each drawn 2
    // narrower to leave a gap. One scroll position serves them all, which keeps their rows level.
    int column = pane.listCount > 0 ? w / pane.listCount : w;
    for (int i = 0; i < pane.listCount; i++) {
        DrawList(view, pane.lists[i], i * column, 0, column - 2, pane.scrollPosition, h);
    }
    SDL_RenderPresent(view.renderer);
}

// Writes index only when a pane is found, so the -1 set by DebugView_HandleEvent remains for the
// form.
DebugPane* PaneOfWindow(Uint32 id, int* index) {
    if (!DebugWindow) return nullptr;
    for (int i = 0; i < DEBUG_PANE_COUNT; i++) {
        if (pane_views[i].window && SDL_GetWindowID(pane_views[i].window) == id) {
            *index = i;
            return &DebugWindow->panes[i];
        }
    }
    return nullptr;
}

// The virtual-key code the model reads for the keys it answers.
int32_t VirtualKey(SDL_Keycode key) {
    if (key == SDLK_DELETE) return 46;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return 13;
    if (key == SDLK_ESCAPE) return 27;
    // SDL names letter keys by their lower-case code while the model takes upper case: 'a' is 97
    // and becomes 65. Keys not listed here give 0.
    if (key >= 'a' && key <= 'z') return static_cast<int32_t>(key - 32);
    return 0;
}

// Call it once per click, since each call records the row and time for the next one. Clicks on one
// row at 1000 and 1350 ms make a double click, at 1000 and 1400 they do not. The unsigned
// difference stays right when the tick counter wraps.
bool IsDoubleClick(int row) {
    Uint32 now = SDL_GetTicks();
    bool twice = row == last_click_row && now - last_click_time < DOUBLE_CLICK_MS;
    last_click_row = row;
    last_click_time = now;
    return twice;
}

void FormClick(DebugForm* form, int x, int y) {
    SDL_Point p{x, y};
    if (form->openMenu >= 0) {
        // The items must be measured before openMenu is cleared, because MenuItems reads it.
        // Clearing it before the command runs means the menu is closed whatever the command does.
        std::vector<SDL_Rect> items = MenuItems(form_view, false);
        int menu = form->openMenu;
        form->openMenu = -1;
        for (size_t i = 0; i < items.size(); i++) {
            if (SDL_PointInRect(&p, &items[i])) return DebugWindow_ChooseMenuItem(menu, static_cast<int32_t>(i));
        }
    }
    // Also reached when a menu was open and the click missed its items, so one click on another
    // title switches menus.
    std::vector<SDL_Rect> titles = MenuBar(form_view, false);
    for (size_t m = 0; m < titles.size(); m++) {
        if (SDL_PointInRect(&p, &titles[m])) {
            form->openMenu = static_cast<int32_t>(m);
            return;
        }
    }
    std::vector<SDL_Rect> tools = ToolBar(form_view, BUTTON_HEIGHT + 2, false);
    for (size_t i = 0; i < tools.size(); i++) {
        if (SDL_PointInRect(&p, &tools[i])) return DebugWindow_Command(TOOL_BUTTONS[i].command);
    }
    SDL_Rect fps = FpsBox();
    if (SDL_PointInRect(&p, &fps)) return DebugWindow_Command(DEBUG_CMD_DISPLAY_FPS);
    if (y >= WATCH_TOP) {
        // At y = 140 this is (140 - 104) / 16, row 2. The two pixels of margin at the top round to
        // row 0.
        int row = (y - WATCH_TOP - 2) / LINE;
        if (row >= 0 && row < form->watchExpressions.Count()) {
            form->watchExpressions.Select(row);
            form->watchValues.Select(row);
        }
    }
}

// The form asks for a line of text over its own window.
bool AskInForm(const char* caption, const char* prompt, const char* default_text, std::string* answer) {
    if (!form_view.window) return false;
    std::string text = default_text ? default_text : "";
    // Runs its own event loop and returns only on Enter, Escape or quit. SDL sends typed
    // characters as SDL_TEXTINPUT only while text input is on, hence the start here and the stop
    // after the loop.
    SDL_StartTextInput();
    bool done = false, confirmed = false;
    while (!done) {
        Clear(form_view);
        DrawText(form_view, 10, 10, caption ? caption : "", INK);
        DrawText(form_view, 10, 10 + LINE * 2, prompt ? prompt : "", INK);
        Fill(form_view, SDL_Rect{10, 10 + LINE * 4, FORM_WIDTH - 20, LINE + 4}, SDL_Color{255, 255, 255, 255});
        DrawText(form_view, 12, 12 + LINE * 4, text + "_", INK);
        DrawText(form_view, 10, 10 + LINE * 6, "Enter: OK    Esc: Cancel", INK);
        SDL_RenderPresent(form_view.renderer);
        SDL_Event event;
        // Waits at most 100 ms, then paints again even when no event came.
        if (!SDL_WaitEventTimeout(&event, 100)) continue;
        if (event.type == SDL_QUIT) {
            // The quit event goes back into the queue for the program's main loop; ending this
            // loop at once keeps it from being taken here again.
            SDL_PushEvent(&event);
            done = true;
        } else if (event.type == SDL_TEXTINPUT) {
            text += event.text.text;
        } else if (event.type == SDL_KEYDOWN) {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                confirmed = done = true;
            } else if (key == SDLK_ESCAPE) {
                done = true;
            } else if (key == SDLK_BACKSPACE && !text.empty()) {
                text.pop_back();
            }
        }
    }
    SDL_StopTextInput();
    // The caller's string is left alone on cancel or quit.
    if (confirmed) *answer = text;
    return confirmed;
}

}  // namespace

void DebugView_Present() {
    DebugForm* form = DebugWindow;
    if (!form || !Usable()) return;
    if (!form_view.window) {
        if (!Make(form_view, "Hollin Debugger", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, FORM_WIDTH,
                  FORM_HEIGHT)) {
            Free(form_view);
            views_failed = true;
            return;
        }
        MakeToolImages(form_view);
        // Registered only once the form's window exists, as AskInForm draws into that window.
        Dialog_SetInputQueryProvider(AskInForm);
        int x = 0, y = 0;
        SDL_GetWindowPosition(form_view.window, &x, &y);
        form->formRect = DebugRect{x, y, x + FORM_WIDTH, y + FORM_HEIGHT};
    }
    if (form->shown) {
        // A new SDL window is already shown, so the flag alone would never raise it the first
        // time; form_raised covers that. Later the form is raised only when it comes back from
        // hidden, not on each repaint.
        if (!(SDL_GetWindowFlags(form_view.window) & SDL_WINDOW_SHOWN) || !form_raised) {
            SDL_ShowWindow(form_view.window);
            SDL_RaiseWindow(form_view.window);
            form_raised = true;
        }
    } else {
        SDL_HideWindow(form_view.window);
    }
    DrawForm(form);
    for (int i = 0; i < DEBUG_PANE_COUNT; i++) {
        DebugPane& pane = form->panes[i];
        ViewWindow& view = pane_views[i];
        if (!pane.visible) {
            // A closed pane keeps its window and textures, so showing it again needs no new ones.
            if (view.window) SDL_HideWindow(view.window);
            continue;
        }
        if (!view.window) {
            const DebugRect& r = pane.windowRect;
            // A pane with no size yet gets 400 by 200. The differing size then triggers the layout
            // below.
            if (!Make(view, pane.title.c_str(), r.left, r.top, r.Width() > 0 ? r.Width() : 400,
                      r.Height() > 0 ? r.Height() : 200)) {
                Free(view);
                // Only this pane is skipped; it is tried again on the next call, and the form and
                // other panes go on working.
                continue;
            }
        }
        if (!(SDL_GetWindowFlags(view.window) & SDL_WINDOW_SHOWN)) {
            SDL_ShowWindow(view.window);
            SDL_RaiseWindow(view.window);
        }
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(view.window, &x, &y);
        SDL_GetWindowSize(view.window, &w, &h);
        // The layout runs only when the size changed or the pane asks for it. A mere move just
        // updates the stored rectangle further down.
        if (pane.windowRect.Width() != w || pane.windowRect.Height() != h || pane.needsLayout) {
            pane.windowRect = DebugRect{x, y, x + w, y + h};
            DebugPane_Layout(&pane);
        }
        pane.windowRect = DebugRect{x, y, x + w, y + h};
        DrawPane(pane, view);
    }
}

bool DebugView_HandleEvent(const SDL_Event& event) {
    DebugForm* form = DebugWindow;
    if (!form || !form_view.window) return false;
    // SDL keeps the window id in a different member for each event type. Types not listed cannot
    // be matched to a window here and are left to the game.
    Uint32 id = 0;
    switch (event.type) {
        case SDL_WINDOWEVENT: id = event.window.windowID; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: id = event.key.windowID; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
        case SDL_MOUSEMOTION: id = event.motion.windowID; break;
        case SDL_MOUSEWHEEL: id = event.wheel.windowID; break;
        case SDL_TEXTINPUT: id = event.text.windowID; break;
        default: return false;
    }
    int pane_index = -1;
    DebugPane* pane = PaneOfWindow(id, &pane_index);
    bool in_form = id == SDL_GetWindowID(form_view.window);
    if (!pane && !in_form) return false;

    DebugWindowEvent message;
    message.focus = in_form ? DebugFocus::WatchList : DebugFocus::Pane;
    message.pane = pane_index;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (pane) {
            DebugPane_Hide(pane);
        } else {
            // Nothing after this branch uses form again, which matters because the model is
            // deleted here.
            DebugWindow_Close();
            DebugWindow_Delete();
        }
    } else if (event.type == SDL_MOUSEWHEEL) {
        message.kind = DebugEventKind::Wheel;
        message.wheel = event.wheel.y;  // positive: a turn away from the player
        DebugWindow_OnMessage(message);
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        message.kind = event.type == SDL_KEYDOWN ? DebugEventKind::KeyDown : DebugEventKind::KeyUp;
        SDL_Keycode key = event.key.keysym.sym;
        message.key = VirtualKey(key);
        message.ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
        message.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        message.repeat = event.key.repeat != 0;
        DebugWindow_OnMessage(message);
    } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        if (in_form) {
            FormClick(form, event.button.x, event.button.y);
        } else {
            // With a scroll position of 10, a click at y = 40 gives 10 + 2 = row 12. Only rows
            // that exist go on, so clicks below the list leave the double-click record alone.
            int row = pane->scrollPosition + event.button.y / LINE;
            if (row < pane->lists[0].Count()) {
                if (pane->multiSelection) {
                    // A click toggles its row and leaves the others as they are.
                    pane->lists[0].SetSelected(row, !pane->lists[0].selected[static_cast<size_t>(row)]);
                } else {
                    DebugPane_SelectRow(pane, row);
                }
                if (IsDoubleClick(row)) DebugPane_DoubleClick(form, pane, row);
            }
        }
    }
    // True also for events that had no effect, such as mouse motion: they belong to a debug window
    // and not to the game.
    return true;
}

// Takes the provider away first, since AskInForm needs the form's window. Clearing the two flags
// lets a later DebugView_Present try again and raise the new form.
void DebugView_Destroy() {
    Dialog_SetInputQueryProvider(nullptr);
    Free(form_view);
    for (ViewWindow& view : pane_views) Free(view);
    views_failed = false;
    form_raised = false;
}
