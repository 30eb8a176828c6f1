/*
 * Turns a list of shapes into a placeable Windows metafile and plays such a file back onto a
 * QPicture. WmfWriter reserves room for the two headers, writes every record into body_, and only
 * then fills the headers in, since they hold the body's size, the largest record and the object
 * count. Pens, brushes and fonts are made once, on first use, and selected only when they differ
 * from what is already selected. ReadWmf walks the records in order, keeping its own object table
 * and a window-to-pixels mapping, and hands drawing to ShapePlayer. A mask and picture blit pair
 * written by the writer is read back as one masked picture.
 */
#include "platform/graphics/WmfFormat.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::metafile {

namespace {

// Record function codes, which sit in the third 16-bit word of every record.
enum : quint16 {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};
// First 32-bit value of a placeable file; IsWmf and ReadWmf test for it.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
// Units per inch written into the placeable header, so one logical unit is one 96-dpi pixel when
// read back.
constexpr int kInch = 96;

// Every coordinate and size goes out as a signed 16-bit word, so out-of-range values are pinned to
// the edge rather than wrapped: 40000 becomes 32767.
qint16 Clamp16(int V) {
    return qint16(std::clamp(V, -32768, 32767));
}

class WmfWriter {
public:
    QByteArray Finish(const std::vector<MetaShape>& Shapes, QSize Frame) {
        const int w = std::max(1, Frame.width()), h = std::max(1, Frame.height());
        // Room for the headers in front and for every record, a picture's two bitmaps with
        // them, so that the body is neither moved as it grows nor copied behind the headers.
        const qsizetype pixels = BitmapPixels(Shapes);
        // Shapes.size() * 32 is a rough allowance per ordinary record, and pixels * 8 covers four
        // bytes a pixel for each of the two bitmaps.
        body_.reserve(kHeaders + qsizetype(Shapes.size()) * 32 + pixels * 8 + 4096);
        // Zero bytes stand in for the 40 header bytes until the memcpy at the end overwrites them.
        body_.resize(kHeaders);
        Record(META_SETWINDOWORG, {0, 0});
        // The extent's parameters are stored height first, and ReadWmf reads them in that order;
        // with the origin at 0,0 the window equals the frame written into the placeable header.
        Record(META_SETWINDOWEXT, {Clamp16(h), Clamp16(w)});
        Record(META_SETTEXTALIGN, {TA_BASELINE});
        // The format clips by rectangles only: what an outline clips is drawn clipped.
        ClipShapesToPaths(Shapes, [this](const MetaShape& S) { Write(S); });
        // A clip still open at the end gets its SAVEDC balanced so the file leaves the DC as it
        // found it.
        if (clipped_) Record(META_RESTOREDC, {-1});
        Record(META_EOF, {});
        QByteArray out;
        PutU32(out, kPlaceableKey);
        PutU16(out, 0);
        // Bounding box left, top, right, bottom in logical units; with kInch of 96 the frame's
        // pixels come back unchanged.
        for (int v : {0, 0, w, h})
            PutU16(out, quint16(Clamp16(v)));
        PutU16(out, kInch);
        PutU32(out, 0);
        // The checksum is the XOR of the first ten 16-bit words, covering everything written to
        // out so far.
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= quint16(uchar(out[2 * i]) | (uchar(out[2 * i + 1]) << 8));
        PutU16(out, sum);
        PutU16(out, 1);      // in memory
        PutU16(out, 9);      // header words
        PutU16(out, 0x0300); // version
        // File size in words: the 9 header words plus the records. Every record has an even
        // length, so the division loses nothing.
        PutU32(out, quint32(9 + (body_.size() - kHeaders) / 2));
        // The table size a reader must allocate; objects_ counts every object made, since none is
        // deleted.
        PutU16(out, quint16(std::min(0xFFFF, objects_)));
        PutU32(out, maxRecord_);
        PutU16(out, 0);
        Q_ASSERT(out.size() == kHeaders);
        // Headers go into the room reserved at the front, so the body is never copied behind them.
        std::memcpy(body_.data(), out.constData(), std::size_t(kHeaders));
        return std::move(body_);
    }

private:
    // The placeable header and the metafile header: the body is written after room for them.
    static constexpr qsizetype kHeaders = 22 + 18;

