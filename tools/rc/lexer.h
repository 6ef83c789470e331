// The lexer of resource scripts: names, numbers, quoted strings and the punctuation of the
// statements, with // and /* */ comments skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rc/diagnostic.h"

namespace rc {

enum class TokenKind { Name, Number, String, Comma, Pipe, Plus, Minus, Tilde, LParen, RParen, LBrace, RBrace, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // a name as written, or a string with its "" escapes undone
    long long value = 0;  // a number's value
    SourcePos pos;
};

// A short description of a kind of token for messages ("a number", "','").
const char* Describe(TokenKind kind);

// Splits text into tokens, the last one End. Returns false and fills error (without the file
// name) for an unterminated string or comment, a malformed number or a stray character.
bool Tokenize(std::string_view text, std::vector<Token>* tokens, Diagnostic* error);

}  // namespace rc
