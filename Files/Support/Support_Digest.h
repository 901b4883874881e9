// MD5 and SHA-1 message digests. A context lives on the caller's stack for
// one digest: start it, feed it any number of pieces, finish it, read it.
#pragma once

#include <cstdint>

struct MD5Context {
    uint32_t bitCount[2];  // input bits modulo 2^64, low word first
    uint32_t state[4];     // the running A, B, C, D
    uint8_t input[64];     // the block being filled
    uint8_t digest[16];    // set by MD5_Final
};

void MD5_Init(MD5Context* context);
void MD5_Update(MD5Context* context, const void* bytes, uint32_t count);
// Pads the message, runs the last block(s) and stores the 16-byte digest.
void MD5_Final(MD5Context* context);

struct SHA1Context {
    uint32_t intermediateHash[5];  // H0 .. H4; the digest once computed
    uint32_t lengthLow;            // message length in bits
    uint32_t lengthHigh;
    uint8_t messageBlock[64];
    int32_t blockIndex;  // bytes used in messageBlock
    int32_t computed;    // 1 once the digest is made
    int32_t corrupted;   // 1 after input past the result or a length of 2^64 bits
};

void SHA1_Reset(SHA1Context* context);
// Adds bytes. After the result has been made, or on a corrupted context, it
// marks the context corrupted and adds nothing; a count below 1 does nothing.
void SHA1_Input(SHA1Context* context, const void* bytes, int32_t count);
// Finishes the digest on the first call (later calls only answer again):
// true when intermediateHash holds it, false for a corrupted context.
bool SHA1_Result(SHA1Context* context);

// Digest texts in lower-case hexadecimal: 32 digits for MD5 (the digest's
// bytes in order), 40 for SHA-1 (each word of the hash, most significant byte
// first). The destinations hold the digits and a terminating zero.
constexpr int MD5_TEXT_SIZE = 33;
constexpr int SHA1_TEXT_SIZE = 41;
void MD5_DigestText(const MD5Context* context, char* text);
void SHA1_DigestText(const SHA1Context* context, char* text);

// The low 32 bits of a 64-bit file position; the file digests take a file's
// length from it.
int32_t FilePos_ToInt(int64_t position);
