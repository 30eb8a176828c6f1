#include "platform/controls/EditLines.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

#include <algorithm>

namespace platform::detail {

namespace {

// The longest part of Display from Start, at most Rest characters long, that fits in Width,
// with Rest itself when all of it fits (0 when not one character fits). The search starts
// at Guess characters and doubles or halves from there, so it measures only about as much
// text as the answer holds, however long the rest is. The width of a part grows with its
// length, so the answer is the same as a search over all the lengths up to Rest.
int fittingLength(TCanvas* Canvas, const String& Display, int Start, int Rest, int Width, int Guess) {
    const auto fits = [&](int Length) { return Canvas->TextWidth(Display.mid(Start, Length)) <= Width; };
    int fit = 0, over = Rest + 1; // the longest length known to fit, the shortest known not to
    int length = std::clamp(Guess, 1, Rest);
    if (fits(length)) {
        fit = length;
        while (fit < Rest) {
            length = std::min(Rest, 2 * fit);
            if (!fits(length)) {
                over = length;
                break;
            }
            fit = length;
        }
        if (fit == Rest) return Rest;
    } else {
        over = length;
        while (over > 1) {
            length = over / 2;
            if (fits(length)) {
                fit = length;
                break;
            }
            over = length;
        }
    }
    while (over - fit > 1) {
        const int mid = fit + (over - fit) / 2;
        if (fits(mid))
            fit = mid;
        else
            over = mid;
    }
    return fit;
}

} // namespace

std::vector<TextLine> LayOutLines(TCanvas* Canvas, const String& Display, bool MultiLine, bool Wrap,
                                  int Width) {
    std::vector<TextLine> lines;
    if (!MultiLine) {
        lines.push_back({0, int(Display.size())});
        return lines;
    }
    // The rows of a paragraph are about as long as each other: each search starts at the
    // length of the row before.
    int guess = 16;
    int lineStart = 0;
    while (true) {
        const int nl = int(Display.indexOf(QLatin1Char('\n'), lineStart));
        int lineEnd = nl < 0 ? int(Display.size()) : nl;
        if (lineEnd > lineStart && Display[lineEnd - 1] == QLatin1Char('\r')) --lineEnd;
        int start = lineStart;
        while (Wrap && lineEnd - start > 1) {
            const int rest = lineEnd - start;
            const int fit = fittingLength(Canvas, Display, start, rest, Width, guess);
            if (fit == rest) break;
            // At least one character, so that each line moves on.
            const int lo = std::max(1, fit);
            guess = lo;
            // Broken after its last space; spaces at the break stay on the line.
            int cut = start + lo;
            while (cut > start && !Display[cut].isSpace())
                --cut;
            if (cut == start) {
                cut = start + lo;
            } else {
                while (cut < lineEnd && Display[cut].isSpace())
                    ++cut;
            }
            if (cut >= lineEnd) break;
            lines.push_back({start, cut});
            start = cut;
        }
        lines.push_back({start, lineEnd});
        if (nl < 0) break;
        lineStart = nl + 1;
    }
    return lines;
}

bool EditLineLayout::Key::operator==(const Key& Other) const {
    // The text is the same string most of the time: its characters are compared only when not.
    const bool sameText = Text.size() == Other.Text.size() &&
                          (Text.constData() == Other.Text.constData() || Text == Other.Text);
    return sameText && FontName == Other.FontName && FontHeight == Other.FontHeight &&
           FontPixelsPerInch == Other.FontPixelsPerInch && FontStyle == Other.FontStyle &&
           FontCharset == Other.FontCharset && FontPitch == Other.FontPitch &&
           FontOrientation == Other.FontOrientation && FontQuality == Other.FontQuality &&
           MultiLine == Other.MultiLine && Wrap == Other.Wrap && Width == Other.Width;
}

EditLineLayout::Key EditLineLayout::KeyOf(TCanvas* Canvas, const String& Display, bool MultiLine, bool Wrap,
                                          int Width) {
    const TFont* f = Canvas->Font();
    Key k;
    k.Text = Display;
    k.FontName = f->Name();
    k.FontHeight = f->Height();
    k.FontPixelsPerInch = f->PixelsPerInch();
    k.FontStyle = f->Style().toBits();
    k.FontCharset = f->Charset();
    k.FontPitch = int(f->Pitch());
    k.FontOrientation = f->Orientation();
    k.FontQuality = f->Quality();
    k.MultiLine = MultiLine;
    // The width matters only to lines that wrap.
    k.Wrap = Wrap && MultiLine;
    k.Width = k.Wrap ? Width : 0;
    return k;
}

const std::vector<TextLine>& EditLineLayout::Lines(TCanvas* Canvas, const String& Display, bool MultiLine,
                                                   bool Wrap, int Width) {
    Key k = KeyOf(Canvas, Display, MultiLine, Wrap, Width);
    if (!FLaidOut || !(k == FKey)) {
        FLines = LayOutLines(Canvas, Display, MultiLine, Wrap, Width);
        FKey = std::move(k);
        FLaidOut = true;
        FWidest = -1;
    }
    return FLines;
}

int EditLineLayout::Widest(TCanvas* Canvas, const String& Display, bool MultiLine, bool Wrap, int Width) {
    const std::vector<TextLine>& lines = Lines(Canvas, Display, MultiLine, Wrap, Width);
    if (FWidest < 0) {
        FWidest = 0;
        for (const TextLine& line : lines)
            FWidest = std::max(FWidest, Canvas->TextWidth(Display.mid(line.Start, line.End - line.Start)));
    }
    return FWidest;
}

} // namespace platform::detail
