/*
 * Produces the bytes of a sound's audio entry, either by passing on a ready WAVE or Ogg file or by
 * synthesising and encoding one. Sound_Audio leads: it asks CachePath for a place on disk, returns
 * what is stored there, and otherwise encodes the samples and hands them to CacheStore. An empty
 * path or byte vector is how the helpers report that there is nothing to use. Sound_SetCache must
 * run before threads call Sound_Audio, because the directory they share has no lock.
 */
#include "tools/builder/Builder_Sound.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string cacheDirectory;  // empty: no cache

// False only when the file cannot be opened, and then data is left alone. An empty file succeeds
// with empty data, so callers for whom that matters must check.
bool ReadFile(const std::string& path, std::string* data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream content;
    content << in.rdbuf();
    *data = content.str();
    return true;
}

// 64-bit FNV-1a. Passing an earlier result as hash continues it, so Fnv(b, Fnv(a)) equals the hash
// of a followed by b.
uint64_t Fnv(const std::string& data, uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : data) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the terminator. Zero padding gives all names one length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The builder program itself takes part in every key: a changed
// synthesiser makes every sound again.
const std::string& ProgramKey() {
    static std::once_flag once;
    static std::string key;
    // Threads that arrive together wait for one of them to hash the running program; afterwards
    // the key is only read.
    std::call_once(once, [] {
        std::string program;
        key = ReadFile("/proc/self/exe", &program) ? Hex(Fnv(program)) : "unknown";
    });
    return key;
}

// The cache file of a sound made from its own file, or "" when there is
// none.
std::string CachePath(const SoundDef& sound) {
    if (cacheDirectory.empty() || sound.file.empty()) return "";
    std::string text;
    if (!ReadFile(sound.file, &text)) return "";
    // The kind goes into the hash as well as the text, because it decides between WAVE and Ogg for
    // the same samples.
    return cacheDirectory + "/" + ProgramKey() + "/" + Hex(Fnv(text, Fnv(std::to_string(sound.kind)))) + ".audio";
}

// Writes through a name of its own, so that builds running side by side
// never read half a file.
void CacheStore(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The process id separates builds and the serial separates threads within one, so no two
    // writers share a temporary file.
    static std::atomic<uint32_t> serial{0};
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::string temporary = path + "." + std::to_string(getpid()) + "." + std::to_string(serial++) + ".tmp";
    {
        // The enclosing block closes the stream, and so writes out its buffer, before the rename
        // below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return;
        }
    }
    // The temporary lies in the same directory, so the rename swaps in the new entry in one step.
    // A failure here is not reported: the sound is already made and only the saving is lost.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) std::remove(temporary.c_str());
}

