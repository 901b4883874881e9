// A sound of the legacy table: filled from its SOND record (with the file
// image its AUDO entry holds) or from a file, and played through a voice
// slot of the device (Sound_Hardware.h), made on first use or, for
// preloaded sounds, at preparation.
//
// Kinds: 0 and 2 are sample sounds; 1 and 3 are music, which has no samples
// and plays through the media-command layer when its file name ends in
// ".mp3", ".mid" or ".midi". Any sound of a kind other than 0 whose
// extension is ".mp3" is music too.
#pragma once

#include <cstdint>
#include <string>

class CStream;
class FormReader;

class CSound {
public:
    CSound() = default;
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // The file name (the resource name with its extension); "" when the
    // sound has none.
    const char* fileName = "";
    int32_t kind = 0;
    bool preload = false;
    double volume = 1.0;
    int32_t effects = 0;
    double pan = 0.0;
    int32_t audioIndex = -1;

    // Back to the state of a new sound: kind -1, no texts, no stream, no
    // slot, preload set, volume 1.
    void Clear();
    // From a 36-byte SOND record (name, kind, extension, file name,
    // effects, volume, pan, preload, AUDO index); false when the record
    // cannot be read.
    bool LoadFromChunk(const FormReader& record);
    // From a file of the save area or the bundle: false when there is none.
    bool LoadFromFile(const char* path, int32_t kind, bool preload);
    // The AUDO entry's file image (checked by the reader).
    void SetEmbedded(const uint8_t* bytes, uint32_t length);
    // Makes the slot of a preloaded sound.
    void Prepare();

    // The sound's voice slot, made when it has none; -1 when it gets none.
    int32_t GetVoice();
    // Forgets the slot (which stays in the table); answers it.
    int32_t ReleaseVoice();
    int32_t Voice() const { return voice_; }

    // ".wav", ".mp3", ...; "" when the sound has none.
    const std::string& Extension() const { return extension_; }
    const uint8_t* Embedded() const { return embedded_; }
    uint32_t EmbeddedLength() const { return embeddedLength_; }
    CStream* Stream() const { return stream_; }

private:
    void CreateVoice();
    void SetFileName(std::string name);

    std::string extension_;
    std::string fileName_;
    CStream* stream_ = nullptr;
    const uint8_t* embedded_ = nullptr;
    uint32_t embeddedLength_ = 0;
    int32_t voice_ = -1;
};
