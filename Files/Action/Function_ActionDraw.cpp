// The drawing actions. Every position is relative to the calling instance
// while the relative flag is set.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

// The two points of a shape from arguments first..first+3.
struct Box {
    float x1, y1, x2, y2;
};
// Both points move by the same offset, so a relative shape keeps its size: with self at (100, 50),
// the arguments 0, 0, 32, 16 become (100, 50) to (132, 66).
Box BoxArgs(const CObjectInstance* self, const ScriptValue* args, int first) {
    Box box{ActionArg_Float(args, first), ActionArg_Float(args, first + 1), ActionArg_Float(args, first + 2),
            ActionArg_Float(args, first + 3)};
    Action_RelativePosition(self, &box.x1, &box.y1);
    Action_RelativePosition(self, &box.x2, &box.y2);
    return box;
}

// The cast keeps the bits of a negative number, so -1 becomes 4294967295.
uint32_t Colour(const ScriptValue* args, int index) { return static_cast<uint32_t>(Arg_Round(args, index)); }

void F_ActionDrawSprite(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    CSprite* sprite = Sprite_Get(Arg_Round(args, 0));
    if (!sprite) {
        Error_ShowReport("Trying to draw a non-existing sprite.", false);
        return;
    }
    float x = ActionArg_Float(args, 1), y = ActionArg_Float(args, 2);
    Action_RelativePosition(self, &x, &y);
    double frame = args[3].real;
    // A negative frame asks for the image the instance is showing now. This needs self; without
    // one the negative frame is passed on.
    if (frame < 0 && self) frame = self->imageIndex;
    // imageIndex can carry a fraction, so the frame is rounded down: 2.9 draws frame 2. Saturating
    // afterwards keeps huge values within the integer range.
    sprite->DrawExt(Arg_Saturate(std::floor(frame)), x, y, 1, 1, 0, WHITE, 1);
}

void F_ActionDrawBackground(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    CBackground* background = Background_Get(Arg_Round(args, 0));
    if (!background) {
        Error_ShowReport("Trying to draw a non-existing background.", false);
        return;
    }
    float x = ActionArg_Float(args, 1), y = ActionArg_Float(args, 2);
    Action_RelativePosition(self, &x, &y);
    // The one flag switches tiling on for both directions together.
    bool tiled = Arg_Flag(args, 3);
    // The room's size bounds the area given to DrawTiled; with no room running that area is 0 by
    // 0.
    float width = Run_Room ? static_cast<float>(Run_Room->width) : 0;
    float height = Run_Room ? static_cast<float>(Run_Room->height) : 0;
    background->DrawTiled(x, y, 1, 1, tiled, tiled, 0, 0, width, height, WHITE, 1);
}

void F_ActionDrawText(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    float x = ActionArg_Float(args, 1), y = ActionArg_Float(args, 2);
    Action_RelativePosition(self, &x, &y);
    // Value_ToDrawText is given no length, so this array must keep the shared
    // DRAW_TEXT_BUFFER_SIZE.
    char text[DRAW_TEXT_BUFFER_SIZE];
    Value_ToDrawText(&args[0], text);
    Text_Draw(x, y, text, -1, -1);
}

void F_ActionDrawTextTransformed(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    float x = ActionArg_Float(args, 1), y = ActionArg_Float(args, 2);
    Action_RelativePosition(self, &x, &y);
    char text[DRAW_TEXT_BUFFER_SIZE];
    Value_ToDrawText(&args[0], text);
    // Only the position follows the relative flag; the last three arguments are passed on as they
    // are.
    Text_DrawTransformed(x, y, text, -1, -1, ActionArg_Float(args, 3), ActionArg_Float(args, 4),
                         ActionArg_Float(args, 5));
}

void F_ActionDrawVariable(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    float x = ActionArg_Float(args, 1), y = ActionArg_Float(args, 2);
    Action_RelativePosition(self, &x, &y);
    char text[DRAW_TEXT_BUFFER_SIZE];
    // Unlike F_ActionDrawText, this formats through Action_VariableText, so 3 shows as "3" and 2.5
    // as "2.50" padded on the left to ten characters.
    Action_VariableText(&args[0], text, sizeof text);
    Text_Draw(x, y, text, -1, -1);
}

void F_ActionDrawRectangle(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Box box = BoxArgs(self, args, 0);
    Draw_Rectangle(box.x1, box.y1, box.x2, box.y2, Arg_Flag(args, 4));
}

void F_ActionDrawGradientHor(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Box box = BoxArgs(self, args, 0);
    uint32_t left = Colour(args, 4), right = Colour(args, 5);
    // Corners: top left, top right, bottom right, bottom left.
    Draw_RectangleColour(box.x1, box.y1, box.x2, box.y2, left, right, right, left, false);
}

