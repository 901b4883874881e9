// A small tree for the guide's name check.
#pragma once

struct LowRecord {
    int count;
};

void Low_Draw(LowRecord* record);
// Read by hand: -quiet
