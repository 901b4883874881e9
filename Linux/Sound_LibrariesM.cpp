#include "Files/Sound/Sound_Libraries.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Files/Base/Console_Class.h"

namespace {

// ALSA's handler type (alsa/error.h): the library's file, line and
// function, an error code and a printf format with its arguments.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler handler);

void ToDebugConsole(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[CONSOLE_MESSAGE_SIZE];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format ? format : "", arguments);
    va_end(arguments);
    Console_Debug->Output("ALSA lib %s:%d:(%s) %s\n", file ? file : "?", line, function ? function : "?", text);
}

}  // namespace

void Sound_QuietLibraries(bool verbose) {
    if (!verbose) setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft links ALSA; the program does not, so the handler is set
    // only when the library is there.
    if (auto set = reinterpret_cast<AlsaSetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        set(ToDebugConsole);
}
