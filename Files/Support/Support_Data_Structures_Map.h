// CDS_Map: the keyed container. A hash table of chained buckets: a key's
// hash is the CRC-32 of its text (a plain string key) or of the 8 bytes of
// its real (any other key), its bucket the hash AND (bucket count - 1), and
// each bucket a chain in insertion order. Keys are told apart by content
// (kind word and real bits, or text bytes), so two keys with the same CRC-32
// are two keys. Iteration visits the buckets in ascending index and each
// chain from head to tail; it is the order of FindFirst/FindNext, the text
// form and a copy.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"
#include "Platform/HashIter.h"

struct DS_MapEntry {
    ScriptValue key;
    ScriptValue value;
};

constexpr int32_t DS_MAP_DEFAULT_BUCKETS = 4096;
// A bucket count asked of a map is held to 1 .. DS_MAP_MAX_BUCKETS.
constexpr int32_t DS_MAP_MAX_BUCKETS = 1 << 20;

// The hash of a key.
uint32_t DS_MapKeyHash(const ScriptValue* key);

class CDS_Map {
public:
    explicit CDS_Map(int32_t bucket_count = DS_MAP_DEFAULT_BUCKETS);
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;

    // The entry of the key, or null.
    DS_MapEntry* Find(const ScriptValue* key) const;
    bool Exists(const ScriptValue* key) const { return Find(key) != nullptr; }
    // Adds copies of the pair; false (the map unchanged) when the key is present.
    bool Add(const ScriptValue* key, const ScriptValue* value);
    // A present key's value is released (a nested container it owned is not
    // destroyed) and replaced by a copy: true. An absent key is added: false.
    bool Replace(const ScriptValue* key, const ScriptValue* value);
    // Removes the key's entry; a nested container it owned is not destroyed.
    void Delete(const ScriptValue* key);
    int32_t Size() const { return hash->count; }
    bool Empty() const { return hash->count == 0; }
    // Destroys what the marked values own (in iteration order), then frees
    // every entry. A container reached again through a cycle of marks while
    // it is being cleared is left alone. The bucket count stays.
    void Clear();
    // Becomes a copy of the other's entries, in the other's iteration order,
    // without marks (the copy owns nothing); this map's own entries are freed
    // first without destroying what they owned. The map itself changes
    // nothing. The bucket count stays.
    void Assign(const CDS_Map* other);

    DS_MapEntry* FindFirst() const;
    DS_MapEntry* FindLast() const;
    // The entry after (before) the first one whose key equals the given key:
    // same kind (flags aside), reals exactly equal (==), texts byte for byte.
    // Null when no key is equal or the equal one is the last (the first).
    DS_MapEntry* FindNext(const ScriptValue* key) const;
    DS_MapEntry* FindPrevious(const ScriptValue* key) const;

    char* WriteToString() const;
    // Replaces the entries by those of a text WriteToString made (the old
    // entries go without destroying what they owned). A malformed text is
    // refused (false) and leaves the map as it was; a key given more than
    // once keeps its last value.
    bool ReadFromString(const char* text);

    // The hash record, for walks with HashIter_NextBucket.
    const HashRecord<DS_MapEntry>* Record() const { return hash; }
    int32_t BucketCount() const { return static_cast<int32_t>(hash->mask) + 1; }
    bool IsClearing() const { return clearing; }

private:
    // Appends a new entry taking over the key and value as they are.
    void Append(uint32_t key_hash, const ScriptValue& key, const ScriptValue& value);
    HashNode<DS_MapEntry>* FindNode(const ScriptValue* key, uint32_t key_hash) const;
    // Frees every entry without looking at marks.
    void FreeEntries();

    HashRecord<DS_MapEntry>* hash;
    bool clearing = false;
};
