/*
 * Grows, copies and frees trees whose nodes each hold their children by value in one array.
 * Appending a child may move the parent's array, so a child's address lasts only until the next
 * append to that parent. Copying and freeing recurse through the children, and a copy or a
 * re-initialisation begins by freeing the node it fills, so that node must already hold zeroed
 * fields or a valid subtree.
 */
#include "Files/Code/Code_ParseTree.h"

#include "Platform/MemoryManager.h"

void ParseNode_FreeChildren(ParseNode* node) {
    for (int32_t i = 0; i < node->childCount; i++) ParseTree_Free(&node->children[i], false);
    Memory_Free(node->children);
    node->children = nullptr;
    node->childCount = 0;
    node->childCapacity = 0;
}

void ParseTree_Free(ParseNode* node, bool free_node) {
    if (!node) return;
    ParseNode_FreeChildren(node);
    Value_Free(&node->value);
    node->value = ScriptValue{};
    if (free_node) Memory_Free(node);
}

void ParseNode_Init(ParseNode* node, int32_t position) {
    ParseTree_Free(node, false);
    *node = ParseNode{};
    node->kind = -1;
    node->position = position;
}

ParseNode* ParseNode_New(int32_t position) {
    auto* node = static_cast<ParseNode*>(MEMORY_ALLOC(sizeof(ParseNode)));
    node->kind = -1;
    node->position = position;
    return node;
}

ParseNode* ParseNode_AddChild(ParseNode* node, int32_t position) {
    if (node->childCount == node->childCapacity) {
        // The room grows 2, 4, 8 and so on.
        int32_t capacity = node->childCapacity < 2 ? 2 : node->childCapacity * 2;
        // Children move as plain bytes: each owns only heap blocks.
        Memory_ReallocPtr(&node->children, sizeof(ParseNode) * static_cast<size_t>(capacity), __FILE__, __LINE__);
        node->childCapacity = capacity;
    }
    ParseNode* child = &node->children[node->childCount++];
    *child = ParseNode{};
    child->kind = -1;
    child->position = position;
    return child;
}

void ParseNode_Copy(ParseNode* destination, const ParseNode* source) {
    if (destination == source) return;
    ParseTree_Free(destination, false);
    *destination = ParseNode{};
    destination->kind = source->kind;
    destination->id = source->id;
    destination->slotTarget = source->slotTarget;
    destination->position = source->position;
    Value_Copy(&destination->value, &source->value);
    for (int32_t i = 0; i < source->childCount; i++) {
        // The recursion appends only to the new child's own array, so the child's address holds
        // while it is filled.
        ParseNode_Copy(ParseNode_AddChild(destination, source->children[i].position), &source->children[i]);
    }
}
