// A hash record with a bucket count chosen at creation, and the iterator that
// walks it. The buckets are the doubly linked chains of Platform/Hash.h's
// nodes, appended at their tail; a node's key is the 32-bit hash, and the
// bucket of a hash is hash AND mask. A walk visits the buckets in ascending
// index and each chain from head to tail.
#pragma once

#include <cstdint>

#include "Platform/Hash.h"

template <typename T>
struct HashBucket {
    HashNode<T>* head;
    HashNode<T>* tail;
};

template <typename T>
struct HashRecord {
    HashBucket<T>* buckets;  // mask + 1 buckets
    uint32_t mask;
    int32_t count;
};

// Where a walk stands: the bucket index (-1 once the walk has ended) and the
// current node of that bucket.
template <typename T>
struct HashIter {
    int32_t bucket;
    HashNode<T>* node;
};

// Moves the iterator to the first non-empty bucket at or after its bucket
// index, makes that bucket's head current and answers its value. When no
// bucket is left the index becomes -1, the node null, and the answer null.
template <typename T>
T* HashIter_NextBucket(HashIter<T>* iterator, const HashRecord<T>* record) {
    if (iterator->bucket >= 0 && record && record->buckets) {
        for (uint64_t index = static_cast<uint64_t>(iterator->bucket); index <= record->mask; index++) {
            HashNode<T>* head = record->buckets[index].head;
            if (!head) continue;
            iterator->bucket = static_cast<int32_t>(index);
            iterator->node = head;
            return head->value;
        }
    }
    iterator->bucket = -1;
    iterator->node = nullptr;
    return nullptr;
}

// A walk from the start: the first value, or null for an empty record.
template <typename T>
T* HashIter_First(HashIter<T>* iterator, const HashRecord<T>* record) {
    iterator->bucket = 0;
    iterator->node = nullptr;
    return HashIter_NextBucket(iterator, record);
}

// The value after the current one: the next node of the chain, else the head
// of the next non-empty bucket; null once the walk has ended.
template <typename T>
T* HashIter_Next(HashIter<T>* iterator, const HashRecord<T>* record) {
    if (iterator->bucket < 0 || !iterator->node) return nullptr;
    if (iterator->node->next) {
        iterator->node = iterator->node->next;
        return iterator->node->value;
    }
    if (static_cast<uint32_t>(iterator->bucket) >= record->mask) {
        iterator->bucket = -1;
        iterator->node = nullptr;
        return nullptr;
    }
    iterator->bucket++;
    return HashIter_NextBucket(iterator, record);
}