    // Appends one record: a 32-bit word count, the function, then the parameters padded to an even
    // length. Five parameter bytes give 3 + 3 = 6 words, which is 4 + 2 + 5 + 1 pad bytes.
    void Raw(quint16 Function, const QByteArray& Params) {
        const quint32 words = quint32(3 + (Params.size() + 1) / 2);
        PutU32(body_, words);
        PutU16(body_, Function);
        body_ += Params;
        if (Params.size() % 2) body_.append('\0');
        // maxRecord_ goes into the header as the largest record in words.
        maxRecord_ = std::max(maxRecord_, words);
    }
    // Each value is clamped and written as one 16-bit parameter word.
    void Record(quint16 Function, std::initializer_list<int> Words) {
        QByteArray b;
        for (int v : Words)
            PutU16(b, quint16(Clamp16(v)));
        Raw(Function, b);
    }
    // Objects are never deleted, so each takes the next index of the table.
    template <class T> int Find(std::vector<std::pair<T, int>>& Table, const T& Value, bool& Created) {
        // Linear search by equality: a value already made returns its index and Created comes back
        // false.
        auto it = std::find_if(Table.begin(), Table.end(), [&](const auto& e) { return e.first == Value; });
        Created = it == Table.end();
        if (!Created) return it->second;
        Table.push_back({Value, objects_++});
        return Table.back().second;
    }
    // A pen equal to the one selected writes nothing; otherwise it is created if new, then
    // selected by its table index.
    void SelectPen(const MetaPen& P) {
        if (sel_.HavePen && sel_.Pen == P) return;
        bool created = false;
        const int index = Find(pens_, P, created);
        if (created) {
            QByteArray b;
            // The end and join bits go into the style only for pens wider than one unit.
            PutU16(b, quint16(P.Width > 1 ? P.Style | P.Ends : P.Style));
            PutU16(b, quint16(Clamp16(P.Width)));
            PutU16(b, 0);
            PutU32(b, ColorRef(P.Color));
            Raw(META_CREATEPENINDIRECT, b);
        }
        Record(META_SELECTOBJECT, {index});
        sel_.Pen = P;
        sel_.HavePen = true;
    }
    void SelectBrush(const MetaBrush& B) {
        if (sel_.HaveBrush && sel_.Brush == B) return;
        bool created = false;
        const int index = Find(brushes_, B, created);
        if (created) {
            QByteArray b;
            // A pattern brush records BS_DIBPATTERN, then 0 (colours as RGB), then the whole
            // bitmap; ReadWmf reads the bitmap from parameter offset 4.
            if (B.Pattern) {
                PutU16(b, BS_DIBPATTERN);
                PutU16(b, 0); // colours as RGB
                b += WriteDib(*B.Pattern);
                Raw(META_DIBCREATEPATTERNBRUSH, b);
            } else {
                PutU16(b, quint16(B.Style));
                PutU32(b, ColorRef(B.Color));
                PutU16(b, quint16(B.Hatch));
                Raw(META_CREATEBRUSHINDIRECT, b);
            }
        }
        Record(META_SELECTOBJECT, {index});
        sel_.Brush = B;
        sel_.HaveBrush = true;
    }
    void SelectFont(const MetaFont& F) {
        if (sel_.HaveFont && sel_.Font == F) return;
        bool created = false;
        const int index = Find(fonts_, F, created);
        if (created) {
            QByteArray b;
            // The height is written negated, and ReadWmf takes its absolute value.
            PutU16(b, quint16(Clamp16(-F.Height)));
            PutU16(b, 0);
            // Escapement is written twice, in the escapement field and the following one.
            PutU16(b, quint16(Clamp16(F.Escapement)));
            PutU16(b, quint16(Clamp16(F.Escapement)));
            PutU16(b, quint16(Clamp16(F.Weight)));
            b.append(char(F.Italic));
            b.append(char(F.Underline));
            b.append(char(F.StrikeOut));
            // After these four single-byte flags come four more zero bytes, so the face starts at
            // parameter byte 18, where ReadWmf looks for it.
            b.append(char(0)); // ANSI character set
            b.append(char(0));
            b.append(char(0));
            b.append(char(0));
            b.append(char(0));
            // At most 31 Latin-1 characters, padded with NULs to 32 so the name is always
            // terminated; characters outside Latin-1 are converted by toLatin1.
            QByteArray face = F.Face.toLatin1().left(31);
            face.resize(32, '\0');
            b += face;
            Raw(META_CREATEFONTINDIRECT, b);
        }
        Record(META_SELECTOBJECT, {index});
        sel_.Font = F;
        sel_.HaveFont = true;
    }
    // Text goes on a transparent background; shapes are drawn with an opaque one, which
    // readers take as fully opaque fills (some draw fills half transparent otherwise).
    void BkMode(int Mode) {
        // A mode already in force writes no record.
        if (bkMode_ == Mode) return;
        bkMode_ = Mode;
        Record(META_SETBKMODE, {Mode});
    }
    // A point count, then x and y for each point, all as 16-bit words.
    void PutPoints(QByteArray& B, const QVector<QPoint>& Points) {
        PutU16(B, quint16(Points.size()));
        for (const QPoint& p : Points) {
            PutU16(B, quint16(Clamp16(p.x())));
            PutU16(B, quint16(Clamp16(p.y())));
        }
    }
    // A polygon or polyline record. A record holds at most 32767 points: longer lines go in
    // pieces.
    void Poly(bool Polygon, const QVector<QPoint>& Points) {
        // Pieces start every 32000 points but take 32001, so each polyline piece starts at the
        // point where the previous one ended and the line stays joined.
        for (qsizetype from = 0; from < Points.size(); from += 32000) {
            QByteArray b;
            PutPoints(b, Points.mid(from, 32001));
            Raw(Polygon ? META_POLYGON : META_POLYLINE, b);
            if (Polygon) break;
        }
    }
    // Emits the records for one shape, selecting only the objects and modes that shape kind uses.
    void Write(const MetaShape& S) {
        // A line of dashes or dots on an opaque background fills its gaps in the background
        // colour: such lines go on a transparent one, as the canvas draws them.
        const bool styled =
            S.Kind == ShapeKind::Polyline && S.Pen.Style >= PS_DASH && S.Pen.Style <= PS_DASHDOTDOT;
        // Clip and Unclip leave the background mode as it is.
        if (S.Kind != ShapeKind::Clip && S.Kind != ShapeKind::Unclip)
            BkMode(S.Kind == ShapeKind::Text || styled ? TRANSPARENT : OPAQUE);
        switch (S.Kind) {
        case ShapeKind::Polyline:
        case ShapeKind::Polygon: {
            SelectPen(S.Pen);
            if (S.Kind == ShapeKind::Polygon) {
                SelectBrush(S.Brush);
                // The fill-mode record is written only when the mode changes from the one last
                // recorded.
                if (sel_.FillMode != S.FillMode) Record(META_SETPOLYFILLMODE, {S.FillMode});
                sel_.FillMode = S.FillMode;
            }
            Poly(S.Kind == ShapeKind::Polygon, S.Points);
            break;
        }
        case ShapeKind::Polylines:
            // The format has no record of several polylines: one record each.
            SelectPen(S.Pen);
            for (const QPolygon& line : S.Paths)
                Poly(false, line);
            break;
        case ShapeKind::Rectangle:
        case ShapeKind::Ellipse:
            SelectPen(S.Pen);
            SelectBrush(S.Brush);
            // Rectangle parameters run bottom, right, top, left, the order ReadWmf's box() reads
            // them in.
            Record(S.Kind == ShapeKind::Rectangle ? META_RECTANGLE : META_ELLIPSE,
                   {S.Rect.bottom(), S.Rect.right(), S.Rect.top(), S.Rect.left()});
            break;
        case ShapeKind::Text: {
            SelectFont(S.Font);
            // Text colour, like the objects, is written only when it differs from the last one
            // set.
            if (!sel_.HaveTextColor || sel_.TextColor != S.TextColor) {
                QByteArray b;
                PutU32(b, ColorRef(S.TextColor));
                Raw(META_SETTEXTCOLOR, b);
                sel_.TextColor = S.TextColor;
                sel_.HaveTextColor = true;
            }
            // At most 8000 characters are written, so the record's byte count stays well inside 16
            // bits.
            const QString text = S.Text.left(8000);
            QByteArray chars;
            for (QChar c : text)
                chars.append(c.unicode() < 256 ? char(c.unicode()) : '?');
            QByteArray b;
            PutU16(b, quint16(Clamp16(S.At.y())));
            PutU16(b, quint16(Clamp16(S.At.x())));
            PutU16(b, quint16(chars.size()));
            // Zero options means ReadWmf finds the string right after these four words, with no
            // extra 8 bytes.
            PutU16(b, 0); // options
            b += chars;
            if (b.size() % 2) b.append('\0');
            // One advance per character, from S.Dx where it has one and 0 past its end.
            for (int i = 0; i < chars.size(); ++i)
                PutU16(b, quint16(Clamp16(i < S.Dx.size() ? S.Dx[i] : 0)));
            Raw(META_EXTTEXTOUT, b);
            break;
        }
        case ShapeKind::Bitmap: {
            // A bitmap shape without an image writes nothing, not even a blit.
            if (!S.Image) break;
            // An image with no transparency goes out as one SRCCOPY blit.
            if (!HasTransparency(*S.Image)) {
                StretchDib(S, SRCCOPY, WriteDib(*S.Image));
                break;
            }
            // The format blends nothing: the picture's transparent parts are masked out,
            // its partly transparent pixels shown or left out by half their opacity.
            // Both bitmaps are written straight into the body from one unpremultiplied copy.
            const QImage argb = S.Image->convertToFormat(QImage::Format_ARGB32);
            // The mask comes first with SRCAND, then the picture with SRCPAINT, both over the same
            // rectangle; ReadWmf matches that exact pair and turns it back into one picture.
            for (const bool mask : {true, false}) {
                const QByteArray fields = StretchFields(S, mask ? SRCAND : SRCPAINT);
                // The word count is written before the bitmap, from a 40-byte bitmap header plus
                // four bytes a pixel, so what AppendMaskBlitDib32 appends must be exactly that
                // long.
                const qsizetype size = fields.size() + 40 + qsizetype(argb.width()) * 4 * argb.height();
                const quint32 words = quint32(3 + (size + 1) / 2);
                PutU32(body_, words);
                PutU16(body_, META_STRETCHDIB);
                body_ += fields;
                AppendMaskBlitDib32(body_, argb, mask);
                if (size % 2) body_.append('\0');
                maxRecord_ = std::max(maxRecord_, words);
            }
            break;
        }
        case ShapeKind::Clip:
            // Only the first clip in a run saves the DC and snapshots the selection; later clips
            // intersect with it.
            if (!clipped_) {
                Record(META_SAVEDC, {});
                saved_ = sel_;
                savedBkMode_ = bkMode_;
            }
            clipped_ = true;
            Record(META_INTERSECTCLIPRECT, {S.Rect.bottom(), S.Rect.right(), S.Rect.top(), S.Rect.left()});
            break;
        // No record: the format's only clip record takes a rectangle.
        case ShapeKind::ClipPath:
            break;
        case ShapeKind::Unclip:
            if (clipped_) {
                Record(META_RESTOREDC, {-1});
                clipped_ = false;
                // RESTOREDC brings back the objects and modes in force at SAVEDC, so the tracked
                // selection and mode go back to the snapshot too; otherwise later redundant-record
                // checks would skip needed selections.
                sel_ = saved_;
                bkMode_ = savedBkMode_;
            }
            break;
        }
    }

