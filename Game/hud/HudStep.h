// The hud's step, stage by stage. hnl_Object_hud_Step_0 runs the stages in
// a fixed order every step; none ends the step early, and a later stage sees
// what an earlier one wrote. Each stage runs with the hud as self.
#pragma once

#include "HNL_Names.h"

namespace hnl {

// Before the stages: values that a loaded save may have put into the hud
// (the selection, the clips and reserves, the reload countdown) brought into
// a range that indexes nothing out of bounds.
void HudStep_TrustLoadedState();

// 1 to 7: the hud's own small stages (HudStep.cpp).
void HudStep_Heartbeat();
void HudStep_NoticeCountdown();
void HudStep_SaveClearing();
void HudStep_LifeSupport();
void HudStep_OverlayCounter();
void HudStep_ItemHoldRelease();
void HudStep_AmmunitionCap();

// 8: the soak test of development (HudStressTest.cpp).
void HudStep_StressTest();

// 9: the count variables of the stackable items (HudStacks.cpp).
void HudStep_StackCounts();

// 10: equipment, used-up and broken items, focus and housekeeping, in the
// order of HudStep_Upkeep (HudEquipment.cpp, HudUsedUp.cpp, HudFocus.cpp).
void HudStep_Upkeep();
void HudUpkeep_HelmetLossCheck();
void HudUpkeep_MeleeBreakFlags();
void HudUpkeep_HelmetScan();
void HudUpkeep_ArmorScan();
void HudUpkeep_HeavyItemMass();
void HudUpkeep_Grip();
void HudUpkeep_BreakMelee();
void HudUpkeep_QuickBarHover();
void HudUpkeep_ScreenFocus();
void HudUpkeep_RoomStepCounter();
void HudUpkeep_HealthClamp();
void HudUpkeep_EmptyQuantities();
void HudUpkeep_FiringRecovery();
void HudUpkeep_CurrentItem();
void HudUpkeep_UsedUpScan();

// 11: aim spread, reload timer, selection wrap, room speed, view shake,
// play time and the end of FMJ rounds (HudSpread.cpp).
void HudStep_SpreadReloadShake();

// 12 to 14: upgrades, area title and cue cards (HudCueCards.cpp), the first
// sight of vask (HudVask.cpp), the room's objectives (HudObjectives.cpp).
void HudStep_UpgradesAndCueCards();
void HudStep_FirstSightOfVask();
void HudStep_RoomObjectives();

// The selection as the handlers find it: anything but a whole number from
// -1 to 11 becomes one (a number truncated and held to 0..10, a text or
// other value 0). -1 and 11, one past either end, stay for the rules that
// wrap them.
void Hud_KeepSelectionReadable();
// The same, then -1 wrapped to 10 and 11 to 0: an index into slots.
void Hud_KeepSelectionInRange();
// "save_slot" and a slot's number, and nothing else: the only save names
// whose files the hud opens by itself.
bool Hud_IsSaveSlotName(const Value& name);
// A gun's clip and reserve that are not finite numbers become 0.
void Hud_KeepAmmunitionReadable();

}  // namespace hnl
