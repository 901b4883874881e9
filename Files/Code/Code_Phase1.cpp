// The lexer: the code's text into tokens.
#include <cstring>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Compiler.h"
#include "Files/Code/Code_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// The working text: the code's text and three blanks, so that looking one
// character past any token stays inside. Reused from compile to compile.
std::vector<char> working;
// Counts the three added blanks too: the text "x=1" gives 6. Code_Tokenize sets it together with
// `position`, and the readers below share both, so only one text can be read at a time.
int32_t length = 0;
int32_t position = 0;

bool IsBlank(char c) { return static_cast<signed char>(c) <= 32; }  // bytes 0x80-0xFF count as blanks
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Past the end it answers a NUL, which matches no quote, digit or second operator character, so
// callers can look ahead without a bound check.
char At(int32_t i) { return i < length ? working[i] : '\0'; }

// Copies [start, end) into a block of its own with a closing NUL; Code_FreeTokens frees it. An
// empty range gives an empty string, not null.
char* CopyText(int32_t start, int32_t end) {
    size_t n = static_cast<size_t>(end - start);
    char* text = static_cast<char*>(MEMORY_ALLOC_RAW(n + 1));
    std::memcpy(text, working.data() + start, n);
    text[n] = '\0';
    return text;
}

struct Keyword {
    const char* word;
    int32_t kind;
};
// In the order they are tried.
const Keyword keywords[] = {
    {"var", TOKEN_VAR},         {"if", TOKEN_IF},           {"end", TOKEN_END_BLOCK},
    {"else", TOKEN_ELSE},       {"while", TOKEN_WHILE},     {"do", TOKEN_DO},
    {"for", TOKEN_FOR},         {"begin", TOKEN_BEGIN},     {"then", TOKEN_THEN},
    {"with", TOKEN_WITH},       {"until", TOKEN_UNTIL},     {"repeat", TOKEN_REPEAT},
    {"exit", TOKEN_EXIT},       {"return", TOKEN_RETURN},   {"break", TOKEN_BREAK},
    {"continue", TOKEN_CONTINUE}, {"switch", TOKEN_SWITCH}, {"case", TOKEN_CASE},
    {"default", TOKEN_DEFAULT}, {"and", TOKEN_LOGICAL_AND}, {"or", TOKEN_LOGICAL_OR},
    {"not", TOKEN_NOT},         {"div", TOKEN_DIV},         {"mod", TOKEN_MOD},
    {"xor", TOKEN_LOGICAL_XOR}, {"globalvar", TOKEN_GLOBALVAR},
};

// `second` is 0 in the one-character table, where it is not compared.
struct Operator {
    char first, second;
    int32_t kind;
};
// Tried before the one-character table, so "<=" is one token and not "<" followed by "=".
const Operator two_character_operators[] = {
    {':', '=', TOKEN_ASSIGN},      {'+', '=', TOKEN_ADD_ASSIGN},   {'-', '=', TOKEN_SUB_ASSIGN},
    {'*', '=', TOKEN_MUL_ASSIGN},  {'/', '=', TOKEN_DIV_ASSIGN},   {'&', '&', TOKEN_LOGICAL_AND},
    {'&', '=', TOKEN_AND_ASSIGN},  {'|', '|', TOKEN_LOGICAL_OR},   {'|', '=', TOKEN_OR_ASSIGN},
    {'<', '=', TOKEN_LESS_EQUAL},  {'<', '>', TOKEN_NOT_EQUAL},    {'<', '<', TOKEN_SHIFT_LEFT},
    {'=', '=', TOKEN_EQUAL},       {'!', '=', TOKEN_NOT_EQUAL},    {'>', '=', TOKEN_GREATER_EQUAL},
    {'>', '>', TOKEN_SHIFT_RIGHT}, {'^', '=', TOKEN_XOR_ASSIGN},   {'^', '^', TOKEN_LOGICAL_XOR},
};
// Braces share their kinds with the words begin and end, and a single "=" shares its kind with
// ":=", so the parser sees no difference between the spellings.
const Operator one_character_operators[] = {
    {'!', 0, TOKEN_NOT},         {'%', 0, TOKEN_MOD},          {'&', 0, TOKEN_BIT_AND},
    {'(', 0, TOKEN_OPEN},        {')', 0, TOKEN_CLOSE},        {'*', 0, TOKEN_TIMES},
    {'+', 0, TOKEN_PLUS},        {',', 0, TOKEN_COMMA},        {'-', 0, TOKEN_MINUS},
    {'.', 0, TOKEN_DOT},         {'/', 0, TOKEN_SLASH},        {':', 0, TOKEN_COLON},
    {';', 0, TOKEN_SEMICOLON},   {'<', 0, TOKEN_LESS},         {'=', 0, TOKEN_ASSIGN},
    {'>', 0, TOKEN_GREATER},     {'[', 0, TOKEN_OPEN_INDEX},   {']', 0, TOKEN_CLOSE_INDEX},
    {'^', 0, TOKEN_BIT_XOR},     {'{', 0, TOKEN_BEGIN},        {'|', 0, TOKEN_BIT_OR},
    {'}', 0, TOKEN_END_BLOCK},   {'~', 0, TOKEN_BIT_NOT},
};

