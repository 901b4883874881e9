/*
 * Parses short text commands and carries them out on audio devices, keeping a table of open MP3
 * aliases. MCI_SendString records the command, Dispatch splits it and picks the target, and
 * OpenFile or FileCommand does the work, handing back an error code that becomes text on the way
 * out. Commands for "cdaudio" leave this path early and go unparsed to the installed device. Each
 * alias owns one OpenAL source for its whole life, while its sample buffer comes and goes:
 * ReleaseStopped frees it and a later play decodes the file again. The alias table, the device
 * pointer and the log pointer are shared globals without locking.
 */
#include "Linux/MCI_CommandM.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <mpg123.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "Files/Run/Run_Settings.h"

namespace {

enum MediaError : uint32_t {
    MEDIA_OK = 0,
    MEDIA_UNKNOWN_COMMAND = 1,
    MEDIA_NO_DEVICE = 2,
    MEDIA_FILE_NOT_FOUND = 3,
    MEDIA_CANNOT_DECODE = 4,
    MEDIA_ALIAS_IN_USE = 5,
    MEDIA_NO_SOUND_DEVICE = 6,
    MEDIA_BAD_PARAMETER = 7,
    MEDIA_NAME_TOO_LONG = 8,
    MEDIA_DEVICE_FAILED = 9,
};

// MEDIA_DEVICE_FAILED has no case of its own and takes the default text. MEDIA_OK would get that
// text too, so this is called for failures only.
const char* ErrorText(uint32_t error) {
    switch (error) {
        case MEDIA_UNKNOWN_COMMAND: return "The command is not recognised.";
        case MEDIA_NO_DEVICE: return "The device is not open.";
        case MEDIA_FILE_NOT_FOUND: return "The file cannot be found.";
        case MEDIA_CANNOT_DECODE: return "The file cannot be played: it is not an MP3 file that can be decoded.";
        case MEDIA_ALIAS_IN_USE: return "The alias is already in use.";
        case MEDIA_NO_SOUND_DEVICE: return "There is no sound device.";
        case MEDIA_BAD_PARAMETER: return "A parameter of the command is missing or out of range.";
        case MEDIA_NAME_TOO_LONG: return "The file name is too long.";
        default: return "The device failed.";
    }
}

// The longest file name an alias takes (the name buffers of the callers).
constexpr size_t MAX_PATH_LENGTH = 1023;

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for bytes above 127.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Blank-separated words; a double-quoted word keeps its blanks and loses its
// quotes.
std::vector<std::string> SplitWords(const char* command) {
    // For example, open "my song.mp3" type mpegvideo alias Bgm gives six words, the second being
    // my song.mp3. Case is kept here, since file names on this system depend on it; comparisons
    // lower the words later.
    std::vector<std::string> words;
    const char* p = command;
    while (*p) {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) p++;
        if (!*p) break;
        std::string word;
        // A quote counts only at the start of a word. A missing closing quote lets the word run to
        // the end of the command, and "" gives an empty word that still takes up a position.
        if (*p == '"') {
            p++;
            while (*p && *p != '"') word += *p++;
            if (*p == '"') p++;
        } else {
            while (*p && !std::isspace(static_cast<unsigned char>(*p))) word += *p++;
        }
        words.push_back(word);
    }
    // The waiting flags change nothing: every command finishes at once.
    while (!words.empty() && (Lower(words.back()) == "wait" || Lower(words.back()) == "notify")) words.pop_back();
    return words;
}

// An index past the end is simply false, so callers can test positions without checking the count
// first. Only the word is lowered, so the keyword must be given in lower case.
bool Is(const std::vector<std::string>& words, size_t index, const char* keyword) {
    return index < words.size() && Lower(words[index]) == keyword;
}

// ---- The built-in CD device ------------------------------------------------------

