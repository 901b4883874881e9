// A singly linked list of pointers with head, tail and count, its nodes from
// the tracked allocator. Appends at the tail; iteration runs head to tail.
#pragma once

#include <cstdint>

#include "Platform/MemoryManager.h"

template <typename T>
struct SLinkedListNode {
    SLinkedListNode* next;
    T* item;
};

template <typename T>
struct SLinkedList {
    SLinkedListNode<T>* head = nullptr;
    SLinkedListNode<T>* tail = nullptr;
    int32_t count = 0;

    void Add(T* item) {
        auto* node = static_cast<SLinkedListNode<T>*>(MEMORY_ALLOC(sizeof(SLinkedListNode<T>)));
        node->item = item;
        if (tail) {
            tail->next = node;
        } else {
            head = node;
        }
        tail = node;
        count++;
    }

    // Removes the first node holding `item`; false when there is none.
    bool Remove(const T* item) {
        SLinkedListNode<T>* before = nullptr;
        for (SLinkedListNode<T>* node = head; node; before = node, node = node->next) {
            if (node->item != item) continue;
            (before ? before->next : head) = node->next;
            if (tail == node) tail = before;
            Memory_Free(node);
            count--;
            return true;
        }
        return false;
    }

    bool Contains(const T* item) const {
        for (SLinkedListNode<T>* node = head; node; node = node->next) {
            if (node->item == item) return true;
        }
        return false;
    }

    void Clear() {
        for (SLinkedListNode<T>* node = head; node;) {
            SLinkedListNode<T>* next = node->next;
            Memory_Free(node);
            node = next;
        }
        head = tail = nullptr;
        count = 0;
    }
};
