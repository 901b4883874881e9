// The platform base the runner stands on: the clock, sleeping, the program's
// own path, the per-user save area, a private temporary directory, message
// boxes and the quit message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Microseconds of a monotonic clock (the performance counter of the runner).
int64_t System_ClockMicros();
void System_SleepMillis(int64_t milliseconds);

// The program's own file (from /proc/self/exe), and its directory with a
// trailing '/'. Computed once.
const std::string& System_ExecutablePath();
const std::string& System_ExecutableDirectory();

// Lets the system take back the resident pages of [at, at + length) when
// the range lies in a read-only mapping of a file (the program's own image):
// they are read again from the file when next touched, so nothing changes
// for their readers. Only the whole pages inside the range go. False,
// changing nothing, for a range outside such a mapping. Any thread may ask.
bool System_ReleaseFilePages(const void* at, size_t length);

// The per-user data folder that the save areas live in: $XDG_DATA_HOME, else
// ~/.local/share. No trailing '/'. Empty when neither can be found.
std::string System_UserDataRoot();

// A new private directory (mode 0700) under $TMPDIR, else /tmp, with a
// trailing '/'; empty on failure.
std::string System_MakeTempDirectory(const char* prefix);
// The same under a given base folder: "<base>/<prefix>-XXXXXX/".
std::string System_MakeTempDirectoryIn(const std::string& base, const char* prefix);
// The folder temporary directories go in: $TMPDIR when set, else /tmp.
std::string System_TempBase();

// Removes a directory and everything below it. Symbolic links are removed as
// links; nothing they point at is touched. True when the tree is gone.
bool System_RemoveTree(const std::string& path);

// Creates every missing directory of `path` (all of it, not only its parent).
bool System_MakeDirectories(const std::string& path);

// ErrorChoice is an error box that only a click on one of its buttons
// answers: no key chooses a button for the player (the runtime error dialog,
// where a stray Enter must not end the game).
enum class MessageBoxKind { Plain, Error, Warning, ErrorChoice };

// A modal message box through SDL. Where no display can show one (or the
// environment sets HOLLIN_DIALOGS=off, as the tests do), the caption and the
// text go to standard error instead.
void System_MessageBox(const char* caption, const char* text, MessageBoxKind kind);

// A modal box with up to four buttons; answers the index of the chosen
// button, or -1 when no box could be shown.
int System_ButtonBox(const char* caption, const char* text, const char* const* buttons, int count,
                     MessageBoxKind kind);

// True when dialogs may be shown (a display exists and they are not switched off).
bool System_DialogsAvailable();

// Puts a text on the clipboard; false when there is no clipboard.
bool System_SetClipboardText(const char* text);

// The quit message: posting it makes the next message pump stop the main loop.
void System_PostQuit();
bool System_TakeQuit();

// A file chooser of the desktop (open, or save with a question before
// overwriting): true with the chosen full path. The filter is
// "description|pattern|..."; the directory and the title may be null.
// False when cancelled or when no chooser can be shown.
bool System_ChooseFile(bool save, const char* filter, const char* name, const char* directory, const char* title,
                       std::string* path);
