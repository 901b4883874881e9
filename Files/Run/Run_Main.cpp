#include "Files/Run/Run_Main.h"

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Room/Room_Class.h"

void Run_ApplyPending() {
    if (Pending_ObjectChanges.count > 0) {
        for (int32_t i = 0; i < Pending_ObjectChanges.count; i++) {
            Instance_ApplyObjectChange(Pending_ObjectChanges.items[i]);
        }
        Pending_ObjectChanges.Clear();
    }
    if (Pending_DepthChanges.count > 0) {
        if (Run_Room) {
            for (int32_t i = 0; i < Pending_DepthChanges.count; i++) {
                CObjectInstance* instance = Pending_DepthChanges.items[i];
                if (!instance->deactivated && !instance->inDeactivatedList) Run_Room->active.Unlink(instance);
            }
            for (int32_t i = 0; i < Pending_DepthChanges.count; i++) {
                CObjectInstance* instance = Pending_DepthChanges.items[i];
                if (!instance->deactivated && !instance->inDeactivatedList) {
                    InstanceList_InsertByDepth(&Run_Room->active, instance);
                }
            }
        }
        Pending_DepthChanges.Clear();
    }
    if (Pending_Activations.count > 0) {
        CRoom_UpdateActivation(Run_Room);
        Pending_Activations.Clear();
    }
}
