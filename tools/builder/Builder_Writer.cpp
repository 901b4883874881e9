/*
 * Builds the container in one growing byte buffer, where lengths and offsets start as zero words
 * and are patched once known. Starting a chunk closes the open one, and Finish closes the last.
 * References wait in a list of word positions and symbols until Finish fills them in, so a symbol
 * may be defined before or after its use. Texts are symbols too, defined when WriteStrings runs.
 */
#include "tools/builder/Builder_Writer.h"

#include <cstring>

ContainerWriter::ContainerWriter() {
    U32(0x4D524F46);  // "FORM"
    U32(0);           // the length, set by Finish
}

// The length leaves out the 8-byte header: a chunk begun at 8 with 12 bytes of body ends at 28, so
// 12 is patched in at offset 12. With no chunk open this does nothing.
void ContainerWriter::EndChunk() {
    if (chunkStart_ < 0) return;
    uint32_t size = Position() - static_cast<uint32_t>(chunkStart_) - 8;
    Patch32(static_cast<uint32_t>(chunkStart_) + 4, size);
    chunkStart_ = -1;
}

void ContainerWriter::BeginRaw(uint32_t tag) {
    EndChunk();
    chunkStart_ = Position();
    U32(tag);
    U32(0);
}

void ContainerWriter::Begin(const char (&tag)[5]) {
    // The first character goes in the low byte, so the tag reads in order in the little-endian
    // output.
    BeginRaw(uint32_t(uint8_t(tag[0])) | uint32_t(uint8_t(tag[1])) << 8 | uint32_t(uint8_t(tag[2])) << 16 |
             uint32_t(uint8_t(tag[3])) << 24);
}

void ContainerWriter::U16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void ContainerWriter::U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
}

void ContainerWriter::U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
}

void ContainerWriter::F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void ContainerWriter::Bytes(const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void ContainerWriter::Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }

void ContainerWriter::Align(uint32_t n) {
    while (Position() % n != 0) U8(0);
}

// The four bytes must already be written; the buffer does not grow here.
void ContainerWriter::Patch32(uint32_t position, uint32_t value) {
    for (int i = 0; i < 4; i++) bytes_[position + i] = static_cast<uint8_t>(value >> (8 * i));
}

Symbol ContainerWriter::NewSymbol() {
    // -1 marks a symbol as undefined, which Finish tests for.
    symbols_.push_back(-1);
    return static_cast<Symbol>(symbols_.size() - 1);
}

void ContainerWriter::Define(Symbol symbol) { symbols_[symbol] = Position(); }

Symbol ContainerWriter::Here() {
    Symbol s = NewSymbol();
    Define(s);
    return s;
}

void ContainerWriter::Ref(Symbol symbol) {
    // Recorded before the placeholder is written, so the position is that of the word itself.
    if (symbol != NO_SYMBOL) refs_.emplace_back(Position(), symbol);
    U32(0);
}

Symbol ContainerWriter::TextSymbol(std::string_view text) {
    auto found = texts_.find(text);
    if (found != texts_.end()) return found->second;
    Symbol s = NewSymbol();
    texts_.emplace(std::string(text), s);
    textOrder_.emplace_back(std::string(text), s);
    return s;
}

void ContainerWriter::Text(std::string_view text) { Ref(TextSymbol(text)); }

void ContainerWriter::WriteStrings() {
    size_t count = textOrder_.size() - textsWritten_;
    U32(static_cast<uint32_t>(count));
    std::vector<Symbol> records;
    for (size_t i = 0; i < count; i++) {
        records.push_back(NewSymbol());
        Ref(records.back());
    }
    for (size_t i = 0; i < count; i++) {
        const auto& [text, symbol] = textOrder_[textsWritten_ + i];
        Align(4);
        // The table points at the length word, but a text's symbol points at its characters: for
        // "abc" at 100, the record is 100, the text 104, and the next record starts at 108.
        Define(records[i]);
        U32(static_cast<uint32_t>(text.size()));
        Define(symbol);
        Bytes(text.data(), text.size());
        U8(0);
    }
    textsWritten_ = textOrder_.size();
}

void ContainerWriter::ExpectPosition(uint32_t position) {
    if (Position() == position || !misplaced_.empty()) return;
    misplaced_ = "a record's field belongs at offset " + std::to_string(position) + " and was written at " +
                 std::to_string(Position());
}

bool ContainerWriter::Finish(std::vector<uint8_t>* out, std::string* error) {
    if (!misplaced_.empty()) {
        *error = misplaced_;
        return false;
    }
    EndChunk();
    for (const auto& [position, symbol] : refs_) {
        if (symbol < 0 || symbol >= static_cast<Symbol>(symbols_.size()) || symbols_[symbol] < 0) {
            *error = "the container refers to a place that was never written (at offset " + std::to_string(position) +
                     ")";
            return false;
        }
        Patch32(position, static_cast<uint32_t>(symbols_[symbol]));
    }
    // An unwritten text that was referenced already fails in the loop above; this also catches one
    // whose symbol was only requested.
    if (textsWritten_ != textOrder_.size()) {
        *error = "texts were asked for after the STRG chunk was written";
        return false;
    }
    // Must come before the move, because Position reads the buffer's size.
    Patch32(4, Position() - 8);
    *out = std::move(bytes_);
    return true;
}