// Leaves `position` at the end or on the first character of a token. It loops because blanks and
// comments can follow each other in any order.
void SkipBlanksAndComments() {
    for (;;) {
        while (position < length && IsBlank(working[position])) position++;
        if (position >= length) return;
        if (working[position] == '/' && At(position + 1) == '/') {
            while (position < length && working[position] != '\r' && working[position] != '\n') position++;
            // Steps over the line break. Of a "\r\n" pair only the '\r' goes here; the '\n' is
            // skipped as a blank on the next round.
            position++;
            // A comment that ran to the end has just been stepped one past it.
            if (position > length) position = length;
            continue;
        }
        if (working[position] == '/' && At(position + 1) == '*') {
            // The search starts on the opening '/', so "/*/" closes itself;
            // an unclosed comment runs to the end.
            while (position < length && !(working[position] == '*' && At(position + 1) == '/')) position++;
            position += 2;
            if (position > length) position = length;
            continue;
        }
        return;
    }
}

// Keywords are matched by exact case: "if" is a keyword, "IF" a plain identifier. The word is
// copied either way.
void ReadIdentifier(Token* token) {
    int32_t start = position;
    while (position < length && IsNameCharacter(working[position])) position++;
    int32_t run = position - start;
    token->kind = TOKEN_IDENTIFIER;
    token->position = start;
    // The shortest keywords have 2 letters and the longest, "globalvar", has 9. A keyword outside
    // this range would never be found unless the range is widened too.
    if (run >= 2 && run <= 9) {
        for (const Keyword& keyword : keywords) {
            // Comparing lengths first keeps "format" from matching "for".
            if (std::strlen(keyword.word) == static_cast<size_t>(run) &&
                std::memcmp(keyword.word, working.data() + start, run) == 0) {
                token->kind = keyword.kind;
                break;
            }
        }
    }
    token->text = CopyText(start, position);
}

// Takes digits and at most one point, which may come first or last: ".5" and "5." are both whole
// tokens. In "1.2.3" the second point ends the token, leaving "1.2" and then ".3".
void ReadDecimal(Token* token) {
    int32_t start = position;
    bool point = false;
    while (position < length) {
        char c = working[position];
        if (IsDigit(c)) {
            position++;
        } else if (c == '.' && !point) {
            point = true;
            position++;
        } else {
            break;
        }
    }
    token->kind = TOKEN_NUMBER;
    token->position = start;
    token->text = CopyText(start, position);
}

void ReadHexadecimal(Token* token) {
    // The '$' stays in the copied text, because NumberValue recognises a hexadecimal number by it.
    // A lone '$' is a number token without digits and gets the value 0.
    int32_t start = position++;
    while (position < length && IsHexDigit(working[position])) position++;
    token->kind = TOKEN_NUMBER;
    token->position = start;
    token->text = CopyText(start, position);
}

