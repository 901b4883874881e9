// A hash table from 32-bit keys to pointers: 512 buckets chosen by key AND
// 511, each a doubly linked list of nodes appended at its tail. Iteration
// visits the buckets in order and each bucket's nodes in order.
#pragma once

#include <cstdint>

#include "Platform/MemoryManager.h"

template <typename T>
struct HashNode {
    HashNode* previous;
    HashNode* next;
    int32_t key;
    T* value;
};

template <typename T>
struct CHash {
    static constexpr int32_t BUCKETS = 512;
    static constexpr int32_t MASK = BUCKETS - 1;

    struct Bucket {
        HashNode<T>* head;
        HashNode<T>* tail;
    };
    Bucket buckets[BUCKETS] = {};
    int32_t count = 0;

    // The value of the first node with the key, or null.
    T* Find(int32_t key) const {
        for (HashNode<T>* node = buckets[key & MASK].head; node; node = node->next) {
            if (node->key == key) return node->value;
        }
        return nullptr;
    }

    void Insert(int32_t key, T* value) {
        auto* node = static_cast<HashNode<T>*>(MEMORY_ALLOC(sizeof(HashNode<T>)));
        node->key = key;
        node->value = value;
        Bucket& bucket = buckets[key & MASK];
        node->previous = bucket.tail;
        if (bucket.tail) {
            bucket.tail->next = node;
        } else {
            bucket.head = node;
        }
        bucket.tail = node;
        count++;
    }

    // Removes the first node with the key; answers its value or null.
    T* Remove(int32_t key) {
        Bucket& bucket = buckets[key & MASK];
        for (HashNode<T>* node = bucket.head; node; node = node->next) {
            if (node->key != key) continue;
            (node->previous ? node->previous->next : bucket.head) = node->next;
            (node->next ? node->next->previous : bucket.tail) = node->previous;
            T* value = node->value;
            Memory_Free(node);
            count--;
            return value;
        }
        return nullptr;
    }

    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const Bucket& bucket : buckets) {
            for (HashNode<T>* node = bucket.head; node; node = node->next) visit(node->key, node->value);
        }
    }

    // Frees every node (not the values).
    void Clear() {
        for (Bucket& bucket : buckets) {
            for (HashNode<T>* node = bucket.head; node;) {
                HashNode<T>* next = node->next;
                Memory_Free(node);
                node = next;
            }
            bucket = Bucket{};
        }
        count = 0;
    }
};
