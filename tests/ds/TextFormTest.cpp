/*
 * Tests how the containers are written to text and read back. Stack, queue, list, priority queue
 * and grid use a hex stream of little-endian words that opens with a word for the container's
 * kind; the map uses comma-separated entries of its own shape. Valid texts must survive a round
 * trip unchanged, and the refused texts tried here must leave the container as it was. Written
 * texts are blocks the caller owns, which Take copies and frees so that the fixture's block count
 * balances.
 */
#include <functional>
#include <utility>

#include "DsTestSupport.h"
#include "Files/Support/Support_Data_Structures_Grid.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Support/Support_Data_Structures_Priority.h"
#include "Files/Support/Support_Data_Structures_Queue.h"
#include "Files/Support/Support_Data_Structures_Stack.h"
#include "Files/Support/Support_Data_Structures_Text.h"

namespace {

using TextForms = DsTest;

// The value spelling of a real and of a text in the stream form.
std::string RealItem(const char* bytes_le) { return std::string("00000000") + bytes_le; }
// An item is a 4-byte kind word followed by its content, for a real the 8 bytes of the double from
// lowest to highest. 1.0 is 0x3FF0000000000000, so its hex ends in F03F, and 2.0 ends in 0040.
const std::string ZERO = RealItem("0000000000000000");
const std::string ONE = RealItem("000000000000F03F");
const std::string TWO = RealItem("0000000000000040");

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += s;
    return out;
}

// Takes over the block returned by WriteToString: the text is copied out before the block is
// freed. A null result shows up as "<null>" in the comparison.
std::string Take(char* text) {
    std::string out = text ? text : "<null>";
    Memory_Free(text);
    return out;
}

void Set(CDS_Grid& grid, int x, int y, double real) { DS_CombineValue(DS_COMBINE_SET, grid.Cell(x, y), V(real)); }

// [[1], [0, "x"]]
V TwoRowArray() {
    // The value starts as real 0 and turns into an array when its first element is set. An element
    // index is row times ARRAY_ROW_STRIDE plus column, so "x" goes to row 1, column 1, and the
    // unset element before it reads as 0.
    V array(0);
    V one(1), text("x");
    Value_SetElement(array.get(), one, 0);
    Value_SetElement(array.get(), text, ARRAY_ROW_STRIDE + 1);
    return array;
}

}  // namespace

