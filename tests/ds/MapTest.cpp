/*
 * Tests the hash map from script values to script values: iteration order, key identity, what
 * happens to marked values, and the functions that reach a map by its table index. Expected orders
 * follow from a key's CRC masked to a bucket, with insertion order inside a bucket. Maps placed in
 * DS_Maps and lists in DS_Lists are named by slot index, and a marked value in a map refers to
 * such a slot. The fixture empties the tables first, so indices start at 0 in each test.
 */
#include <cmath>

#include "DsTestSupport.h"
#include "Files/Support/Support_Crc32.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"

namespace {

using Maps = DsTest;

// Walks the map's own record, so the result is the order a script would see. The iterator state
// starts zeroed and HashIter_First sets it on the first entry.
std::vector<std::string> Order(const CDS_Map& map) {
    std::vector<std::string> keys;
    HashIter<DS_MapEntry> walk{};
    for (DS_MapEntry* e = HashIter_First(&walk, map.Record()); e; e = HashIter_Next(&walk, map.Record()))
        keys.push_back(Describe(&e->key));
    return keys;
}

// A missing entry becomes plain "null", which cannot be mistaken for a text key, since those are
// shown in quotes.
std::string KeyOf(const DS_MapEntry* entry) { return entry ? Describe(&entry->key) : "null"; }
std::string ValueOf(const DS_MapEntry* entry) { return entry ? Describe(&entry->value) : "null"; }

}  // namespace

TEST_F(Maps, IterationFollowsBucketsThenInsertion) {
    // These remainders are what the expected orders rest on. With 4096 buckets they give b (6), c
    // (144), a (444); with 8 buckets the mask is 7 and they become c in 0, a in 4, b in 6.
    EXPECT_EQ(CRC32_OfText("a") & 4095, 444u);
    EXPECT_EQ(CRC32_OfText("b") & 4095, 6u);
    EXPECT_EQ(CRC32_OfText("c") & 4095, 144u);

    struct Case {
        int32_t buckets;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {4096, {"'b'", "'c'", "'a'"}},
        {8, {"'c'", "'a'", "'b'"}},
        {1, {"'a'", "'b'", "'c'"}},  // one bucket: insertion order
        {0, {"'a'", "'b'", "'c'"}},  // held to one bucket
        {3, {"'a'", "'c'", "'b'"}},  // mask 2: a and c share bucket 0, b is in 2
    };
    for (const Case& c : cases) {
        CDS_Map map(c.buckets);
        map.Add(V("a"), V(1));
        map.Add(V("b"), V(2));
        map.Add(V("c"), V(3));
        SCOPED_TRACE(c.buckets);
        EXPECT_EQ(map.Size(), 3);
        EXPECT_EQ(Order(map), c.order);
        // FindFirst and FindLast have to agree with the ends of the full walk for each bucket
        // count.
        EXPECT_EQ(KeyOf(map.FindFirst()), c.order.front());
        EXPECT_EQ(KeyOf(map.FindLast()), c.order.back());
    }

    // The default map iterates b, c, a, as the 4096-bucket case does, so the neighbours below
    // follow that order and not the order of adding.
    CDS_Map map;
    map.Add(V("a"), V(1));
    map.Add(V("b"), V(2));
    map.Add(V("c"), V(3));
    EXPECT_EQ(KeyOf(map.FindNext(V("b"))), "'c'");
    EXPECT_EQ(KeyOf(map.FindNext(V("c"))), "'a'");
    EXPECT_EQ(map.FindNext(V("a")), nullptr) << "the last has no next";
    EXPECT_EQ(map.FindPrevious(V("b")), nullptr) << "the first has no previous";
    EXPECT_EQ(KeyOf(map.FindPrevious(V("a"))), "'c'");
    // An absent key has no position, so it has no neighbour in either direction.
    EXPECT_EQ(map.FindNext(V("zz")), nullptr);
    EXPECT_EQ(map.FindPrevious(V("zz")), nullptr);
    EXPECT_EQ(map.FindNext(V(1)), nullptr) << "a real never equals a text key";

    CDS_Map empty;
    EXPECT_EQ(empty.FindFirst(), nullptr);
    EXPECT_EQ(empty.FindLast(), nullptr);
}

