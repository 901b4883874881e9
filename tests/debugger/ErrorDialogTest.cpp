// The runtime error dialog through a scripted dialog host.
#include <gtest/gtest.h>

#include "Files/Debug/ErrorForm_Main.h"
#include "Linux/Dialog_HostM.h"

namespace {

// Each test queues its button answers through Show and then reads back from the scripted host what
// was displayed.
class ErrorDialog : public testing::Test {
protected:
    void SetUp() override { Dialog_SetHost(&dialogs); }
    void TearDown() override {
        Dialog_SetHost(nullptr);
        // The record points into text_, which dies with the fixture, so it is emptied here first.
        ErrorDialogRecord = {nullptr, false};
    }
    // Queues the answers in order and runs the dialog to its end. The result is 0 for going on and
    // 1 for aborting.
    int Show(const char* text, bool ignore, std::initializer_list<const char*> answers) {
        // Copied into a member so that the record's pointer stays valid after this call returns.
        text_ = text;
        ErrorDialogRecord.text = text_.data();
        ErrorDialogRecord.ignoreAllowed = ignore;
        for (const char* answer : answers) dialogs.answers.push_back(answer);
        return ErrorDialog_Show();
    }
    ScriptedDialogHost dialogs;
    std::string text_;
};

TEST_F(ErrorDialog, IgnoreGoesOnAndAbortEnds) {
    EXPECT_EQ(Show("report", true, {"Ignore"}), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Code Error...");
    EXPECT_EQ(dialogs.shown[0].buttons, (std::vector<std::string>{"Abort", "Ignore", "Copy", "Clear"}));
    EXPECT_EQ(dialogs.shown[0].kind, MessageBoxKind::ErrorChoice) << "no key answers it: a stray Enter aborts nothing";
    EXPECT_EQ(Show("report", true, {"Abort"}), 1);
}

TEST_F(ErrorDialog, AnAbortingErrorOffersNoIgnore) {
    EXPECT_EQ(Show("fatal", false, {"Abort"}), 1);
    EXPECT_EQ(dialogs.shown[0].buttons, (std::vector<std::string>{"Abort", "Copy", "Clear"}));
}

TEST_F(ErrorDialog, CopyAndClearShowTheBoxAgain) {
    // Four answers make four boxes: Copy and Clear act on the original text, the second Copy and
    // Ignore on the blank one.
    EXPECT_EQ(Show("line one\nline two\r\n", true, {"Copy", "Clear", "Copy", "Ignore"}), 0);
    ASSERT_EQ(dialogs.shown.size(), 4u);
    // The bare \n gains a \r, while the \r\n already there is not doubled.
    EXPECT_EQ(dialogs.clipboard, "line one\r\nline two\r\n");
    EXPECT_EQ(dialogs.clipboardWrites, 1) << "copy after clear leaves the clipboard alone";
    EXPECT_EQ(dialogs.shown[2].text, " ") << "a cleared box shows a single blank";
    EXPECT_EQ(dialogs.shown[3].text, " ");
}

TEST_F(ErrorDialog, WithoutABoxTheAnswerIsIgnore) {
    EXPECT_EQ(Show("nobody sees this", true, {}), 0);
}

}  // namespace
