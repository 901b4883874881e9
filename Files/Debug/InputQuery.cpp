/*
 * Shows small dialogs through the dialog host, either modally or as queued requests whose answers
 * come back later as an event. An asynchronous call builds a DialogRequest, appends it to
 * dialog_queue and lets ShowNext open the front one if open_id says that no other is open.
 * Dialog_AnswerAsync then stores the answer and marks the request finished, and OnDialogDone turns
 * it into a map, removes the request and opens the next. Between those two steps open_id stays
 * set, so no second dialog can open.
 */
#include "Files/Debug/InputQuery.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "Files/Base/Console_Class.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Function/Function_String.h"
#include "Files/Graphics/Graphics_Dialog.h"
#include "Files/IO/LoadSave_Http.h"
#include "Linux/Dialog_HostM.h"

namespace {

constexpr int32_t EVENT_ASYNC_DIALOG = 63;

// Wipes a text's bytes before it is released (passwords).
void Wipe(std::string* text) {
    // Writing through a volatile pointer keeps the compiler from dropping these stores as dead;
    // clear() alone would leave the old bytes in the buffer.
    volatile char* bytes = text->data();
    for (size_t i = 0; i < text->size(); i++) bytes[i] = 0;
    text->clear();
}

// Null gives an empty text. The limit counts bytes, not characters.
std::string Limited(const char* text) {
    if (!text) return {};
    size_t length = std::strlen(text);
    return std::string(text, std::min(length, DIALOG_TEXT_LIMIT));
}

class DialogRequest;
std::deque<DialogRequest*> dialog_queue;  // oldest first; the front one is open
// The guard for one dialog at a time: ShowNext does nothing while this is 0 or more.
int32_t open_id = -1;

// Declared ahead because the constructor below hands it to the base class as the completion
// callback.
int32_t OnDialogDone(HTTP_REQ_CONTEXT* request, void* argument, int32_t* map_index);

// One dialog with its texts and its answer. The queue holds plain pointers to these, so the
// destructor takes the request out itself and no dead pointer stays behind.
class DialogRequest : public HTTP_REQ_CONTEXT {
public:
    DialogRequest(AsyncDialogKind dialog_kind, const char* first, const char* second, const char* third)
        : HTTP_REQ_CONTEXT(nullptr, 0, OnDialogDone, nullptr, nullptr), kind(dialog_kind) {
        if (first) text1 = Limited(first), has1 = true;
        if (second) text2 = Limited(second), has2 = true;
        if (third) text3 = Limited(third), has3 = true;
    }
    ~DialogRequest() override {
        Wipe(&answerPassword);
        // Only a log-in keeps a password in text2; for the other kinds it is the prompt.
        if (kind == AsyncDialogKind::Login) Wipe(&text2);
        auto at = std::find(dialog_queue.begin(), dialog_queue.end(), this);
        if (at != dialog_queue.end()) dialog_queue.erase(at);
        if (open_id == id) open_id = -1;
    }

    AsyncDialogKind kind;
    std::string text1, text2, text3;  // caption / user default; prompt / password default; default answer
    bool has1 = false, has2 = false, has3 = false;
    std::string answerText, answerPassword;
    // 0 for cancel or No, 1 for a confirmed answer; a log-in stores 1 plus the length of the user
    // name.
    int32_t status = 0;
};

// Opens the front request but leaves it in the queue, where FindRequest must still find it when
// the answer comes.
void ShowNext() {
    if (open_id >= 0 || dialog_queue.empty()) return;
    DialogRequest* request = dialog_queue.front();
    AsyncDialog dialog{request->kind, request->id, {}, {}, {}, {}};
    switch (request->kind) {
        case AsyncDialogKind::Input:
            dialog.caption = request->text1;
            dialog.prompt = request->text2;
            dialog.text = request->text3;
            break;
        case AsyncDialogKind::Question:
        case AsyncDialogKind::Message:
            dialog.caption = request->text1;
            dialog.prompt = request->text2;
            break;
        case AsyncDialogKind::Login:
            dialog.caption = "Login";
            dialog.text = request->text1;
            dialog.password = request->text2;
            break;
    }
    // Set before the host is called, because Dialog_AnswerAsync ignores an answer whose id is not
    // the open one.
    open_id = request->id;
    Dialog_Host()->OpenAsync(dialog);
    // Wipes this local copy; the request's own default password is wiped in its destructor.
    Wipe(&dialog.password);
}

int32_t Queue(DialogRequest* request) {
    dialog_queue.push_back(request);
    ShowNext();
    return request->id;
}

int32_t Request(AsyncDialogKind kind, const char* first, const char* second, const char* third) {
    GR_PrepareForDialog();
    return Queue(new DialogRequest(kind, first, second, third));
}

}  // namespace

double Dialog_TextToReal(const std::string& text) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t') start++;
    char* end = nullptr;
    // strtod would take hexadecimal, "inf" and "nan"; only a decimal form counts.
    const char* c = start;
    if (*c == '+' || *c == '-') c++;
    // Demands a digit, or a point followed by a digit, so "-", "." and "inf" give 0 without
    // reaching strtod. "12.5abc" passes and gives 12.5.
    if (!((*c >= '0' && *c <= '9') || (*c == '.' && c[1] >= '0' && c[1] <= '9'))) return 0;
    // c already stands past the sign, so "-0x10" is refused as well as "0x10".
    if (c[0] == '0' && (c[1] == 'x' || c[1] == 'X')) return 0;
    double value = std::strtod(start, &end);
    return end == start ? 0 : value;
}

