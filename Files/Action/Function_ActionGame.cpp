// The sound, room, game and time-line actions, and the CD actions.
#include <cmath>

#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Option/Options_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_GameLoad.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Timer.h"
#include "Files/Sound/Sound_Main.h"

namespace {

// The new audio system plays a sound held in memory on a voice of its own
// and a streamed one as the music; the legacy system plays the sound's
// file on its voice slot.
void F_ActionSound(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t index = Arg_Round(args, 0);
    bool loop = Arg_Flag(args, 1);
    // The legacy path needs the CSound for its file name and voice, so a missing sound is reported
    // there; the new path simply plays nothing.
    if (!Options.newAudio) {
        CSound* sound = Sound_Get(index);
        if (!sound) return Error_ShowReport("Trying to play non-existing sound.", false);
        // The file name and voice together name the playback. F_ActionEndSound and F_ActionIfSound
        // pass the same pair, so all three must keep using it alike.
        Sound_Play(sound->fileName, sound->GetVoice(), loop);
        return;
    }
    switch (Audio_GetType(index)) {
        case 0: Audio_PlaySimpleSound(index, 1, loop); break;
        case 1: Audio_PlayMusic(index, loop); break;
        default: break;  // no such sound
    }
}

void F_ActionEndSound(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t index = Arg_Round(args, 0);
    if (!Options.newAudio) {
        CSound* sound = Sound_Get(index);
        if (!sound) return Error_ShowReport("Trying to stop non-existing sound.", false);
        Sound_Stop(sound->fileName, sound->GetVoice());
        return;
    }
    // The types must be split as in F_ActionSound, so that a sound is stopped by the system that
    // started it. Audio_StopMusic takes no index: ending any type 1 sound asks for the music to
    // stop, whichever piece is playing.
    switch (Audio_GetType(index)) {
        case 0: Audio_StopSound(index); break;
        case 1: Audio_StopMusic(); break;
        default: break;
    }
}

void F_ActionIfSound(ACTION_ARGS) {
    (void)self, (void)other, (void)argc;
    int32_t index = Arg_Round(args, 0);
    bool playing;
    if (Options.newAudio) {
        playing = Audio_IsPlaying(index);
    } else {
        CSound* sound = Sound_Get(index);
        // A missing sound answers 0 without a report, and the check on sound must come first
        // because its file name is read next.
        playing = sound && Sound_IsPlaying(sound->fileName, sound->GetVoice());
    }
    Result_Real(result, playing ? 1 : 0);
}

// GAME_ACTIONS lists one argument for this action and for the next and current room actions, but
// none of them reads it.
void F_ActionPreviousRoom(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Room_GotoPrevious();
}

void F_ActionNextRoom(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Room_GotoNext();
}

void F_ActionCurrentRoom(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Room_Restart();
}

void F_ActionAnotherRoom(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    // Only the first of the two listed arguments is used.
    Room_Goto(Arg_Round(args, 0));
}

void F_ActionIfPreviousRoom(ACTION_ARGS) {
    (void)self, (void)other, (void)argc, (void)args;
    // Answers 1 in every room but the first, so an event can test this before it runs
    // action_previous_room.
    Result_Real(result, Run_RoomIndex != Room_First() ? 1 : 0);
}

void F_ActionIfNextRoom(ACTION_ARGS) {
    (void)self, (void)other, (void)argc, (void)args;
    // The counterpart for the other end of the room order: 0 only in the last room.
    Result_Real(result, Run_RoomIndex != Room_Last() ? 1 : 0);
}

void F_ActionEndGame(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Game_End();
}

void F_ActionRestartGame(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Game_Restart();
}

void F_ActionSaveGame(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    (void)GameSave_ToFile(Arg_Text(args, 0));  // the action has no result to give
}

void F_ActionLoadGame(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    (void)GameLoad_QueueFile(Arg_Text(args, 0));  // a file not found is warned of
}

void F_ActionSleep(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    // Redrawing needs both the flag and a running room; without either, the wait still takes
    // place.
    if (Arg_Flag(args, 1) && Run_Room) {
        // The picture shows during the wait.
        Room_Draw(Run_Room);
        // The frame is ended before the wait so that the new picture is handed over first. Another
        // is started at once, so drawing later in the event finds a frame open.
        GR_D3D_EndFrame(true);
        GR_D3D_StartFrame();
    }
    // The argument is in milliseconds and the timer takes microseconds: 16.6 becomes 16600.
    double microseconds = std::nearbyint(args[0].real * 1000);
    // The test is written as a negation because every comparison with NaN is false; a plain "<= 0"
    // would let NaN through to the integer cast, which is undefined for it.
    if (!(microseconds > 0)) return;  // NaN or no wait
    // One call waits at most 3000 seconds. The limit is tested on the double, before the cast, so
    // infinity is also cut to it.
    Timer_Wait(microseconds >= 3e9 ? static_cast<int64_t>(3e9) : static_cast<int64_t>(microseconds));
}

void F_ActionSetTimeline(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    // The index and position replace the old values even while the relative flag is set, and the
    // time line always starts running; F_ActionTimelineSet leaves that to an argument.
    self->timelineIndex = Arg_Round(args, 0);
    self->timelinePosition = static_cast<float>(Arg_Round(args, 1));
    self->timelineRunning = true;
}

void F_ActionSetTimelinePosition(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    // Only the argument is rounded, and the present position keeps its fraction: at 10.5, a
    // relative 2.2 leads to 12.5.
    double position = Arg_Round(args, 0);
    if (Action_Relative) position += self->timelinePosition;
    self->timelinePosition = GR_Float(position);
}

void F_ActionSetTimelineSpeed(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    // The speed is not rounded, so fractions work: a relative 0.5 on a speed of 1 gives 1.5.
    double speed = args[0].real;
    if (Action_Relative) speed += self->timelineSpeed;
    self->timelineSpeed = GR_Float(speed);
}

void F_ActionTimelineSet(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    self->timelineIndex = Arg_Round(args, 0);
    self->timelinePosition = static_cast<float>(Arg_Round(args, 1));
    // Here 0 means start, and any other number leaves the running state as it was. Likewise the
    // next argument switches looping on with 1 but never off.
    if (Arg_Round(args, 2) == 0) self->timelineRunning = true;
    if (Arg_Round(args, 3) == 1) self->timelineLoop = true;
}

void F_ActionTimelineStart(ACTION_ARGS) {
    (void)result, (void)other, (void)argc, (void)args;
    if (self) self->timelineRunning = true;
}

void F_ActionTimelinePause(ACTION_ARGS) {
    (void)result, (void)other, (void)argc, (void)args;
    // The position stays, so F_ActionTimelineStart carries on from the same place.
    if (self) self->timelineRunning = false;
}

void F_ActionTimelineStop(ACTION_ARGS) {
    (void)result, (void)other, (void)argc, (void)args;
    if (!self) return;
    // Unlike a pause, a stop rewinds to 0. The index is kept, so a later start plays the same time
    // line from its beginning.
    self->timelinePosition = 0;
    self->timelineRunning = false;
}

// The functions ignore argc, so each number must be at least the count of arguments read:
// F_ActionTimelineSet reads args up to index 3 and is listed with 4.
const BuiltinRegistration GAME_ACTIONS[] = {
    ACTION_ENTRY("action_sound", F_ActionSound, 2),
    ACTION_ENTRY("action_end_sound", F_ActionEndSound, 1),
    ACTION_ENTRY("action_if_sound", F_ActionIfSound, 1),
    ACTION_ENTRY("action_previous_room", F_ActionPreviousRoom, 1),
    ACTION_ENTRY("action_next_room", F_ActionNextRoom, 1),
    ACTION_ENTRY("action_current_room", F_ActionCurrentRoom, 1),
    ACTION_ENTRY("action_another_room", F_ActionAnotherRoom, 2),
    ACTION_ENTRY("action_if_previous_room", F_ActionIfPreviousRoom, 0),
    ACTION_ENTRY("action_if_next_room", F_ActionIfNextRoom, 0),
    ACTION_ENTRY("action_end_game", F_ActionEndGame, 0),
    ACTION_ENTRY("action_restart_game", F_ActionRestartGame, 0),
    ACTION_ENTRY("action_save_game", F_ActionSaveGame, 1),
    ACTION_ENTRY("action_load_game", F_ActionLoadGame, 1),
    ACTION_ENTRY("action_sleep", F_ActionSleep, 2),
    ACTION_ENTRY("action_set_timeline", F_ActionSetTimeline, 2),
    ACTION_ENTRY("action_set_timeline_position", F_ActionSetTimelinePosition, 1),
    ACTION_ENTRY("action_set_timeline_speed", F_ActionSetTimelineSpeed, 1),
    ACTION_ENTRY("action_timeline_set", F_ActionTimelineSet, 4),
    ACTION_ENTRY("action_timeline_start", F_ActionTimelineStart, 0),
    ACTION_ENTRY("action_timeline_pause", F_ActionTimelinePause, 0),
    ACTION_ENTRY("action_timeline_stop", F_ActionTimelineStop, 0),
};

void F_ActionCDPlay(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    CD_Play(Arg_Round(args, 0), Arg_Round(args, 1));
}
void F_ActionCDStop(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    CD_Stop();
}
void F_ActionCDPause(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    CD_Pause();
}
void F_ActionCDResume(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    CD_Resume();
}
void F_ActionCDPresent(ACTION_ARGS) {
    (void)self, (void)other, (void)argc, (void)args;
    Result_Real(result, CD_Present() ? 1 : 0);
}
void F_ActionCDPlaying(ACTION_ARGS) {
    (void)self, (void)other, (void)argc, (void)args;
    Result_Real(result, CD_Playing() ? 1 : 0);
}

// The CD actions have a table of their own because Action_RegisterBuiltins places them after the
// score and particle families; merging them into GAME_ACTIONS would change the registration order.
const BuiltinRegistration CD_ACTIONS[] = {
    ACTION_ENTRY("action_cd_play", F_ActionCDPlay, 2),       ACTION_ENTRY("action_cd_stop", F_ActionCDStop, 0),
    ACTION_ENTRY("action_cd_pause", F_ActionCDPause, 0),     ACTION_ENTRY("action_cd_resume", F_ActionCDResume, 0),
    ACTION_ENTRY("action_cd_present", F_ActionCDPresent, 0), ACTION_ENTRY("action_cd_playing", F_ActionCDPlaying, 0),
};

}  // namespace

// Hands the private table to Action_RegisterBuiltins, with its row count taken from sizeof.
ActionFamily ActionFamily_Game() {
    return {GAME_ACTIONS, static_cast<int32_t>(sizeof GAME_ACTIONS / sizeof GAME_ACTIONS[0])};
}

ActionFamily ActionFamily_CD() { return {CD_ACTIONS, static_cast<int32_t>(sizeof CD_ACTIONS / sizeof CD_ACTIONS[0])}; }