TEST_F(Maps, KeysWithOneCrcAreTwoKeys) {
    // The rest of the test means nothing unless the two texts really collide, so it stops here if
    // they do not.
    ASSERT_EQ(CRC32_OfText("plumless"), CRC32_OfText("buckeroo"));
    CDS_Map map;
    EXPECT_TRUE(map.Add(V("plumless"), V(1)));
    EXPECT_TRUE(map.Add(V("buckeroo"), V(2)));
    EXPECT_EQ(map.Size(), 2);
    EXPECT_EQ(ValueOf(map.Find(V("plumless"))), "1");
    EXPECT_EQ(ValueOf(map.Find(V("buckeroo"))), "2");
    EXPECT_EQ(Order(map), (std::vector<std::string>{"'plumless'", "'buckeroo'"})) << "one bucket, insertion order";
    EXPECT_EQ(KeyOf(map.FindNext(V("plumless"))), "'buckeroo'");

    // Deleting one colliding key must compare the text itself; going by the CRC alone could remove
    // "plumless" instead.
    map.Delete(V("buckeroo"));
    EXPECT_EQ(map.Size(), 1);
    EXPECT_TRUE(map.Exists(V("plumless")));
    EXPECT_FALSE(map.Exists(V("buckeroo")));
    // Replace returns whether the key was already there, and stores the value in both cases.
    EXPECT_FALSE(map.Replace(V("buckeroo"), V(3))) << "absent: added";
    EXPECT_TRUE(map.Replace(V("plumless"), V("one")));
    EXPECT_EQ(ValueOf(map.Find(V("plumless"))), "'one'");
    EXPECT_EQ(ValueOf(map.Find(V("buckeroo"))), "3");
    map.Delete(V("plumless"));
    // The second call finds no such key and leaves the map as it is.
    map.Delete(V("plumless"));
    EXPECT_EQ(Order(map), (std::vector<std::string>{"'buckeroo'"}));
}

TEST_F(Maps, KeysByKindAndBits) {
    CDS_Map map;
    EXPECT_TRUE(map.Add(V(0.0), V("zero")));
    // 0.0 and -0.0 compare equal as doubles but differ in their sign bit, and the map treats them
    // as two keys.
    EXPECT_TRUE(map.Add(V(-0.0), V("minus zero")));
    EXPECT_TRUE(map.Add(V(1), V("one")));
    EXPECT_TRUE(map.Add(V("1"), V("text one")));
    EXPECT_TRUE(map.Add(V(1.0000000001), V("near one")));  // the precision plays no part
    // Add refuses a key that is present and keeps the old value, so the lookup of 1 below still
    // gives 'one'.
    EXPECT_FALSE(map.Add(V(1), V("again")));
    EXPECT_TRUE(map.Add(V(""), V("empty")));
    ScriptValue no_text{};
    no_text.kind = VALUE_STRING;
    EXPECT_FALSE(map.Add(&no_text, V("none"))) << "a string without text is the empty text";
    // Six of the eight calls added something: 0, -0, 1, the text "1", 1.0000000001 and the empty
    // text.
    EXPECT_EQ(map.Size(), 6);
    EXPECT_EQ(ValueOf(map.Find(V(-0.0))), "'minus zero'");
    EXPECT_EQ(ValueOf(map.Find(V(1))), "'one'");
    EXPECT_EQ(ValueOf(map.Find(V("1"))), "'text one'");
    EXPECT_EQ(ValueOf(map.Find(&no_text)), "'empty'");
    EXPECT_EQ(map.Find(V(2)), nullptr);
    map.Clear();
    EXPECT_EQ(map.Size(), 0);
    EXPECT_EQ(map.FindFirst(), nullptr);
    // Clearing drops the entries but keeps the number of buckets.
    EXPECT_EQ(map.BucketCount(), 4096);
}

