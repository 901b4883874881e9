/*
 * Turns a RIFF WAVE image in memory into a short description that points back into that image, and
 * from there into an OpenAL buffer. Wav_Read walks the chunks until it has met both the format and
 * the samples, and fills in the result only after the format has passed its checks.
 * Wav_CreateBuffer builds on it and adds the OpenAL error handling. Refusals leave their reason in
 * an optional text, so a caller may pass null for it.
 */
#include "Files/Sound/Audio_Wav.h"

#include <cstring>

namespace {

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

// Joining the bytes by hand reads little-endian values at any alignment on any host: 0x44 then
// 0xAC gives 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

bool Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

struct Format {
    uint16_t tag = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
};

bool ReadFormat(const uint8_t* chunk, uint32_t length, Format* format, std::string* why) {
    if (length < 16) return Refuse(why, "its fmt chunk is shorter than 16 bytes");
    format->tag = U16(chunk);
    format->channels = U16(chunk + 2);
    format->frequency = U32(chunk + 4);
    format->bits = U16(chunk + 14);
    if (format->tag == WAVE_FORMAT_EXTENSIBLE) {
        // The sub-format's first two bytes are the format tag it stands for.
        if (length < 26 || U16(chunk + 16) < 10) return Refuse(why, "its extensible fmt chunk is cut short");
        format->tag = U16(chunk + 24);
    }
    return true;
}

}  // namespace

bool Wav_Read(const uint8_t* bytes, uint32_t size, WavImage* image, std::string* why) {
    *image = WavImage{};
    if (!bytes || size < 12) return Refuse(why, "it is too short for a RIFF WAVE header");
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Refuse(why, "it is not a RIFF WAVE file");
    Format format;
    bool have_format = false;
    const uint8_t* data = nullptr;
    uint32_t data_length = 0;
    // The chunks are walked within the image; the RIFF length is not trusted.
    uint32_t at = 12;
    // `at` never passes `size`, so the unsigned subtraction cannot wrap. A tail of fewer than 8
    // bytes cannot hold a chunk header and is ignored.
    while (size - at >= 8) {
        const uint8_t* header = bytes + at;
        uint32_t length = U32(header + 4);
        at += 8;
        // Comparing with the bytes that remain avoids the sum `at + length`, which could wrap in
        // 32 bits for a huge claimed length.
        if (length > size - at) {
            return Refuse(why, "its '" + std::string(reinterpret_cast<const char*>(header), 4) + "' chunk claims " +
                                   std::to_string(length) + " bytes where " + std::to_string(size - at) + " remain");
        }
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!ReadFormat(bytes + at, length, &format, why)) return false;
            have_format = true;
        } else if (std::memcmp(header, "data", 4) == 0 && !data) {
            // The first data chunk wins. If it comes before the format, the walk goes on until a
            // fmt chunk turns up.
            data = bytes + at;
            data_length = length;
        }
        at += length;
        // The last chunk may lack its padding byte; without the bound, `at` would step past `size`
        // and break the loop's subtraction.
        if (length % 2 == 1 && at < size) at++;  // chunks are padded to even lengths
        if (have_format && data) break;
    }
    if (!have_format) return Refuse(why, "it has no fmt chunk");
    if (!data) return Refuse(why, "it has no data chunk");
    if (format.tag != WAVE_FORMAT_PCM) return Refuse(why, "its samples are not PCM (format " + std::to_string(format.tag) + ")");
    if ((format.bits != 8 && format.bits != 16) || (format.channels != 1 && format.channels != 2))
        return Refuse(why, "its PCM is of " + std::to_string(format.bits) + " bits and " +
                               std::to_string(format.channels) + " channels, not 8 or 16 bits and 1 or 2");
    if (format.frequency == 0 || format.frequency > 768000) return Refuse(why, "its sample rate is not usable");
    // One frame is a sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes, so 10
    // bytes of data are cut to 8 below.
    uint32_t frame = format.channels * format.bits / 8u;
    image->format = format.channels == 1 ? (format.bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                         : (format.bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
    image->frequency = static_cast<int32_t>(format.frequency);
    // The samples are borrowed, so the image must outlive this description.
    image->samples = data;
    image->size = data_length / frame * frame;
    return true;
}

ALuint Wav_CreateBuffer(const uint8_t* bytes, uint32_t size, std::string* why) {
    WavImage image;
    if (!Wav_Read(bytes, size, &image, why)) return 0;
    // Clears an error left by earlier OpenAL calls, which would otherwise be blamed on
    // alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Refuse(why, "OpenAL could not make a buffer");
        return 0;
    }
    alBufferData(buffer, image.format, image.samples, static_cast<ALsizei>(image.size), image.frequency);
    if (alGetError() != AL_NO_ERROR) {
        // The buffer exists by now, so it must be deleted here or its name would leak.
        alDeleteBuffers(1, &buffer);
        Refuse(why, "OpenAL refused its samples");
        return 0;
    }
    return buffer;
}