class NoDiscDevice : public IMediaDevice {
public:
    bool Command(const std::string& command, std::string* answer, std::string* error) override {
        // The device gets the raw command, so it does its own splitting. In "status cdaudio media
        // present" the words at 2 and 3 are the ones tested.
        std::vector<std::string> words = SplitWords(command.c_str());
        std::string verb = words.empty() ? std::string() : Lower(words[0]);
        if (verb == "status" && Is(words, 2, "media") && Is(words, 3, "present")) {
            *answer = "false";
            return true;
        }
        // Accepted with an empty answer, so that a caller can go through its usual set-up and
        // shut-down of the CD without seeing an error.
        if (verb == "open" || verb == "close" || verb == "set") return true;
        *error = "There is no disc in the drive.";
        return false;
    }
};

NoDiscDevice no_disc_device;
// Never null: MCI_InstallCDDevice turns null into the built-in device, which is why Dispatch calls
// through it unchecked.
IMediaDevice* cd_device = &no_disc_device;
std::vector<std::string>* command_log = nullptr;

// ---- MP3 aliases -------------------------------------------------------------------

// An open alias. A file that has played to its end gives its samples back
// (the alias stays open, as the callers expect) and decodes them again
// when it is played once more, so finished music holds no memory.
struct MediaFile {
    // Already resolved and kept after opening, because LoadSamples needs it again once the samples
    // have been given back.
    std::string path;
    // Lives as long as the alias, so the gain set by "setaudio" survives a release and reload of
    // the samples.
    ALuint source = 0;
    ALuint buffer = 0;  // 0 while the samples are given back
};

std::map<std::string, MediaFile> aliases;  // by the alias in lower case

bool decoder_started = false;

// The whole file as 16-bit samples at its rate and channel count. A file
// that breaks off half-way plays what came before the break; one with no
// MPEG audio at all cannot be played.
uint32_t DecodeFile(const std::string& path, std::vector<int16_t>* samples, long* rate, int* channels) {
    if (!decoder_started) {
        mpg123_init();
        decoder_started = true;
    }
    // Opened and closed once only to tell a missing or unreadable file from one that cannot be
    // decoded, as the two have different error codes.
    FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) return MEDIA_FILE_NOT_FOUND;
    std::fclose(probe);
    int status = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &status);
    if (!decoder) return MEDIA_DEVICE_FAILED;
    // Deletes the decoder on every return below, including the early ones.
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> owner(decoder, mpg123_delete);
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats, then allows just 16-bit samples, mono or stereo, at each
    // rate the library supports. This keeps the output in a form that LoadSamples can hand to
    // OpenAL.
    mpg123_format_none(decoder);
    const long* rates = nullptr;
    size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    for (size_t i = 0; i < rate_count; i++)
        mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(decoder, path.c_str()) != MPG123_OK) return MEDIA_FILE_NOT_FOUND;
    int encoding = 0;
    if (mpg123_getformat(decoder, rate, channels, &encoding) != MPG123_OK) {
        mpg123_close(decoder);
        return MEDIA_CANNOT_DECODE;
    }
    std::vector<unsigned char> block(64 * 1024);
    for (;;) {
        size_t done = 0;
        status = mpg123_read(decoder, block.data(), block.size(), &done);
        // The block is appended before the status is looked at, since a read that ends the file or
        // fails can still deliver bytes. A full block of 65536 bytes adds 32768 samples.
        size_t old = samples->size();
        samples->resize(old + done / sizeof(int16_t));
        std::memcpy(samples->data() + old, block.data(), done / sizeof(int16_t) * sizeof(int16_t));
        if (status == MPG123_NEW_FORMAT && samples->empty()) {
            // The format is settled only now, before any samples.
            if (mpg123_getformat(decoder, rate, channels, &encoding) != MPG123_OK) break;
            continue;
        }
        // A change of format half-way is not followed: what has been
        // decoded so far is what plays. So is what came before an error.
        if (status != MPG123_OK) break;
    }
    mpg123_close(decoder);
    if (samples->empty() || (*channels != 1 && *channels != 2) || *rate <= 0) return MEDIA_CANNOT_DECODE;
    return MEDIA_OK;
}

