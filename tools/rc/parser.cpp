/*
 * Turns the text of a resource script into the file resources and dialogs of a Script. ParseScript
 * splits the text into tokens, then a Parser walks them with one shared index, looking a single
 * token ahead and choosing each branch by keyword. Statement methods fill a local record and
 * append it to the script only once it is complete. Number and style fields go through a small
 * expression evaluator that keeps set and cleared bits apart until the field is stored. A method
 * that returns false has already filled the Diagnostic, and its callers pass the false straight
 * up, so the first problem is the one reported.
 */
#include "rc/parser.h"

#include <strings.h>

#include <utility>

#include "formats/dialog_template.h"
#include "rc/lexer.h"
#include "rc/symbols.h"

namespace rc {

namespace {

constexpr uint32_t kChildVisible = 0x50000000;  // WS_CHILD | WS_VISIBLE
constexpr uint32_t kDefaultDialogStyle = 0x80880000;  // WS_POPUP | WS_BORDER | WS_SYSMENU

// Compares without regard to case, for keywords and NOT; style names go through LookupSymbol
// instead, which is exact.
bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Bits an expression sets, and bits it clears with NOT.
struct StyleValue {
    // Signed and wider than 32 bits, so that 0xFFFFFFFF stays positive here and narrowing waits
    // until Number or Style stores the result.
    long long set = 0;
    long long clear = 0;
};

// Fills either the atom or the name, never both: the name is kept only when ClassAtom gives 0 for
// it.
ControlClass MakeClass(const std::string& name) {
    ControlClass cls;
    cls.atom = plat::formats::ClassAtom(name);
    if (cls.atom == 0) cls.name = name;
    return cls;
}

// One short control form: its keyword, class and the style bits it starts from.
struct ShortForm {
    const char* keyword;
    const char* className;
    uint32_t style;
};

// ShortControl ORs kChildVisible into these. The order of rows is free, since IsKeyword compares
// whole words and PUSHBUTTON cannot match DEFPUSHBUTTON.
constexpr ShortForm kShortForms[] = {
    {"LTEXT", "STATIC", 0x00020000},          // SS_LEFT | WS_GROUP
    {"CTEXT", "STATIC", 0x00020001},          // SS_CENTER | WS_GROUP
    {"RTEXT", "STATIC", 0x00020002},          // SS_RIGHT | WS_GROUP
    {"PUSHBUTTON", "BUTTON", 0x00010000},     // BS_PUSHBUTTON | WS_TABSTOP
    {"DEFPUSHBUTTON", "BUTTON", 0x00010001},  // BS_DEFPUSHBUTTON | WS_TABSTOP
};

const char* kMemoryOptions[] = {"MOVEABLE", "FIXED", "DISCARDABLE", "PURE", "IMPURE",
                                "PRELOAD", "LOADONCALL", "SHARED", "NONSHARED"};

// Holds the tokens and the position in them for one run. The token list must end with an End
// token: ParseAll stops only there, and Take relies on a last element to rest on.
class Parser {
public:
    Parser(std::vector<Token> tokens, Diagnostic* error) : tokens_(std::move(tokens)), error_(error) {}

    bool ParseAll(Script* script) {
        while (Peek().kind != TokenKind::End)
            if (!Statement(script)) return false;
        return true;
    }

private:
    const Token& Peek() const { return tokens_[at_]; }
    const Token& Previous() const { return tokens_[at_ > 0 ? at_ - 1 : 0]; }
    // Returns the current token and steps on, except at the last one, where it stays, so Peek has
    // a token to return however often this is called. The reference remains good after the step
    // because tokens_ does not change during parsing.
    const Token& Take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }

    bool IsKeyword(const char* word) const { return Peek().kind == TokenKind::Name && Same(Peek().text, word); }

    // How the token before the current one reads in a message: "','", "'DIALOG'".
    std::string AfterPrevious() const {
        const Token& prev = Previous();
        if (at_ == 0) return "at the start of the script";
        if (prev.kind == TokenKind::String) return "after the string \"" + prev.text + "\"";
        return "after '" + prev.text + "'";
    }