void ReadString(Token* token) {
    char quote = working[position++];
    // Position and text both begin after the opening quote, so the quotes never reach the token.
    int32_t start = position;
    // No escapes; an unclosed string runs to the end, its last blank dropped.
    while (position < length - 1 && working[position] != quote) position++;
    token->kind = TOKEN_STRING;
    token->position = start;
    token->text = CopyText(start, position);
    // Steps over the closing quote, or over the last blank if there was none, which puts
    // `position` exactly at the end.
    position++;
}

void ReadToken(Token* token) {
    // Only identifiers, keywords, numbers and strings get a text; operator, end and error tokens
    // keep null.
    token->text = nullptr;
    SkipBlanksAndComments();
    if (position >= length) {
        token->kind = TOKEN_END;
        token->position = position;
        return;
    }
    char c = working[position];
    if (c == '_' || IsLetter(c)) return ReadIdentifier(token);
    // A point starts a number only when a digit follows: ".5" is a number, while the point in
    // "a.b" falls through to the operators as TOKEN_DOT.
    if (IsDigit(c) || (c == '.' && IsDigit(At(position + 1)))) return ReadDecimal(token);
    if (c == '$') return ReadHexadecimal(token);
    if (c == '\'' || c == '"') return ReadString(token);
    token->position = position;
    char next = At(position + 1);
    for (const Operator& op : two_character_operators) {
        if (op.first == c && op.second == next) {
            token->kind = op.kind;
            position += 2;
            return;
        }
    }
    for (const Operator& op : one_character_operators) {
        if (op.first == c) {
            token->kind = op.kind;
            position += 1;
            return;
        }
    }
    token->kind = TOKEN_ERROR;
    position += 1;
}

// The answered token is valid only until the next append, which may move the array.
Token* AppendToken(TokenList* tokens) {
    if (tokens->count == tokens->capacity) {
        // Doubling keeps a long text linear; the list only ever grows.
        int32_t capacity = tokens->capacity < 16 ? 16 : tokens->capacity * 2;
        Memory_ReallocPtr(&tokens->tokens, sizeof(Token) * static_cast<size_t>(capacity), __FILE__, __LINE__);
        tokens->capacity = capacity;
    }
    Token* token = &tokens->tokens[tokens->count++];
    *token = Token{TOKEN_END, nullptr, 0};
    return token;
}

}  // namespace

// On success the list ends with one TOKEN_END, which the parser relies on to stop. After an
// unexpected symbol the list still holds the tokens read so far, with the error token last; the
// next call or Code_FreeTokens releases them.
bool Code_Tokenize(CCode* code, TokenList* tokens) {
    Code_ErrorFlag = false;
    Code_FreeTokens(tokens);
    const char* text = code->text ? code->text : "";
    size_t text_length = std::strlen(text);
    // Leaves room for the three blanks and the NUL within a signed 32-bit length.
    if (text_length > 0x7FFFFFF0u) {
        Error_Compile(code, 0, "Code text is too long.");
        return false;
    }
    length = static_cast<int32_t>(text_length) + 3;
    if (working.size() < static_cast<size_t>(length) + 1) working.resize(static_cast<size_t>(length) + 1);
    std::memcpy(working.data(), text, text_length);
    // Four bytes: the three blanks and the literal's own NUL, for which the buffer is one byte
    // larger than `length`.
    std::memcpy(working.data() + text_length, "   ", 4);
    position = 0;
    // The loop ends because each token read either moves `position` forward or is TOKEN_END.
    for (;;) {
        Token* token = AppendToken(tokens);
        ReadToken(token);
        if (token->kind == TOKEN_ERROR) {
            Error_Compile(code, token->position, "Unexpected symbol.");
            return false;
        }
        if (token->kind == TOKEN_END) return true;
    }
}

// The texts go before the array that points to them. The list is left empty, so it can be filled
// again.
void Code_FreeTokens(TokenList* tokens) {
    for (int32_t i = 0; i < tokens->count; i++) Memory_Free(tokens->tokens[i].text);
    Memory_Free(tokens->tokens);
    *tokens = TokenList{0, 0, nullptr};
}