    // S's picture as the bitmap Dib stretched into S's rectangle by the raster operation Rop.
    void StretchDib(const MetaShape& S, quint32 Rop, const QByteArray& Dib) {
        QByteArray b = StretchFields(S, Rop);
        b += Dib;
        Raw(META_STRETCHDIB, b);
    }
    // The fields of a record that stretches S's picture by Rop, before its bitmap.
    static QByteArray StretchFields(const MetaShape& S, quint32 Rop) {
        // Ten fields, 22 bytes: rop, usage, source height and width, source origin 0,0,
        // destination height and width, then top and left; ReadWmf's blit reads the bitmap from
        // offset 22.
        QByteArray b;
        PutU32(b, Rop);
        PutU16(b, 0); // colours as RGB
        PutU16(b, quint16(Clamp16(S.Image->height())));
        PutU16(b, quint16(Clamp16(S.Image->width())));
        PutU16(b, 0);
        PutU16(b, 0);
        PutU16(b, quint16(Clamp16(S.Rect.bottom() - S.Rect.top())));
        PutU16(b, quint16(Clamp16(S.Rect.right() - S.Rect.left())));
        PutU16(b, quint16(Clamp16(S.Rect.top())));
        PutU16(b, quint16(Clamp16(S.Rect.left())));
        return b;
    }

