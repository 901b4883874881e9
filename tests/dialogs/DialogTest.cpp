// The dialog built-ins and the runner's dialogs: message texts, modal input,
// the asynchronous queue with its event maps, and the file choosers, all
// answered by the scripted dialog host.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/LoadSave.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Run/Run_Events.h"
#include "Linux/Dialog_HostM.h"
#include "Linux/SystemM.h"
#include "tests/misc/BuiltinCall.h"

namespace {

// An empty message asks whether no error was reported at all. Other messages must fill a whole
// line of the error text, so a mere part of a line does not match.
bool Reported(const std::string& message) {
    if (message.empty()) return LastError().empty();
    return LastError().find("\n" + message + "\n") != std::string::npos;
}

// A value marked as a string while its other members stay zeroed, so no text is attached. The
// built-ins have to cope with it differently from an empty string.
ScriptValue TextlessString() {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    return value;
}

// Starts each test with empty data structure tables, freshly registered built-ins, no reported
// error and a scripted host in place of real dialogs.
class Dialogs : public testing::Test {
protected:
    void SetUp() override {
        // Built-ins and tables are global, so whatever an earlier test left is dropped before
        // registering again.
        BuiltinFunction_Free();
        DS_FreeAll();
        DS_RegisterBuiltins();
        Interaction_RegisterBuiltins();
        Dialog_SetHost(&host);
        Error_Reset();
    }
    void TearDown() override {
        Dialog_SetHost(nullptr);
        LoadSave_HttpShutdown();  // deletes the requests left in the list
        DS_FreeAll();
        BuiltinFunction_Free();
        Error_Reset();
    }

    // The asynchronous stage for the next finished request, as the frame
    // loop runs it: its completion leaves the map, which the test reads
    // before it is destroyed.
    struct Handled {
        int32_t event = 0;
        std::vector<std::pair<std::string, ScriptValue>> entries;
        // Gives -12345 for a missing key, a value no test expects, so an absent entry cannot pass
        // for a real 0.
        double Real(const std::string& key) const {
            for (auto& e : entries) if (e.first == key) return e.second.real;
            return -12345;
        }
        // The two markers keep a missing key and a key holding a number apart from an empty text.
        std::string Text(const std::string& key) const {
            for (auto& e : entries) {
                if (e.first == key) return Value_IsString(&e.second) ? Value_Text(&e.second) : "<real>";
            }
            return "<missing>";
        }
        bool Has(const std::string& key) const {
            for (auto& e : entries) if (e.first == key) return true;
            return false;
        }
    };
    // Takes one finished request, lets its completion build the map, copies the entries out and
    // then frees both map and request, which belong to the caller here. With nothing finished it
    // returns event 0 and no entries, so lookups give their missing markers.
    Handled HandleNext() {
        Handled handled;
        HTTP_REQ_CONTEXT* request = AsyncRequest_TakeFinished();
        if (!request) return handled;
        int32_t map = -1;
        handled.event = request->completion(request, request->argument, &map);
        // Only these keys are copied. The map's size is stored beside them as "<size>", so a test
        // can also notice an entry under some other key.
        for (const char* key : {"id", "status", "result", "value", "username", "password"}) {
            if (CallReal("ds_map_exists", {Real(map), ::Text(key)}) != 0) {
                handled.entries.push_back({key, CallBuiltin("ds_map_find_value", {Real(map), ::Text(key)})});
            }
        }
        handled.entries.push_back({"<size>", ::Real(CallReal("ds_map_size", {Real(map)}))});
        DS_MapDestroy(map);
        delete request;
        return handled;
    }
    // Answers whichever dialog is open now. The answer reaches the test only through a later
    // HandleNext or Events_Async.
    void Answer(bool confirmed, const std::string& text = "", const std::string& password = "") {
        Dialog_AnswerAsync(Dialog_OpenId(), confirmed, text, password);
    }

