// DrawText: formatted text in a rectangle, as the static controls and push buttons draw their
// captions. Lines are broken at line feeds (and, with DT_WORDBREAK, between words to fit the
// rectangle's width), aligned left, centred or right, and '&' marks the mnemonic character,
// which is underlined one pixel below the baseline in the text colour.
#include <algorithm>
#include <climits>
#include <cstring>

#include "user/user.h"
#include "win16.h"

namespace plat::user {

namespace {

struct Layout {
    HDC hdc;
    UINT format;
    int tabWidth;  // 0 when tabs are not expanded

    bool NoPrefix() const { return (format & DT_NOPREFIX) != 0; }

    int Extent(std::string_view text) const {
        if (text.empty()) return 0;
        return LOWORD(GetTextExtent(hdc, text.data(), int(text.size())));
    }

    // The width of text as drawn from x = 0: with expanded tabs, each tab moves on to the next
    // multiple of tabWidth.
    int Width(std::string_view text) const {
        if (tabWidth <= 0) return Extent(text);
        int x = 0;
        for (size_t pos = 0;;) {
            size_t tab = text.find('\t', pos);
            x += Extent(text.substr(pos, tab == std::string_view::npos ? tab : tab - pos));
            if (tab == std::string_view::npos) return x;
            x = (x / tabWidth + 1) * tabWidth;
            pos = tab + 1;
        }
    }

    // Draws text at (x, y), the pieces between tabs at their tab stops.
    void Draw(int x, int y, std::string_view text) const {
        if (tabWidth <= 0) {
            TextOut(hdc, x, y, text.data(), int(text.size()));
            return;
        }
        for (size_t pos = 0;;) {
            size_t tab = text.find('\t', pos);
            std::string_view piece = text.substr(pos, tab == std::string_view::npos ? tab : tab - pos);
            TextOut(hdc, x + Width(text.substr(0, pos)), y, piece.data(), int(piece.size()));
            if (tab == std::string_view::npos) return;
            pos = tab + 1;
        }
    }

    void Underline(int x, int baseline, const PrefixedText& line) const {
        if (line.underline < 0 || size_t(line.underline) >= line.text.size()) return;
        std::string_view all(line.text);
        const int left = x + Width(all.substr(0, size_t(line.underline)));
        const int right = x + Width(all.substr(0, size_t(line.underline) + 1));
        HPEN pen = CreatePen(PS_SOLID, 1, GetTextColor(hdc));
        HGDIOBJ old = SelectObject(hdc, pen);
        MoveTo(hdc, left, baseline + 1);
        LineTo(hdc, right, baseline + 1);
        SelectObject(hdc, old);
        DeleteObject(pen);
    }
};

std::vector<std::string> BreakLines(const Layout& layout, std::string_view text, int width) {
    if (layout.format & DT_SINGLELINE) return {std::string(text)};
    auto measure = [&layout](std::string_view piece) {
        return layout.Width(ParsePrefix(piece, layout.NoPrefix()).text);
    };
    return WrapLines(text, (layout.format & DT_WORDBREAK) ? width : INT_MAX, measure);
}

int LineLeft(UINT format, const RECT& r, int width) {
    if (format & DT_CENTER) return r.left + (r.right - r.left - width) / 2;
    if (format & DT_RIGHT) return r.right - width;
    return r.left;
}

// The first line's top: only a single line moves down for DT_VCENTER and DT_BOTTOM.
int FirstTop(UINT format, const RECT& r, int lineHeight) {
    if (!(format & DT_SINGLELINE)) return r.top;
    if (format & DT_BOTTOM) return r.bottom - lineHeight;
    if (format & DT_VCENTER) return r.top + (r.bottom - r.top - lineHeight) / 2;
    return r.top;
}

}  // namespace

}  // namespace plat::user

using namespace plat::user;

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    TEXTMETRIC tm{};
    if (!text || !rect || !GetTextMetrics(hdc, &tm)) return 0;
    const std::string_view source(text, count < 0 ? std::strlen(text) : size_t(count));
    const int tabChars = (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : 8;
    const Layout layout{hdc, format, (format & DT_EXPANDTABS) ? tabChars * tm.tmAveCharWidth : 0};
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const std::vector<std::string> lines = BreakLines(layout, source, rect->right - rect->left);
    const int top = FirstTop(format, *rect, lineHeight);
    const int height = int(lines.size()) * lineHeight;

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& raw : lines)
            widest = std::max(widest, layout.Width(ParsePrefix(raw, layout.NoPrefix()).text));
        // A text broken to the rectangle keeps its width; anything else gets its own.
        if (!(format & DT_WORDBREAK) || lines.size() == 1) rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int saved = 0;
    if (!(format & DT_NOCLIP)) {
        saved = SaveDC(hdc);
        IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
    }
    int y = top;
    for (const std::string& raw : lines) {
        const PrefixedText line = ParsePrefix(raw, layout.NoPrefix());
        const int x = LineLeft(format, *rect, layout.Width(line.text));
        layout.Draw(x, y, line.text);
        layout.Underline(x, y + tm.tmAscent, line);
        y += lineHeight;
    }
    if (saved) RestoreDC(hdc, saved);
    return top - rect->top + height;
}