TEST_F(Maps, ClearDestroysMarkedValuesAndCopiesOwnNothing) {
    int32_t list = DS_TableTake(&DS_Lists, new CDS_List());
    int32_t list2 = DS_TableTake(&DS_Lists, new CDS_List());
    int32_t list3 = DS_TableTake(&DS_Lists, new CDS_List());
    // The tables were emptied by the fixture, so slots are handed out as 0, 1, 2. Later checks
    // speak of list 2, hence the hard stop.
    ASSERT_EQ(list3, 2);
    int32_t owner = DS_TableTake(&DS_Maps, new CDS_Map());
    int32_t copy = DS_TableTake(&DS_Maps, new CDS_Map(8));
    CDS_Map* map = DS_TableGet(DS_Maps, owner);
    // The mark turns the number 2 into a reference to the list in that slot, which the map
    // destroys along with its entry when it is cleared.
    map->Add(V("nested"), V::Marked(list3, DS_MARK_LIST));
    map->Add(V("plain"), V(7));

    CDS_Map* copied = DS_TableGet(DS_Maps, copy);
    // This entry exists to be thrown away by Assign, which must not destroy list 0 with it.
    copied->Add(V("dropped"), V::Marked(list, DS_MARK_LIST));
    copied->Assign(map);
    EXPECT_NE(DS_TableGet(DS_Lists, list), nullptr) << "entries freed by a copy destroy nothing";
    EXPECT_EQ(copied->Size(), 2);
    // Assign drops the mark. If both maps kept it, destroying either one would take the list away
    // from the other.
    EXPECT_EQ(ValueOf(copied->Find(V("nested"))), "2") << "the copy holds the plain real";
    EXPECT_EQ(copied->BucketCount(), 8);
    copied->Assign(copied);
    EXPECT_EQ(copied->Size(), 2) << "a copy onto itself changes nothing";
    EXPECT_TRUE(DS_MapDestroy(copy));
    EXPECT_NE(DS_TableGet(DS_Lists, list3), nullptr) << "destroying the copy leaves list 2 alone";

    // Replacing or deleting a marked value destroys nothing.
    map->Add(V("other"), V::Marked(list2, DS_MARK_LIST));
    // Overwriting and deleting give up the reference without touching list 1, in contrast to Clear
    // below.
    map->Replace(V("other"), V(0));
    map->Replace(V("other"), V::Marked(list2, DS_MARK_LIST));
    map->Delete(V("other"));
    EXPECT_NE(DS_TableGet(DS_Lists, list2), nullptr);

    map->Clear();
    EXPECT_EQ(DS_TableGet(DS_Lists, list3), nullptr) << "clearing destroys list 2 and empties its slot";
    EXPECT_EQ(DS_Lists.slots[list3], nullptr);
    EXPECT_EQ(map->Size(), 0);
}

TEST_F(Maps, RunnerEntryPoints) {
    // The count is followed by triples of name, real and text; a null text means that the real is
    // the value. Three triples give two entries because "id" occurs twice.
    int32_t first = DS_MapCreateFromPairs(3, "id", 4.0, static_cast<const char*>(nullptr), "id", 5.0,
                                          static_cast<const char*>(nullptr), "url", 1.0, "http://x/");
    CDS_Map* map = DS_TableGet(DS_Maps, first);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Size(), 2);
    EXPECT_EQ(ValueOf(map->Find(V("id"))), "4") << "a repeated name keeps its first value";
    EXPECT_EQ(ValueOf(map->Find(V("url"))), "'http://x/'") << "a text wins over the real";
    EXPECT_EQ(map->BucketCount(), 4096);

    int32_t empty = DS_MapCreateFromPairs(0);
    EXPECT_EQ(empty, first + 1);
    EXPECT_TRUE(DS_TableGet(DS_Maps, empty)->Empty());
    // A negative count works like 0: it creates an empty map in the next slot.
    EXPECT_EQ(DS_MapCreateFromPairs(-3), first + 2);

    EXPECT_TRUE(DS_MapAddReal(empty, "size", 12));
    // The name is taken, so nothing is stored and the size read below is still 12.
    EXPECT_FALSE(DS_MapAddReal(empty, "size", 13));
    EXPECT_TRUE(DS_MapAddString(empty, "name", "net"));
    EXPECT_EQ(ValueOf(DS_TableGet(DS_Maps, empty)->Find(V("size"))), "12");
    EXPECT_EQ(ValueOf(DS_TableGet(DS_Maps, empty)->Find(V("name"))), "'net'");
    EXPECT_FALSE(DS_MapAddReal(99, "size", 1)) << "an index naming no map is refused";
    EXPECT_FALSE(DS_MapAddString(-1, "name", "x"));

    // The dispatcher's destruction of an event's map, once, whether or not
    // the script destroyed it already.
    EXPECT_TRUE(DS_MapDestroy(first));
    // The first destruction emptied the slot, so a second one reports false and does not free the
    // map twice.
    EXPECT_FALSE(DS_MapDestroy(first));
    EXPECT_EQ(DS_TableGet(DS_Maps, first), nullptr);
}