// A relative name is taken under the program's directory; the separators of
// the game's own names (backslashes) become this system's.
bool ResolvePath(const std::string& name, std::string* path) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) *path = name;
    else *path = std::string(OS_ProgramDirectory()) + name;
    // Done after joining, so backslashes in either part are converted. No separator is put between
    // directory and name; the length limit applies to the joined path, in bytes.
    std::replace(path->begin(), path->end(), '\\', '/');
    return path->size() <= MAX_PATH_LENGTH;
}

// The source goes before the buffer, because OpenAL refuses to delete a buffer that is still
// attached to a source. Without a current context no OpenAL call is made and the record is only
// reset; the reset also makes a second close harmless.
void CloseFile(MediaFile& file) {
    if (alcGetCurrentContext()) {
        if (file.source) {
            alSourceStop(file.source);
            alSourcei(file.source, AL_BUFFER, 0);
            alDeleteSources(1, &file.source);
        }
        if (file.buffer) alDeleteBuffers(1, &file.buffer);
    }
    file = MediaFile{};
}

// Decodes the file into a new buffer on the alias's source.
uint32_t LoadSamples(MediaFile& file) {
    std::vector<int16_t> samples;
    long rate = 0;
    int channels = 0;
    // Decoding comes first, so a bad file fails before any buffer exists and leaves the record as
    // it was.
    if (uint32_t error = DecodeFile(file.path, &samples, &rate, &channels)) return error;
    // Drops any error left by earlier calls; otherwise it would be taken for a failure of
    // alGenBuffers.
    alGetError();
    alGenBuffers(1, &file.buffer);
    if (alGetError() != AL_NO_ERROR) {
        file.buffer = 0;
        return MEDIA_DEVICE_FAILED;
    }
    alBufferData(file.buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), static_cast<ALsizei>(rate));
    alSourcei(file.source, AL_BUFFER, static_cast<ALint>(file.buffer));
    // One check covers both the upload and the attachment. On failure the buffer is detached,
    // deleted and set to 0, so the next play tries the load again.
    if (alGetError() != AL_NO_ERROR) {
        alSourcei(file.source, AL_BUFFER, 0);
        alDeleteBuffers(1, &file.buffer);
        file.buffer = 0;
        return MEDIA_CANNOT_DECODE;
    }
    return MEDIA_OK;
}