    // Reports the position of the offending token but describes the one before it, as in: expected
    // BEGIN after the string "Title". Call it before taking the offending token, or both halves
    // shift by one. It returns false so that callers can return its result directly.
    bool Fail(const std::string& what) {
        error_->pos = Peek().pos;
        error_->message = "expected " + what + " " + AfterPrevious();
        return false;
    }

    bool Expect(TokenKind kind) {
        if (Peek().kind != kind) return Fail(Describe(kind));
        Take();
        return true;
    }

    bool Comma() { return Expect(TokenKind::Comma); }
    // False here means only that no comma follows; no error is set, and callers take it as the end
    // of the optional fields.
    bool OptionalComma() {
        if (Peek().kind != TokenKind::Comma) return false;
        Take();
        return true;
    }

    bool String(std::string* out) {
        if (Peek().kind != TokenKind::String) return Fail(Describe(TokenKind::String));
        *out = Take().text;
        return true;
    }

    // A name, a number ("#12") or a quoted string: how resources and menus are named.
    bool ResourceName(std::string* out) {
        const Token& token = Peek();
        if (token.kind == TokenKind::Name || token.kind == TokenKind::String) {
            *out = Take().text;
            return true;
        }
        // Only a plain number token is accepted, not an expression. The value is rewritten in
        // decimal, so 0x10 becomes "#16".
        if (token.kind == TokenKind::Number) {
            // Written so, not as "#" + ..., which GCC 12 at -O3 wrongly warns about (-Wrestrict).
            *out = std::to_string(Take().value);
            out->insert(out->begin(), '#');
            return true;
        }
        return Fail("a resource name");
    }

    // --- expressions -------------------------------------------------------------------------

    bool Term(StyleValue* out) {
        // One operand with its prefixes. Prefixes bind tighter than | and +, so NOT WS_BORDER |
        // WS_GROUP clears the first and sets the second.
        const Token& token = Peek();
        if (token.kind == TokenKind::Name && Same(token.text, "NOT")) {
            Take();
            StyleValue inner;
            if (!Term(&inner)) return false;
            // The operand's set bits become bits to clear, and out->set is left alone, so a lone
            // NOT contributes nothing to the value itself.
            out->clear |= inner.set;
            return true;
        }
        if (token.kind == TokenKind::Minus || token.kind == TokenKind::Tilde) {
            bool negate = token.kind == TokenKind::Minus;
            Take();
            StyleValue inner;
            if (!Term(&inner)) return false;
            // Works on 64 bits: ~1 is -2 here and becomes 0xFFFFFFFE when a style is narrowed to
            // 32 bits.
            out->set = negate ? -inner.set : ~inner.set;
            return true;
        }
        if (token.kind == TokenKind::LParen) {
            Take();
            if (!Expression(out)) return false;
            return Expect(TokenKind::RParen);
        }
        if (token.kind == TokenKind::Number) {
            out->set = Take().value;
            return true;
        }
        if (token.kind == TokenKind::Name) {
            std::optional<uint32_t> value = LookupSymbol(token.text);
            if (!value) {
                // Fills the error itself instead of calling Fail, because the message must name
                // this token rather than the one before it.
                error_->pos = token.pos;
                error_->message = "unknown name '" + token.text + "'";
                return false;
            }
            Take();
            out->set = *value;
            return true;
        }
        return Fail("a number");
    }

    // Joins terms strictly from left to right, with | and + of equal rank, unlike C: 1 | 1 + 1
    // gives (1 | 1) + 1 = 2. Cleared bits are gathered separately and removed by the caller at the
    // end, so a NOT wins wherever it stands in the expression.
    bool Expression(StyleValue* out) {
        if (!Term(out)) return false;
        while (Peek().kind == TokenKind::Pipe || Peek().kind == TokenKind::Plus) {
            bool plus = Take().kind == TokenKind::Plus;
            StyleValue next;
            if (!Term(&next)) return false;
            out->set = plus ? out->set + next.set : out->set | next.set;
            out->clear |= next.clear;
        }
        return true;
    }

