/*
 * Tests the container classes and their index tables directly, without the built-ins in between:
 * slot reuse and growth, comparison, ordering, ownership through marks, and copying. A mark on a
 * real entry makes it own the list or map whose index it holds, and clearing or destroying the
 * holder follows such entries through DS_Lists and DS_Maps. Tests of that ownership therefore put
 * their containers in the tables and address them by index, while tests of plain behaviour use
 * local objects. Sorting and searching build on the comparison and precision rules checked here.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "DsTestSupport.h"
#include "Files/Base/Random_Main.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Support/Support_Data_Structures_Priority.h"
#include "Files/Support/Support_Data_Structures_Queue.h"
#include "Files/Support/Support_Data_Structures_Stack.h"

namespace {

std::vector<std::string> Contents(CDS_List* list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list->Size(); i++) out.push_back(Describe(list->Get(i)));
    return out;
}

int32_t NewList() { return DS_TableTake(&DS_Lists, new CDS_List()); }
int32_t NewMap(int32_t buckets = DS_MAP_DEFAULT_BUCKETS) { return DS_TableTake(&DS_Maps, new CDS_Map(buckets)); }
// Looked up again at each use instead of keeping a pointer, because a container may be destroyed
// through a mark in the meantime; null then shows that it is gone.
CDS_List* List(int32_t index) { return DS_TableGet(DS_Lists, index); }
CDS_Map* Map(int32_t index) { return DS_TableGet(DS_Maps, index); }

using Containers = DsTest;

}  // namespace

TEST_F(Containers, IndexesAreReusedLowestFirstAndTablesAreSeparate) {
    EXPECT_EQ(DS_StackCreate(), 0);
    EXPECT_EQ(DS_StackCreate(), 1);
    EXPECT_EQ(DS_StackCreate(), 2);
    EXPECT_TRUE(DS_StackDestroy(2));
    EXPECT_EQ(DS_StackCreate(), 2) << "create, destroy, create gives the same index";
    // Slots 1 and 0 are freed in that order, yet 0 is reused first and then 1. With 0 to 2 taken
    // again, the next index is 3.
    EXPECT_TRUE(DS_StackDestroy(1));
    EXPECT_TRUE(DS_StackDestroy(0));
    EXPECT_EQ(DS_StackCreate(), 0) << "the lower of two free slots first";
    EXPECT_EQ(DS_StackCreate(), 1);
    EXPECT_EQ(DS_StackCreate(), 3);
    EXPECT_FALSE(DS_StackDestroy(4));
    EXPECT_FALSE(DS_StackDestroy(-1));

    int32_t used = -1;
    DS_GetStacks(&used);
    EXPECT_EQ(used, 4);
    EXPECT_EQ(DS_Stacks.capacity, 16);
    // Four stacks exist, and 13 more make 17, one more than the 16 slots hold.
    for (int i = 4; i < 17; i++) DS_StackCreate();
    EXPECT_EQ(DS_Stacks.capacity, 32) << "the slot array grows by 16";
    EXPECT_EQ(DS_Stacks.used, 17);

    EXPECT_EQ(DS_QueueCreate(), 0) << "every kind has its own table";
    EXPECT_EQ(DS_PriorityCreate(), 0);
    EXPECT_EQ(NewList(), 0);
    EXPECT_EQ(DS_MapNewIndex(), 0);
    // Asking for an index only finds the lowest free slot and does not claim it, so a second call
    // gives 0 again until NewMap stores a map there.
    EXPECT_EQ(DS_MapNewIndex(), 0) << "a reserved map slot stays free until a map is stored";
    EXPECT_EQ(NewMap(), 0);
    EXPECT_EQ(DS_MapNewIndex(), 1);
    EXPECT_EQ(DS_TableGet(DS_Maps, 1), nullptr);
    EXPECT_EQ(DS_TableGet(DS_Lists, 1), nullptr);
}

TEST_F(Containers, CompareUsesSinglePrecisionAndTheDsPrecision) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        V a, b;
        int32_t expected;
    };
    // Reals are narrowed to single precision and count as equal when their difference is below the
    // precision. The default lies between 1e-9, which equals 0 here, and 1e-7, which does not. A
    // NaN difference is neither equal nor less, so it gives 1 whichever way round the values are.
    // A marked real orders after the plain real of the same value.
    Case cases[] = {
        {V(1), V(2), -1},
        {V(2), V(1), 1},
        {V(16777216.0), V(16777217.0), 0},  // equal once narrowed to single precision
        {V(0.1), V(0.1000000001), 0},
        {V(1e300), V(1e300), 1},            // both narrow to infinity: inf - inf is NaN, never below the precision
        {V(1e-9), V(0), 0},
        {V(1e-7), V(0), 1},
        {V(-1e-7), V(0), -1},
        {V(nan), V(0), 1},
        {V("a"), V("a"), 0},
        {V("a"), V("b"), -1},
        {V("b"), V("a"), 1},
        {V("\xE9"), V("z"), 1},             // unsigned bytes
        {V("ab"), V("a"), 1},
        {V(""), V(""), 0},
        {V(1), V("a"), -1},                 // a real orders before a string
        {V("a"), V(1), 1},
        {V::Marked(3, DS_MARK_LIST), V(3), 1},
        {V(3), V::Marked(3, DS_MARK_LIST), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DS_CompareValues(c.a, c.b), c.expected) << Describe(c.a) << " vs " << Describe(c.b);
    }

    ScriptValue empty_text{};
    empty_text.kind = VALUE_STRING;  // no text block: the empty text
    EXPECT_EQ(DS_CompareValues(&empty_text, V("")), 0);
    EXPECT_EQ(DS_CompareValues(V(""), &empty_text), 0);
    EXPECT_EQ(DS_CompareValues(&empty_text, &empty_text), 0);
    EXPECT_EQ(DS_CompareValues(&empty_text, V("a")), -1);

    // Equality needs a difference strictly below the precision, and 0 is not below 0, so even 5
    // and 5 compare as 1.
    DS_SetPrecision(0);
    EXPECT_EQ(DS_CompareValues(V(5), V(5)), 1) << "with precision 0 no two reals are equal";
    DS_SetPrecision(-0.5);
    EXPECT_EQ(DS_GetPrecision(), 0.5);
    // The difference of 0.4 is below 0.5 and counts as equal; the difference of exactly 0.5 is
    // not, so 1 orders before 1.5.
    EXPECT_EQ(DS_CompareValues(V(1), V(1.4)), 0);
    EXPECT_EQ(DS_CompareValues(V(1), V(1.5)), -1);
}

TEST_F(Containers, ListFindIndexUsesThePrecisionAndSkipsMarks) {
    CDS_List list;
    list.Add(V::Marked(7, DS_MARK_LIST));
    list.Add(V("7"));
    list.Add(V(16777216.0));
    list.Add(V(7));
    // 16777217 becomes 16777216 in single precision and so matches the entry at position 2.
    EXPECT_EQ(list.FindIndex(V(16777217.0)), 2);
    EXPECT_EQ(list.FindIndex(V(7)), 3) << "a marked entry never equals a real";
    EXPECT_EQ(list.FindIndex(V("7")), 1);
    EXPECT_EQ(list.FindIndex(V(8)), -1);
    DS_SetPrecision(0);
    EXPECT_EQ(list.FindIndex(V(7)), -1) << "not even an identical real";
}

TEST_F(Containers, ListPositions) {
    CDS_List list;
    list.Insert(0, V(1));
    list.Insert(1, V(3));    // at count: appends
    list.Insert(3, V(9));    // count + 1: nothing
    list.Insert(-1, V(9));
    list.Insert(1, V("two"));
    EXPECT_EQ(Contents(&list), (std::vector<std::string>{"1", "'two'", "3"}));
    list.Replace(0, V("one"));
    list.Replace(3, V(9));
    // Removes 'two' and leaves two entries at positions 0 and 1, so the following deletes at 2 and
    // -1 are both outside the list and do nothing.
    list.Delete(1);
    list.Delete(2);
    list.Delete(-1);
    EXPECT_EQ(Contents(&list), (std::vector<std::string>{"'one'", "3"}));
    EXPECT_EQ(list.Get(2), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);

    CDS_List growing;
    for (int i = 0; i < 16; i++) growing.Add(V(i));
    EXPECT_EQ(growing.Capacity(), 16);
    growing.Add(V(16));
    EXPECT_EQ(growing.Capacity(), 32) << "Add grows by at least 16";
    // Adds up to the 145th entry. Capacity rises by 16 at a time up to 144; there an eighth is 18,
    // more than 16, so the next size is 162.
    for (int i = 17; i < 145; i++) growing.Add(V(i));
    EXPECT_EQ(growing.Capacity(), 162) << "and by an eighth once that is more: 144 + 18";
}

TEST_F(Containers, ListSortAndShuffle) {
    CDS_List list;
    list.Add(V(2));
    list.Add(V("b"));
    list.Add(V(1));
    list.Add(V("a"));
    list.Sort(true);
    EXPECT_EQ(Contents(&list), (std::vector<std::string>{"1", "2", "'a'", "'b'"}));
    list.Sort(false);
    EXPECT_EQ(Contents(&list), (std::vector<std::string>{"'b'", "'a'", "2", "1"}));

    // Equal within the precision: ascending keeps their order, descending reverses it.
    CDS_List equal;
    equal.Add(V(1.0));
    equal.Add(V(1.000000001));
    equal.Add(V(1.000000002));
    equal.Sort(true);
    EXPECT_EQ(Contents(&equal), (std::vector<std::string>{"1", "1.000000001", "1.000000002"}));
    equal.Sort(false);
    EXPECT_EQ(Contents(&equal), (std::vector<std::string>{"1.000000002", "1.000000001", "1"}));

    CDS_List shuffled;
    for (int i = 0; i < 50; i++) shuffled.Add(V(i));
    shuffled.Add(V("text"));
    shuffled.Shuffle();
    std::vector<std::string> after = Contents(&shuffled);
    std::vector<std::string> expected;
    for (int i = 0; i < 50; i++) expected.push_back(std::to_string(i));
    expected.push_back("'text'");
    EXPECT_NE(after, expected);
    // Both sides are sorted as text, which leaves just the question of whether the same entries
    // are there.
    std::sort(after.begin(), after.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected) << "a shuffle only moves entries";
    CDS_List empty;
    empty.Shuffle();
    EXPECT_EQ(empty.Size(), 0);

    // The swaps replay from the seed: count x 8 rounds, each drawing i then j.
    CDS_List replayed;
    for (int i = 0; i < 5; i++) replayed.Add(V(i));
    Random_SetSeed(1234);
    replayed.Shuffle();
    // The number drawn right after the shuffle shows how far the generator got. The replay below
    // must meet the same number, which it does after the same 5 * 8 * 2 = 80 draws.
    uint32_t after_shuffle = Random_Next();
    std::vector<std::string> expected_order = {"0", "1", "2", "3", "4"};
    Random_SetSeed(1234);
    for (int round = 0; round < 5 * 8; round++) {
        // The two draws are separate statements because their order matters; as arguments of one
        // call they could be evaluated in either order.
        int32_t i = Random_Int(5);
        int32_t j = Random_Int(5);
        std::swap(expected_order[i], expected_order[j]);
    }
    EXPECT_EQ(Contents(&replayed), expected_order);
    EXPECT_EQ(Random_Next(), after_shuffle) << "no other draws";
}

TEST_F(Containers, StackAndQueue) {
    CDS_Stack stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Top(), nullptr);
    stack.Push(V(1));
    stack.Push(V("two"));
    EXPECT_EQ(Describe(stack.Top()), "'two'");
    // Pop answers a pointer to the slot it just gave up, so the value has to be used before the
    // next Push overwrites it.
    EXPECT_EQ(Describe(stack.Pop()), "'two'");
    EXPECT_EQ(stack.Size(), 1);
    stack.Push(V("three"));  // overwrites the popped slot
    EXPECT_EQ(Describe(stack.Pop()), "'three'");
    EXPECT_EQ(Describe(stack.Pop()), "1");
    EXPECT_TRUE(stack.Empty());
    stack.Push(V(4));
    // Clearing also gives up the slot array, which brings the capacity to 0.
    stack.Clear();
    EXPECT_EQ(stack.Capacity(), 0);
    EXPECT_TRUE(stack.Empty());

    CDS_Queue queue;
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Head(), nullptr);
    EXPECT_EQ(queue.Tail(), nullptr);
    for (int i = 0; i < 20; i++) queue.Enqueue(V(i));
    EXPECT_EQ(Describe(queue.Head()), "0");
    EXPECT_EQ(Describe(queue.Tail()), "19");
    for (int i = 0; i < 16; i++) EXPECT_EQ(Describe(queue.Dequeue()), std::to_string(i));
    EXPECT_EQ(queue.HeadIndex(), 16);
    // Dequeuing only moves the head until more than 16 slots are dead and they are more than half
    // of those up to the tail. At 16 of 20 the first condition fails; at 17 of 20 both hold, so
    // the entries 17 to 19 move to slots 0 to 2. The long queue below waits until 21 of 40.
    const ScriptValue* seventeenth = queue.Dequeue();
    EXPECT_EQ(Describe(seventeenth), "16") << "the dequeued value survives the compaction";
    EXPECT_EQ(queue.HeadIndex(), 0);
    EXPECT_EQ(queue.TailIndex(), 3);
    EXPECT_EQ(queue.Size(), 3);
    EXPECT_EQ(Describe(queue.Slot(0)), "17");
    EXPECT_EQ(Describe(queue.Slot(2)), "19");

    CDS_Queue long_queue;
    for (int i = 0; i < 40; i++) long_queue.Enqueue(V(i));
    for (int i = 0; i < 17; i++) long_queue.Dequeue();
    EXPECT_EQ(long_queue.HeadIndex(), 17) << "17 of 40: the dead front is not yet half";
    for (int i = 17; i < 20; i++) long_queue.Dequeue();
    EXPECT_EQ(long_queue.HeadIndex(), 17 + 3);
    long_queue.Dequeue();
    EXPECT_EQ(long_queue.HeadIndex(), 0) << "21 > 40 / 2 compacts";
    EXPECT_EQ(long_queue.TailIndex(), 19);
    EXPECT_EQ(Describe(long_queue.Head()), "21");
}

TEST_F(Containers, PriorityQueue) {
    CDS_Priority queue;
    ScriptValue out{};
    queue.DeleteMin(&out);
    EXPECT_EQ(Describe(&out), "0");
    EXPECT_EQ(queue.FindMin(), nullptr);
    EXPECT_EQ(queue.FindMax(), nullptr);

    queue.Add(V("a"), V(3));
    queue.Add(V("b"), V(1));
    queue.Add(V("c"), V(1));
    EXPECT_EQ(Describe(queue.FindMin()), "'b'") << "the first of the equal lowest";
    queue.DeleteMin(&out);
    EXPECT_EQ(Describe(&out), "'b'");
    // The removed value now belongs to the caller, so its text is freed before out is used again.
    Value_Free(&out);
    ASSERT_EQ(queue.Size(), 2);
    // The pairs were a, b, c. Removing b at position 1 moves c there together with its priority,
    // so positions do not keep the order of adding.
    EXPECT_EQ(Describe(queue.ValueAt(0)), "'a'");
    EXPECT_EQ(Describe(queue.ValueAt(1)), "'c'") << "the last pair moved into the freed place";
    EXPECT_EQ(Describe(queue.PriorityAt(1)), "1");

    queue.ChangePriority(V("c"), V(10));
    EXPECT_EQ(Describe(queue.FindPriority(V("c"))), "10");
    EXPECT_EQ(queue.FindPriority(V("zz")), nullptr);
    queue.DeleteMax(&out);
    EXPECT_EQ(Describe(&out), "'c'");
    Value_Free(&out);
    queue.DeleteValue(V("a"));
    queue.DeleteValue(V("a"));
    EXPECT_TRUE(queue.Empty());

    queue.Add(V("x"), V(5));
    queue.Add(V("y"), V(5));
    EXPECT_EQ(Describe(queue.FindMax()), "'x'") << "the first of the equal highest";
    queue.Clear();
    EXPECT_EQ(queue.Size(), 0);
}

TEST_F(Containers, ClearingAListDestroysWhatItsMarksOwn) {
    int32_t owner = NewList();
    int32_t nested_list = NewList();
    int32_t nested_map = NewMap();
    // Takes list index 2 so that the next list gets index 3. The only map is map 0, so an entry
    // with the value 3 can name a list but not a map.
    NewList();
    int32_t map_in_list = NewList();  // list 3; there is no map 3
    ASSERT_EQ(map_in_list, 3);
    List(nested_list)->Add(V("inner"));
    List(owner)->Add(V::Marked(nested_list, DS_MARK_LIST));
    List(owner)->Add(V::Marked(nested_map + 0.9, DS_MARK_MAP));  // truncated toward zero
    List(owner)->Add(V::Marked(99, DS_MARK_LIST));               // no such list: skipped
    List(owner)->Add(V::Marked(3, DS_MARK_LIST | DS_MARK_MAP));  // both marks: a map, and map 3 does not exist
    List(owner)->Add(V(3));                                     // a plain real owns nothing
    ScriptValue marked_text{};
    marked_text.kind = VALUE_STRING | DS_MARK_LIST;              // a mark on a string is no mark
    marked_text.text = String_Duplicate("3");
    List(owner)->Add(&marked_text);
    Value_Free(&marked_text);

    List(owner)->Clear();
    EXPECT_EQ(List(owner)->Size(), 0);
    EXPECT_EQ(List(nested_list), nullptr);
    EXPECT_EQ(Map(nested_map), nullptr);
    // List 3 stands for three entries at once: the one with both marks, the plain real 3 and the
    // marked text "3". Reading any of them as a list mark would have destroyed it.
    EXPECT_NE(List(map_in_list), nullptr) << "the map mark wins: list 3 stays";

    // Replacing and deleting release a marked entry without destroying what it named.
    int32_t kept = NewList();
    // Entry 0 names the kept list until Replace puts a plain 0 there. The second marked entry then
    // lands at position 1, which is the one deleted.
    List(owner)->Add(V::Marked(kept, DS_MARK_LIST));
    List(owner)->Replace(0, V(0));
    List(owner)->Add(V::Marked(kept, DS_MARK_LIST));
    List(owner)->Delete(1);
    EXPECT_NE(List(kept), nullptr);

    // Destroying the owner destroys too.
    List(owner)->Add(V::Marked(kept, DS_MARK_LIST));
    EXPECT_TRUE(DS_ListDestroy(owner));
    EXPECT_EQ(List(kept), nullptr);
    EXPECT_EQ(List(owner), nullptr);
}

TEST_F(Containers, MarkCyclesStopAtAContainerBeingCleared) {
    // A list that owns itself.
    int32_t self = NewList();
    // Without a stop for a list that is already being cleared, following this mark would destroy
    // the list in the middle of its own Clear.
    List(self)->Add(V::Marked(self, DS_MARK_LIST));
    List(self)->Clear();
    EXPECT_NE(List(self), nullptr);
    EXPECT_EQ(List(self)->Size(), 0);
    List(self)->Add(V::Marked(self, DS_MARK_LIST));
    EXPECT_TRUE(DS_ListDestroy(self));

    // A list and a map that own each other, and a map owning itself.
    int32_t list = NewList();
    int32_t map = NewMap();
    int32_t lone = NewMap();
    List(list)->Add(V::Marked(map, DS_MARK_MAP));
    Map(map)->Add(V("back"), V::Marked(list, DS_MARK_LIST));
    Map(map)->Add(V("lone"), V::Marked(lone, DS_MARK_MAP));
    Map(lone)->Add(V("me"), V::Marked(lone, DS_MARK_MAP));
    // Clearing the list destroys the map it marks. The map's "back" entry leads to the list being
    // cleared and is passed over; its "lone" entry destroys the other map, whose "me" entry leads
    // to itself and is passed over too. The list survives empty, since only Clear was called on
    // it.
    List(list)->Clear();
    EXPECT_NE(List(list), nullptr) << "the list being cleared is not destroyed through the cycle";
    EXPECT_EQ(Map(map), nullptr);
    EXPECT_EQ(Map(lone), nullptr);

    int32_t a = NewMap();
    int32_t b = NewList();
    Map(a)->Add(V(1), V::Marked(b, DS_MARK_LIST));
    List(b)->Add(V::Marked(a, DS_MARK_MAP));
    // Destroying the map destroys the list it owns, whose own entry names the map again and is
    // passed over. Both are gone afterwards.
    EXPECT_TRUE(DS_MapDestroy(a));
    EXPECT_EQ(List(b), nullptr);
    EXPECT_EQ(Map(a), nullptr);
}

TEST_F(Containers, CopyBetweenContainers) {
    // Stacks and queues copy every slot; a copy is independent of its source.
    CDS_Stack stack, stack_copy;
    stack.Push(V("a"));
    stack.Push(V(2));
    stack_copy.Push(V("old"));
    stack_copy.Push(V("older"));
    stack_copy.Push(V("oldest"));
    stack_copy.Assign(&stack);
    // Clearing the source before looking at the copy shows that the copy has its own values.
    stack.Clear();
    ASSERT_EQ(stack_copy.Size(), 2);
    EXPECT_EQ(Describe(stack_copy.Pop()), "2");
    EXPECT_EQ(Describe(stack_copy.Pop()), "'a'");
    stack_copy.Push(V(1));
    stack_copy.Assign(&stack_copy);
    EXPECT_EQ(stack_copy.Size(), 1) << "a copy onto itself changes nothing";
    // A null source empties the target.
    stack_copy.Assign(nullptr);
    EXPECT_TRUE(stack_copy.Empty());

    CDS_Queue queue, queue_copy;
    for (int i = 0; i < 5; i++) queue.Enqueue(V(i));
    queue.Dequeue();
    // Head and tail come over unchanged as 1 and 5, which leaves 4 live entries behind one dead
    // slot.
    queue_copy.Assign(&queue);
    EXPECT_EQ(queue_copy.HeadIndex(), 1);
    EXPECT_EQ(queue_copy.TailIndex(), 5);
    EXPECT_EQ(queue_copy.Capacity(), 16);
    EXPECT_EQ(Describe(queue_copy.Slot(0)), "0") << "dead slots are copied too";
    queue_copy.Assign(&queue_copy);
    EXPECT_EQ(queue_copy.Size(), 4);
    EXPECT_EQ(Describe(queue_copy.Head()), "1");

    CDS_Priority priority, priority_copy;
    priority.Add(V("p"), V(2));
    priority.Add(V("q"), V(1));
    priority_copy.Add(V("gone"), V(0));
    priority_copy.Assign(&priority);
    priority.Clear();
    EXPECT_EQ(priority_copy.Size(), 2);
    EXPECT_EQ(Describe(priority_copy.FindMin()), "'q'");
    priority_copy.Assign(&priority_copy);
    EXPECT_EQ(priority_copy.Size(), 2);

    // Lists copy their entries without marks: two lists never own one container.
    int32_t owner = NewList();
    int32_t copy = NewList();
    int32_t nested = NewList();
    ASSERT_EQ(nested, 2);
    List(owner)->Add(V::Marked(nested, DS_MARK_LIST));
    List(owner)->Add(V("x"));
    List(copy)->Add(V("replaced"));
    // The mark is dropped on the way: the copy describes its entry as "2" and not as "list:2". If
    // it kept the mark, clearing either list would destroy a container that the other still names.
    List(copy)->Assign(List(owner));
    EXPECT_EQ(Contents(List(copy)), (std::vector<std::string>{"2", "'x'"}));
    List(copy)->Clear();
    EXPECT_NE(List(nested), nullptr) << "clearing the copy leaves list 2 alone";
    // Copying a list onto itself leaves the mark in place, so the owner still owns list 2 and the
    // Clear that follows destroys it.
    List(owner)->Assign(List(owner));
    EXPECT_EQ(Contents(List(owner)), (std::vector<std::string>{"list:2", "'x'"}));
    List(owner)->Clear();
    EXPECT_EQ(List(nested), nullptr);
}
