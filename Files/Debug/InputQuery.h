// The runner's four small dialogs: the input query, the yes/no question,
// the message with one OK button and the log-in form. The input query and
// the question also run modally (the caller waits; the frame loop stands
// still). All four run asynchronously: the request gets an id at once, the
// dialog opens beside the game (one at a time, oldest first), and the answer
// reaches the game in a later asynchronous stage as other event 63 with its
// map in async_load. Requests live in the asynchronous request list beside
// the HTTP requests and share their id counter.
#pragma once

#include <cstdint>
#include <string>

// The longest default or answer a dialog keeps, in bytes.
constexpr size_t DIALOG_TEXT_LIMIT = 8194;

// Modal input: true with the answer when confirmed with OK; the answer is
// left alone when cancelled.
bool InputQuery_Modal(const char* caption, const char* prompt, const char* default_text, std::string* answer);
// Modal question: true for Yes.
bool Dialog_ShowQuestion(const char* caption, const char* question);

// Asynchronous requests; each answers the new request's id. Absent texts
// stay absent (the dialog shows nothing there).
int32_t Dialog_RequestInput(const char* caption, const char* prompt, const char* default_text);
int32_t Dialog_RequestQuestion(const char* caption, const char* question);
int32_t Dialog_RequestMessage(const char* caption, const char* message);
int32_t Dialog_RequestLogin(const char* user_default, const char* password_default);

// The id of the open asynchronous dialog, or -1.
int32_t Dialog_OpenId();
// Requests queued and not yet handled (the open one included).
int32_t Dialog_QueuedCount();

// A text read as a number the way dialog answers are: leading blanks
// skipped, then the longest leading decimal number (sign, fraction and
// exponent allowed); 0 when there is none.
double Dialog_TextToReal(const std::string& text);
