/*
 * Stores copied key and value pairs in doubly linked bucket chains, with each entry allocated
 * apart from its node. Lookups hash the key, pick a bucket by the mask and compare the full hash
 * before the content. Find, Add, Replace and Delete share that path through FindNode, while the
 * First, Last, Next and Previous searches walk the whole table with HashIter and use a looser key
 * equality. Clear destroys owned containers before freeing the entries; Delete and Assign free
 * entries only.
 */
#include "Files/Support/Support_Data_Structures_Map.h"

#include <cstring>

#include "Files/Support/Support_Crc32.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

namespace {

// Keys are one key when their kind words are equal and their texts (plain
// strings) or the bits of their reals (anything else) are.
bool SameKey(const ScriptValue* a, const ScriptValue* b) {
    // The whole kind word counts, flags included, so a flagged key and a plain one with the same
    // content are different keys.
    if (a->kind != b->kind) return false;
    if (a->kind == VALUE_STRING) return std::strcmp(Value_Text(a), Value_Text(b)) == 0;
    // Comparing bits agrees with the hash, which covers the same 8 bytes: 0.0 and -0.0 are two
    // keys, and a NaN finds an entry with identical bits.
    return std::memcmp(&a->real, &b->real, sizeof(double)) == 0;
}

// The equality of FindNext and FindPrevious.
bool KeyEqualsForWalk(const ScriptValue* entry_key, const ScriptValue* key) {
    if ((entry_key->kind & VALUE_KIND_MASK) != key->kind) return false;
    if (Value_IsString(key)) return std::strcmp(Value_Text(entry_key), Value_Text(key)) == 0;
    // Unlike SameKey, this treats 0.0 and -0.0 as equal, and a NaN matches nothing.
    return entry_key->real == key->real;
}

// Frees the contents before the entry, and the entry before the node that points to it. The caller
// must have unlinked the node or be discarding the whole chain, and adjusts the count itself.
void FreeNode(HashNode<DS_MapEntry>* node) {
    Value_Free(&node->value->key);
    Value_Free(&node->value->value);
    Memory_Free(node->value);
    Memory_Free(node);
}

}  // namespace

// Must stay in step with SameKey: keys that are equal there have to hash alike, or FindNode would
// search the wrong chain.
uint32_t DS_MapKeyHash(const ScriptValue* key) {
    if (key->kind == VALUE_STRING) return CRC32_OfText(key->text);
    return CRC32_OfBytes(&key->real, sizeof(double));
}

CDS_Map::CDS_Map(int32_t bucket_count) {
    if (bucket_count < 1) bucket_count = 1;
    if (bucket_count > DS_MAP_MAX_BUCKETS) bucket_count = DS_MAP_MAX_BUCKETS;
    hash = static_cast<HashRecord<DS_MapEntry>*>(MEMORY_ALLOC(sizeof(HashRecord<DS_MapEntry>)));
    // Heads and tails are not set here, so the lookups depend on MEMORY_ALLOC returning zeroed
    // memory.
    hash->buckets = static_cast<HashBucket<DS_MapEntry>*>(
        MEMORY_ALLOC(sizeof(HashBucket<DS_MapEntry>) * static_cast<size_t>(bucket_count)));
    // With the default 4096 buckets the mask is 4095, so hash 0x12345 lands in bucket 0x345.
    hash->mask = static_cast<uint32_t>(bucket_count - 1);
    hash->count = 0;
}

CDS_Map::~CDS_Map() {
    Clear();
    Memory_Free(hash->buckets);
    Memory_Free(hash);
}

HashNode<DS_MapEntry>* CDS_Map::FindNode(const ScriptValue* key, uint32_t key_hash) const {
    for (HashNode<DS_MapEntry>* node = hash->buckets[key_hash & hash->mask].head; node; node = node->next) {
        if (static_cast<uint32_t>(node->key) == key_hash && SameKey(&node->value->key, key)) return node;
    }
    return nullptr;
}

DS_MapEntry* CDS_Map::Find(const ScriptValue* key) const {
    HashNode<DS_MapEntry>* node = FindNode(key, DS_MapKeyHash(key));
    return node ? node->value : nullptr;
}

// Does not look for an existing key, so the caller must know that it is absent. The structs are
// taken over bytewise, and the caller must not release them afterwards.
void CDS_Map::Append(uint32_t key_hash, const ScriptValue& key, const ScriptValue& value) {
    auto* entry = static_cast<DS_MapEntry*>(MEMORY_ALLOC(sizeof(DS_MapEntry)));
    entry->key = key;
    entry->value = value;
    auto* node = static_cast<HashNode<DS_MapEntry>*>(MEMORY_ALLOC(sizeof(HashNode<DS_MapEntry>)));
    node->key = static_cast<int32_t>(key_hash);
    node->value = entry;
    HashBucket<DS_MapEntry>& bucket = hash->buckets[key_hash & hash->mask];
    node->previous = bucket.tail;
    node->next = nullptr;
    if (bucket.tail) {
        bucket.tail->next = node;
    } else {
        bucket.head = node;
    }
    bucket.tail = node;
    hash->count++;
}