namespace {

// Builds the answer's map. Each entry is a key, a number and a text; number entries pass a null
// text.
int32_t OnDialogDone(HTTP_REQ_CONTEXT* base, void*, int32_t* map_index) {
    auto* request = static_cast<DialogRequest*>(base);
    double id = request->id;
    double status = request->status;
    switch (request->kind) {
        // The answer goes out twice: "42" gives the text "42" and the value 42, while "abc" gives
        // the value 0.
        case AsyncDialogKind::Input:
            *map_index = DS_MapCreateFromPairs(4, "id", id, nullptr, "result", 0.0, request->answerText.c_str(),
                                               "value", Dialog_TextToReal(request->answerText), nullptr, "status",
                                               status, nullptr);
            break;
        case AsyncDialogKind::Question:
            *map_index = DS_MapCreateFromPairs(4, "id", id, nullptr, "result", 0.0, request->answerText.c_str(),
                                               "value", status, nullptr, "status", status, nullptr);
            break;
        case AsyncDialogKind::Message:
            *map_index = DS_MapCreateFromPairs(2, "id", id, nullptr, "status", status, nullptr);
            break;
        case AsyncDialogKind::Login:
            *map_index = DS_MapCreateFromPairs(4, "id", id, nullptr, "username", 0.0, request->answerText.c_str(),
                                               "password", 0.0, request->answerPassword.c_str(), "status", status,
                                               nullptr);
            Wipe(&request->answerPassword);
            break;
    }
    // The request leaves the queue and the next dialog opens before this
    // answer's event fires.
    auto at = std::find(dialog_queue.begin(), dialog_queue.end(), request);
    // Must come before ShowNext: if the request were still at the front, its own dialog would open
    // again.
    if (at != dialog_queue.end()) dialog_queue.erase(at);
    if (open_id == request->id) open_id = -1;
    ShowNext();
    return EVENT_ASYNC_DIALOG;
}

DialogRequest* FindRequest(int32_t id) {
    for (DialogRequest* request : dialog_queue) {
        if (request->id == id) return request;
    }
    return nullptr;
}

}  // namespace

bool InputQuery_Modal(const char* caption, const char* prompt, const char* default_text, std::string* answer) {
    GR_PrepareForDialog();
    // The host writes into a local, so the caller's answer changes only after OK.
    std::string given;
    std::string shown_default = Limited(default_text);
    if (!Dialog_Host()->InputQuery(caption, prompt, shown_default.c_str(), &given)) return false;
    *answer = Limited(given.c_str());
    return true;
}

bool Dialog_ShowQuestion(const char* caption, const char* question) {
    GR_PrepareForDialog();
    // Button 0 is "Yes"; every other result, a negative one included, counts as No.
    bool yes = Dialog_Host()->Buttons(caption, question, {"Yes", "No"}, MessageBoxKind::Plain) == 0;
    Console_Debug->Output(yes ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
    return yes;
}

int32_t Dialog_RequestInput(const char* caption, const char* prompt, const char* default_text) {
    return Request(AsyncDialogKind::Input, caption, prompt, default_text);
}
int32_t Dialog_RequestQuestion(const char* caption, const char* question) {
    return Request(AsyncDialogKind::Question, caption, question, nullptr);
}
int32_t Dialog_RequestMessage(const char* caption, const char* message) {
    return Request(AsyncDialogKind::Message, caption, message, nullptr);
}
int32_t Dialog_RequestLogin(const char* user_default, const char* password_default) {
    return Request(AsyncDialogKind::Login, user_default, password_default, nullptr);
}

int32_t Dialog_OpenId() { return open_id; }
int32_t Dialog_QueuedCount() { return static_cast<int32_t>(dialog_queue.size()); }

void Dialog_AnswerAsync(int32_t id, bool confirmed, const std::string& text, const std::string& password) {
    // The test for a negative id matters: with no dialog open, open_id is -1 and an id of -1 would
    // match it.
    if (id < 0 || id != open_id) return;
    DialogRequest* request = FindRequest(id);
    // An answered request stays the open one until OnDialogDone runs, so a second answer for it is
    // dropped here.
    if (!request || request->state == HTTP_STATE_FINISHED) return;
    switch (request->kind) {
        case AsyncDialogKind::Input:
            request->answerText = confirmed ? Limited(text.c_str()) : "";
            request->status = confirmed ? 1 : 0;
            break;
        case AsyncDialogKind::Question:
            // Assigns one '1' for Yes and zero characters, an empty text, for No.
            request->answerText.assign(confirmed ? 1 : 0, '1');
            request->status = confirmed ? 1 : 0;
            Console_Debug->Output(confirmed ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
            break;
        // A message has one outcome: status 1, whatever confirmed says.
        case AsyncDialogKind::Message:
            request->answerText = "OK";
            request->status = 1;
            break;
        case AsyncDialogKind::Login:
            request->answerText = confirmed ? Limited(text.c_str()) : "";
            request->answerPassword = confirmed ? Limited(password.c_str()) : "";
            // A user name of 4 bytes gives 5. Cancelling or leaving the name empty gives 0, even
            // when a password was typed.
            request->status = confirmed && !request->answerText.empty()
                                  ? 1 + static_cast<int32_t>(request->answerText.size())
                                  : 0;
            break;
    }
    request->httpStatus = request->status;
    // Set last, so that the request counts as finished only once its answer is filled in.
    request->state = HTTP_STATE_FINISHED;
}
