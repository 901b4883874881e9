// The object table: object definitions by index.
#pragma once

#include <cstdint>

class CObjectDef;
class CObjectInstance;

// Number of object slots (indexes 0 .. count - 1, some possibly empty).
extern int32_t Object_Count;

void Object_InitTable();
// Destroys every object and empties the table.
void Object_FreeAll();
// Enters an object under its index (replacing nothing: the index must be free).
void Object_Insert(CObjectDef* object);

CObjectDef* Object_Get(int32_t index);
bool Object_Exists(int32_t index);
const char* Object_GetName(int32_t index);
int32_t Object_Find(const char* name);
// True when `ancestor_index` stands in the object's parent chain.
bool Object_IsChildOf(const CObjectDef* object, int32_t ancestor_index);
// Sets every object's parent pointer from its parent index.
void Object_LinkParents();

// Enters an instance into its object's own list and into the recursive list
// of the object and each of its ancestors, and takes it out again.
void CObjectDef_AddInstance(CObjectDef* object, CObjectInstance* instance);
void CObjectDef_RemoveInstance(CObjectDef* object, CObjectInstance* instance);
