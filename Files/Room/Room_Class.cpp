#include "Files/Room/Room_Class.h"

#include "Files/Object/Instance_Class.h"

CRoom* Run_Room = nullptr;

void InstanceList::Append(CObjectInstance* instance) {
    instance->next = nullptr;
    instance->previous = tail;
    if (tail) {
        tail->next = instance;
    } else {
        head = instance;
    }
    tail = instance;
    count++;
}

void InstanceList::Unlink(CObjectInstance* instance) {
    (instance->previous ? instance->previous->next : head) = instance->next;
    (instance->next ? instance->next->previous : tail) = instance->previous;
    instance->next = instance->previous = nullptr;
    count--;
}
