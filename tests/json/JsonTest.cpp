/*
 * Calls the builtins json_decode and json_encode by name, as a script would, and checks what they
 * return and which containers they leave behind. Decoding gives the index of a map in the global
 * table DS_Maps, passed as a double. A nested object or array is stored as a value whose kind is a
 * mark and whose real is the index of another map or list. The tests follow those indices through
 * the tables by hand, and encoding walks the same marks back to text. The tables are shared by all
 * tests, so the fixture empties them around each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Data_Structures_List.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "tests/files/FileTestArea.h"

namespace {

class Json : public testing::Test {
protected:
    void SetUp() override {
        // Emptying the tables first matters to the tests that expect their used counts to be 0,
        // and the builtins must be registered before a test can call them by name.
        BuiltinFunction_Free();
        DS_FreeAll();
        File_RegisterJsonBuiltins();
    }
    // Containers go before the builtins, so the next test starts from neither.
    void TearDown() override {
        DS_FreeAll();
        BuiltinFunction_Free();
    }
};

// Script numbers are doubles, so the index is cut to an integer here. An index without a map gives
// null, which callers check before use.
CDS_Map* Map(double index) { return DS_TableGet(DS_Maps, static_cast<int32_t>(index)); }

// The key is a temporary that is freed before returning. The result points into the map's own
// entry, so it is good only while that entry exists; a null map or a missing key gives null.
const ScriptValue* Get(CDS_Map* map, const char* key) {
    ScriptValue k = Text(key);
    DS_MapEntry* entry = map ? map->Find(&k) : nullptr;
    Value_Free(&k);
    return entry ? &entry->value : nullptr;
}

// The placeholder lets a missing value or a number fail a comparison with a readable message
// instead of reading through null.
std::string TextOf(const ScriptValue* value) {
    return value && Value_IsString(value) ? Value_Text(value) : "<not a text>";
}

}  // namespace

TEST_F(Json, NestedObjectsAndArraysBecomeMarkedContainers) {
    double top = CallReal("json_decode", {Text(R"({"a": 1, "b": [1, "x", null], "c": {"d": true}, "e": null})")});
    CDS_Map* map = Map(top);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Size(), 3);  // the null member adds no key
    // Kind 0 is a plain number, held in real; true arrives the same way, as 1.
    EXPECT_EQ(Get(map, "a")->kind, 0u);
    EXPECT_EQ(Get(map, "a")->real, 1);

    const ScriptValue* b = Get(map, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, DS_MARK_LIST);
    CDS_List* list = DS_TableGet(DS_Lists, static_cast<int32_t>(b->real));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 3);
    EXPECT_EQ(list->Get(0)->real, 1);
    EXPECT_EQ(TextOf(list->Get(1)), "x");
    // Unlike in an object, null in an array keeps its place: it becomes the number 0, so the list
    // still has three items.
    EXPECT_EQ(list->Get(2)->kind, 0u);
    EXPECT_EQ(list->Get(2)->real, 0);

    const ScriptValue* c = Get(map, "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, DS_MARK_MAP);
    CDS_Map* inner = Map(c->real);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Get(inner, "d")->real, 1);

    // Destroying the top map destroys what it owns.
    int32_t inner_index = static_cast<int32_t>(c->real);
    // Both indices are copied out first, because b and c point into entries of the top map, which
    // the next call destroys.
    int32_t list_index = static_cast<int32_t>(b->real);
    DS_MapDestroy(static_cast<int32_t>(top));
    EXPECT_EQ(DS_TableGet(DS_Maps, inner_index), nullptr);
    EXPECT_EQ(DS_TableGet(DS_Lists, list_index), nullptr);
}

TEST_F(Json, TextsThatAreNotObjectsAreWrappedUnderDefault) {
    struct Case {
        ScriptValue argument;
        const char* expected;  // the text under "default"
    };
    // The number 3 becomes the text "3.00" and stays a text, and "{oops}", which opens like an
    // object but does not parse, comes back whole.
    Case cases[] = {
        {Text("hello"), "hello"},
        {Real(3), "3.00"},
        {Text("{oops}"), "{oops}"},
        {Text("  \t"), "  \t"},
        {Text(""), ""},
        // Quotes, backslashes and what looks like more members stay text.
        {Text("a\"b"), "a\"b"},
        {Text("{say \"hi\"}"), "{say \"hi\"}"},
        {Text("a\", \"b\": \"c"), "a\", \"b\": \"c"},
        {Text("back\\slash \\n"), "back\\slash \\n"},
    };
    for (Case& c : cases) {
        std::string label = TextOf(&c.argument);
        double index = CallReal("json_decode", {c.argument});
        ASSERT_NE(Map(index), nullptr) << label;
        EXPECT_EQ(Map(index)->Size(), 1) << label;
        EXPECT_EQ(TextOf(Get(Map(index), "default")), c.expected) << label;
    }
    // This is an object, so it is not wrapped: its null member is dropped and 0 keys remain, where
    // a wrapped text would leave 1.
    double only_null = CallReal("json_decode", {Text(" { \"a\" : null } ")});
    ASSERT_NE(Map(only_null), nullptr);
    EXPECT_EQ(Map(only_null)->Size(), 0);

    // An array at the top is wrapped too, but as a marked list rather than as its text.
    double array = CallReal("json_decode", {Text("[1,2]")});
    const ScriptValue* list_value = Get(Map(array), "default");
    ASSERT_NE(list_value, nullptr);
    EXPECT_EQ(list_value->kind, DS_MARK_LIST);
    CDS_List* list = DS_TableGet(DS_Lists, static_cast<int32_t>(list_value->real));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Size(), 2);
    EXPECT_EQ(list->Get(1)->real, 2);
}

TEST_F(Json, AnArrayArgumentGivesMinusOneAndMakesNothing) {
    // Only the kind is set; the rest stays zero, so the value carries no elements.
    ScriptValue array{};
    array.kind = VALUE_ARRAY;
    EXPECT_EQ(CallReal("json_decode", {array}), -1);
    EXPECT_EQ(DS_Maps.used, 0);
    EXPECT_EQ(DS_Lists.used, 0);
}

// Both integers lie outside 32 bits, where 3000000000 would wrap to -1294967296. A double holds
// them exactly, as it does 0.25, so plain equality will do.
TEST_F(Json, LargeIntegersKeepTheirValue) {
    double index = CallReal("json_decode", {Text(R"({"big": 3000000000, "neg": -5000000000, "f": 0.25})")});
    EXPECT_EQ(Get(Map(index), "big")->real, 3000000000.0);
    EXPECT_EQ(Get(Map(index), "neg")->real, -5000000000.0);
    EXPECT_EQ(Get(Map(index), "f")->real, 0.25);
}

TEST_F(Json, EncodeWritesKeysValuesAndNestedContainers) {
    int32_t index = DS_MapCreateFromPairs(0);
    CDS_Map* map = Map(index);
    ScriptValue one = Real(1), two = Real(2), a = Text("a"), hi = Text("hi");
    map->Add(&one, &two);
    map->Add(&a, &hi);
    std::string text = CallText("json_encode", {Real(index)});
    // A number key is written as a quoted whole number, a number value with six decimals.
    // Searching for parts leaves the order of the members open.
    EXPECT_NE(text.find("\"1\": 2.000000"), std::string::npos) << text;
    EXPECT_NE(text.find("\"a\": \"hi\""), std::string::npos) << text;
    Value_Free(&a);
    Value_Free(&hi);

    // Decoded nested containers are written back through their marks.
    double decoded = CallReal("json_decode", {Text(R"({"l": [1, {"k": "v"}], "m": {"n": "o"}})")});
    std::string round = CallText("json_encode", {Real(decoded)});
    EXPECT_NE(round.find("\"l\": [ 1.000000, { \"k\": \"v\" } ]"), std::string::npos) << round;
    EXPECT_NE(round.find("\"m\": { \"n\": \"o\" }"), std::string::npos) << round;

    // An index without a map and a negative one both give an empty text.
    EXPECT_EQ(CallText("json_encode", {Real(99)}), "");
    EXPECT_EQ(CallText("json_encode", {Real(-1)}), "");
}

TEST_F(Json, EncodeOfBrokenOrCyclicMarksWritesNull) {
    int32_t index = DS_MapCreateFromPairs(0);
    CDS_Map* map = Map(index);
    ScriptValue self_key = Text("self"), self = Real(index);
    self.kind = DS_MARK_MAP;  // a map that owns itself
    map->Add(&self_key, &self);
    // The mark promises a list but -3 is no index, so null has to stand in for it.
    ScriptValue gone_key = Text("gone"), gone = Real(-3);
    gone.kind = DS_MARK_LIST;
    map->Add(&gone_key, &gone);
    // The key -0.5 must come out as "0", without fraction or sign.
    ScriptValue real_key = Real(-0.5), value = Text("x");
    map->Add(&real_key, &value);
    std::string text = CallText("json_encode", {Real(index)});
    EXPECT_NE(text.find("\"gone\": null"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("\"0\": \"x\""), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("null"), std::string::npos);
    // The self entry goes before the teardown, since freeing a map also frees what its marks own,
    // here the map itself.
    map->Delete(&self_key);
    for (ScriptValue* v : {&self_key, &gone_key, &value}) Value_Free(v);
}

TEST_F(Json, DeepNestingIsReadWithinItsBound) {
    // The object and its 100 arrays make 101 levels, which must survive both decoding and
    // encoding.
    std::string deep = "{\"a\": " + std::string(100, '[') + "1" + std::string(100, ']') + "}";
    double index = CallReal("json_decode", {Text(deep.c_str())});
    ASSERT_NE(Map(index), nullptr);
    std::string text = CallText("json_encode", {Real(index)});
    EXPECT_NE(text.find("[ [ [ 1.000000 ] ] ]"), std::string::npos);
    // Far deeper than the bound: not read as JSON (and no crash), so it
    // stands as a text under "default".
    std::string too_deep = "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    // The brackets balance, so depth alone can refuse this text: the bound accepts 101 levels and
    // refuses 5001.
    double wrapped = CallReal("json_decode", {Text(too_deep.c_str())});
    EXPECT_EQ(TextOf(Get(Map(wrapped), "default")), too_deep);
}