    // Applies the cleared bits before narrowing: 7 | NOT 2 gives 5. IDC_STATIC, 0xFFFFFFFF,
    // arrives as 4294967295 and is stored as -1.
    bool Number(int* out) {
        StyleValue value;
        if (!Expression(&value)) return false;
        *out = static_cast<int>(value.set & ~value.clear);
        return true;
    }

    // A style that starts from base: its set bits are added and its NOT bits removed.
    bool Style(uint32_t base, uint32_t* out) {
        StyleValue value;
        if (!Expression(&value)) return false;
        *out = static_cast<uint32_t>((base | value.set) & ~value.clear);
        return true;
    }

    bool Rectangle(int* x, int* y, int* cx, int* cy) {
        // The && chain stops at the first failure, which keeps that failure's message from being
        // overwritten.
        return Number(x) && Comma() && Number(y) && Comma() && Number(cx) && Comma() && Number(cy);
    }

    // --- statements --------------------------------------------------------------------------

    void SkipMemoryOptions() {
        // Passes over the table until one finds nothing, so options may come in any order and
        // number. They are accepted but not recorded.
        for (bool found = true; found;) {
            found = false;
            for (const char* option : kMemoryOptions)
                if (IsKeyword(option)) {
                    Take();
                    found = true;
                }
        }
    }

    // The first token is taken as the name before any keyword is looked at, so a resource may
    // itself be called ICON or DIALOG.
    bool Statement(Script* script) {
        std::string name;
        if (!ResourceName(&name)) return false;
        static const std::pair<const char*, FileKind> kFileTypes[] = {
            {"BITMAP", FileKind::Bitmap}, {"ICON", FileKind::Icon}, {"CURSOR", FileKind::Cursor}};
        for (const auto& [keyword, kind] : kFileTypes)
            if (IsKeyword(keyword)) {
                Take();
                return FileStatement(name, kind, script);
            }
        if (IsKeyword("DIALOG")) {
            Take();
            return DialogStatement(name, script);
        }
        return Fail("BITMAP, ICON, CURSOR or DIALOG");
    }

    bool FileStatement(const std::string& name, FileKind kind, Script* script) {
        SkipMemoryOptions();
        // The position is read before String takes the path, so pathPos points at the path and not
        // at what follows it.
        FileResource file{name, kind, {}, Peek().pos};
        if (!String(&file.path)) return false;
        script->files.push_back(std::move(file));
        return true;
    }

    bool DialogStatement(const std::string& name, Script* script) {
        Dialog dialog;
        dialog.name = name;
        dialog.style = kDefaultDialogStyle;
        SkipMemoryOptions();
        if (!Rectangle(&dialog.x, &dialog.y, &dialog.cx, &dialog.cy)) return false;
        if (!DialogOptions(&dialog)) return false;
        if (!Begin()) return false;
        while (!AtBlockEnd()) {
            // Without this check, Control would report the end of the script as a missing control;
            // this message asks for END alone.
            if (Peek().kind == TokenKind::End) return Fail("END");
            DialogControl control;
            if (!Control(&control)) return false;
            dialog.controls.push_back(std::move(control));
        }
        Take();
        script->dialogs.push_back(std::move(dialog));
        return true;
    }

    // Accepts the options in any order, a repeated one replacing the earlier, and ends at the
    // first token that is none of them, leaving it for Begin.
    bool DialogOptions(Dialog* dialog) {
        bool fontGiven = false;
        for (;;) {
            if (IsKeyword("STYLE")) {
                Take();
                StyleValue value;
                if (!Expression(&value)) return false;
                // Replaces the default instead of extending it, which is why Expression is used
                // and not Style: STYLE WS_CAPTION leaves 0x00C00000, without WS_POPUP.
                dialog->style = static_cast<uint32_t>(value.set & ~value.clear);
            } else if (IsKeyword("CAPTION")) {
                Take();
                if (!String(&dialog->caption)) return false;
            } else if (IsKeyword("MENU")) {
                Take();
                if (!ResourceName(&dialog->menu)) return false;
            } else if (IsKeyword("CLASS")) {
                Take();
                if (!ResourceName(&dialog->className)) return false;
            } else if (IsKeyword("FONT")) {
                Take();
                if (!Number(&dialog->fontSize) || !Comma() || !String(&dialog->fontFace)) return false;
                // Only remembered here, since a STYLE after the FONT would overwrite a bit set
                // now.
                fontGiven = true;
            } else {
                // The font travels in the template only behind DS_SETFONT, as FONT implies.
                if (fontGiven) dialog->style |= plat::formats::kDialogSetFont;
                return true;
            }
        }
    }