// Low byte first, as RIFF and WAVE require, whatever the machine's own order: 0x1234 becomes 34
// 12.
void Put16(std::vector<uint8_t>* out, uint16_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// The array type accepts only four-letter literals, which have five chars with the terminator; the
// terminator is not written.
void PutTag(std::vector<uint8_t>* out, const char (&tag)[5]) {
    for (int i = 0; i < 4; i++) out->push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> Sound_WaveFile(const std::vector<int16_t>& samples, int32_t rate) {
    std::vector<uint8_t> out;
    uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + data_bytes);
    PutTag(&out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 100
    // samples the data is 200 bytes, this field 236 and the file 244.
    Put32(&out, 36 + data_bytes);
    PutTag(&out, "WAVE");
    PutTag(&out, "fmt ");
    Put32(&out, 16);
    Put16(&out, 1);  // PCM
    Put16(&out, 1);  // mono
    Put32(&out, static_cast<uint32_t>(rate));
    // Bytes per second, at two bytes a sample; the next two fields are bytes per sample frame and
    // bits per sample.
    Put32(&out, static_cast<uint32_t>(rate) * 2);
    Put16(&out, 2);
    Put16(&out, 16);
    PutTag(&out, "data");
    Put32(&out, data_bytes);
    for (int16_t s : samples) Put16(&out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> Sound_OggFile(const std::vector<int16_t>& samples, int32_t rate) {
    // The encoding is left to oggenc, so no program links the encoder's
    // library next to the runner's decoder (the two share symbol names).
    std::vector<uint8_t> out;
    // mkdtemp writes the final name into this array, so it cannot be a constant. Each call gets
    // its own directory, which keeps parallel encodes apart.
    char dir[] = "/tmp/hollin-ogg-XXXXXX";
    if (!mkdtemp(dir)) return out;
    const std::string wave = std::string(dir) + "/in.wav", ogg = std::string(dir) + "/out.ogg";
    std::vector<uint8_t> wav = Sound_WaveFile(samples, rate);
    {
        // The block closes the file, so that it is complete before oggenc opens it.
        std::ofstream file(wave, std::ios::binary);
        file.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    // A fixed serial number keeps the bytes the same from build to build.
    const char* argv[] = {"oggenc", "-Q", "-q", "4", "--serial", "1", "-o", ogg.c_str(), wave.c_str(), nullptr};
    pid_t child = -1;
    int status = 0;
    // The output is read only if the child started, ended normally and returned 0. Otherwise out
    // stays empty, which Sound_Audio reports as an error.
    if (posix_spawnp(&child, "oggenc", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(ogg, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Both files go first, since rmdir removes only an empty directory.
    std::remove(ogg.c_str());
    std::remove(wave.c_str());
    rmdir(dir);
    return out;
}

void Sound_SetCache(const std::string& directory) {
    cacheDirectory = directory;
    if (directory.empty()) return;
    // Sounds of an earlier builder are of no more use.
    std::error_code error;
    // Removes every entry not named by this program's key, whatever it is, so the directory must
    // be kept for this cache alone. With the error argument, a directory that does not exist yet
    // just gives no entries.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error))
        if (entry.path().filename() != ProgramKey()) fs::remove_all(entry.path(), error);
}

bool Sound_Audio(const SoundDef& sound, std::vector<uint8_t>* bytes, std::string* error) {
    if (sound.sourceFile.empty()) {
        const std::string cached = CachePath(sound);
        std::string data;
        // An empty cache file counts as a miss and the sound is made again.
        if (!cached.empty() && ReadFile(cached, &data) && !data.empty()) {
            bytes->assign(data.begin(), data.end());
            return true;
        }
        // The sound's own volume is stored in its record; the samples are
        // made at full volume.
        SoundDef full = sound;
        full.volume = 1;
        std::vector<int16_t> samples = Sound_Synthesize(full);
        bool ogg = sound.kind == 102 || sound.kind == 103;
        *bytes = ogg ? Sound_OggFile(samples, sound.rate) : Sound_WaveFile(samples, sound.rate);
        // Only the Ogg path can end here, as a WAVE file has at least its 44-byte header.
        if (bytes->empty()) {
            *error = "the sound cannot be encoded as Ogg Vorbis (oggenc, from vorbis-tools, is needed)";
            return false;
        }
        if (!cached.empty()) CacheStore(cached, *bytes);
        return true;
    }
    std::string data;
    if (!ReadFile(sound.sourceFile, &data)) {
        *error = sound.sourceFile + " cannot be read";
        return false;
    }
    // Only the tags are compared; bytes 4 to 7 hold the size and are skipped. The length test
    // comes first, so a short file is refused.
    bool wave = data.size() >= 12 && data.compare(0, 4, "RIFF") == 0 && data.compare(8, 4, "WAVE") == 0;
    bool ogg = data.size() >= 4 && data.compare(0, 4, "OggS") == 0;
    if (!wave && !ogg) {
        *error = sound.sourceFile + " is neither a WAVE nor an Ogg file";
        return false;
    }
    bytes->assign(data.begin(), data.end());
    return true;
}
