/*
 * Supplies event handlers that leave a trace in the log, so a run shows which event was found in
 * which object and for which instance. ObjectsGameFunctions hands them out by name, and each call
 * reads its context from Event_Current and the current frame. A few handlers go on to run an
 * inherited event, call themselves or destroy their instance, steered by the globals, which must
 * be set before the event runs.
 */
#include "tests/objects/ObjectsGame.h"

#include <string>

#include "Files/Base/Event_Current.h"
#include "Files/Code/HNL.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Main.h"

int NesterLimit = 0;
int NesterDeepest = 0;
bool DestroyAgain = false;

namespace hnl {
HNL_BUILTIN(event_inherited);
HNL_BUILTIN(event_user);
HNL_VAR(tally);
}  // namespace hnl

namespace {

// "<event> of <object where found> for <instance's object> [sub-kind]".
void Log(const char* what) {
    // Event_Current.objectIndex is where the event was found, self->objectIndex what the instance
    // is; the two differ when a child runs its parent's event.
    CObjectInstance* self = hnl::CurrentFrame().self;
    LogEvent(std::string(what) + " found in " + Object_GetName(Event_Current.objectIndex) + " for " +
             (self ? Object_GetName(self->objectIndex) : "nobody") + " #" + std::to_string(Event_Current.number));
}

HNL_EVENT(great_create) { Log("great create"); }
HNL_EVENT(grand_create) {
    Log("grand create");
    hnl::event_inherited();
    hnl::self[hnl::tally] += 1;
}
HNL_EVENT(grand_user0) { Log("grand user0"); }
HNL_EVENT(grand_draw) { Log("grand draw"); }
HNL_EVENT(grand_alarm11) { Log("grand alarm11"); }
HNL_EVENT(parent_step) { Log("parent step"); }
HNL_EVENT(parent_end_step) { Log("parent end step"); }
HNL_EVENT(inherit_create) {
    Log("inherit create");
    hnl::event_inherited();
}
HNL_EVENT(hitter_hits) { Log("hitter hits"); }
HNL_EVENT(nester_user0) {
    // Written before the nested call, so the innermost call writes last and its depth remains.
    NesterDeepest = Event_Current.depth;
    if (Event_Current.depth < NesterLimit) hnl::event_user(0);
}
HNL_EVENT(destroyer_destroy) {
    Log("destroyer destroy");
    // The flag is not cleared here, so the recursion ends only because Instance_Destroy does not
    // run this event again for the same instance.
    if (DestroyAgain) Instance_Destroy(hnl::CurrentFrame().self);
}
HNL_EVENT(keys_event) { Log("keys"); }
HNL_EVENT(a_create) { Log("a create"); }
HNL_EVENT(a_destroy) { Log("a destroy"); }
HNL_EVENT(b_create) { Log("b create"); }
HNL_EVENT(b_destroy) { Log("b destroy"); }

}  // namespace

const EventFunctionMap& ObjectsGameFunctions() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const EventFunctionMap functions = {
        {"great_create", great_create},   {"grand_create", grand_create},     {"grand_user0", grand_user0},
        {"grand_draw", grand_draw},       {"grand_alarm11", grand_alarm11},   {"parent_step", parent_step},
        {"parent_end_step", parent_end_step}, {"inherit_create", inherit_create}, {"hitter_hits", hitter_hits},
        {"nester_user0", nester_user0},   {"destroyer_destroy", destroyer_destroy}, {"keys_event", keys_event},
        {"a_create", a_create},           {"a_destroy", a_destroy},           {"b_create", b_create},
        {"b_destroy", b_destroy},
    };
    return functions;
}
