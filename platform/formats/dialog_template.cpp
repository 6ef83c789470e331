/*
 * Turns a DialogTemplate into packed bytes and back, and prints one as text. Writing first runs
 * FitsDialogTemplate, which refuses whatever the reader would take for something else, then
 * appends the header and each item in turn. Parsing walks the same field order through a Reader,
 * whose position moves on with each field, so the order of calls is the format. The style's
 * kDialogSetFont bit decides on both sides whether font fields are present.
 */
#include "formats/dialog_template.h"

#include <strings.h>

#include <cstdio>

#include "formats/little_endian.h"

namespace plat::formats {

namespace {

// "#123": a name given by number. Written so, not as "#" + ..., which GCC 12 at -O3 wrongly
// warns about (-Wrestrict).
std::string NumberedName(unsigned number) {
    std::string name = std::to_string(number);
    name.insert(name.begin(), '#');
    return name;
}

// The predefined control classes with their one-byte numbers.
struct ClassName {
    uint8_t atom;
    const char* name;
};
// Every number here is 0x80 or above, which lets ReadItem tell a class number from the first
// character of a class name.
constexpr ClassName kClasses[] = {
    {0x80, "BUTTON"}, {0x81, "EDIT"}, {0x82, "STATIC"}, {0x83, "LISTBOX"}, {0x84, "SCROLLBAR"}, {0x85, "COMBOBOX"},
};

constexpr uint8_t kNumberedName = 0xFF;  // a name given by number follows: WORD number

void WriteString(std::vector<uint8_t>* out, const std::string& text) {
    out->insert(out->end(), text.begin(), text.end());
    out->push_back(0);
}

// The field order must stay in step with ReadItem, as nothing in the bytes marks where a field
// begins.
void WriteItem(std::vector<uint8_t>* out, const DialogItemTemplate& item) {
    for (int value : {item.x, item.y, item.cx, item.cy, item.id}) Write16(out, static_cast<uint32_t>(value));
    Write32(out, item.style);
    // A nonzero classAtom wins over className and is written as a single byte with no terminator.
    if (item.classAtom != 0)
        out->push_back(item.classAtom);
    else
        WriteString(out, item.className);
    WriteString(out, item.text);
    out->push_back(0);  // no extra data
}

// Reads fields and strings, failing once anything would lie past the end (at_ never passes
// size_).
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Byte(uint8_t* out) {
        if (at_ >= size_) return false;
        *out = data_[at_++];
        return true;
    }
    // The bytes FF FF give -1 when signed, as coordinates and ids are read, and 65535 when not, as
    // numbered names are.
    bool Word(int* out, bool isSigned = true) {
        // Comparing what is left cannot wrap, since at_ never exceeds size_.
        if (size_ - at_ < 2) return false;
        uint32_t value = Read16(data_ + at_);
        at_ += 2;
        *out = isSigned ? static_cast<int16_t>(value) : static_cast<int>(value);
        return true;
    }
    bool Dword(uint32_t* out) {
        if (size_ - at_ < 4) return false;
        *out = Read32(data_ + at_);
        at_ += 4;
        return true;
    }
    bool String(std::string* out) {
        out->clear();
        for (uint8_t c = 0;;) {
            // Text that runs to the end of the data without a zero byte is a failure, though out
            // then holds what was read.
            if (!Byte(&c)) return false;
            if (c == 0) return true;
            *out += static_cast<char>(c);
        }
    }
    // A string, or 0xFF and a number, which is spelled "#123".
    bool Name(std::string* out) {
        // The mark is followed by two bytes and no terminator: FF 7B 00 gives "#123". At the end
        // of the data this falls through to String, which fails.
        if (at_ < size_ && data_[at_] == kNumberedName) {
            ++at_;
            int number = 0;
            if (!Word(&number, false)) return false;
            *out = NumberedName(number);
            return true;
        }
        return String(out);
    }
    bool Peek(uint8_t* out) const {
        if (at_ >= size_) return false;
        *out = data_[at_];
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

bool ReadItem(Reader& in, DialogItemTemplate* item) {
    if (!in.Word(&item->x) || !in.Word(&item->y) || !in.Word(&item->cx) || !in.Word(&item->cy) ||
        !in.Word(&item->id) || !in.Dword(&item->style))
        return false;
    uint8_t first = 0;
    if (!in.Peek(&first)) return false;
    // A class number is looked up for its name, and one that is not in the table is spelled by
    // number: 0x90 becomes "#144". The number stays in classAtom as well, so WriteItem puts back
    // the same byte.
    if (first >= 0x80) {
        in.Byte(&item->classAtom);
        const char* name = ClassAtomName(item->classAtom);
        item->className = name ? name : NumberedName(item->classAtom);
    } else if (!in.String(&item->className)) {
        return false;
    }
    // The count of extra bytes, at most 255, which must all be present even though they are
    // dropped.
    uint8_t extra = 0;
    if (!in.Name(&item->text) || !in.Byte(&extra)) return false;
    // Extra creation data is skipped.
    for (uint8_t skipped = 0; extra > 0; --extra)
        if (!in.Byte(&skipped)) return false;
    return true;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Escaping both characters keeps the closing quote unambiguous: a"b is printed as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string Box(int x, int y, int cx, int cy) {
    return "at " + std::to_string(x) + "," + std::to_string(y) + " size " + std::to_string(cx) + "x" +
           std::to_string(cy);
}

}  // namespace

// The lengths are compared first because className need not end in a zero byte, and so that "BUTT"
// is not taken for "BUTTON". The result is 0 for an unlisted class, the value WriteItem takes to
// mean a class given by name.
uint8_t ClassAtom(std::string_view className) {
    for (const ClassName& cls : kClasses)
        if (className.size() == std::char_traits<char>::length(cls.name) &&
            strncasecmp(className.data(), cls.name, className.size()) == 0)
            return cls.atom;
    return 0;
}

const char* ClassAtomName(uint8_t atom) {
    for (const ClassName& cls : kClasses)
        if (cls.atom == atom) return cls.name;
    return nullptr;
}

// Stops at the first problem found and describes it in *problem, which must not be null and is
// left alone on success.
bool FitsDialogTemplate(const DialogTemplate& dialog, std::string* problem) {
    auto fail = [problem](std::string what) {
        *problem = std::move(what);
        return false;
    };
    // Strings end at their first zero byte, so one inside a text would cut it short and shift
    // every field after it.
    auto hasNul = [](const std::string& text) { return text.find('\0') != std::string::npos; };
    auto numberMark = [](const std::string& text) {
        return !text.empty() && static_cast<uint8_t>(text[0]) == kNumberedName;
    };
    // The item count is written as one byte, so the cast in WriteDialogTemplate relies on this
    // limit.
    if (dialog.items.size() > kMaxDialogItems)
        return fail("more than " + std::to_string(kMaxDialogItems) + " controls");
    for (const std::string* text : {&dialog.menu, &dialog.className, &dialog.caption, &dialog.fontFace})
        if (hasNul(*text)) return fail("a name or caption holds a NUL byte");
    // Of the dialog's own strings only the menu is read with Name, so the class name and caption
    // may begin with 0xFF.
    if (numberMark(dialog.menu)) return fail("the menu name begins with the byte 0xFF, which reads as a number");
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        const std::string control = "control " + std::to_string(i + 1);
        if (hasNul(item.text) || (item.classAtom == 0 && hasNul(item.className)))
            return fail("the text or class of " + control + " holds a NUL byte");
        // An empty class name passes: its lone zero byte is below 0x80 and reads back as an empty
        // string.
        if (item.classAtom == 0 && !item.className.empty() && static_cast<uint8_t>(item.className[0]) >= 0x80)
            return fail("the class name of " + control + " begins with a byte above 127, which reads as a class number");
        if (numberMark(item.text)) return fail("the text of " + control + " begins with the byte 0xFF, which reads as a number");
    }
    return true;
}

bool WriteDialogTemplate(const DialogTemplate& dialog, std::vector<uint8_t>* out) {
    std::string problem;
    // Checked before the first byte is appended, so a refused dialog leaves out as it was.
    if (!FitsDialogTemplate(dialog, &problem)) return false;
    Write32(out, dialog.style);
    out->push_back(static_cast<uint8_t>(dialog.items.size()));
    for (int value : {dialog.x, dialog.y, dialog.cx, dialog.cy}) Write16(out, static_cast<uint32_t>(value));
    WriteString(out, dialog.menu);
    WriteString(out, dialog.className);
    WriteString(out, dialog.caption);
    if (dialog.style & kDialogSetFont) {
        Write16(out, static_cast<uint32_t>(dialog.fontSize));
        WriteString(out, dialog.fontFace);
    }
    for (const DialogItemTemplate& item : dialog.items) WriteItem(out, item);
    return true;
}

// On failure *out keeps the fields read so far. Bytes after the last item are ignored.
bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
    if (data == nullptr) return false;
    Reader in(data, size);
    *out = DialogTemplate{};
    uint8_t count = 0;
    if (!in.Dword(&out->style) || !in.Byte(&count) || !in.Word(&out->x) || !in.Word(&out->y) ||
        !in.Word(&out->cx) || !in.Word(&out->cy) || !in.Name(&out->menu) || !in.String(&out->className) ||
        !in.String(&out->caption))
        return false;
    if ((out->style & kDialogSetFont) && (!in.Word(&out->fontSize) || !in.String(&out->fontFace))) return false;
    // The count comes from one byte, so damaged data can ask for no more than 255 items.
    out->items.resize(count);
    for (DialogItemTemplate& item : out->items)
        if (!ReadItem(in, &item)) return false;
    return true;
}

// Gives one line for the dialog and an indented one for each item. The class shown is className,
// which ReadItem also fills in for a class given by number.
std::string DumpDialogTemplate(const DialogTemplate& dialog) {
    std::string out = "dialog style " + Hex(dialog.style) + " " + Box(dialog.x, dialog.y, dialog.cx, dialog.cy) +
                      " menu " + Quoted(dialog.menu) + " class " + Quoted(dialog.className) + " caption " +
                      Quoted(dialog.caption);
    if (dialog.style & kDialogSetFont) out += " font " + std::to_string(dialog.fontSize) + " " + Quoted(dialog.fontFace);
    out += "\n";
    for (const DialogItemTemplate& item : dialog.items)
        out += "  item id " + std::to_string(item.id) + " class " + item.className + " style " + Hex(item.style) +
               " " + Box(item.x, item.y, item.cx, item.cy) + " text " + Quoted(item.text) + "\n";
    return out;
}

}  // namespace plat::formats
