/*
 * Turns the code chunks into CodeEntry records and links names to their uses. Code_Load must run
 * first: it copies the bytecode and notes where each entry stood in the container, and VARI_Load
 * and FUNC_Load find their uses through those offsets. Both share BindUses, which follows a chain
 * threaded through the operands and replaces each link with an id. Errors collect in the chunk's
 * status, which the loops test to stop.
 */
#include "Files/Runner/Runner_Code.h"

#include <string>

#include "Files/Code/Code_Main.h"

// An unlisted type gives 0, so Code_CheckStrings steps over no operand words for it.
uint32_t Code_OperandSize(uint32_t type) {
    switch (type) {
        case 0:
        case 3: return 8;
        case 1:
        case 2:
        case 4:
        case 5:
        case 6: return 4;
        default: return 0;
    }
}

bool Code_Load(const FormReader& chunk, std::vector<CodeEntry>* entries) {
    FormList list = chunk.List(0, "CODE list");
    // Filled apart and moved out only on success, so a failed load leaves the caller's entries as
    // they were.
    std::vector<CodeEntry> loaded(list.count);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        uint32_t offset = list.Offset(i);
        // An offset of 0 leaves a default entry in place, so later entries keep their index.
        if (offset == 0) continue;
        std::string what = "CODE entry " + std::to_string(i);
        FormReader head = chunk.Record(offset, 8, what);
        CodeEntry& entry = loaded[i];
        entry.name = head.Text(0);
        uint32_t length_word = head.U32(4);
        // A length word of 0x80000010 means 16 bytes, thus four words, with the source text's
        // offset at 24 bytes past the record's start.
        entry.length = length_word & ~CODE_ENTRY_HAS_SOURCE;
        if (!chunk.Ok()) break;
        if (entry.length % 4 != 0) {
            head.Fail("its bytecode length %u is not a whole number of words", entry.length);
            break;
        }
        FormReader code = chunk.Record(offset + 8, entry.length, what + " bytecode");
        if (!chunk.Ok()) break;
        // UseOperand subtracts this from a use's container offset to find the word in the copy.
        entry.bytecodeOffset = code.Start();
        entry.words.resize(entry.length / 4);
        for (uint32_t w = 0; w < entry.words.size(); w++) entry.words[w] = code.U32(4 * w);
        if (length_word & CODE_ENTRY_HAS_SOURCE) {
            FormReader tail = chunk.Record(static_cast<uint32_t>(offset + 8 + entry.length), 4, what + " source text");
            if (!chunk.Ok()) break;
            entry.source = tail.Text(0);
        }
    }
    // The breaks above carry no result of their own; the status tells a failed load from a
    // finished one.
    if (!chunk.Ok()) return false;
    *entries = std::move(loaded);
    return true;
}

bool Code_CheckStrings(const std::vector<CodeEntry>& entries, uint32_t string_count, FormStatus& status) {
    for (size_t e = 0; e < entries.size(); e++) {
        const CodeEntry& entry = entries[e];
        size_t at = 0;
        while (at < entry.words.size()) {
            // The index moves past the instruction here, so it then points at the operand; the
            // first message steps back one word to report the instruction.
            uint32_t instruction = entry.words[at++];
            if (!(instruction & CODE_HAS_OPERAND)) continue;
            // For example, 0x40060000 has bit 30 set and type 6, a string, so one operand word
            // follows.
            uint32_t type = (instruction >> 16) & 0xF;
            size_t operand_words = Code_OperandSize(type) / 4;
            // Must come before the string test, which reads the operand word.
            if (at + operand_words > entry.words.size()) {
                status.Failf("CODE entry %zu: the operand of the instruction at +%zu runs past its end", e,
                             4 * (at - 1));
                return false;
            }
            if (type == CODE_TYPE_STRING && entry.words[at] >= string_count) {
                status.Failf("CODE entry %zu: the string operand at +%zu names text %u of %u", e, 4 * at,
                             entry.words[at], string_count);
                return false;
            }
            at += operand_words;
        }
    }
    return true;
}