bool CDS_Map::Add(const ScriptValue* key, const ScriptValue* value) {
    uint32_t key_hash = DS_MapKeyHash(key);
    if (FindNode(key, key_hash)) return false;
    ScriptValue key_copy{}, value_copy{};
    Value_Copy(&key_copy, key);
    Value_Copy(&value_copy, value);
    Append(key_hash, key_copy, value_copy);
    return true;
}

bool CDS_Map::Replace(const ScriptValue* key, const ScriptValue* value) {
    DS_MapEntry* entry = Find(key);
    if (!entry) {
        Add(key, value);
        return false;
    }
    // The value passed in may be the stored one, as returned by Find; releasing it would destroy
    // the source. The entry keeps its key and its place in the chain.
    if (&entry->value != value) {
        DS_ReleaseEntry(&entry->value);
        Value_Copy(&entry->value, value);
    }
    return true;
}

void CDS_Map::Delete(const ScriptValue* key) {
    uint32_t key_hash = DS_MapKeyHash(key);
    HashNode<DS_MapEntry>* node = FindNode(key, key_hash);
    if (!node) return;
    // Unlinking reads the node's neighbours, so it comes before FreeNode; where a neighbour is
    // absent, the bucket's head or tail takes the link instead.
    HashBucket<DS_MapEntry>& bucket = hash->buckets[key_hash & hash->mask];
    (node->previous ? node->previous->next : bucket.head) = node->next;
    (node->next ? node->next->previous : bucket.tail) = node->previous;
    FreeNode(node);
    hash->count--;
}

void CDS_Map::FreeEntries() {
    // The index is signed and 64-bit so that it can hold any mask and drop to -1 to end the loop.
    for (int64_t index = hash->mask; index >= 0; index--) {
        HashBucket<DS_MapEntry>& bucket = hash->buckets[index];
        for (HashNode<DS_MapEntry>* node = bucket.head; node;) {
            HashNode<DS_MapEntry>* next = node->next;
            FreeNode(node);
            hash->count--;
            node = next;
        }
        bucket = HashBucket<DS_MapEntry>{};
    }
    hash->count = 0;
}

void CDS_Map::Clear() {
    clearing = true;
    HashIter<DS_MapEntry> walk{};
    // A full pass destroys the owned containers while the chains are still intact; only then are
    // the nodes freed.
    for (DS_MapEntry* entry = HashIter_First(&walk, hash); entry; entry = HashIter_Next(&walk, hash))
        DS_DestroyOwned(&entry->value);
    FreeEntries();
    clearing = false;
}

void CDS_Map::Assign(const CDS_Map* other) {
    if (other == this) return;
    FreeEntries();
    if (!other) return;
    HashIter<DS_MapEntry> walk{};
    for (DS_MapEntry* entry = HashIter_First(&walk, other->hash); entry; entry = HashIter_Next(&walk, other->hash)) {
        ScriptValue key{}, value{};
        DS_CopyUnmarked(&key, &entry->key);
        DS_CopyUnmarked(&value, &entry->value);
        // The hash is taken from the unmarked copy, since the kind word decides whether text or
        // real bits are hashed. No lookup is made for duplicates.
        Append(DS_MapKeyHash(&key), key, value);
    }
}

DS_MapEntry* CDS_Map::FindFirst() const {
    HashIter<DS_MapEntry> walk{};
    return HashIter_First(&walk, hash);
}

DS_MapEntry* CDS_Map::FindLast() const {
    HashIter<DS_MapEntry> walk{};
    DS_MapEntry* last = nullptr;
    // There is no shortcut to the last entry, so the cost grows with the table.
    for (DS_MapEntry* entry = HashIter_First(&walk, hash); entry; entry = HashIter_Next(&walk, hash)) last = entry;
    return last;
}

DS_MapEntry* CDS_Map::FindNext(const ScriptValue* key) const {
    HashIter<DS_MapEntry> walk{};
    for (DS_MapEntry* entry = HashIter_First(&walk, hash); entry; entry = HashIter_Next(&walk, hash)) {
        // The walk stands on the match, so one more step gives its successor, or null at the end.
        if (KeyEqualsForWalk(&entry->key, key)) return HashIter_Next(&walk, hash);
    }
    return nullptr;
}

DS_MapEntry* CDS_Map::FindPrevious(const ScriptValue* key) const {
    HashIter<DS_MapEntry> walk{};
    DS_MapEntry* previous = nullptr;
    for (DS_MapEntry* entry = HashIter_First(&walk, hash); entry; entry = HashIter_Next(&walk, hash)) {
        if (KeyEqualsForWalk(&entry->key, key)) return previous;
        previous = entry;
    }
    return nullptr;
}