    ScriptedDialogHost host;
};

TEST_F(Dialogs, ShowMessageTexts) {
    struct Case {
        ScriptValue arg;
        const char* shown;
    };
    // Whole numbers print without decimals and fractions with two, but 1e10 gets decimals although
    // it is whole. A # turns into a carriage return unless a backslash stands before it, which is
    // then dropped.
    std::vector<Case> cases = {{Real(3), "3"},          {Real(2.5), "2.50"},     {Real(-0.5), "-0.50"},
                               {Real(1e10), "10000000000.00"}, {Text("a#b"), "a\rb"}, {Text("a\\#b"), "a#b"}};
    for (Case& c : cases) {
        host.shown.clear();
        EXPECT_EQ(CallReal("show_message", {c.arg}), 1);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, c.shown);
        EXPECT_EQ(host.shown[0].caption, "Hollin");
        EXPECT_EQ(host.shown[0].buttons, std::vector<std::string>{"OK"});
    }
    // A string without text still makes both calls return 1, yet no dialog is shown or opened.
    host.shown.clear();
    EXPECT_EQ(CallReal("show_message", {TextlessString()}), 1);
    EXPECT_EQ(CallReal("show_message_async", {TextlessString()}), 1);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(Dialogs, SplashSettingsRoundTheirFlags) {
    struct Case {
        double argument;
        bool fullscreen;
    };
    // The flag is on only when the argument is above one half: 0.5 gives false and 0.6 true. The
    // -2 shows that being nonzero is not enough.
    for (const Case& c : {Case{0.5, false}, Case{1.5, true}, Case{0.6, true}, Case{-2, false}}) {
        CallBuiltin("splash_set_fullscreen", {Real(c.argument)});
        EXPECT_EQ(SplashSettings.fullscreen, c.fullscreen) << c.argument;
    }
    // The last case above left fullscreen off, so the true found next comes from this call. It
    // also turns mainWindow off, which the show_text call after it turns on again.
    CallBuiltin("show_video", {Text("intro.mp4"), Real(1), Real(0)});
    EXPECT_TRUE(SplashSettings.fullscreen);
    EXPECT_FALSE(SplashSettings.mainWindow);
    CallBuiltin("show_text", {Text("readme.txt"), Real(0), Real(255), Real(0)});
    EXPECT_TRUE(SplashSettings.mainWindow);
    EXPECT_EQ(SplashSettings.colour, 255);
    CallBuiltin("splash_set_scale", {Real(0.75)});
    EXPECT_EQ(SplashSettings.scale, 0.75);
    CallBuiltin("splash_set_caption", {Text("Intro")});
    EXPECT_STREQ(SplashSettings.caption, "Intro");
    // A caption without text removes the earlier "Intro" instead of keeping it, and reports no
    // error.
    CallBuiltin("splash_set_caption", {TextlessString()});
    EXPECT_EQ(SplashSettings.caption, nullptr);
    EXPECT_TRUE(Reported(""));
}

TEST_F(Dialogs, ModalInputDefaultsAndAnswers) {
    // The host records an input's default as its first button. The number 7 is offered as "7.00",
    // but cancelling gives empty text, not that default.
    host.answers = {"<cancel>"};
    EXPECT_EQ(CallText("get_string", {Text("Name?"), Real(7)}), "");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "Name?");
    EXPECT_EQ(host.shown[0].buttons[0], "7.00");

    host.shown.clear();
    host.answers = {"<cancel>"};
    // An integer default is rounded before it is offered, 7.6 becoming 8, and cancelling returns
    // the rounded number.
    EXPECT_EQ(CallReal("get_integer", {Text("n"), Real(7.6)}), 8);
    EXPECT_EQ(host.shown[0].buttons[0], "8");

    struct Case {
        const char* answer;
        double value;
    };
    // The longest leading number counts and the rest is dropped: "  -3.5e1x" reads as -3.5e1,
    // which is -35. Hexadecimal is not understood, so "0x10" stops after its 0, and text without a
    // number gives 0.
    for (const Case& c : {Case{"12abc", 12}, Case{"abc", 0}, Case{"  -3.5e1x", -35}, Case{"0x10", 0}}) {
        host.answers = {c.answer};
        EXPECT_EQ(CallReal("get_integer", {Text("n"), Real(1)}), c.value) << c.answer;
    }
    host.answers = {"typed"};
    EXPECT_EQ(CallText("get_string", {Text("p"), Text("line#two")}), "typed");
    EXPECT_EQ(host.shown.back().buttons[0], "line\rtwo");

    // A default without text ends the call before any dialog, so the empty result here is not a
    // cancelled input.
    host.shown.clear();
    EXPECT_EQ(CallText("get_string", {Text("p"), TextlessString()}), "");
    EXPECT_TRUE(host.shown.empty());
}