// Each case builds a container, checks its text byte for byte, reads the
// text back into a fresh container of the kind and checks that it writes the
// same text again.
TEST_F(TextForms, WrittenAndReadBackByteForByte) {
    struct Case {
        const char* label;
        // Called with fill set and no text it only writes; called without fill and with a text it
        // starts empty, reads, and writes what it read. read_ok is assigned only when a text is
        // given.
        std::function<std::string(bool fill, const char* read, bool* read_ok)> run;
        std::string text;
    };
    auto stack = [](std::function<void(CDS_Stack&)> fill) {
        // The fill function is captured by value because the outer lambda's parameter is gone by
        // the time the case runs.
        return [fill](bool do_fill, const char* text, bool* ok) {
            CDS_Stack s;
            if (do_fill) fill(s);
            if (text) *ok = s.ReadFromString(text);
            return Take(s.WriteToString());
        };
    };
    auto queue = [](std::function<void(CDS_Queue&)> fill) {
        return [fill](bool do_fill, const char* text, bool* ok) {
            CDS_Queue q;
            if (do_fill) fill(q);
            if (text) *ok = q.ReadFromString(text);
            return Take(q.WriteToString());
        };
    };
    auto list = [](std::function<void(CDS_List&)> fill) {
        return [fill](bool do_fill, const char* text, bool* ok) {
            CDS_List l;
            if (do_fill) fill(l);
            if (text) *ok = l.ReadFromString(text);
            return Take(l.WriteToString());
        };
    };
    auto priority = [](std::function<void(CDS_Priority&)> fill) {
        return [fill](bool do_fill, const char* text, bool* ok) {
            CDS_Priority p;
            if (do_fill) fill(p);
            if (text) *ok = p.ReadFromString(text);
            return Take(p.WriteToString());
        };
    };
    auto grid = [](int w, int h, std::function<void(CDS_Grid&)> fill) {
        return [=](bool do_fill, const char* text, bool* ok) {
            // The reading pass starts from a 0 x 0 grid, so the size in the second output can only
            // have come from the text.
            CDS_Grid g(do_fill ? w : 0, do_fill ? h : 0);
            if (do_fill) fill(g);
            if (text) *ok = g.ReadFromString(text);
            return Take(g.WriteToString());
        };
    };
    // A map entry is K:key:value, where K adds 1 for a text key and 2 for a text value. Texts are
    // the hex of their bytes. Reals are written highest byte first without trailing zero bytes, so
    // 1 is 3FF0, 2 is 40 and 0 is nothing at all, which makes 0 to -1 read "0::BFF0".
    auto map = [](std::function<void(CDS_Map&)> fill) {
        return [fill](bool do_fill, const char* text, bool* ok) {
            CDS_Map m;
            if (do_fill) fill(m);
            if (text) *ok = m.ReadFromString(text);
            return Take(m.WriteToString());
        };
    };

    // In the first case the kind word is followed by the count 2, then kind 0 with the 8 bytes of
    // 1, then kind 1 with length 2 and the bytes 6162. A queue writes tail, head and slot count,
    // then the slots, including unused ones and those already dequeued. A priority queue writes
    // its priorities before its values, and an array writes its row count and then each row with
    // its length. Adjacent literals join before the + operators apply, which lets the words be
    // spelled apart.
    const Case cases[] = {
        {"list of 1 and ab", list([](CDS_List& l) { l.Add(V(1)); l.Add(V("ab")); }),
         "2D0100000200000000000000000000000000F03F01000000020000006162"},
        {"stack of 2", stack([](CDS_Stack& s) { s.Push(V(2)); }), "6500000001000000000000000000000000000040"},
        {"grid 2 x 1 of 1 and 2", grid(2, 1, [](CDS_Grid& g) { Set(g, 0, 0, 1); Set(g, 1, 0, 2); }),
         "59020000020000000100000000000000000000000000F03F000000000000000000000040"},
        {"empty stack", stack([](CDS_Stack&) {}), "6500000000000000"},
        {"empty list", list([](CDS_List&) {}), "2D01000000000000"},
        {"queue of 1 and 2", queue([](CDS_Queue& q) { q.Enqueue(V(1)); q.Enqueue(V(2)); }),
         "C9000000" "02000000" "00000000" "10000000" + ONE + TWO + Repeat(ZERO, 14)},
        {"queue after a dequeue keeps its dead slot",
         queue([](CDS_Queue& q) { q.Enqueue(V("q")); q.Enqueue(V(2)); q.Dequeue(); }),
         "C9000000" "02000000" "01000000" "10000000" "010000000100000071" + TWO + Repeat(ZERO, 14)},
        {"priority queue: priorities, then values",
         priority([](CDS_Priority& p) { p.Add(V("a"), V(3)); p.Add(V(2), V("hi")); }),
         "F5010000" "02000000" + RealItem("0000000000000840") + "01000000" "02000000" "6869" +
             "01000000" "01000000" "61" + TWO},
        {"grid 2 x 2 column by column", grid(2, 2, [](CDS_Grid& g) { Set(g, 0, 1, 1); Set(g, 1, 0, 2); }),
         "59020000" "02000000" "02000000" + ZERO + ONE + TWO + ZERO},
        {"list holding an array", list([](CDS_List& l) { l.Add(TwoRowArray()); }),
         "2D010000" "01000000" "02000000" "02000000" "01000000" + ONE + "02000000" + ZERO +
             "01000000" "01000000" "78"},
        {"list holding an empty text", list([](CDS_List& l) { l.Add(V("")); }),
         "2D010000" "01000000" "01000000" "00000000"},
        {"map with text key a and value 1", map([](CDS_Map& m) { m.Add(V("a"), V(1)); }), "1:61:3FF0"},
        {"map of a then b: b first", map([](CDS_Map& m) { m.Add(V("a"), V(1)); m.Add(V("b"), V(2)); }),
         "1:62:40,1:61:3FF0"},
        {"map with real key 1 and text x", map([](CDS_Map& m) { m.Add(V(1), V("x")); }), "2:3FF0:78"},
        {"map of text to text", map([](CDS_Map& m) { m.Add(V("k"), V("v")); }), "3:6B:76"},
        {"map of 0 to -1", map([](CDS_Map& m) { m.Add(V(0), V(-1)); }), "0::BFF0"},
        {"map of 0.5 to 0.1", map([](CDS_Map& m) { m.Add(V(0.5), V(0.1)); }), "0:3FE0:3FB999999999999A"},
        {"map of empty texts", map([](CDS_Map& m) { m.Add(V(""), V("")); }), "3::"},
        {"empty map", map([](CDS_Map&) {}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        bool ok = false;
        EXPECT_EQ(c.run(true, nullptr, &ok), c.text) << "written";
        // The container starts empty here, so an equal result shows that the text alone carries
        // the whole content.
        EXPECT_EQ(c.run(false, c.text.c_str(), &ok), c.text) << "read back and written again";
        EXPECT_TRUE(ok);
    }
}

TEST_F(TextForms, MarksAreWrittenAsKindWordsAndDroppedOnRead) {
    CDS_List list;
    // Both kind words appear in the text, 0x40000000 for the list and 0x80000000 for the map with
    // their low bytes first, but the numbers 3 and 4 do not.
    list.Add(V::Marked(3, DS_MARK_LIST));
    list.Add(V::Marked(4, DS_MARK_MAP));
    std::string text = Take(list.WriteToString());
    EXPECT_EQ(text, "2D010000" "02000000" "00000040" "00000080");

    CDS_List read;
    ASSERT_TRUE(read.ReadFromString(text.c_str()));
    // Get is used on both entries below, so the test stops if they were not read.
    ASSERT_EQ(read.Size(), 2);
    EXPECT_EQ(Describe(read.Get(0)), "0") << "the mark is dropped: the number is not in the text";
    EXPECT_EQ(Describe(read.Get(1)), "0");
    EXPECT_FALSE(DS_IsMarked(read.Get(0)));

    // A map writes a marked value as its plain number.
    CDS_Map map;
    // The key n is the byte 6E and the value is the real 2, whose trailing zero bytes are dropped
    // to leave 40. Nothing in the text tells that it was marked.
    map.Add(V("n"), V::Marked(2, DS_MARK_LIST));
    EXPECT_EQ(Take(map.WriteToString()), "1:6E:40");
}

TEST_F(TextForms, MapTextsOfOtherShapes) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> entries;  // in iteration order (one bucket each here)
    };
    // A lower-case digit counts 32 more than its upper-case form, so 4a reads as 0x6A and 404a
    // becomes 0x406A, which is 208 instead of 52. In 3ff0 the surplus bit is already set or falls
    // outside the byte, so the value is still 1. A single digit is half a byte and is left unread,
    // giving 0. A repeated key takes the new value but keeps its first place, so a stays ahead of
    // b.
    const Case cases[] = {
        {"0::", {{"0", "0"}}},
        {"1:61:3FF0,", {{"'a'", "1"}}},              // a trailing comma ends the reading
        {"0:404A:404a", {{"52", "208"}}},            // lower-case digits decode by the same arithmetic
        {"0:3ff0:", {{"1", "0"}}},                   // where it happens to agree
        {"", {}},
        {"0:3FF8:1", {{"1.5", "0"}}},               // an odd last digit of a real is left unread
        // A key given again keeps its last value.
        {"0:3FF8:3FF0,0:3FF8:4000", {{"1.5", "2"}}},
        {"1:61:3FF0,1:62:40,1:61:4008", {{"'a'", "3"}, {"'b'", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With one bucket the walk returns entries in insertion order, so the expected lists need
        // no CRC arithmetic.
        CDS_Map map(1);
        // A successful read replaces the contents, so this entry must not appear in the result.
        map.Add(V("gone"), V(1));
        EXPECT_TRUE(map.ReadFromString(c.text));
        std::vector<std::pair<std::string, std::string>> entries;
        HashIter<DS_MapEntry> walk{};
        for (DS_MapEntry* e = HashIter_First(&walk, map.Record()); e; e = HashIter_Next(&walk, map.Record()))
            entries.emplace_back(Describe(&e->key), Describe(&e->value));
        EXPECT_EQ(entries, c.entries);
    }

    // Texts not of the written shape are refused and change nothing.
    for (const char* text : {
             "1",                            // cut short after K
             "1:6",                          // the key's colon missing
             "1:61",                         // cut short after the key
             "1:61:62x:3FF0",                // something after the value
             "3:616:62",                     // an odd-length text item
             "0:3FF00000000000000000AB:40",  // a real of more than 16 digits
             "7:61:62",                      // K beyond 3
             "1:61:3FF0,,",                  // an empty entry
             "1:61:3FF0,1:62",               // the second entry cut short
         }) {
        SCOPED_TRACE(text);
        // The map has to stay untouched even when the fault comes late: in the last text the first
        // entry is complete, yet it must not be added before the second one is found to be cut
        // short.
        CDS_Map map(1);
        map.Add(V("kept"), V(1));
        EXPECT_FALSE(map.ReadFromString(text));
        // The entry is dereferenced two lines further down, so the size and the lookup are hard
        // stops.
        ASSERT_EQ(map.Size(), 1);
        ASSERT_NE(map.Find(V("kept")), nullptr);
        EXPECT_EQ(Describe(&map.Find(V("kept"))->value), "1");
    }

    // A null text counts as a valid empty map, so the old entry goes away; a refused text would
    // have kept it.
    CDS_Map emptied;
    emptied.Add(V("x"), V(1));
    EXPECT_TRUE(emptied.ReadFromString(nullptr));
    EXPECT_TRUE(emptied.Empty()) << "no text reads as the empty text";
}

TEST_F(TextForms, ForeignAndImpossibleStreamTextsChangeNothing) {
    // A well-formed text of the wrong kind: a stack and a grid have to turn it down by its first
    // word.
    const std::string list_text = "2D0100000200000000000000000000000000F03F01000000020000006162";
    struct Case {
        const char* label;
        std::string text;
    };
    // Counts and lengths are checked against the bytes that are there before they are relied on.
    // One text claims 5 items with 12 bytes left, another a length of 255 with 2 bytes left, and
    // an array claims 0x7FFFFFFF rows with nothing behind them. FFFFFFFF is the count -1.
    const Case refused[] = {
        {"a list's text", list_text},
        {"the empty text", ""},
        {"not hex", "zzzz"},
        {"a negative count", "65000000" "FFFFFFFF"},
        {"a count beyond the bytes", "65000000" "05000000" + ONE},
        {"a text longer than the stream", "65000000" "01000000" "01000000" "FF000000" "6162"},
        {"an array row count beyond the bytes", "65000000" "01000000" "02000000" "FFFFFF7F"},
        {"an array row beyond the bytes", "65000000" "01000000" "02000000" "01000000" "10000000"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.label);
        CDS_Stack stack;
        // A sentinel: if the read cleared the stack or pushed items before failing, the size or
        // the top would differ.
        stack.Push(V("kept"));
        EXPECT_FALSE(stack.ReadFromString(c.text.c_str()));
        ASSERT_EQ(stack.Size(), 1);
        EXPECT_EQ(Describe(stack.Top()), "'kept'");
    }

    // Arrays nested deeper than the limit are refused, not followed down.
    std::string deep = "65000000" "01000000";
    // The loop runs once more than the limit, wrapping one array inside another, each with one row
    // of one element.
    for (int i = 0; i <= DS_TEXT_MAX_ARRAY_DEPTH; i++) deep += "02000000" "01000000" "01000000";
    // A proper real closes the innermost array, so the text is complete and its depth is the one
    // reason left to refuse it.
    deep += ZERO;
    CDS_Stack stack;
    EXPECT_FALSE(stack.ReadFromString(deep.c_str()));

    // After the kind word come tail, head and slot count. The head must not be negative or pass
    // the tail, the tail must not pass the slots, and the slots must be present: the last case
    // claims 256 and supplies one.
    const Case queues[] = {
        {"head after tail", "C9000000" "01000000" "02000000" "02000000" + ZERO + ZERO},
        {"tail beyond the slots", "C9000000" "03000000" "00000000" "02000000" + ZERO + ZERO},
        {"negative head", "C9000000" "01000000" "FFFFFFFF" "02000000" + ZERO + ZERO},
        {"slots beyond the bytes", "C9000000" "01000000" "00000000" "00010000" + ZERO},
    };
    for (const Case& c : queues) {
        SCOPED_TRACE(c.label);
        CDS_Queue queue;
        queue.Enqueue(V(5));
        EXPECT_FALSE(queue.ReadFromString(c.text.c_str()));
        EXPECT_EQ(queue.Size(), 1);
    }

    // 00100000 is 4096, so the second case asks for 4096 x 4096 cells and supplies one. The third
    // has no cells that could be missing, so comparing with the remaining bytes cannot stop its
    // width of 0x7FFFFFFF; it needs a limit of its own.
    const Case grids[] = {
        {"negative width", "59020000" "FFFFFFFF" "01000000" + ZERO},
        {"cells beyond the bytes", "59020000" "00100000" "00100000" + ZERO},
        {"a huge grid of no rows", "59020000" "FFFFFF7F" "00000000"},
        {"a list's text", list_text},
    };
    for (const Case& c : grids) {
        SCOPED_TRACE(c.label);
        CDS_Grid grid(1, 1);
        EXPECT_FALSE(grid.ReadFromString(c.text.c_str()));
        EXPECT_EQ(grid.Width(), 1);
        EXPECT_EQ(grid.Height(), 1);
    }
    CDS_Grid no_rows(1, 1);
    // The same shape as the refused grid without rows, but with 5 columns, which shows that zero
    // rows alone are no reason to refuse.
    EXPECT_TRUE(no_rows.ReadFromString("59020000" "05000000" "00000000"));
    EXPECT_EQ(no_rows.Width(), 5) << "a grid of no rows and few columns is fine";

    CDS_Priority priority;
    priority.Add(V(1), V(1));
    // A count of 5 calls for 5 priorities and 5 values, and the text holds three items.
    EXPECT_FALSE(priority.ReadFromString(("F5010000" "05000000" + ONE + ONE + ONE).c_str()));
    EXPECT_EQ(priority.Size(), 1);

    // A text that ends inside its last value reads what is missing as 0.
    CDS_List list;
    // The second item has its kind word but none of its 8 bytes. The read still succeeds and fills
    // in 0, unlike the refused texts above, whose counts go beyond the bytes.
    EXPECT_TRUE(list.ReadFromString("2D010000" "02000000" "00000000" "000000000000F03F" "00000000"));
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(Describe(list.Get(0)), "1");
    EXPECT_EQ(Describe(list.Get(1)), "0");
}
