/*
 * Fills a sound from a record or a file and ties it to a voice slot of the device. The object owns
 * its stream but only borrows the embedded bytes, which must stay alive while a slot may still be
 * made from them. Both loaders begin by clearing everything, so embedded bytes have to be set
 * after loading and before the slot is prepared.
 */
#include "Files/Sound/CSound.h"

#include "Files/IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/Support_File.h"
#include "Files/Support/Support_Stream.h"

namespace {

// A tracked text from the file-name helpers, as a std::string.
std::string TakeText(char* text) {
    std::string copy = text ? text : "";
    // The helper's text belongs to the caller and is freed once copied; null becomes an empty
    // string.
    if (text) Memory_Free(text);
    return copy;
}

}  // namespace

CSound::~CSound() { CStream::Delete(stream_); }

void CSound::SetFileName(std::string name) {
    fileName_ = std::move(name);
    // The public pointer looks into the private string, so the two must change together or it
    // would dangle.
    fileName = fileName_.c_str();
}

void CSound::Clear() {
    kind = -1;
    extension_.clear();
    SetFileName("");
    CStream::Delete(stream_);
    stream_ = nullptr;
    preload = true;
    effects = 0;
    volume = 1.0;
    pan = 0.0;
    // The slot number is only forgotten here, not given back to the device.
    voice_ = -1;
    embedded_ = nullptr;
    embeddedLength_ = 0;
    audioIndex = -1;
}

bool CSound::LoadFromChunk(const FormReader& record) {
    Clear();
    int32_t record_kind = record.I32(4);
    FormText extension = record.Text(8);
    FormText file = record.Text(12);
    int32_t record_effects = record.I32(16);
    float record_volume = record.F32(20);
    float record_pan = record.F32(24);
    int32_t record_preload = record.I32(28);
    int32_t record_audio = record.I32(32);
    // The fields wait in locals until the whole record has proved readable, so a failure leaves
    // the cleared state with kind -1.
    if (!record.Ok()) return false;
    kind = record_kind;
    extension_ = extension.Copy();
    SetFileName(file.Copy());
    effects = record_effects;
    volume = record_volume;
    pan = record_pan;
    preload = record_preload != 0;
    audioIndex = record_audio;
    return true;
}

bool CSound::LoadFromFile(const char* path, int32_t new_kind, bool new_preload) {
    Clear();
    if (!path) return false;
    std::string found = LoadSave_FindForReading(path);
    if (found.empty() || !File_Exists(found.c_str())) return false;
    // Name and extension come from the path as asked for, while the bytes come from the place
    // where it was found.
    extension_ = TakeText(File_GetExtension(path));
    SetFileName(TakeText(File_GetName(path)));
    stream_ = new CStream();
    stream_->LoadFile(found.c_str(), 0);
    kind = new_kind;
    preload = new_preload;
    // Comes last because CreateVoice reads the kind, the extension, the stream and the volume.
    if (preload) CreateVoice();
    return true;
}

void CSound::SetEmbedded(const uint8_t* bytes, uint32_t length) {
    embedded_ = bytes;
    embeddedLength_ = bytes ? length : 0;
}

void CSound::Prepare() {
    if (preload && voice_ < 0) CreateVoice();
}

void CSound::CreateVoice() {
    // Such music gets a bare slot with no samples, and returns before the volume is applied. An
    // ".mp3" of kind 0 goes on to the sample path.
    if (kind != 0 && extension_ == ".mp3") {
        voice_ = SoundSlot_Alloc(kind);
        return;
    }
    if (kind >= 0 && kind != 3) {
        // Embedded bytes take precedence over a stream. With neither, the slot stays -1 and the
        // next GetVoice tries again.
        if (embedded_) voice_ = SoundSlot_CreateFromMemory(embedded_, embeddedLength_, kind);
        else if (stream_) voice_ = SoundSlot_CreateFromStream(stream_, kind);
        else return;
    } else if (kind == 3) {
        voice_ = SoundSlot_Alloc(kind);
    }
    // The effects and the pan change nothing on this device.
    if (voice_ >= 0) Sound_SetVolume(voice_, volume, 0);
}

int32_t CSound::GetVoice() {
    if (voice_ < 0) CreateVoice();
    return voice_;
}

int32_t CSound::ReleaseVoice() {
    int32_t old = voice_;
    voice_ = -1;
    return old;
}
