// Writing a container: chunks one after another, each a run of
// little-endian words, with offsets to places that may only be known later
// (symbols) resolved when the container is finished. Texts are collected
// once each and written into the STRG chunk.
//
// The tests use the writer too, to make containers of every wrong shape.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A place in the container; NO_SYMBOL writes the offset 0 ("none").
using Symbol = int32_t;
constexpr Symbol NO_SYMBOL = -1;

class ContainerWriter {
public:
    ContainerWriter();

    // Starts a chunk (ending the one before).
    void Begin(const char (&tag)[5]);
    void BeginRaw(uint32_t tag);

    // The container offset of the next byte written.
    uint32_t Position() const { return static_cast<uint32_t>(bytes_.size()); }

    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v);
    void F32(float v);
    void Bytes(const void* data, size_t size);
    void Zeros(size_t count);
    // Pads with zeros until the container offset is a multiple of `n`.
    void Align(uint32_t n);
    // Overwrites a word written before.
    void Patch32(uint32_t position, uint32_t value);

    Symbol NewSymbol();
    // The symbol stands for the current position.
    void Define(Symbol symbol);
    // A new symbol for the current position.
    Symbol Here();
    // A word that will hold the symbol's container offset.
    void Ref(Symbol symbol);
    // A word that will hold the offset of a text's characters (deduplicated).
    void Text(std::string_view text);
    Symbol TextSymbol(std::string_view text);

    // Writes every text collected so far as a STRG body (a counted list of
    // records: u32 length, characters, NUL); call with STRG begun. Finish
    // refuses texts asked for after this.
    void WriteStrings();

    // Notes a word that belongs at `position` and is about to be written
    // elsewhere (a record's field out of its place); Finish then fails.
    void ExpectPosition(uint32_t position);

    // Ends the last chunk, resolves the references and answers the bytes.
    // False when a symbol was referred to but never defined, or a record's
    // field was written out of its place.
    bool Finish(std::vector<uint8_t>* out, std::string* error);

private:
    void EndChunk();

    std::vector<uint8_t> bytes_;
    int64_t chunkStart_ = -1;  // position of the open chunk's header
    std::vector<int64_t> symbols_;
    std::vector<std::pair<uint32_t, Symbol>> refs_;
    std::map<std::string, Symbol, std::less<>> texts_;
    std::vector<std::pair<std::string, Symbol>> textOrder_;
    size_t textsWritten_ = 0;
    std::string misplaced_;  // the first field written out of its place
};

// One record of a fixed layout written field by field, each named by its
// offset in the record (Files/Room/Room_Layout.h): the fields go in order,
// and a field that is not where its offset says, or a record that does not
// end at its size, makes the container fail to finish.
class RecordWriter {
public:
    RecordWriter(ContainerWriter& w, uint32_t size) : w_(w), start_(w.Position()), size_(size) {}

    void I32(uint32_t at, int32_t v) { Place(at); w_.I32(v); }
    void U32(uint32_t at, uint32_t v) { Place(at); w_.U32(v); }
    void F32(uint32_t at, float v) { Place(at); w_.F32(v); }
    void Ref(uint32_t at, Symbol symbol) { Place(at); w_.Ref(symbol); }
    void Text(uint32_t at, std::string_view text) { Place(at); w_.Text(text); }
    void End() { Place(size_); }

private:
    void Place(uint32_t at) { w_.ExpectPosition(start_ + at); }

    ContainerWriter& w_;
    uint32_t start_, size_;
};