void F_ActionDrawGradientVert(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Box box = BoxArgs(self, args, 0);
    uint32_t top = Colour(args, 4), bottom = Colour(args, 5);
    // The corners run clockwise from the top left, so the first two take the top colour and the
    // last two the bottom one.
    Draw_RectangleColour(box.x1, box.y1, box.x2, box.y2, top, top, bottom, bottom, false);
}

void F_ActionDrawEllipse(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Box box = BoxArgs(self, args, 0);
    // The argument is narrowed to float before the test, and exactly 0.5 already counts as set.
    Draw_Ellipse(box.x1, box.y1, box.x2, box.y2, ActionArg_Float(args, 4) >= 0.5f);
}

void F_ActionDrawEllipseGradient(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Box box = BoxArgs(self, args, 0);
    Draw_EllipseColour(box.x1, box.y1, box.x2, box.y2, Colour(args, 4), Colour(args, 5), false);
}

void F_ActionDrawLine(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Box box = BoxArgs(self, args, 0);
    Draw_Line(box.x1, box.y1, box.x2, box.y2);
}

void F_ActionDrawArrow(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Box box = BoxArgs(self, args, 0);
    // Argument 4 is not a position, so it is passed on without the relative shift.
    Draw_Arrow(box.x1, box.y1, box.x2, box.y2, ActionArg_Float(args, 4));
}

void F_ActionColour(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    // Nothing here puts the former colour back, so an event that needs it again has to set it
    // itself.
    Draw_SetColour(Colour(args, 0));
}

// Font and horizontal alignment change together; an event that wants only a new font must still
// pass the alignment it wants to keep.
void F_ActionFont(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    Draw_SetFont(Arg_Round(args, 0));
    Draw_SetHAlign(Arg_Round(args, 1));
}

// The functions ignore argc, so the number in each row has to cover the highest index its function
// reads: F_ActionDrawSprite reads args[3], hence 4. Both spellings of colour share one function.
const BuiltinRegistration DRAW_ACTIONS[] = {
    ACTION_ENTRY("action_draw_sprite", F_ActionDrawSprite, 4),
    ACTION_ENTRY("action_draw_background", F_ActionDrawBackground, 4),
    ACTION_ENTRY("action_draw_text", F_ActionDrawText, 3),
    ACTION_ENTRY("action_draw_text_transformed", F_ActionDrawTextTransformed, 6),
    ACTION_ENTRY("action_draw_variable", F_ActionDrawVariable, 3),
    ACTION_ENTRY("action_draw_rectangle", F_ActionDrawRectangle, 5),
    ACTION_ENTRY("action_draw_gradient_hor", F_ActionDrawGradientHor, 6),
    ACTION_ENTRY("action_draw_gradient_vert", F_ActionDrawGradientVert, 6),
    ACTION_ENTRY("action_draw_ellipse", F_ActionDrawEllipse, 5),
    ACTION_ENTRY("action_draw_ellipse_gradient", F_ActionDrawEllipseGradient, 6),
    ACTION_ENTRY("action_draw_line", F_ActionDrawLine, 4),
    ACTION_ENTRY("action_draw_arrow", F_ActionDrawArrow, 5),
    ACTION_ENTRY("action_color", F_ActionColour, 1),
    ACTION_ENTRY("action_colour", F_ActionColour, 1),
    ACTION_ENTRY("action_font", F_ActionFont, 2),
};

}  // namespace

void Action_VariableText(const ScriptValue* value, char* buffer, size_t size) {
    // With no room even for the terminating zero, nothing is written. For any other size snprintf
    // cuts a long text to fit and still terminates it.
    if (size == 0) return;
    if (Value_IsString(value)) {
        std::snprintf(buffer, size, "%s", Value_Text(value));
        return;
    }
    double rounded = std::nearbyint(value->real);
    // The limit keeps the cast within int32_t: 2147483648 is whole but prints as "2147483648.00".
    // NaN never equals itself and infinity exceeds the limit, so both also take the other branch.
    if (value->real == rounded && std::fabs(rounded) <= 2147483647.0) {
        std::snprintf(buffer, size, "%d", static_cast<int32_t>(rounded));
    } else {
        // Ten is a minimum width and cuts nothing: 12345678.5 prints as the eleven characters
        // "12345678.50".
        std::snprintf(buffer, size, "%10.2f", value->real);
    }
}

// The table is private to this file's unnamed namespace, so registration reaches it through this
// function. The count comes from sizeof and follows when rows are added.
ActionFamily ActionFamily_Draw() {
    return {DRAW_ACTIONS, static_cast<int32_t>(sizeof DRAW_ACTIONS / sizeof DRAW_ACTIONS[0])};
}
