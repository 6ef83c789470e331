// wsprintf and wvsprintf: the run time's small printf. Conversions %s %c %d %i %u %x %X and %%,
// with the flags '-' (left justify), '0' (pad with zeros) and '#' (0x before hex), a width, a
// precision for %s, and 'l' for a long argument. Output stops at 1023 bytes and is always
// terminated, as Windows limits wsprintf to a 1024-byte buffer.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "win16.h"

namespace {

constexpr size_t kMaxOutput = 1023;

class Output {
public:
    explicit Output(char* buffer) : buffer_(buffer) {}
    void Put(char c) {
        if (used_ < kMaxOutput) buffer_[used_++] = c;
    }
    void Put(std::string_view s) {
        for (char c : s) Put(c);
    }
    void Pad(size_t count, char c) {
        for (size_t i = 0; i < count; ++i) Put(c);
    }
    int Finish() {
        buffer_[used_] = '\0';
        return static_cast<int>(used_);
    }

private:
    char* buffer_;
    size_t used_ = 0;
};

struct Conversion {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    bool isLong = false;
    size_t width = 0;
    long precision = -1;  // -1: none
    char conversion = 0;
};

// Reads one conversion after '%' (flags, width, precision, size); returns where the text goes on.
const char* ParseConversion(const char* p, Conversion* conv) {
    for (;; ++p) {
        if (*p == '-') conv->left = true;
        else if (*p == '0') conv->zero = true;
        else if (*p == '#') conv->alternate = true;
        else break;
    }
    for (; *p >= '0' && *p <= '9'; ++p) conv->width = conv->width * 10 + (*p - '0');
    if (*p == '.') {
        conv->precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p) conv->precision = conv->precision * 10 + (*p - '0');
    }
    if (*p == 'l') {
        conv->isLong = true;
        ++p;
    }
    conv->conversion = *p;
    return *p ? p + 1 : p;
}

// Writes body (after an optional prefix such as "-" or "0x") padded to the width.
void PutField(Output* out, const Conversion& conv, std::string_view prefix, std::string_view body) {
    size_t length = prefix.size() + body.size();
    size_t pad = conv.width > length ? conv.width - length : 0;
    if (conv.left) {
        out->Put(prefix);
        out->Put(body);
        out->Pad(pad, ' ');
    } else if (conv.zero) {
        out->Put(prefix);
        out->Pad(pad, '0');
        out->Put(body);
    } else {
        out->Pad(pad, ' ');
        out->Put(prefix);
        out->Put(body);
    }
}

void PutNumber(Output* out, const Conversion& conv, unsigned long magnitude, bool negative) {
    char digits[32];
    char* end = digits + sizeof digits;
    char* p = end;
    bool hex = conv.conversion == 'x' || conv.conversion == 'X';
    const char* alphabet = conv.conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    unsigned base = hex ? 16 : 10;
    do {
        *--p = alphabet[magnitude % base];
        magnitude /= base;
    } while (magnitude);
    std::string_view prefix;
    if (negative) prefix = "-";
    else if (hex && conv.alternate) prefix = conv.conversion == 'X' ? "0X" : "0x";
    PutField(out, conv, prefix, std::string_view(p, end - p));
}

void PutText(Output* out, const Conversion& conv, const char* text) {
    std::string_view s = text ? std::string_view(text) : std::string_view("(null)");
    if (conv.precision >= 0 && s.size() > static_cast<size_t>(conv.precision)) s = s.substr(0, conv.precision);
    Conversion plain = conv;
    plain.zero = false;
    PutField(out, plain, {}, s);
}

// Where the arguments come from: a va_list for wsprintf, an array of long slots for wvsprintf.
class VaArgs {
public:
    explicit VaArgs(va_list args) { va_copy(args_, args); }
    ~VaArgs() { va_end(args_); }
    long Signed(bool isLong) { return isLong ? va_arg(args_, long) : va_arg(args_, int); }
    unsigned long Unsigned(bool isLong) {
        return isLong ? va_arg(args_, unsigned long) : va_arg(args_, unsigned int);
    }
    const char* Text() { return va_arg(args_, const char*); }

private:
    va_list args_;
};

class SlotArgs {
public:
    explicit SlotArgs(const long* slots) : next_(slots) {}
    long Signed(bool isLong) {
        long v = Next();
        return isLong ? v : static_cast<int>(v);
    }
    unsigned long Unsigned(bool isLong) {
        long v = Next();
        return isLong ? static_cast<unsigned long>(v) : static_cast<unsigned int>(v);
    }
    const char* Text() { return reinterpret_cast<const char*>(static_cast<intptr_t>(Next())); }

private:
    // Without an argument array every argument reads as 0 (and a text as null).
    long Next() { return next_ ? *next_++ : 0; }
    const long* next_;
};

template <typename Args>
void Convert(Output* out, const Conversion& conv, Args* args) {
    switch (conv.conversion) {
    case 'd':
    case 'i': {
        long v = args->Signed(conv.isLong);
        unsigned long magnitude = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        PutNumber(out, conv, magnitude, v < 0);
        break;
    }
    case 'u':
    case 'x':
    case 'X':
        PutNumber(out, conv, args->Unsigned(conv.isLong), false);
        break;
    case 'c': {
        char c = static_cast<char>(args->Signed(false));
        PutField(out, conv, {}, std::string_view(&c, 1));
        break;
    }
    case 's':
        PutText(out, conv, args->Text());
        break;
    case '\0':
        break;
    default:
        // "%%" and unknown conversions print the character itself and take no argument.
        out->Put(conv.conversion);
        break;
    }
}

template <typename Args>
int Format(char* buffer, const char* format, Args* args) {
    if (!buffer) return 0;
    Output out(buffer);
    for (const char* p = format ? format : ""; *p;) {
        if (*p != '%') {
            out.Put(*p++);
            continue;
        }
        Conversion conv;
        p = ParseConversion(p + 1, &conv);
        Convert(&out, conv, args);
    }
    return out.Finish();
}

}  // namespace

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list list;
    va_start(list, format);
    VaArgs args(list);
    va_end(list);
    return Format(buffer, format, &args);
}

int wvsprintf(LPSTR buffer, LPCSTR format, const void* args) {
    SlotArgs slots(static_cast<const long*>(args));
    return Format(buffer, format, &slots);
}
