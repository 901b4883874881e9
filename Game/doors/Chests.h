// What the chest shares with the mimic.
#pragma once

namespace hnl {
namespace chests {

void ChestPhysicsStart();
bool ChestInReach();
void ChestShowOpen();

}  // namespace chests
}  // namespace hnl