    bool Begin() {
        if (Peek().kind == TokenKind::LBrace || IsKeyword("BEGIN")) {
            Take();
            return true;
        }
        return Fail("BEGIN");
    }

    // Looks without taking, and does not compare with the opening token: } also closes a block
    // begun with BEGIN.
    bool AtBlockEnd() const { return Peek().kind == TokenKind::RBrace || IsKeyword("END"); }

    bool Control(DialogControl* control) {
        if (IsKeyword("CONTROL")) {
            Take();
            return GenericControl(control);
        }
        // Inside a dialog ICON is a control; the ICON that names a file is recognised in
        // Statement, after a resource name.
        if (IsKeyword("ICON")) {
            Take();
            return IconControl(control);
        }
        for (const ShortForm& form : kShortForms)
            if (IsKeyword(form.keyword)) {
                Take();
                return ShortControl(form, control);
            }
        return Fail("a control or END");
    }

    // The text of a control: a quoted string, or a bare resource name for icons.
    bool ControlText(std::string* out) {
        if (Peek().kind == TokenKind::Name) {
            *out = Take().text;
            return true;
        }
        return String(out);
    }

    bool GenericControl(DialogControl* control) {
        if (!ControlText(&control->text) || !Comma() || !Number(&control->id) || !Comma())
            return false;
        std::string className;
        if (Peek().kind != TokenKind::Name && Peek().kind != TokenKind::String)
            return Fail("a class name");
        className = Take().text;
        control->cls = MakeClass(className);
        // The style comes before the rectangle in this form, while the short forms put it last and
        // optional.
        return Comma() && Style(kChildVisible, &control->style) && Comma() &&
               Rectangle(&control->x, &control->y, &control->cx, &control->cy);
    }

    bool ShortControl(const ShortForm& form, DialogControl* control) {
        control->cls = MakeClass(form.className);
        control->style = kChildVisible | form.style;
        if (!ControlText(&control->text) || !Comma() || !Number(&control->id) || !Comma() ||
            !Rectangle(&control->x, &control->y, &control->cx, &control->cy))
            return false;
        // The base is passed by value, so reading and writing the same field is sound. For LTEXT
        // it is 0x50020000, and NOT WS_GROUP brings it to 0x50000000.
        if (OptionalComma()) return Style(control->style, &control->style);
        return true;
    }

    bool IconControl(DialogControl* control) {
        control->cls = MakeClass("STATIC");
        control->style = kChildVisible | 0x03;  // SS_ICON
        if (!ControlText(&control->text) || !Comma() || !Number(&control->id) || !Comma() ||
            !Number(&control->x) || !Comma() || !Number(&control->y))
            return false;
        // Without a size, cx and cy stay 0. A style can follow only after both have been given.
        if (!OptionalComma()) return true;
        if (!Number(&control->cx) || !Comma() || !Number(&control->cy)) return false;
        if (OptionalComma()) return Style(control->style, &control->style);
        return true;
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
    // Owned by the caller and must outlive the parser; written here only on failure.
    Diagnostic* error_;
};

}  // namespace

bool ParseScript(std::string_view text, const std::string& file, Script* script, Diagnostic* error) {
    // Set up front because the parser fills in only the position and message.
    error->file = file;
    std::vector<Token> tokens;
    // Runs before the script is reset, so a failure here leaves *script as it was. A later parse
    // failure leaves in it the statements completed before the error.
    if (!Tokenize(text, &tokens, error)) return false;
    *script = Script{};
    return Parser(std::move(tokens), error).ParseAll(script);
}

}  // namespace rc
