// A test area: a new private folder under $TMPDIR (else /tmp) that stands in
// for everything of the user's that a test or benchmark could write to. While
// it is entered, HOME, XDG_DATA_HOME (where the save areas live),
// XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_STATE_HOME name folders inside
// it; removing it takes everything in it. Entering leaves TMPDIR as it is
// (the area is made in it).
//
// Every CTest test runs through the launcher (test_area_main.cpp), which
// also points TMPDIR at a folder of the area and fails a test that leaves
// anything there; every benchmark program enters one before main
// (bench/BenchArea.cpp).
#pragma once

#include <string>

struct TestArea {
    std::string root;  // with a trailing '/'; empty when none could be made
};

// Makes the area and points the environment into it. An X display reached
// through the user's own ~/.Xauthority keeps working: XAUTHORITY is set to
// that file first when it is unset. False (and nothing changed) when the
// folder cannot be made.
bool TestArea_Enter(TestArea* area);
// Removes the area and everything below it (never following links; folders
// a test made unwritable are opened first). True when it is gone.
bool TestArea_Remove(const TestArea& area);