// Two requests are made at once, but the second dialog opens only when the first one's completion
// has run, not as soon as its answer arrives.
TEST_F(Dialogs, AsynchronousInputsOpenOneAtATime) {
    double first = CallReal("get_string_async", {Text("First"), Text("a")});
    double second = CallReal("get_integer_async", {Text("Second"), Real(4.5)});
    EXPECT_NE(first, second);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].id, first);
    EXPECT_EQ(host.opened[0].prompt, "First");
    EXPECT_EQ(host.opened[0].caption, "Hollin");

    Answer(true, "hello");
    EXPECT_EQ(host.opened.size(), 1u);  // still waits for the asynchronous stage
    Handled a = HandleNext();
    EXPECT_EQ(a.event, 63);
    EXPECT_EQ(host.opened.size(), 2u);  // opened before the first answer's event fires
    EXPECT_EQ(a.Real("id"), first);
    EXPECT_EQ(a.Text("result"), "hello");
    EXPECT_EQ(a.Real("status"), 1);
    EXPECT_EQ(host.opened[1].id, second);
    EXPECT_EQ(host.opened[1].text, "4");  // rounded half to even

    // The typed text is handed on unchanged in "result", while "value" holds the number read from
    // its start.
    Answer(true, "12abc");
    Handled b = HandleNext();
    EXPECT_EQ(b.Text("result"), "12abc");
    EXPECT_EQ(b.Real("value"), 12);
    EXPECT_EQ(b.Real("status"), 1);
    EXPECT_EQ(Dialog_QueuedCount(), 0);
    EXPECT_EQ(Dialog_OpenId(), -1);

    // Cancelling still finishes the request and fires an event, with empty text, value 0 and
    // status 0.
    CallReal("get_string_async", {Text("Third"), Text("")});
    Answer(false);
    Handled c = HandleNext();
    EXPECT_EQ(c.Text("result"), "");
    EXPECT_EQ(c.Real("value"), 0);
    EXPECT_EQ(c.Real("status"), 0);
}

// Checks which entries each kind of dialog puts in its map, for confirmed and declined answers.
TEST_F(Dialogs, QuestionMessageAndLoginMaps) {
    CallReal("show_question_async", {Text("Sure?")});
    Answer(false);
    Handled no = HandleNext();
    EXPECT_EQ(no.Text("result"), "");
    EXPECT_EQ(no.Real("value"), 0);
    EXPECT_EQ(no.Real("status"), 0);

    CallReal("show_question_async", {Text("Sure?")});
    Answer(true);
    Handled yes = HandleNext();
    EXPECT_EQ(yes.Text("result"), "1");
    EXPECT_EQ(yes.Real("value"), 1);

    double message = CallReal("show_message_async", {Real(2.5)});
    EXPECT_EQ(host.opened.back().prompt, "2.50");
    Answer(true);
    Handled m = HandleNext();
    EXPECT_EQ(m.Real("id"), message);
    EXPECT_EQ(m.Real("status"), 1);
    // A message has no answer to report, so its map holds nothing but "id" and "status".
    EXPECT_EQ(m.Real("<size>"), 2);

    struct Case {
        const char* user;
        const char* password;
        bool confirmed;
        double status;
    };
    // Status is 4 only for a confirmed login with a user name. Confirming with an empty name gives
    // 0 but still hands on the password, while cancelling blanks both texts.
    for (const Case& c : {Case{"bob", "s3cret", true, 4}, Case{"", "x", true, 0}, Case{"bob", "x", false, 0}}) {
        CallReal("get_login_async", {Text("default user"), Text("default pw")});
        EXPECT_EQ(host.opened.back().caption, "Login");
        EXPECT_EQ(host.opened.back().text, "default user");
        Answer(c.confirmed, c.user, c.password);
        Handled login = HandleNext();
        EXPECT_EQ(login.Real("status"), c.status) << c.user;
        EXPECT_EQ(login.Text("username"), c.confirmed ? c.user : "");
        EXPECT_EQ(login.Text("password"), c.confirmed ? c.password : "");
    }
    // A password default that is not a string makes the call return 0 without opening a dialog.
    size_t opened = host.opened.size();
    EXPECT_EQ(CallReal("get_login_async", {Text("user"), Real(1)}), 0);
    EXPECT_EQ(host.opened.size(), opened);
}

// The modal question returns its answer directly. It must neither finish the open input nor take
// its place, so that input can still be answered afterwards.
TEST_F(Dialogs, AModalQuestionBesideAnOpenInputFinishesNothing) {
    CallReal("get_string_async", {Text("p"), Text("d")});
    host.answers = {"Yes"};
    EXPECT_EQ(CallReal("show_question", {Text("Quit?")}), 1);
    EXPECT_EQ(AsyncRequest_TakeFinished(), nullptr);
    Answer(true, "mine");
    EXPECT_EQ(HandleNext().Text("result"), "mine");
    // An answer for a dialog that is not open is ignored.
    Dialog_AnswerAsync(12345, true, "stray");
    EXPECT_EQ(AsyncRequest_TakeFinished(), nullptr);
}

