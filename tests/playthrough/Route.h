// The route: the game played from a new game at the title, in numbered
// segments (route/NN_<from>_to_<to>.run and .points), each but the first
// from the save file the segment before wrote at its last fountain; the
// last plays from the last fountain to the ending and back to the title
// (the death in the gold room records the game as finished). The first is
// the new game's script, written by hand; the others are made by
// the bot (Bot.h) from the moves below, slot 1 continued from the title
// first.
//
// The saves are not kept beside the recordings: the chain makes them. A
// segment's run (in RouteTest) keeps the save its fountain wrote in the
// build tree (ChainSave), where the next segment, the looks, the screens
// and the replays through the real program take their start from.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/playthrough/Bot.h"

struct RouteSegment {
    const char* name;   // route/<name>.run and .points
    const char* start;  // the fountain room of the save it starts from;
                        // none: a new game in an empty save area
    const char* end;    // the fountain room that saves at its end; none
                        // for the last, played to the ending's slides and
                        // back to the title
    const char* rooms;  // the rooms entered, joined by " > "
    std::vector<Move> moves;
};

const std::vector<RouteSegment>& Route();

// A segment prints as its name in test messages.
inline void PrintTo(const RouteSegment& s, std::ostream* out) { *out << s.name; }

// The segment that ends at the fountain of `room`, or nullptr.
const RouteSegment* SegmentEndingAt(const std::string& room);
// The segment before, or nullptr for the first.
const RouteSegment* SegmentBefore(const RouteSegment& s);

// The save slot 1 held when the segment's run ended (in the build tree),
// and where its recording and checkpoints are.
std::string ChainSave(const RouteSegment& s);
// Why a case that starts from the segment's kept save cannot: the file is
// not there. Names it and the CTest test that keeps it, which CTest's
// fixtures run after the segments before it.
std::string NoChainSave(const RouteSegment& s);
std::string RouteFile(const std::string& name);