uint32_t OpenFile(const std::vector<std::string>& words) {
    // open <file> type mpegvideo alias <name>
    if (words.size() != 6 || !Is(words, 2, "type") || !Is(words, 4, "alias")) return MEDIA_UNKNOWN_COMMAND;
    if (!Is(words, 3, "mpegvideo")) return MEDIA_NO_DEVICE;
    std::string alias = Lower(words[5]);
    // "cdaudio" is reserved because Dispatch sends every command with that name to the CD device,
    // so a file under it could never be reached.
    if (alias == "cdaudio" || aliases.count(alias)) return MEDIA_ALIAS_IN_USE;
    MediaFile file;
    if (!ResolvePath(words[1], &file.path)) return MEDIA_NAME_TOO_LONG;
    if (!alcGetCurrentContext()) return MEDIA_NO_SOUND_DEVICE;
    alGetError();
    alGenSources(1, &file.source);
    if (alGetError() != AL_NO_ERROR) return MEDIA_DEVICE_FAILED;
    // Music plays at the listener, whatever the listener does.
    alSourcei(file.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(file.source, AL_POSITION, 0, 0, 0);
    alSourcef(file.source, AL_GAIN, 1.0f);
    // The whole file is decoded before open returns. On failure CloseFile frees the source made
    // above, and the alias is never entered in the table.
    if (uint32_t error = LoadSamples(file)) {
        CloseFile(file);
        return error;
    }
    // The copy in the table now owns the source and buffer. MediaFile has no destructor, so the
    // local one going out of scope frees nothing.
    aliases[alias] = file;
    return MEDIA_OK;
}

ALint StateOf(const MediaFile& file) {
    ALint state = AL_STOPPED;
    alGetSourcei(file.source, AL_SOURCE_STATE, &state);
    return state;
}

// Files that have stopped (played to their end, or been stopped) give their
// samples back.
void ReleaseStopped() {
    if (!alcGetCurrentContext()) return;
    for (auto& [name, file] : aliases) {
        // A source that was never played, or was rewound, is in AL_INITIAL and not AL_STOPPED, so
        // it keeps its samples ready for the next play.
        if (!file.buffer || StateOf(file) != AL_STOPPED) continue;
        alSourcei(file.source, AL_BUFFER, 0);
        alDeleteBuffers(1, &file.buffer);
        file.buffer = 0;
    }
}

uint32_t FileCommand(const std::vector<std::string>& words, MediaFile& file, std::string* answer) {
    std::string verb = Lower(words[0]);
    size_t n = words.size();
    if (verb == "set") {
        bool time_format = n == 5 && Is(words, 2, "time") && Is(words, 3, "format") &&
                           (Is(words, 4, "milliseconds") || Is(words, 4, "ms"));
        bool seek_exactly = n == 5 && Is(words, 2, "seek") && Is(words, 3, "exactly") &&
                            (Is(words, 4, "on") || Is(words, 4, "off"));
        // Positions are always exact here and no command reports one, so
        // both settings are only accepted.
        return time_format || seek_exactly ? MEDIA_OK : MEDIA_UNKNOWN_COMMAND;
    }
    if (verb == "play") {
        if (n > 3 || (n == 3 && !Is(words, 2, "repeat"))) return MEDIA_UNKNOWN_COMMAND;
        // The buffer is 0 after ReleaseStopped, so this play pays for a full decode.
        if (!file.buffer)
            if (uint32_t error = LoadSamples(file)) return error;
        alSourcei(file.source, AL_LOOPING, n == 3 ? AL_TRUE : AL_FALSE);
        // alSourcePlay on a playing source would restart it, so a repeated play only updates the
        // looping flag. A paused source continues where it was.
        if (StateOf(file) != AL_PLAYING) alSourcePlay(file.source);
        return MEDIA_OK;
    }
    // The remaining verbs take just the alias, except these three, which check their own word
    // counts below.
    if (n != 2 && verb != "seek" && verb != "status" && verb != "setaudio") return MEDIA_UNKNOWN_COMMAND;
    if (verb == "pause") {
        if (StateOf(file) == AL_PLAYING) alSourcePause(file.source);
        return MEDIA_OK;
    }
    if (verb == "resume") {
        if (StateOf(file) == AL_PAUSED) alSourcePlay(file.source);
        return MEDIA_OK;
    }
    if (verb == "stop") {
        // A later play starts from the beginning.
        alSourceStop(file.source);
        return MEDIA_OK;
    }
    if (verb == "seek") {
        if (n != 4 || !Is(words, 2, "to") || !Is(words, 3, "start")) return MEDIA_UNKNOWN_COMMAND;
        // Rewinding also silences a playing source; it takes another play to be heard again.
        alSourceRewind(file.source);
        return MEDIA_OK;
    }
    if (verb == "status") {
        if (n != 3 || !Is(words, 2, "mode")) return MEDIA_UNKNOWN_COMMAND;
        ALint state = StateOf(file);
        *answer = state == AL_PLAYING ? "playing" : state == AL_PAUSED ? "paused" : "stopped";
        return MEDIA_OK;
    }
    if (verb == "setaudio") {
        if (n != 5 || !Is(words, 2, "volume") || !Is(words, 3, "to")) return MEDIA_UNKNOWN_COMMAND;
        char* end = nullptr;
        long volume = std::strtol(words[4].c_str(), &end, 10);
        // Trailing characters are refused: "80x" stops at the x and gives MEDIA_BAD_PARAMETER.
        // Plain numbers out of range are clamped, so 1500 becomes 1000 (gain 1.0), -5 becomes 0,
        // and 250 gives 0.25.
        if (words[4].empty() || *end) return MEDIA_BAD_PARAMETER;
        volume = std::clamp(volume, 0L, 1000L);
        alSourcef(file.source, AL_GAIN, static_cast<float>(volume) / 1000.0f);
        return MEDIA_OK;
    }
    return MEDIA_UNKNOWN_COMMAND;
}

// Lets Dispatch tell an unknown verb from an unknown alias: "jump bgm" is an unrecognised command,
// while "play nosuch" reports that the device is not open.
bool IsFileVerb(const std::string& verb) {
    static const char* const verbs[] = {"set", "play", "pause", "resume", "stop", "seek", "close", "status",
                                        "setaudio"};
    for (const char* v : verbs)
        if (verb == v) return true;
    return false;
}

uint32_t Dispatch(const char* command, std::string* answer, std::string* error) {
    std::vector<std::string> words = SplitWords(command);
    if (words.size() < 2) return MEDIA_UNKNOWN_COMMAND;
    std::string verb = Lower(words[0]);
    if (Lower(words[1]) == "cdaudio") {
        if (cd_device->Command(command, answer, error)) return MEDIA_OK;
        if (error->empty()) *error = ErrorText(MEDIA_DEVICE_FAILED);
        return MEDIA_DEVICE_FAILED;
    }
    // Finished files are noticed only here, so their memory is held until the next command that is
    // not for the CD.
    ReleaseStopped();
    if (verb == "open") return OpenFile(words);
    if (!IsFileVerb(verb)) return MEDIA_UNKNOWN_COMMAND;
    auto found = aliases.find(Lower(words[1]));
    if (found == aliases.end()) return MEDIA_NO_DEVICE;
    if (!alcGetCurrentContext()) return MEDIA_NO_SOUND_DEVICE;
    // Handled here and not in FileCommand because the table entry itself has to be erased, after
    // its OpenAL objects are freed.
    if (verb == "close") {
        if (words.size() != 2) return MEDIA_UNKNOWN_COMMAND;
        CloseFile(found->second);
        aliases.erase(found);
        return MEDIA_OK;
    }
    return FileCommand(words, found->second, answer);
}

void CopyOut(const std::string& text, char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    // Leaves room for the terminator: "stopped" into a buffer of 5 becomes "stop".
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace

uint32_t MCI_SendString(const char* command, char* answer, size_t answer_size, char* error_text,
                        size_t error_size) {
    if (answer && answer_size) answer[0] = '\0';
    // Recorded before dispatch, so failed commands appear too; a null command is logged as an
    // empty string.
    if (command_log) command_log->push_back(command ? command : "");
    std::string reply, error;
    uint32_t code = command ? Dispatch(command, &reply, &error) : MEDIA_UNKNOWN_COMMAND;
    if (code != MEDIA_OK) {
        reply.clear();
        // A reason supplied by the CD device wins over the general text. On success error_text is
        // left untouched.
        if (error.empty()) error = ErrorText(code);
        CopyOut(error, error_text, error_size);
    }
    CopyOut(reply, answer, answer_size);
    return code;
}

void MCI_InstallCDDevice(IMediaDevice* device) { cd_device = device ? device : &no_disc_device; }

void MCI_SetCommandLog(std::vector<std::string>* log) { command_log = log; }

void MCI_CloseAll() {
    // The OpenAL context must still be current here, as CloseFile frees sources and buffers only
    // then.
    for (auto& [name, file] : aliases) CloseFile(file);
    aliases.clear();
}

int32_t MCI_OpenCount() { return static_cast<int32_t>(aliases.size()); }

uint32_t MCI_AliasSource(const char* alias) {
    auto found = aliases.find(Lower(alias ? alias : ""));
    return found == aliases.end() ? 0 : found->second.source;
}