TEST_F(Dialogs, TheAsynchronousStageHandsTheAnswerOnAndOpensTheNext) {
    CallReal("get_login_async", {Text("u"), Text("p")});
    CallReal("show_message_async", {Text("next")});
    Answer(true, "user", "secret");
    Events_Async();
    EXPECT_EQ(Async_LoadMap, -1);
    EXPECT_EQ(DS_TableGet(DS_Maps, 0), nullptr);  // the event's map is gone
    ASSERT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(host.opened[1].prompt, "next");
    // The open dialog still counts as queued: the login has left the queue and the message
    // remains.
    EXPECT_EQ(Dialog_QueuedCount(), 1);
}

// The HTTP request is made between two dialogs and takes the number between theirs, so an id names
// one request whatever its kind.
TEST_F(Dialogs, DialogAndHttpRequestIdsShareOneCounter) {
    double dialog = CallReal("get_string_async", {Text("p"), Text("d")});
    auto* http = new HTTP_REQ_CONTEXT("http://localhost/", 0, nullptr, nullptr, nullptr);
    double next_dialog = CallReal("show_message_async", {Text("m")});
    EXPECT_EQ(http->id, dialog + 1);
    EXPECT_EQ(next_dialog, dialog + 2);
    AsyncRequest_Remove(http);
}

TEST_F(Dialogs, AsyncInputLeavesTheKeyboardAloneAndQuestionsClearIt) {
    // A typed character gives the keyboard string some length, so a clearing can be seen.
    IO_OnChar('x');
    CallReal("get_string_async", {Text("p"), Text("d")});
    EXPECT_GT(IO_KeyboardStringLength, 0);
    CallReal("show_question_async", {Text("q")});
    EXPECT_EQ(IO_KeyboardStringLength, 0);
}

TEST_F(Dialogs, FileChoosers) {
    struct Case {
        const char* builtin;
        std::vector<ScriptValue> args;
        const char* answer;  // null: no dialog is expected
        const char* result;
    };
    std::vector<Case> cases;
    // A name without an extension gets the one from the filter's first pattern, so "name" becomes
    // "name.txt". The next cases keep an extension already typed and add none when the filter has
    // no bars.
    cases.push_back({"get_save_filename", {Text("Text files|*.txt|All|*.*"), Text("")}, "/tmp/out/name", "/tmp/out/name.txt"});
    cases.push_back({"get_save_filename", {Text("Text files|*.txt"), Text("")}, "/tmp/out/name.log", "/tmp/out/name.log"});
    cases.push_back({"get_save_filename", {Text("no bars"), Text("")}, "/tmp/out/name", "/tmp/out/name"});
    cases.push_back({"get_save_filename", {Text("Text|*.txt"), Text("x")}, "<cancel>", ""});
    // The last two cases have a number where text belongs and an argument too few. Both return
    // empty text without a dialog.
    cases.push_back({"get_open_filename_ext", {Text("f"), Text("n"), Real(3), Text("t")}, nullptr, ""});
    cases.push_back({"get_open_filename", {Text("f")}, nullptr, ""});
    for (Case& c : cases) {
        host.shown.clear();
        host.answers.clear();
        if (c.answer) host.answers.push_back(c.answer);
        IO_OnChar('x');
        EXPECT_EQ(CallText(c.builtin, std::move(c.args)), c.result) << c.builtin;
        EXPECT_EQ(host.shown.size(), c.answer ? 1u : 0u) << c.builtin;
        EXPECT_EQ(IO_KeyboardStringLength, 0) << c.builtin;  // cleared in every case
    }
}

TEST_F(Dialogs, APickedFileOutsideTheAreasCanBeReadExactly) {
    std::string dir = System_MakeTempDirectory("hollin-pick");
    ASSERT_FALSE(dir.empty());
    std::string picked = dir + "picked.txt", other = dir + "other.txt";
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // looked for.
    std::ofstream(picked) << "p";
    std::ofstream(other) << "o";
    // The file is on disk, yet it is not found until the user picks it. Picking admits that one
    // path only: its neighbour in the same directory stays out of reach.
    EXPECT_FALSE(LoadSave_BundleFileExists(picked.c_str()));
    host.answers = {picked};
    EXPECT_EQ(CallText("get_open_filename", {Text("Text|*.txt"), Text("")}), picked);
    EXPECT_TRUE(LoadSave_BundleFileExists(picked.c_str()));
    EXPECT_FALSE(LoadSave_BundleFileExists(other.c_str()));
    // Reached even when the checks above fail, since EXPECT does not leave the test, so the
    // directory does not stay behind.
    System_RemoveTree(dir);
}

}  // namespace
