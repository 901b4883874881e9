/*
 * Computes MD5 and SHA-1 over input fed in pieces, and spells the digests as lower-case
 * hexadecimal. For either digest the order is set up, add bytes any number of times, finish, then
 * spell. The context carries the running hash words, the message length in bits and a partly
 * filled 64-byte block between calls, and a block is compressed as soon as it is full. MD5 handles
 * words and length least significant byte first, SHA-1 most significant first. SHA-1 also tracks
 * whether it is finished or spoiled, which MD5 does not. A small helper narrows a 64-bit position
 * to 32 bits.
 */
#include "Files/Support/Support_Digest.h"

#include <cstdio>
#include <cstring>

namespace {

// `bits` must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
inline uint32_t RotateLeft(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// ---- MD5 -------------------------------------------------------------------

// floor(|sin(i + 1)| * 2^32) for the 64 steps.
constexpr uint32_t kMD5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The rotation of each step: four per round, repeated four times.
constexpr int kMD5Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The compression of one 64-byte block into the state.
void MD5_Transform(uint32_t state[4], const uint8_t block[64]) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = uint32_t{block[4 * i]} | (uint32_t{block[4 * i + 1]} << 8) | (uint32_t{block[4 * i + 2]} << 16) |
                   (uint32_t{block[4 * i + 3]} << 24);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int step = 0; step < 64; ++step) {
        int round = step / 16;
        uint32_t mixed;
        // Each round visits all 16 words once in its own order; step 17, for example, is in round
        // 1 and takes word (5 * 17 + 1) % 16 = 6.
        int word;
        switch (round) {
            case 0: mixed = (b & c) | (~b & d); word = step; break;
            case 1: mixed = (b & d) | (c & ~d); word = (5 * step + 1) % 16; break;
            case 2: mixed = b ^ c ^ d; word = (3 * step + 5) % 16; break;
            default: mixed = c ^ (b | ~d); word = (7 * step) % 16; break;
        }
        uint32_t next = b + RotateLeft(a + mixed + kMD5Sines[step] + words[word], kMD5Shifts[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The block's result is added to the old state rather than replacing it, so each block's
    // outcome depends on all blocks before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// ---- SHA-1 -----------------------------------------------------------------

void SHA1_ProcessBlock(SHA1Context* context) {
    uint32_t schedule[80];
    const uint8_t* block = context->messageBlock;
    for (int t = 0; t < 16; ++t)
        schedule[t] = (uint32_t{block[4 * t]} << 24) | (uint32_t{block[4 * t + 1]} << 16) |
                      (uint32_t{block[4 * t + 2]} << 8) | block[4 * t + 3];
    // Must run upwards, since each word is built from words 3, 8, 14 and 16 places earlier.
    for (int t = 16; t < 80; ++t)
        schedule[t] = RotateLeft(schedule[t - 3] ^ schedule[t - 8] ^ schedule[t - 14] ^ schedule[t - 16], 1);

    uint32_t* hash = context->intermediateHash;
    uint32_t a = hash[0], b = hash[1], c = hash[2], d = hash[3], e = hash[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t mixed, constant;
        if (t < 20) {
            mixed = (b & c) | (~b & d);
            constant = 0x5A827999;
        } else if (t < 40) {
            mixed = b ^ c ^ d;
            constant = 0x6ED9EBA1;
        } else if (t < 60) {
            mixed = (b & c) | (b & d) | (c & d);
            constant = 0x8F1BBCDC;
        } else {
            mixed = b ^ c ^ d;
            constant = 0xCA62C1D6;
        }
        uint32_t next = RotateLeft(a, 5) + mixed + e + constant + schedule[t];
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = next;
    }
    hash[0] += a;
    hash[1] += b;
    hash[2] += c;
    hash[3] += d;
    hash[4] += e;
    // The block is used up; SHA1_Pad and SHA1_Input both count on filling from the front again.
    context->blockIndex = 0;
}

// A 0x80 byte, zeros up to 56 modulo 64, then the bit length, most
// significant byte first.
void SHA1_Pad(SHA1Context* context) {
    context->messageBlock[context->blockIndex++] = 0x80;
    // The length needs the last 8 bytes. With 55 bytes pending, the 0x80 brings the index to 56
    // and one block is enough; with 56 it becomes 57, so this block is zero-filled and compressed
    // and the length goes into a second one.
    if (context->blockIndex > 56) {
        while (context->blockIndex < 64) context->messageBlock[context->blockIndex++] = 0;
        SHA1_ProcessBlock(context);
    }
    while (context->blockIndex < 56) context->messageBlock[context->blockIndex++] = 0;
    for (int i = 0; i < 4; ++i) {
        context->messageBlock[56 + i] = static_cast<uint8_t>(context->lengthHigh >> (24 - 8 * i));
        context->messageBlock[60 + i] = static_cast<uint8_t>(context->lengthLow >> (24 - 8 * i));
    }
    SHA1_ProcessBlock(context);
}

}  // namespace

void MD5_Init(MD5Context* context) {
    std::memset(context, 0, sizeof *context);
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
}

void MD5_Update(MD5Context* context, const void* bytes, uint32_t count) {
    if (!bytes || count == 0) return;
    const auto* input = static_cast<const uint8_t*>(bytes);
    uint32_t used = (context->bitCount[0] >> 3) & 63;  // bytes already in the block
    // The bit count is 64 bits wide in two words. The shift drops the top three bits of `count`,
    // which `count >> 29` adds to the high word below; a sum smaller than the old low word means a
    // carry.
    uint32_t low_bits = context->bitCount[0] + (count << 3);
    if (low_bits < context->bitCount[0]) ++context->bitCount[1];
    context->bitCount[0] = low_bits;
    context->bitCount[1] += count >> 29;

    uint32_t offset = 0;
    if (used > 0) {
        uint32_t room = 64 - used;
        // An exact fit goes on to be compressed, so the block never stays full between calls and
        // `used` is at most 63.
        if (count < room) {
            std::memcpy(context->input + used, input, count);
            return;
        }
        std::memcpy(context->input + used, input, room);
        MD5_Transform(context->state, context->input);
        offset = room;
    }
    for (; count - offset >= 64; offset += 64) MD5_Transform(context->state, input + offset);
    std::memcpy(context->input, input + offset, count - offset);
}

void MD5_Final(MD5Context* context) {
    uint8_t length[8];
    // The length is saved before padding, because MD5_Update counts the padding bytes as message
    // too.
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<uint8_t>(context->bitCount[0] >> (8 * i));
        length[4 + i] = static_cast<uint8_t>(context->bitCount[1] >> (8 * i));
    }
    uint32_t used = (context->bitCount[0] >> 3) & 63;
    uint8_t padding[64] = {0x80};
    // Pads to 56 modulo 64, always by at least one byte: 10 bytes pending take 46, while 60 take
    // 60, four to fill this block and 56 in the next. The 8 length bytes then complete a block,
    // which compresses it and leaves the final state.
    MD5_Update(context, padding, used < 56 ? 56 - used : 120 - used);
    MD5_Update(context, length, 8);
    for (int i = 0; i < 16; ++i) context->digest[i] = static_cast<uint8_t>(context->state[i / 4] >> (8 * (i % 4)));
}

void SHA1_Reset(SHA1Context* context) {
    // Also clears `computed` and `corrupted`, so a finished or spoiled context can be used again.
    std::memset(context, 0, sizeof *context);
    context->intermediateHash[0] = 0x67452301;
    context->intermediateHash[1] = 0xEFCDAB89;
    context->intermediateHash[2] = 0x98BADCFE;
    context->intermediateHash[3] = 0x10325476;
    context->intermediateHash[4] = 0xC3D2E1F0;
}

void SHA1_Input(SHA1Context* context, const void* bytes, int32_t count) {
    if (!bytes || count < 1) return;
    // Input after SHA1_Result spoils the context, and later calls to SHA1_Result answer false.
    if (context->computed || context->corrupted) {
        context->corrupted = 1;
        return;
    }
    const auto* input = static_cast<const uint8_t*>(bytes);
    for (int32_t done = 0; done < count;) {
        int32_t take = 64 - context->blockIndex;
        if (take > count - done) take = count - done;
        uint64_t length = (uint64_t{context->lengthHigh} << 32) | context->lengthLow;
        uint64_t added = static_cast<uint64_t>(take) * 8;
        if (length + added < length) {
            context->corrupted = 1;  // 2^64 bits: the length no longer fits
            return;
        }
        length += added;
        context->lengthLow = static_cast<uint32_t>(length);
        context->lengthHigh = static_cast<uint32_t>(length >> 32);
        std::memcpy(context->messageBlock + context->blockIndex, input + done, static_cast<size_t>(take));
        context->blockIndex += take;
        done += take;
        if (context->blockIndex == 64) SHA1_ProcessBlock(context);
    }
}

bool SHA1_Result(SHA1Context* context) {
    if (context->corrupted) return false;
    // Padding changes the hash, so it is done only once; a repeated call answers true and leaves
    // the digest as it is.
    if (!context->computed) {
        SHA1_Pad(context);
        std::memset(context->messageBlock, 0, sizeof context->messageBlock);
        context->lengthLow = 0;
        context->lengthHigh = 0;
        context->computed = 1;
    }
    return true;
}

// `text` needs 33 bytes. Each write ends with a terminator that the next pair overwrites, and the
// last one ends the string.
void MD5_DigestText(const MD5Context* context, char* text) {
    for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", context->digest[i]);
}

// `text` needs 41 bytes. Printing whole words gives the most significant byte first, which is
// SHA-1's byte order on any machine.
void SHA1_DigestText(const SHA1Context* context, char* text) {
    for (int i = 0; i < 5; ++i)
        std::snprintf(text + 8 * i, 9, "%08x", static_cast<unsigned>(context->intermediateHash[i]));
}

// Keeps the low 32 bits, so positions from 2^31 up do not survive: 0x80000000 comes out negative
// and 2^32 as 0.
int32_t FilePos_ToInt(int64_t position) { return static_cast<int32_t>(static_cast<uint32_t>(position)); }
