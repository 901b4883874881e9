// The physics built-ins (the "Physics.." family): the room's world, fixture
// templates, bodies and joints, registered in their fixed order.
#pragma once

void Physics_RegisterBuiltins();
// The fixture templates and joint records (the end of the program).
void Physics_FreeAll();
