// The birds', bots', gols' and wraiths' tests: the shared enemy test game
// with counts of the motion grids and paths in use.
#pragma once

#include "tests/support/EnemyFixture.h"

int LiveGrids();
int LivePaths();

class GolFixture : public EnemyFixture {
protected:
    void Start(const Options& options = Options{}) { Begin(GOL_CONTAINER, options); }
    // Runs an event function of the game with the instance as self.
    void Run(CObjectInstance* instance, void (*event)(CObjectInstance*, CObjectInstance*)) { event(instance, instance); }
};
