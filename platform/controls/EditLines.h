// The lines of an edit's text as painted. A memo paints them, sizes its scroll bars by them
// and finds the character under the mouse in them; they are laid out once for each text,
// formatting width, font and wrapping, and kept until one of those changes.
#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>
#include <vector>

class TCanvas;

namespace platform::detail {

// A line of the text as painted: the characters [Start, End) of the display text.
struct TextLine {
    int Start = 0;
    int End = 0;
    bool operator==(const TextLine&) const = default;
};

// Display's lines as painted with Canvas's font: all of it as one line, or (MultiLine) its
// lines without their breaks, each broken when Wrap and it is wider than Width pixels after the
// last space that fits (inside a word that is wider on its own). A line is measured only over
// about its own length, so that the layout grows with the text, not with its square.
std::vector<TextLine> LayOutLines(TCanvas* Canvas, const String& Display, bool MultiLine, bool Wrap,
                                  int Width);

// The lines laid out last, with what they were laid out from; asked again for the same text,
// width, font and wrapping they are answered without measuring anything.
class EditLineLayout {
public:
    const std::vector<TextLine>& Lines(TCanvas* Canvas, const String& Display, bool MultiLine, bool Wrap,
                                       int Width);
    // The width of the widest of those lines in pixels, measured once with them.
    int Widest(TCanvas* Canvas, const String& Display, bool MultiLine, bool Wrap, int Width);

private:
    // What a layout depends on: the text, the font's description and the room.
    struct Key {
        String Text;
        String FontName;
        int FontHeight = 0;
        int FontPixelsPerInch = 0;
        std::uint64_t FontStyle = 0;
        int FontCharset = 0;
        int FontPitch = 0;
        int FontOrientation = 0;
        int FontQuality = 0;
        bool MultiLine = false;
        bool Wrap = false;
        int Width = 0;
        bool operator==(const Key& Other) const;
    };
    static Key KeyOf(TCanvas* Canvas, const String& Display, bool MultiLine, bool Wrap, int Width);
    bool FLaidOut = false;
    Key FKey;
    std::vector<TextLine> FLines;
    int FWidest = -1; // not measured yet
};

} // namespace platform::detail