namespace {

// The operand word of the use at the container offset `use`: the word after
// the instruction word, inside one entry's bytecode.
uint32_t* UseOperand(std::vector<CodeEntry>* entries, uint32_t use) {
    for (CodeEntry& entry : *entries) {
        // The first test also keeps the unsigned subtraction from wrapping.
        if (use < entry.bytecodeOffset || (use - entry.bytecodeOffset) % 4 != 0) continue;
        uint64_t index = (use - entry.bytecodeOffset) / 4;
        // With bytecodeOffset 100, use 108 is word 2 and its operand is word 3. An entry's last
        // word has no operand after it and is not accepted.
        if (index + 1 < entry.words.size()) return &entry.words[index + 1];
    }
    return nullptr;
}

uint64_t TotalCodeBytes(const std::vector<CodeEntry>& entries) {
    // Summed in 64 bits, so many large entries cannot wrap the total.
    uint64_t total = 0;
    for (const CodeEntry& entry : entries) total += entry.length;
    return total;
}

// Walks the use chains of a VARI or FUNC chunk. `bind` receives the record's
// name and answers the id, or fails the chunk's status; `variable` selects
// the VARI form of the operand (top 3 bits kept, 29-bit distances).
template <typename Bind>
bool BindUses(const FormReader& chunk, std::vector<CodeEntry>* entries, bool variable, Bind bind) {
    const char* tag = variable ? "VARI" : "FUNC";
    if (chunk.Size() % 12 != 0) {
        return chunk.Fail("its size %u is not a whole number of 12-byte records", chunk.Size());
    }
    uint64_t most_uses = TotalCodeBytes(*entries) / 8;  // each use takes two words
    for (uint32_t at = 0; at < chunk.Size() && chunk.Ok(); at += 12) {
        std::string what = std::string(tag) + " record " + std::to_string(at / 12);
        FormText name = chunk.Text(at);
        uint32_t uses = chunk.U32(at + 4);
        uint32_t use = chunk.U32(at + 8);
        if (!chunk.Ok()) break;
        // This also bounds the walk below when the links form a loop, since the walk ends by count
        // and not by an end mark.
        if (uses > most_uses) {
            chunk.Fail("%s: %u uses are more than the code holds", what.c_str(), uses);
            break;
        }
        int32_t id = 0;
        // Runs even for a record with no uses, so an unknown function name fails the load although
        // nothing calls it.
        if (!bind(name, &id)) break;
        for (uint32_t u = 0; u < uses; u++) {
            uint32_t* operand = UseOperand(entries, use);
            if (!operand) {
                chunk.Fail("%s: use %u at offset %u lies in no CODE entry", what.c_str(), u, use);
                // Leaves only the inner loop; the failure just recorded ends the outer one.
                break;
            }
            // The operand holds the link until the id overwrites it, so the old value has to be
            // saved first.
            uint32_t old = *operand;
            int64_t distance;
            if (variable) {
                // Shifting up by 3 drops the kept bits and shifting back extends the sign. An old
                // value of 0xBFFFFFF8 gives a distance of -8, and with id 5 the operand becomes
                // 0xA0000005.
                distance = static_cast<int32_t>(old << 3) >> 3;
                *operand = (old & 0xE0000000u) | (static_cast<uint32_t>(id) & 0x1FFFFFFFu);
            } else {
                distance = static_cast<int32_t>(old);
                *operand = static_cast<uint32_t>(id);
            }
            int64_t next = int64_t(use) + distance;
            // The last use's distance is not followed, so it may hold anything.
            if (u + 1 < uses && (next < 0 || next > UINT32_MAX)) {
                chunk.Fail("%s: use %u leads outside the file", what.c_str(), u);
                break;
            }
            use = static_cast<uint32_t>(next);
        }
    }
    return chunk.Ok();
}

}  // namespace

bool VARI_Load(const FormReader& chunk, std::vector<CodeEntry>* entries) {
    return BindUses(chunk, entries, true, [](const FormText& name, int32_t* id) {
        *id = Code_VariableId(name.chars);
        return true;
    });
}

bool FUNC_Load(const FormReader& chunk, std::vector<CodeEntry>* entries) {
    return BindUses(chunk, entries, false, [&chunk](const FormText& name, int32_t* id) {
        if (Code_FindFunction(name.chars, id)) return true;
        std::string message = "Error on load\nUnable to find function " + name.Copy() + "\n";
        // Caps the message at 1023 bytes; a very long name loses its end and the closing newline.
        if (message.size() > 1023) message.resize(1023);
        chunk.Status()->Fail(message);
        // The false answer makes BindUses stop before it touches this record's uses; the status
        // set above makes the whole load fail.
        return false;
    });
}
