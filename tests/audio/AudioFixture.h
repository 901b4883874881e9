// The audio tests' world: the fixture game's sounds loaded through the SOND
// and AUDO readers, the device opened on OpenAL Soft's null output
// (ALSOFT_DRIVERS=null), the sounds prepared, and what the runner prints on
// its main console kept for the checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Variable/Value.h"
#include "tests/support/GameFixture.h"

class CaptureConsole : public tagIConsole {
public:
    void OutputV(const char* format, va_list arguments) override;
    std::string text;
};

// Sound indexes of the fixture.
enum FixtureSound {
    SND_BEEP = 0,   // WAV, 0.1 s, volume 0.8
    SND_LONG = 1,   // WAV, 3 s
    SND_COMP = 2,   // Ogg decoded while it plays, 3 s
    SND_DEC = 3,    // Ogg decoded at load, 0.5 s
    SND_MUSIC = 4,  // streamed from "snd_music.ogg" in the bundle
    SND_BEEPX = 5,  // WAV, its name continues "snd_beep"
    SND_SHORT = 6,  // Ogg decoded while it plays, 0.1 s
};

class AudioTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterChunkReaders() override;

    // Runs the frame update about every 16 ms until the condition holds;
    // false when it does not within the bound (a few seconds).
    bool TickUntil(const std::function<bool()>& condition, int limit_ms = 5000);
    // Runs the frame update n times, about 16 ms apart.
    void Ticks(int n);
    // Writes the streamed sound's Ogg file (`seconds` long: 0.2 s, 2 s, or
    // for 0 a stream without samples) into the bundle.
    void WriteStreamFile(double seconds, const char* name = "snd_music.ogg");
    std::string Printed() const { return console_.text; }
    void ClearPrinted() { console_.text.clear(); }
    ALint SourceState(int32_t source_index);

    std::string bundle_;

private:
    CaptureConsole console_;
    tagIConsole* saved_ = nullptr;
};

// Sound indexes of the legacy fixture.
enum LegacyFixtureSound {
    SND_BLIP = 0,       // kind 0, 2 s, volume 0.6, made on first use
    SND_SONG = 1,       // kind 1, ".mp3", its file is not beside the game
    SND_WAVMUSIC = 2,   // kind 3, ".wav"
    SND_READY = 3,      // kind 0, preloaded
};

// The legacy sound system's world: the legacy fixture game (the new audio
// system's option off) loaded, the device opened on the null output and the
// table prepared, the sound built-ins registered, what the runner prints
// kept.
class LegacySoundTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterChunkReaders() override;

    // Calls a built-in by name with real arguments.
    ScriptValue Call(const char* name, std::vector<double> args);
    // The MP3 files the build encoded: 0.3 s, or 3 s long.
    static std::string MusicFile(bool long_one);
    std::string Printed() const { return console_.text; }
    void ClearPrinted() { console_.text.clear(); }

private:
    CaptureConsole console_;
    tagIConsole* saved_ = nullptr;
};
