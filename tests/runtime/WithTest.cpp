/*
 * Runs with loops through With_Begin, With_Next and With_End and checks who is visited, in what
 * order, and that self and other are restored. With_Begin gives the number of instances to visit,
 * 0 when none is live, or -1 for noone and global. It also puts the first instance in self, so the
 * body runs before With_Next and may be entered only on a positive count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "RuntimeWorld.h"

namespace {

class WithLoops : public testing::Test {
protected:
    void SetUp() override {
        world.AddObject(0, "enemy");
        world.AddObject(1, "boss", 0);
        a = world.AddInstance(0);
        b = world.AddInstance(1);
        c = world.AddInstance(0);
        // me and you are bosses as well, so loops over enemy or boss also visit the instance that
        // runs the loop.
        me = world.AddInstance(1);
        you = world.AddInstance(1);
    }

    // Runs a with loop as compiled code does and answers whom it visited.
    std::vector<CObjectInstance*> Visit(int32_t target, int32_t* count = nullptr) {
        std::vector<CObjectInstance*> visited;
        CObjectInstance* self = me;
        CObjectInstance* other = you;
        WithIterator iterator;
        int32_t started = With_Begin(&iterator, &self, &other, target);
        if (count) *count = started;
        if (started > 0) {
            do {
                visited.push_back(self);
                EXPECT_EQ(other, target == TARGET_OTHER ? me : me);
            } while (With_Next(&iterator, &self));
        }
        // Called even when the loop was not entered; self and other must come back unchanged in
        // that case too.
        With_End(&iterator, &self, &other);
        EXPECT_EQ(self, me);
        EXPECT_EQ(other, you);
        return visited;
    }

    RuntimeWorld world;
    CObjectInstance *a, *b, *c, *me, *you;
};

}  // namespace

TEST_F(WithLoops, ObjectsAreVisitedNewestFirst) {
    // enemy's instances and its child boss's, in list order a, b, c, me, you
    EXPECT_EQ(Visit(0), (std::vector<CObjectInstance*>{you, me, c, b, a}));
    EXPECT_EQ(Visit(1), (std::vector<CObjectInstance*>{you, me, b}));
    a->deleted = true;
    c->deactivated = true;
    EXPECT_EQ(Visit(0), (std::vector<CObjectInstance*>{you, me, b}));
    b->deleted = me->deleted = you->deleted = true;
    // Starts at a number the call would not give, so the 0 below must come from With_Begin.
    int32_t count = 99;
    EXPECT_TRUE(Visit(0, &count).empty());
    EXPECT_EQ(count, 0);
}

TEST_F(WithLoops, SpecialTargets) {
    int32_t count = 0;
    EXPECT_EQ(Visit(TARGET_SELF, &count), (std::vector<CObjectInstance*>{me}));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Visit(TARGET_NOONE, &count).empty());
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(Visit(TARGET_GLOBAL, &count).empty());
    EXPECT_EQ(count, -1);
    // Only the number is checked here, not the order.
    EXPECT_EQ(Visit(TARGET_ALL).size(), 5u);
    EXPECT_EQ(Visit(b->id), (std::vector<CObjectInstance*>{b}));
    b->deactivated = true;
    // A deactivated instance is not visited even by its id, though Slot_GetByTarget still reads
    // its variables that way.
    EXPECT_TRUE(Visit(b->id, &count).empty());
    EXPECT_EQ(count, 0);
}

TEST_F(WithLoops, OtherSwapsSelfAndOther) {
    CObjectInstance* self = me;
    CObjectInstance* other = you;
    WithIterator iterator;
    ASSERT_EQ(With_Begin(&iterator, &self, &other, TARGET_OTHER), 1);
    EXPECT_EQ(self, you);
    EXPECT_EQ(other, me);
    // Swapping to other is a loop of a single visit, so there is no next instance.
    EXPECT_FALSE(With_Next(&iterator, &self));
    With_End(&iterator, &self, &other);
    EXPECT_EQ(self, me);
    EXPECT_EQ(other, you);
}

TEST_F(WithLoops, TheListIsASnapshot) {
    CObjectInstance* self = me;
    CObjectInstance* other = you;
    WithIterator iterator;
    std::vector<CObjectInstance*> visited;
    // The three bosses are b, me and you; the count is fixed here, before the body adds a fourth.
    ASSERT_EQ(With_Begin(&iterator, &self, &other, 1), 3);
    do {
        visited.push_back(self);
        self->deleted = true;                   // destroyed during the loop: still visited
        if (visited.size() == 1) world.AddInstance(1);  // created during the loop: not visited
    } while (With_Next(&iterator, &self));
    With_End(&iterator, &self, &other);
    EXPECT_EQ(visited, (std::vector<CObjectInstance*>{you, me, b}));
}