    // Every record after the reserved header room; Finish moves it out as the result.
    QByteArray body_;
    // Three words is the size of a record without parameters.
    quint32 maxRecord_ = 3;
    // Next object index; it only grows.
    int objects_ = 0;
    std::vector<std::pair<MetaPen, int>> pens_;
    std::vector<std::pair<MetaBrush, int>> brushes_;
    std::vector<std::pair<MetaFont, int>> fonts_;
    // What the file has selected so far, compared against to skip records that change nothing.
    MetaSelection sel_;
    // True between a SAVEDC and its RESTOREDC.
    bool clipped_ = false;
    int bkMode_ = 0;
    // Selection and background mode at SAVEDC, brought back on Unclip.
    MetaSelection saved_;
    int savedBkMode_ = 0;
};

} // namespace

bool IsWmf(const QByteArray& Data) {
    ByteReader r(Data);
    // Both headers, 22 and 18 bytes, must be present and the file must begin with the placeable
    // key.
    return Data.size() >= 22 + 18 && r.U32(0) == kPlaceableKey;
}

QByteArray WriteWmf(const std::vector<MetaShape>& Shapes, QSize Frame) {
    WmfWriter writer;
    return writer.Finish(Shapes, Frame);
}

bool ReadWmf(const QByteArray& Data, QPicture& Picture, QSize& Frame) {
    if (!IsWmf(Data)) return false;
    ByteReader r(Data);
    // Bounding box from the placeable header, as signed words.
    const int left = r.I16(6), top = r.I16(8), right = r.I16(10), bottom = r.I16(12);
    const int inch = r.U16(14);
    if (inch <= 0 || right <= left || bottom <= top) return false;
    // Frame in 96-dpi pixels: with 1440 units per inch, a 2880-unit wide box gives 2880 * 96 /
    // 1440 = 192 pixels.
    const double toPx = 96.0 / inch;
    const int w = int(std::lround((right - left) * toPx)), h = int(std::lround((bottom - top) * toPx));
    // Empty or negative frames and ones over 30000 pixels on a side are rejected.
    if (w <= 0 || h <= 0 || w > 30000 || h > 30000) return false;
    Frame = QSize(w, h);
    const qint64 headerAt = 22;
    const int headerWords = r.U16(headerAt + 2);
    if (headerWords < 9) return false;
    // Object count from the metafile header; the table is sized from it once, and objects beyond
    // it are dropped.
    const quint16 tableSize = r.U16(headerAt + 10);

    QPainter painter(&Picture);
    ShapePlayer player(&painter);
    std::vector<MetaObject> table(tableSize);
    // Logical coordinates map from the window onto the bounds.
    QPointF org(left, top);
    QSizeF ext(right - left, bottom - top);
    // Maps window coordinates onto pixels within the bounding box. For files from WriteWmf the
    // origin is 0,0, the extent equals the box and toPx is 1, so the map is the identity.
    const auto map = [&](qreal x, qreal y) {
        return QPointF((x - org.x()) * (right - left) / ext.width() * toPx,
                       (y - org.y()) * (bottom - top) / ext.height() * toPx);
    };
    // The same vertical factor, made positive, which the player takes for sizing text.
    const auto scale = [&] { return std::abs((bottom - top) / ext.height() * toPx); };
    // A new object takes the lowest free index; firstFree is never above it.
    size_t firstFree = 0;
    const auto addObject = [&](const MetaObject& o) {
        while (firstFree < table.size() && table[firstFree].Kind != MetaObject::None)
            ++firstFree;
        // A full table drops the new object silently, but later records still go on.
        if (firstFree < table.size()) table[firstFree++] = o;
    };
    bool ended = false;
    qint64 at = headerAt + qint64(headerWords) * 2;
    int count = 0;
    // At least a record's size and function must remain; without an EOF record the loop stops at
    // the end of the data.
    while (!ended && at + 6 <= Data.size()) {
        const quint32 words = r.U32(at);
        const quint16 fn = r.U16(at + 4);
        // A record shorter than its own 3-word header, or one running past the data, makes the
        // whole read fail.
        if (words < 3 || qint64(words) * 2 > Data.size() - at) return false;
        // Caps the record count so a damaged file cannot loop on forever.
        if (++count > 10000000) return false;
        const qint64 p = at + 6, end = at + qint64(words) * 2;
        // Normally the next record follows this one; a merged blit pair moves it one record
        // further.
        qint64 next = end;
        // Checks that a parameter read stays inside this record.
        const auto need = [&](qint64 bytes) { return p + bytes <= end; };
        const auto box = [&](qint64 q) {
            // bottom, right, top, left
            return QRectF(map(r.I16(q + 6), r.I16(q + 4)), map(r.I16(q + 2), r.I16(q)));
        };
        switch (fn) {
        case META_EOF:
            ended = true;
            break;
        case META_SETWINDOWORG:
            if (need(4)) org = QPointF(r.I16(p + 2), r.I16(p));
            break;
        case META_SETWINDOWEXT:
            // A zero extent is ignored, so map and scale never divide by zero.
            if (need(4) && r.I16(p) != 0 && r.I16(p + 2) != 0) ext = QSizeF(r.I16(p + 2), r.I16(p));
            break;
        case META_SETBKMODE:
            if (need(2)) player.SetBkMode(r.I16(p));
            break;
        case META_SETTEXTALIGN:
            if (need(2)) player.SetTextAlign(r.U16(p));
            break;
        case META_SETPOLYFILLMODE:
            if (need(2)) player.SetFillMode(r.I16(p));
            break;
        case META_SETTEXTCOLOR:
            if (need(4)) player.SetTextColor(FromColorRef(r.U32(p)));
            break;
        case META_SAVEDC:
            player.Save();
            break;
        case META_RESTOREDC:
            player.Restore();
            break;
        case META_INTERSECTCLIPRECT:
            if (need(8)) player.IntersectClip(box(p));
            break;
        case META_CREATEPENINDIRECT:
            if (need(10)) {
                MetaObject o;
                o.Kind = MetaObject::Pen;
                // The style is the low four bits; the end and join bits are kept apart in Ends.
                o.P.Style = r.U16(p) & 0xF;
                // Width is held to 0..1000 so a damaged record cannot ask for a huge pen.
                o.P.Width = std::clamp(int(r.I16(p + 2)), 0, 1000);
                o.P.Ends = r.U16(p) & (PS_ENDCAP_MASK | PS_JOIN_MASK);
                o.P.Color = FromColorRef(r.U32(p + 6));
                addObject(o);
            }
            break;
        case META_CREATEBRUSHINDIRECT:
            if (need(8)) {
                MetaObject o;
                o.Kind = MetaObject::Brush;
                o.B.Style = r.U16(p);
                o.B.Color = FromColorRef(r.U32(p + 2));
                o.B.Hatch = r.U16(p + 6);
                addObject(o);
            }
            break;
        case META_CREATEFONTINDIRECT:
            if (need(18)) {
                MetaObject o;
                o.Kind = MetaObject::Font;
                // Height is taken as positive and held to 1..5000; the escapement is kept within
                // one turn of 3600 tenths.
                o.F.Height = std::clamp(std::abs(int(r.I16(p))), 1, 5000);
                o.F.Escapement = r.I16(p + 4) % 3600;
                o.F.Weight = r.I16(p + 8);
                o.F.Italic = *r.Bytes(p + 10) != 0;
                o.F.Underline = *r.Bytes(p + 11) != 0;
                o.F.StrikeOut = *r.Bytes(p + 12) != 0;
                QString face;
                // The face name stops at a NUL, after 32 bytes, or at the record's end.
                for (qint64 q = p + 18; q < end && q < p + 18 + 32 && *r.Bytes(q); ++q)
                    face += QChar(*r.Bytes(q));
                o.F.Face = face;
                addObject(o);
            }
            break;
        case META_DIBCREATEPATTERNBRUSH:
            // A device-independent bitmap to tile (a device bitmap's pattern is held a place).
            if (need(4) && r.U16(p) != BS_PATTERN) {
                MetaObject o;
                o.Kind = MetaObject::Brush;
                o.B.Style = BS_DIBPATTERN;
                o.B.Pattern = std::make_shared<const QImage>(ReadDib(r.Bytes(p + 4), end - (p + 4)));
                addObject(o);
            } else {
                addObject({MetaObject::Other, {}, {}, {}});
            }
            break;
        case 0x00F7: // palette
        case 0x01F9: // pattern brush
        case 0x06FF: // region
            // Object kinds not drawn still take a slot, for the same index alignment.
            addObject({MetaObject::Other, {}, {}, {}});
            break;
        case META_SELECTOBJECT:
            if (need(2)) {
                const int i = r.U16(p);
                // An index past the table, or a slot that is empty or holds Other, selects
                // nothing.
                if (i < int(table.size())) {
                    const MetaObject& o = table[size_t(i)];
                    if (o.Kind == MetaObject::Pen) player.SetPen(o.P);
                    if (o.Kind == MetaObject::Brush) player.SetBrush(o.B);
                    if (o.Kind == MetaObject::Font) player.SetFont(o.F);
                }
            }
            break;
        case META_DELETEOBJECT:
            if (need(2) && r.U16(p) < table.size()) {
                // The slot is emptied and firstFree moved back, so the next object created takes
                // this lowest free index.
                table[r.U16(p)] = MetaObject{};
                firstFree = std::min<size_t>(firstFree, r.U16(p));
            }
            break;
        case META_POLYGON:
        case META_POLYLINE:
            if (need(2)) {
                const int n = r.I16(p);
                // Unlike the other records, a bad point count fails the whole read rather than
                // skipping the record.
                if (n < 0 || !need(2 + qint64(n) * 4)) return false;
                QVector<QPointF> pts;
                pts.reserve(n);
                for (int i = 0; i < n; ++i)
                    pts << map(r.I16(p + 2 + 4 * i), r.I16(p + 4 + 4 * i));
                if (fn == META_POLYGON) {
                    // Scaling moved the outline by half a pixel less than the fill: none here.
                    player.Polygon(pts);
                } else {
                    player.Polyline(pts);
                }
            }
            break;
        case META_RECTANGLE:
            if (need(8)) player.Rectangle(box(p));
            break;
        case META_ELLIPSE:
            if (need(8)) player.Ellipse(box(p));
            break;
        case META_EXTTEXTOUT:
            if (need(8)) {
                const QPointF ref = map(r.I16(p + 2), r.I16(p));
                const int n = r.I16(p + 4);
                const quint16 options = r.U16(p + 6);
                // When either of the 0x0006 option bits is set, 8 more bytes lie between the fixed
                // fields and the string.
                qint64 q = p + 8 + ((options & 0x0006) ? 8 : 0);
                if (n < 0 || q + n > end) return false;
                QString text;
                for (int i = 0; i < n; ++i)
                    text += QChar(*r.Bytes(q + i));
                q += n + (n % 2);
                QVector<qreal> dx;
                // Advances are used only when all n fit in the record; they are scaled by the
                // horizontal factor, as the x coordinates in map are.
                if (q + qint64(n) * 2 <= end)
                    for (int i = 0; i < n; ++i)
                        dx << r.I16(q + 2 * i) * (right - left) / ext.width() * toPx;
                player.Text(ref, text, dx, scale());
            }
            break;
        case META_STRETCHDIB:
            if (need(22)) {
                const auto blit = [&](qint64 q, qint64 qEnd) {
                    const QPointF tl = map(r.I16(q + 20), r.I16(q + 18));
                    const QPointF br = map(r.I16(q + 20) + r.I16(q + 16), r.I16(q + 18) + r.I16(q + 14));
                    return std::pair(QRectF(tl, br), ReadDib(r.Bytes(q + 22), qEnd - (q + 22)));
                };
                const quint32 rop = r.U32(p);
                const auto [dest, image] = blit(p, end);
                // A mask blit and the picture blit over the same place that follows it draw
                // the picture with its transparent parts left out: one picture here, as
                // what they leave does not rest on what lies under.
                const qint64 nextWords = r.Has(end, 6) ? qint64(r.U32(end)) : 0;
                // A pair needs at least 14 words in the second record: a 3-word header plus the 11
                // words of fields ahead of the bitmap. The second record must also be a STRETCHDIB
                // with SRCPAINT.
                if (rop == SRCAND && nextWords >= 14 && nextWords * 2 <= Data.size() - end &&
                    r.U16(end + 4) == META_STRETCHDIB && r.U32(end + 6) == SRCPAINT && !image.isNull()) {
                    const auto [pictureDest, picture] = blit(end + 6, end + nextWords * 2);
                    if (pictureDest == dest) {
                        player.Bitmap(dest, MaskedPicture(image, picture));
                        // Both records are used up, so reading resumes after the second.
                        next = end + nextWords * 2;
                        break;
                    }
                }
                // Any other blit, or a pair whose rectangles differ, is played with its own raster
                // operation.
                player.Blit(dest, image, rop);
            }
            break;
        default:
            break;
        }
        // Any read outside the data during this record fails the whole file.
        if (r.Failed()) return false;
        at = next;
    }
    painter.end();
    // True only when an EOF record was reached; what was drawn before it stays in Picture in
    // either case.
    return ended;
}

} // namespace platform::metafile
