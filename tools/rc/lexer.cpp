/*
 * Turns script text into tokens in one pass, with no backtracking. Run alternates between skipping
 * blanks and comments and reading one token, whose first character selects the routine that reads
 * it. All routines move through Advance, which keeps the offset and the line and column in step,
 * and each leaves the position just past what it read. The first failure fills the diagnostic and
 * ends the run, so false travels straight up to Tokenize.
 */
#include "rc/lexer.h"

#include <cctype>

namespace rc {

const char* Describe(TokenKind kind) {
    switch (kind) {
    case TokenKind::Name: return "a name";
    case TokenKind::Number: return "a number";
    case TokenKind::String: return "a quoted string";
    case TokenKind::Comma: return "','";
    case TokenKind::Pipe: return "'|'";
    case TokenKind::Plus: return "'+'";
    case TokenKind::Minus: return "'-'";
    case TokenKind::Tilde: return "'~'";
    case TokenKind::LParen: return "'('";
    case TokenKind::RParen: return "')'";
    case TokenKind::LBrace: return "'{'";
    case TokenKind::RBrace: return "'}'";
    case TokenKind::End: return "the end of the script";
    }
    // Reached only for a value outside the enumeration; a new kind needs its own case above.
    return "?";
}

namespace {

// The cast matters: the character functions are undefined for negative values, which bytes above
// 0x7F become where char is signed.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Walks the text keeping the line and column of the next character.
class Lexer {
public:
    // Keeps a view and a pointer, not copies, so the text and the diagnostic must outlive the
    // lexer.
    Lexer(std::string_view text, Diagnostic* error) : text_(text), error_(error) {}

    bool Run(std::vector<Token>* tokens) {
        while (SkipSpaceAndComments()) {
            if (AtEnd()) {
                // End carries the position where the text stops, so an error about something
                // missing there still has a line and column.
                tokens->push_back(Token{TokenKind::End, {}, 0, pos_});
                return true;
            }
            Token token;
            token.pos = pos_;
            if (!Next(&token)) return false;
            tokens->push_back(std::move(token));
        }
        return false;
    }

private:
    bool AtEnd() const { return at_ >= text_.size(); }
    // Past the end this gives NUL, so looking ahead needs no bounds check. A NUL byte in the text
    // looks the same, which is why loops that must tell the two apart ask AtEnd.
    char Peek(size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

    // Must not be called at the end of the text. Columns count bytes: a tab counts as one, a
    // two-byte UTF-8 character as two.
    void Advance() {
        if (text_[at_] == '\n') {
            ++pos_.line;
            pos_.column = 1;
        } else {
            ++pos_.column;
        }
        ++at_;
    }

    bool Fail(SourcePos pos, std::string message) {
        error_->pos = pos;
        error_->message = std::move(message);
        return false;
    }

    // Skips blanks and comments; false for a comment that never ends.
    bool SkipSpaceAndComments() {
        while (!AtEnd()) {
            char c = Peek();
            if (std::isspace(static_cast<unsigned char>(c))) {
                Advance();
            } else if (c == '/' && Peek(1) == '/') {
                while (!AtEnd() && Peek() != '\n') Advance();
            } else if (c == '/' && Peek(1) == '*') {
                SourcePos start = pos_;
                Advance();
                Advance();
                while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Advance();
                if (AtEnd()) return Fail(start, "comment is not closed by '*/'");
                Advance();
                Advance();
            } else {
                return true;
            }
        }
        return true;
    }

    // Expects to stand on a character that is neither blank nor the start of a comment, as
    // SkipSpaceAndComments leaves it.
    bool Next(Token* token) {
        char c = Peek();
        if (IsNameStart(c)) return LexName(token);
        if (std::isdigit(static_cast<unsigned char>(c))) return LexNumber(token);
        if (c == '"') return LexString(token);
        return LexPunctuation(token);
    }

    bool LexName(Token* token) {
        token->kind = TokenKind::Name;
        while (!AtEnd() && IsNameChar(Peek())) {
            token->text += Peek();
            Advance();
        }
        return true;
    }

    // Decimal or 0x hexadecimal, with an optional L or U suffix as C allows.
    bool LexNumber(Token* token) {
        token->kind = TokenKind::Number;
        int base = 10;
        // Without the prefix the number is decimal even with a leading zero: 010 is 10, not 8 as
        // in C.
        if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
            base = 16;
            Advance();
            Advance();
        }
        std::string digits;
        while (!AtEnd() && std::isxdigit(static_cast<unsigned char>(Peek())) &&
               (base == 16 || std::isdigit(static_cast<unsigned char>(Peek())))) {
            digits += Peek();
            Advance();
        }
        while (Peek() == 'L' || Peek() == 'l' || Peek() == 'U' || Peek() == 'u') Advance();
        // Refuses "0x" with nothing after it and a number that runs into a name, such as 12ab. The
        // limit of ten digits keeps even 0xFFFFFFFFFF within a long long, so stoll cannot throw.
        if (digits.empty() || IsNameChar(Peek()) || digits.size() > 10)
            return Fail(token->pos, "malformed number");
        // The text keeps the digits without prefix or suffix: 0x1FL gives the text "1F" and the
        // value 31.
        token->value = std::stoll(digits, nullptr, base);
        token->text = digits;
        return true;
    }

    // A quoted string on one line; "" stands for one quote.
    bool LexString(Token* token) {
        token->kind = TokenKind::String;
        Advance();
        for (;;) {
            // Reported at the opening quote, since the place where the closing one was meant to be
            // is unknown.
            if (AtEnd() || Peek() == '\n') return Fail(token->pos, "string is not closed by '\"'");
            char c = Peek();
            // Resource strings end at a NUL byte: one inside would cut the string short.
            if (c == '\0') return Fail(pos_, "string holds a NUL byte");
            Advance();
            if (c != '"') {
                token->text += c;
            } else if (Peek() == '"') {
                // The first quote is already passed; taking the second as well turns "a""b" into
                // a"b.
                token->text += '"';
                Advance();
            } else {
                return true;
            }
        }
    }

    bool LexPunctuation(Token* token) {
        switch (Peek()) {
        case ',': token->kind = TokenKind::Comma; break;
        case '|': token->kind = TokenKind::Pipe; break;
        case '+': token->kind = TokenKind::Plus; break;
        case '-': token->kind = TokenKind::Minus; break;
        case '~': token->kind = TokenKind::Tilde; break;
        case '(': token->kind = TokenKind::LParen; break;
        case ')': token->kind = TokenKind::RParen; break;
        case '{': token->kind = TokenKind::LBrace; break;
        case '}': token->kind = TokenKind::RBrace; break;
        // Fails before advancing, so pos_ is still that of the stray character.
        default: return Fail(pos_, std::string("unexpected character '") + Peek() + "'");
        }
        token->text = Peek();
        Advance();
        return true;
    }

    std::string_view text_;
    // Receives position and message here; the file name is left to the caller.
    Diagnostic* error_;
    size_t at_ = 0;
    SourcePos pos_;
};

}  // namespace

// After a failure, tokens holds those read before the error, without an End token.
bool Tokenize(std::string_view text, std::vector<Token>* tokens, Diagnostic* error) {
    tokens->clear();
    return Lexer(text, error).Run(tokens);
}

}  // namespace rc
