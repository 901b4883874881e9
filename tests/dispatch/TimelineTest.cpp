// Time lines: the TMLN reader and the table, the moment searches, and
// instances running a time line forwards, backwards and looping.
#include <cstring>
#include <string>
#include <vector>

#include "Files/Object/Instance_Class.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Timeline/Timeline_Class.h"
#include "Files/Timeline/Timeline_Main.h"
#include "tests/dispatch/DispatchGame.h"

namespace {

using Lines = std::vector<std::string>;

class TimeLines : public DispatchFixture {};

TEST_F(TimeLines, TheTableHoldsTheFixturesTimeLine) {
    ASSERT_EQ(TimeLine_Count(), 1);
    EXPECT_STREQ(TimeLine_GetName(0), "tl_two");
    EXPECT_STREQ(TimeLine_GetName(1), "<undefined>");
    EXPECT_STREQ(TimeLine_GetName(-1), "<undefined>");
    EXPECT_EQ(TimeLine_Find("tl_two"), 0);
    EXPECT_EQ(TimeLine_Find("tl_Two"), -1);
    EXPECT_EQ(TimeLine_Add(), -1);

    const CTimeLine* line = TimeLine_Get(0);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->MomentCount(), 2);  // stored by step, whatever the file's order
    EXPECT_EQ(line->MomentTime(0), 0);
    EXPECT_EQ(line->MomentTime(1), 5);
    EXPECT_EQ(line->MomentTime(2), 0);
    struct Search {
        double t;
        int32_t first, last;
    };
    for (const Search& s : {Search{-1, 0, -1}, Search{0, 0, 0}, Search{0.5, 1, 0}, Search{5, 1, 1},
                            Search{5.5, 2, 1}}) {
        EXPECT_EQ(line->FirstMomentAtOrAfter(s.t), s.first) << s.t;
        EXPECT_EQ(line->LastMomentAtOrBefore(s.t), s.last) << s.t;
    }

    TimeLine_DeleteMoment(0, 4);  // no moment at 4
    EXPECT_EQ(line->MomentCount(), 2);
    TimeLine_DeleteMoment(0, 0);
    EXPECT_EQ(line->MomentCount(), 1);
    EXPECT_EQ(line->MomentTime(0), 5);
    EXPECT_TRUE(TimeLine_Delete(0));
    EXPECT_FALSE(TimeLine_Delete(0));
    EXPECT_EQ(TimeLine_Count(), 0);
}

TEST_F(TimeLines, AChunkWhoseMomentsDoNotFitIsRefused) {
    // A TMLN chunk of one record that claims 1000 moments.
    std::vector<uint8_t> bytes(40, 0);
    auto put = [&](size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); };
    std::memcpy(&bytes[0], "FORM", 4);
    put(4, 32);
    std::memcpy(&bytes[8], "TMLN", 4);
    put(12, 24);
    put(16, 1);     // one record
    put(20, 24);    // at offset 24
    put(24, 0);     // no name
    put(28, 1000);  // moments
    FormImage image{bytes.data(), static_cast<uint32_t>(bytes.size())};
    FormChunk chunk;
    ASSERT_TRUE(Form_FindChunk(image, Form_Tag("TMLN"), &chunk));
    FormStatus status;
    EXPECT_FALSE(TimeLine_Load(Form_ChunkReader(image, chunk, status)));
    EXPECT_NE(status.Message().find("1000 moments"), std::string::npos) << status.Message();
    EXPECT_EQ(TimeLine_Count(), 0);
}

TEST_F(TimeLines, MomentsRunInTheStepsTheInstancePassesThem) {
    CObjectInstance* once = Make(OBJ_TIMED, 0, 0);
    CObjectInstance* looping = Make(OBJ_TIMED, 0, 0);
    for (CObjectInstance* instance : {once, looping}) {
        instance->timelineIndex = 0;
        instance->timelineRunning = true;
    }
    looping->timelineLoop = true;
    Steps(7);
    auto id = [](const CObjectInstance* i) { return "#" + std::to_string(i->id); };
    // Position 0 to 1 in the first step, 5 to 6 in the sixth; the looping one
    // starts again from 0 once it is past the last moment.
    EXPECT_EQ(EventLog(), (Lines{"moment 0 " + id(once) + " in step 1", "moment 0 " + id(looping) + " in step 1",
                                 "moment 5 " + id(once) + " in step 6", "moment 5 " + id(looping) + " in step 6",
                                 "moment 0 " + id(looping) + " in step 7"}));
    EXPECT_FLOAT_EQ(once->timelinePosition, 7);
    EXPECT_FLOAT_EQ(looping->timelinePosition, 1);
}

TEST_F(TimeLines, BackwardsAMomentRunsWhenThePositionDropsBelowIt) {
    CObjectInstance* instance = Make(OBJ_TIMED, 0, 0);
    instance->timelineIndex = 0;
    instance->timelineRunning = true;
    instance->timelineSpeed = -1;
    instance->timelinePosition = 6;
    instance->timelineLoop = true;
    Steps(7);
    std::string id = "#" + std::to_string(instance->id);
    EXPECT_EQ(EventLog(), (Lines{"moment 5 " + id + " in step 2", "moment 0 " + id + " in step 7"}));
    // Below 0 with the loop flag: back to the last moment's step.
    EXPECT_FLOAT_EQ(instance->timelinePosition, 5);

    // Stopped or at speed 0 nothing runs.
    EventLog().clear();
    instance->timelineSpeed = 0;
    Steps(3);
    instance->timelineSpeed = 1;
    instance->timelineRunning = false;
    Steps(3);
    EXPECT_TRUE(EventLog().empty());
}

}  // namespace
