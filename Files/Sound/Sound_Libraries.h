// The sound libraries' own messages. OpenAL Soft and ALSA report on
// standard error what they try while a device is looked for: on a machine
// without a sound device a start prints a screenful. The program quiets
// them, the standard way, before the device is opened: OpenAL Soft's log
// level is set to none unless the environment sets ALSOFT_LOGLEVEL itself
// (or `verbose` asks for the library's default), and ALSA's error handler
// hands its messages to the debug console instead of the terminal.
#pragma once

void Sound_QuietLibraries(bool verbose);
