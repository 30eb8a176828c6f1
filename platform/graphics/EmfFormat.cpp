/*
 * Writes a list of metafile shapes as an Enhanced Metafile byte stream, and plays such a stream
 * back into a QPicture. EmfWriter leaves room for the header, then writes one or more records per
 * shape. It creates each distinct pen, brush and font once, selects it again by handle, and skips
 * selects the playing DC already has. It brackets clipping in SaveDC and RestoreDC, then copies
 * the finished header over the reserved front. ReadEmf checks the header and derives the frame in
 * pixels, then walks the records by their size fields. It keeps created objects by handle and the
 * path being built, and hands drawing to a ShapePlayer on a painter moved to the frame's origin;
 * sizes or counts that overrun the data make it answer false.
 */
#include "platform/graphics/EmfFormat.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace platform::metafile {

namespace {

// Record types written or understood here; every record starts with its type and its size in
// bytes, and the size counts those eight bytes too.
enum : quint32 {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYPOLYLINE = 7,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_STRETCHDIBITS = 81,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_ALPHABLEND = 114,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_EXTCREATEPEN = 95,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYPOLYLINE16 = 90,
};
constexpr quint32 kSignature = 0x464D4520; // " EMF"
// Mode of a clip path selection: the path is intersected with the clip already in force.
constexpr quint32 RGN_AND = 1;
// A selected handle with this bit set names a stock object by its low bits rather than an object
// created in the file.
constexpr quint32 kStockObject = 0x80000000;
// Or'ed into the style of an extended pen record for the wide pens that SelectPen writes that way.
constexpr quint32 kGeometric = 0x10000;
// The reference device: 96 pixels per inch.
constexpr int kDeviceMm = 254, kDevicePx = 960;

// Builds the whole file in body_: Finish writes the records of every shape, then copies the header
// over the space left for it at the front. The handle tables, the selection, the clip flag and the
// record count are members that nothing resets after Finish.
class EmfWriter {
public:
    // The frame in pixels is used only for the header's bounds and frame.
    explicit EmfWriter(QSize Frame) : frame_(Frame) {}
    // The header record's size: the body is written after room for it.
    static constexpr qsizetype kHeaderRecord = 108;

    QByteArray Finish(const std::vector<MetaShape>& Shapes) {
        // Room for the header in front and for every record, the bitmaps' pixels with them,
        // so that the body is neither moved as it grows nor copied behind the header.
        const qsizetype pixels = BitmapPixels(Shapes);
        // A rough estimate: 48 bytes a shape, four bytes a bitmap pixel and 4096 spare; for 1000
        // shapes without bitmaps, 108 + 48000 + 4096 bytes.
        body_.reserve(kHeaderRecord + qsizetype(Shapes.size()) * 48 + pixels * 4 + 4096);
        // Placeholder bytes for the header record, overwritten at the end once the size and counts
        // are known.
        body_.resize(kHeaderRecord);
        // Text is drawn without the background colour behind it, and its reference point is the
        // baseline, which is what the text records' At holds.
        Record(EMR_SETBKMODE, {TRANSPARENT});
        Record(EMR_SETTEXTALIGN, {TA_BASELINE});
        for (const MetaShape& s : Shapes)
            Write(s);
        // A clip still open at the end is closed, so every SaveDC written has its RestoreDC.
        if (clipped_) Record(EMR_RESTOREDC, {quint32(-1)});
        {
            // End record: no palette entries, the offset of the absent palette, and the record's
            // own size, 8 + 12 = 20, repeated at its end.
            QByteArray eof;
            PutU32(eof, 0);
            PutU32(eof, 16);
            PutU32(eof, 20);
            Raw(EMR_EOF, eof);
        }
        QByteArray header;
        // At least one pixel each way, so the inclusive bounds below never end before they start.
        const int w = std::max(1, frame_.width()), h = std::max(1, frame_.height());
        // Bounds in pixels (inclusive), frame in hundredths of a millimetre (inclusive).
        for (qint32 v : {0, 0, w - 1, h - 1})
            PutU32(header, quint32(v));
        // Pixels to hundredths of a millimetre at 96 per inch: 800 px gives lround(800 * 2540 /
        // 96) = 21167, and 21166 as the inclusive edge.
        for (qint32 v : {0, 0, int(std::lround(w * 2540.0 / 96)) - 1, int(std::lround(h * 2540.0 / 96)) - 1})
            PutU32(header, quint32(v));
        PutU32(header, kSignature);
        PutU32(header, 0x10000);
        const quint32 headerSize = 108;
        // The file's total size: body_ already holds the header's room and the end record.
        PutU32(header, quint32(body_.size()));
        PutU32(header, quint32(records_ + 1));
        // nextHandle_ is one past the last handle given, so it also counts the unused index zero;
        // it is capped to fit the 16-bit field.
        PutU16(header, quint16(std::min<int>(0xFFFF, nextHandle_)));
        PutU16(header, 0);
        PutU32(header, 0); // description
        PutU32(header, 0);
        PutU32(header, 0); // palette entries
        // Reference device of 960 pixels over 254 millimetres, that is 96 per inch, the same ratio
        // ReadEmf falls back on.
        for (qint32 v : {kDevicePx, kDevicePx, kDeviceMm, kDeviceMm})
            PutU32(header, quint32(v));
        PutU32(header, 0); // pixel format
        PutU32(header, 0);
        PutU32(header, 0); // OpenGL
        // The reference device's size again, in micrometres.
        PutU32(header, kDeviceMm * 1000);
        PutU32(header, kDeviceMm * 1000);
        QByteArray out;
        // Type and size, then the 100 bytes of fields, make up the 108 bytes checked by the
        // assertion and copied over the placeholder.
        PutU32(out, EMR_HEADER);
        PutU32(out, headerSize);
        out += header;
        Q_ASSERT(out.size() == kHeaderRecord);
        std::memcpy(body_.data(), out.constData(), std::size_t(kHeaderRecord));
        // Moved out, not copied; the writer's body is left empty.
        return std::move(body_);
    }

private:
    // The size written counts the eight bytes of type and size. Callers keep payloads a multiple
    // of four bytes, since ReadEmf rejects any other record size.
    void Raw(quint32 Type, const QByteArray& Payload) {
        PutU32(body_, Type);
        PutU32(body_, quint32(8 + Payload.size()));
        body_ += Payload;
        ++records_;
    }
    void Record(quint32 Type, std::initializer_list<quint32> Values) {
        QByteArray b;
        for (quint32 v : Values)
            PutU32(b, v);
        Raw(Type, b);
    }
    // Inclusive corners, as QRect's right() and bottom() give them: QRect(0, 0, 100, 50) is
    // written as 0, 0, 99, 49.
    static void PutRect(QByteArray& B, const QRect& R) {
        PutU32(B, quint32(R.left()));
        PutU32(B, quint32(R.top()));
        PutU32(B, quint32(R.right()));
        PutU32(B, quint32(R.bottom()));
    }

    // Answers at once when an equal pen is already selected. Otherwise it finds an equal pen
    // created earlier by a linear search, or creates one under a new handle, then selects it.
    // Objects are never deleted, so each handle stays valid for the whole file.
    void SelectPen(const MetaPen& P) {
        if (sel_.HavePen && sel_.Pen == P) return;
        auto it = std::find_if(pens_.begin(), pens_.end(), [&](const auto& e) { return e.first == P; });
        quint32 handle;
        if (it == pens_.end()) {
            handle = quint32(nextHandle_++);
            pens_.push_back({P, handle});
            QByteArray b;
            PutU32(b, handle);
            // A pen of width 0 or 1, or a null pen, is a plain pen record: style, width, a zero
            // second dimension and colour. A wider pen, say 3 pixels with round ends, becomes an
            // extended pen that keeps its ends and joins.
            if (P.Width <= 1 || P.Style == PS_NULL) {
                PutU32(b, quint32(P.Style));
                PutU32(b, quint32(P.Width));
                PutU32(b, 0);
                PutU32(b, ColorRef(P.Color));
                Raw(EMR_CREATEPEN, b);
            } else {
                // A wide pen: geometric, with the ends and joins the canvas drew it with.
                PutU32(b, 0); // no pattern bitmap
                PutU32(b, 0);
                PutU32(b, 0);
                PutU32(b, 0);
                PutU32(b, quint32(kGeometric | P.Ends | P.Style));
                PutU32(b, quint32(P.Width));
                PutU32(b, BS_SOLID);
                PutU32(b, ColorRef(P.Color));
                PutU32(b, 0);
                PutU32(b, 0);
                Raw(EMR_EXTCREATEPEN, b);
            }
        } else {
            handle = it->second;
        }
        Record(EMR_SELECTOBJECT, {handle});
        sel_.Pen = P;
        sel_.HavePen = true;
    }
    // Same scheme as SelectPen: a select is skipped when the brush is unchanged, and each distinct
    // brush is created once.
    void SelectBrush(const MetaBrush& B) {
        if (sel_.HaveBrush && sel_.Brush == B) return;
        auto it = std::find_if(brushes_.begin(), brushes_.end(), [&](const auto& e) { return e.first == B; });
        quint32 handle;
        if (it == brushes_.end()) {
            handle = quint32(nextHandle_++);
            brushes_.push_back({B, handle});
            QByteArray b;
            PutU32(b, handle);
            // Offsets count from the record's start: the eight bytes of type and size plus handle
            // and five values put the info header at 32, and its 40 bytes put the pixels at 72.
            if (B.Pattern) {
                // The pattern's bitmap follows the record's six values.
                const QByteArray dib = WriteDib(*B.Pattern);
                PutU32(b, 0); // colours as RGB
                PutU32(b, 32);
                PutU32(b, 40);
                PutU32(b, 72);
                // The pixel bytes are what the bitmap holds after its 40-byte info header.
                PutU32(b, quint32(dib.size() - 40));
                b += dib;
                Raw(EMR_CREATEDIBPATTERNBRUSHPT, b);
            } else {
                PutU32(b, quint32(B.Style));
                PutU32(b, ColorRef(B.Color));
                PutU32(b, quint32(B.Hatch));
                Raw(EMR_CREATEBRUSHINDIRECT, b);
            }
        } else {
            handle = it->second;
        }
        Record(EMR_SELECTOBJECT, {handle});
        sel_.Brush = B;
        sel_.HaveBrush = true;
    }
    // Same scheme as SelectPen. The height is written negated, so it is the character height, and
    // the escapement also serves as the orientation. The payload is 96 bytes, the size ReadEmf
    // requires.
    void SelectFont(const MetaFont& F) {
        if (sel_.HaveFont && sel_.Font == F) return;
        auto it = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& e) { return e.first == F; });
        quint32 handle;
        if (it == fonts_.end()) {
            handle = quint32(nextHandle_++);
            fonts_.push_back({F, handle});
            QByteArray b;
            PutU32(b, handle);
            PutU32(b, quint32(-F.Height));
            PutU32(b, 0);
            PutU32(b, quint32(F.Escapement));
            PutU32(b, quint32(F.Escapement));
            PutU32(b, quint32(F.Weight));
            b.append(char(F.Italic));
            b.append(char(F.Underline));
            b.append(char(F.StrikeOut));
            b.append(char(1)); // default character set
            b.append(char(0));
            b.append(char(0));
            b.append(char(0));
            b.append(char(0));
            // At most 31 characters, padded with zeros to 32 UTF-16 units, so a terminating zero
            // always remains.
            const QString face = F.Face.left(31);
            for (int i = 0; i < 32; ++i)
                PutU16(b, i < face.size() ? face[i].unicode() : 0);
            Raw(EMR_EXTCREATEFONTINDIRECTW, b);
        } else {
            handle = it->second;
        }
        Record(EMR_SELECTOBJECT, {handle});
        sel_.Font = F;
        sel_.HaveFont = true;
    }
    // Written only when the mode differs from the one last written.
    void FillMode(int Mode) {
        if (sel_.FillMode == Mode) return;
        sel_.FillMode = Mode;
        Record(EMR_SETPOLYFILLMODE, {quint32(Mode)});
    }
    void TextColor(QRgb C) {
        if (sel_.HaveTextColor && sel_.TextColor == C) return;
        sel_.TextColor = C;
        sel_.HaveTextColor = true;
        Record(EMR_SETTEXTCOLOR, {ColorRef(C)});
    }

    // A polygon or polyline record, of 16-bit points when every point fits in them (a
    // chart's picture always does), written straight into the body: a line series makes one
    // such record per segment. Several polylines (Count of them at Parts) go as one
    // poly-polyline record: the counts of their points, then all their points.
    template <typename Part> void PolyRecord(bool Polygon, const Part* Parts, qsizetype Count) {
        qsizetype n = 0;
        // Bounds of all points; the first point, taken when n is still 0, sets all four sides.
        int left = 0, top = 0, right = -1, bottom = -1;
        for (qsizetype i = 0; i < Count; ++i)
            for (const QPoint& p : Parts[i]) {
                left = n ? std::min(left, p.x()) : p.x();
                right = n ? std::max(right, p.x()) : p.x();
                top = n ? std::min(top, p.y()) : p.y();
                bottom = n ? std::max(bottom, p.y()) : p.y();
                ++n;
            }
        // No record at all for parts without points.
        if (n == 0) return;
        // 16-bit coordinates only when the whole box fits the signed 16-bit range.
        const bool small = left >= -32768 && top >= -32768 && right <= 32767 && bottom <= 32767;
        const bool several = Count > 1;
        // Several parts always make a poly-polyline; one part makes a polygon or a polyline.
        const quint32 type = several   ? (small ? EMR_POLYPOLYLINE16 : EMR_POLYPOLYLINE)
                             : Polygon ? (small ? EMR_POLYGON16 : EMR_POLYGON)
                                       : (small ? EMR_POLYLINE16 : EMR_POLYLINE);
        // Type, size, four bounds and the point count take 28 bytes; several parts add their count
        // and one count each. One polyline of three small points: 28 + 12 = 40; two parts of 2 and
        // 3 small points: 28 + 4 + 8 + 20 = 60.
        const qsizetype size = 28 + (several ? 4 + 4 * Count : 0) + n * (small ? 4 : 8);
        const qsizetype at = body_.size();
        // The record is written in place after growing the body, bypassing Raw, so it is counted
        // at the end by hand.
        body_.resize(at + size);
        uchar* d = reinterpret_cast<uchar*>(body_.data()) + at;
        // Least significant byte first, as every other field of the file is written.
        const auto put32 = [&d](quint32 v) {
            for (int i = 0; i < 4; ++i)
                *d++ = uchar(v >> (8 * i));
        };
        // Only the low 16 bits; the small case has already checked that each coordinate fits.
        const auto put16 = [&d](int v) {
            *d++ = uchar(v & 0xFF);
            *d++ = uchar((v >> 8) & 0xFF);
        };
        for (quint32 v : {type, quint32(size), quint32(left), quint32(top), quint32(right), quint32(bottom)})
            put32(v);
        if (several) put32(quint32(Count));
        put32(quint32(n));
        if (several)
            for (qsizetype i = 0; i < Count; ++i)
                put32(quint32(Parts[i].size()));
        for (qsizetype i = 0; i < Count; ++i)
            for (const QPoint& p : Parts[i]) {
                if (small) {
                    put16(p.x());
                    put16(p.y());
                } else {
                    put32(quint32(p.x()));
                    put32(quint32(p.y()));
                }
            }
        ++records_;
    }

    // Selects what the shape needs before its drawing record, so the select skips in SelectPen and
    // the others rest on sel_ matching what the player has selected.
    void Write(const MetaShape& S) {
        switch (S.Kind) {
        case ShapeKind::Polyline:
        case ShapeKind::Polygon: {
            SelectPen(S.Pen);
            if (S.Kind == ShapeKind::Polygon) {
                SelectBrush(S.Brush);
                FillMode(S.FillMode);
            }
            PolyRecord(S.Kind == ShapeKind::Polygon, &S.Points, 1);
            break;
        }
        case ShapeKind::Polylines:
            SelectPen(S.Pen);
            PolyRecord(false, S.Paths.constData(), S.Paths.size());
            break;
        case ShapeKind::Rectangle:
        case ShapeKind::Ellipse: {
            SelectPen(S.Pen);
            SelectBrush(S.Brush);
            QByteArray b;
            PutRect(b, S.Rect);
            Raw(S.Kind == ShapeKind::Rectangle ? EMR_RECTANGLE : EMR_ELLIPSE, b);
            break;
        }
        case ShapeKind::Text: {
            SelectFont(S.Font);
            TextColor(S.TextColor);
            const int n = int(S.Text.size());
            // The UTF-16 text padded to a multiple of four bytes; with 5 characters, 10 bytes
            // become 12.
            const int textBytes = ((n * 2 + 3) / 4) * 4;
            // Type, size and 68 bytes of fields put the string at 76, and the advances follow it:
            // 76 + 12 = 88 for 5 characters.
            const quint32 offString = 76, offDx = offString + quint32(textBytes);
            QByteArray b;
            // Sum of the advances, which gives the right side of the record's bounds.
            int width = 0;
            for (int d : S.Dx)
                width += d;
            PutU32(b, quint32(S.At.x()));
            // Bounds estimated from the baseline: a font height above it and a third of that
            // below.
            PutU32(b, quint32(S.At.y() - S.Font.Height));
            PutU32(b, quint32(S.At.x() + width));
            PutU32(b, quint32(S.At.y() + S.Font.Height / 3));
            PutU32(b, 1); // compatible graphics mode
            PutU32(b, 0x3F800000);
            PutU32(b, 0x3F800000);
            PutU32(b, quint32(S.At.x()));
            PutU32(b, quint32(S.At.y()));
            PutU32(b, quint32(n));
            PutU32(b, offString);
            PutU32(b, 0); // options
            PutU32(b, 0);
            PutU32(b, 0);
            PutU32(b, 0);
            PutU32(b, 0);
            PutU32(b, offDx);
            for (QChar c : S.Text)
                PutU16(b, c.unicode());
            // Pads the string up to the advances. The offset counts from the record's start,
            // whereas b lacks its first eight bytes.
            while (b.size() < int(offDx) - 8)
                b.append('\0');
            // One advance for each character, 0 where Dx has none.
            for (int i = 0; i < n; ++i)
                PutU32(b, quint32(i < S.Dx.size() ? S.Dx[i] : 0));
            Raw(EMR_EXTTEXTOUTW, b);
            break;
        }
        case ShapeKind::Bitmap: {
            if (!S.Image) break;
            // Pictures with transparent parts go as an alpha blend instead.
            if (HasTransparency(*S.Image)) {
                AlphaBlend(S);
                break;
            }
            const QByteArray dib = WriteDib(*S.Image);
            QByteArray b;
            PutRect(b, S.Rect);
            PutU32(b, quint32(S.Rect.left()));
            PutU32(b, quint32(S.Rect.top()));
            PutU32(b, 0);
            PutU32(b, 0);
            PutU32(b, quint32(S.Image->width()));
            PutU32(b, quint32(S.Image->height()));
            // Type, size and 72 bytes of fields put the info header at 80 and the pixels 40 bytes
            // later, at 120; ReadStretchBlit reads the same offsets.
            const quint32 offBmi = 80;
            PutU32(b, offBmi);
            PutU32(b, 40);
            PutU32(b, offBmi + 40);
            PutU32(b, quint32(dib.size() - 40));
            PutU32(b, 0);          // colours as RGB
            PutU32(b, 0x00CC0020); // copy
            PutU32(b, quint32(S.Rect.right() - S.Rect.left()));
            PutU32(b, quint32(S.Rect.bottom() - S.Rect.top()));
            b += dib;
            Raw(EMR_STRETCHDIBITS, b);
            break;
        }
        case ShapeKind::Clip:
            // Only the first clip saves the DC and the selection. Later clips narrow the clip
            // further without another save, and a single Unclip drops all of them at once.
            if (!clipped_) {
                Record(EMR_SAVEDC, {});
                // RestoreDC brings back the objects selected at the save, so the selection must be
                // remembered to keep sel_ true afterwards.
                saved_ = sel_;
            }
            clipped_ = true;
            {
                QByteArray b;
                PutRect(b, S.Rect);
                Raw(EMR_INTERSECTCLIPRECT, b);
            }
            break;
        case ShapeKind::ClipPath:
            // The outline as a path of closed polygons, made the clip (intersected with
            // the one in force), filled by its fill mode.
            if (!clipped_) {
                Record(EMR_SAVEDC, {});
                saved_ = sel_;
            }
            clipped_ = true;
            FillMode(S.FillMode);
            Record(EMR_BEGINPATH, {});
            // Each part is a polygon record of its own inside the path.
            for (const QPolygon& part : S.Paths)
                PolyRecord(true, &part, 1);
            Record(EMR_ENDPATH, {});
            Record(EMR_SELECTCLIPPATH, {RGN_AND});
            break;
        case ShapeKind::Unclip:
            // An Unclip with no clip open writes nothing.
            if (clipped_) {
                Record(EMR_RESTOREDC, {quint32(-1)});
                clipped_ = false;
                // The saved state comes back: what was selected when the clip began.
                sel_ = saved_;
            }
            break;
        }
    }

    // A picture with transparent parts: an alpha blend of its premultiplied pixels.
    void AlphaBlend(const MetaShape& S) {
        // The alpha blend record's pixels are premultiplied.
        const QImage image = S.Image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int w = S.Rect.right() - S.Rect.left(), h = S.Rect.bottom() - S.Rect.top();
        QByteArray b;
        PutRect(b, S.Rect);
        for (int v : {S.Rect.left(), S.Rect.top(), w, h})
            PutU32(b, quint32(v));
        PutU32(b, 0x01FF0000); // over, wholly by the source's own alpha
        PutU32(b, 0);
        PutU32(b, 0);
        // The identity transform of the source, as six floats whose bits are written as 32-bit
        // values.
        for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) {
            quint32 v;
            std::memcpy(&v, &f, 4);
            PutU32(b, v);
        }
        PutU32(b, 0); // background colour
        PutU32(b, 0); // colours as RGB
        // Type, size and 100 bytes of fields put the info header at 108, the 100 bytes ReadEmf
        // requires of this record.
        const quint32 offBmi = 108;
        PutU32(b, offBmi);
        PutU32(b, 40);
        PutU32(b, offBmi + 40);
        // Four bytes a pixel: a 10 by 10 picture has 400.
        const qsizetype bits = qsizetype(image.width()) * 4 * image.height();
        PutU32(b, quint32(bits));
        PutU32(b, quint32(S.Image->width()));
        PutU32(b, quint32(S.Image->height()));
        // The bitmap goes straight into the file's body after the record's fields, not
        // through a copy of its own.
        PutU32(body_, EMR_ALPHABLEND);
        // The size counts the fields, a 40-byte info header and four bytes a pixel, as offBmi, the
        // header size and the pixel count above describe.
        PutU32(body_, quint32(8 + b.size() + 40 + bits));
        body_ += b;
        AppendDib32(body_, image);
        ++records_;
    }

    QSize frame_;
    QByteArray body_;
    int records_ = 1;
    // Handles start at 1; index zero is never given to an object.
    int nextHandle_ = 1;
    // Each created object with its handle; the lists only grow, and lookups compare values.
    std::vector<std::pair<MetaPen, quint32>> pens_;
    std::vector<std::pair<MetaBrush, quint32>> brushes_;
    std::vector<std::pair<MetaFont, quint32>> fonts_;
    // What the playing DC has selected, as far as the records written so far set it.
    MetaSelection sel_;
    bool clipped_ = false;
    // The selection at the SaveDC of an open clip, brought back by Unclip.
    MetaSelection saved_;
};

// The bitmap a record at At of Size bytes holds: its header at OffBmi (CbBmi bytes) and its
// bits at OffBits (CbBits bytes), both from the record's start. False when they lie outside
// the record; Image stays null when they are no bitmap read here.
bool RecordDib(const QByteArray& Data, qint64 At, qint64 Size, quint32 OffBmi, quint32 CbBmi, quint32 OffBits,
               quint32 CbBits, bool Alpha, QImage& Image) {
    // The header must start past the type and size, and both parts must lie within the record.
    // Sums are taken in 64 bits, so an OffBmi near 2^32 plus 40 exceeds Size instead of wrapping.
    if (OffBmi < 8 || qint64(OffBmi) + CbBmi > Size || qint64(OffBits) + CbBits > Size) return false;
    // The header and the bits are read as one bitmap when they follow each other.
    if (OffBits == OffBmi + CbBmi || CbBmi >= 40) {
        // The caller has checked that the record lies within Data, so both parts lie within Data
        // as well.
        QByteArray dib = Data.mid(At + OffBmi, CbBmi);
        dib += Data.mid(At + OffBits, CbBits);
        // ReadDib may answer a null image for a bitmap it does not read; the record still counts
        // as well formed.
        Image = ReadDib(reinterpret_cast<const uchar*>(dib.constData()), dib.size(), Alpha);
    }
    return true;
}

// A stretch blit record: where it draws, its picture and its raster operation.
struct StretchBlit {
    QRectF Dest;
    QImage Image;
    quint32 Rop = SRCCOPY;
};

// The stretch blit record at At of Size bytes (at least 80); false when malformed.
bool ReadStretchBlit(ByteReader& R, const QByteArray& Data, qint64 At, qint64 Size, StretchBlit& Out) {
    // The fields start after type and size.
    const qint64 p = At + 8;
    // Destination x and y, then its width and height, which lie further on in the record.
    Out.Dest = QRectF(R.I32(p + 16), R.I32(p + 20), R.I32(p + 64), R.I32(p + 68));
    Out.Rop = R.U32(p + 60);
    return RecordDib(Data, At, Size, R.U32(p + 40), R.U32(p + 44), R.U32(p + 48), R.U32(p + 52), false,
                     Out.Image);
}

} // namespace

// 88 bytes cover every header field ReadEmf reads; the signature lies at 40, after type, size,
// bounds and frame.
bool IsEmf(const QByteArray& Data) {
    ByteReader r(Data);
    return Data.size() >= 88 && r.U32(0) == EMR_HEADER && r.U32(40) == kSignature;
}

QByteArray WriteEmf(const std::vector<MetaShape>& Shapes, QSize Frame) {
    EmfWriter writer(Frame);
    return writer.Finish(Shapes);
}

bool ReadEmf(const QByteArray& Data, QPicture& Picture, QSize& Frame) {
    if (!IsEmf(Data)) return false;
    ByteReader r(Data);
    const quint32 headerSize = r.U32(4);
    // The header must hold the fields read below and lie within the data; the records start right
    // after it.
    if (headerSize < 88 || headerSize > quint32(Data.size())) return false;
    // The picture's frame (hundredths of a millimetre) through the reference device.
    const qint32 fl = r.I32(24), ft = r.I32(28), fr = r.I32(32), fb = r.I32(36);
    const qint32 devX = r.I32(72), devY = r.I32(76), mmX = r.I32(80), mmY = r.I32(84);
    const qint32 bl = r.I32(8), bt = r.I32(12), br = r.I32(16), bb = r.I32(20);
    // Pixels per millimetre of the reference device, or 96 per inch without one. The writer's 960
    // / 254 turns a frame of 0 to 21166 into 21166 * 960 / 254 / 100, about 800 pixels.
    double pxPerMmX = devX > 0 && mmX > 0 ? double(devX) / mmX : 96 / 25.4;
    double pxPerMmY = devY > 0 && mmY > 0 ? double(devY) / mmY : 96 / 25.4;
    QRectF frame;
    // Without a usable frame, the inclusive pixel bounds give it, hence the added one.
    if (fr > fl && fb > ft)
        frame = QRectF(fl * pxPerMmX / 100, ft * pxPerMmY / 100, (double(fr) - fl) * pxPerMmX / 100,
                       (double(fb) - ft) * pxPerMmY / 100);
    else
        frame = QRectF(bl, bt, double(br) - bl + 1, double(bb) - bt + 1);
    const int w = int(std::lround(frame.width())), h = int(std::lround(frame.height()));
    // Empty and oversized frames are refused.
    if (w <= 0 || h <= 0 || w > 30000 || h > 30000) return false;
    Frame = QSize(w, h);

    QPainter painter(&Picture);
    // The frame's top-left corner becomes the picture's origin.
    painter.translate(-frame.left(), -frame.top());
    ShapePlayer player(&painter);
    // Created objects by handle; creating under a handle in use replaces the earlier object.
    std::map<quint32, MetaObject> objects;
    QPointF windowOrg(0, 0), viewportOrg(0, 0);
    bool ended = false;
    const auto point = [&](qint64 at) { return QPointF(r.I32(at), r.I32(at + 4)); };
    const auto rect = [&](qint64 at) {
        // Two corners, as the writer's PutRect puts them.
        return QRectF(QPointF(r.I32(at), r.I32(at + 4)), QPointF(r.I32(at + 8), r.I32(at + 12)));
    };
    // A path being built (between begin and end path records) collects figures instead of
    // drawing them; a clip path record makes the last one the clip.
    QPainterPath path;
    bool inPath = false;
    qint64 at = headerSize;
    int count = 0;
    // Stops at the end record, or when not even a type and size are left.
    while (!ended && at + 8 <= Data.size()) {
        const quint32 type = r.U32(at), size = r.U32(at + 4);
        // A size below eight or beyond the data would read out of range, and a size of 0 would
        // never move on; any of these ends the read.
        if (size < 8 || size % 4 != 0 || qint64(size) > Data.size() - at) return false;
        if (++count > 10000000) return false;
        // The next record follows this one, unless a mask blit takes the one after too.
        const qint64 p = at + 8, end = at + size;
        qint64 next = end;
        // Whether the record holds that many bytes after its type and size.
        const auto need = [&](qint64 bytes) { return p + bytes <= end; };
        switch (type) {
        case EMR_EOF:
            ended = true;
            break;
        case EMR_SETBKMODE:
            if (need(4)) player.SetBkMode(r.I32(p));
            break;
        case EMR_SETTEXTALIGN:
            if (need(4)) player.SetTextAlign(r.I32(p));
            break;
        case EMR_SETPOLYFILLMODE:
            if (need(4)) player.SetFillMode(r.I32(p));
            break;
        case EMR_SETTEXTCOLOR:
            if (need(4)) player.SetTextColor(FromColorRef(r.U32(p)));
            break;
        case EMR_SAVEDC:
            player.Save();
            break;
        case EMR_RESTOREDC:
            // The level is not read: one saved state comes back, as the writer's -1 asks.
            player.Restore();
            break;
        case EMR_BEGINPATH:
            path = QPainterPath();
            inPath = true;
            break;
        case EMR_ENDPATH:
            inPath = false;
            break;
        case EMR_ABORTPATH:
            path = QPainterPath();
            inPath = false;
            break;
        case EMR_CLOSEFIGURE:
            if (inPath) path.closeSubpath();
            break;
        case EMR_SELECTCLIPPATH:
            // A path is made the clip only once it is ended; it is dropped either way.
            if (!inPath) player.ClipPath(path.translated(-windowOrg + viewportOrg));
            path = QPainterPath();
            break;
        case EMR_INTERSECTCLIPRECT:
            if (need(16)) player.IntersectClip(rect(p).translated(-windowOrg + viewportOrg));
            break;
        case EMR_CREATEPEN:
            if (need(20)) {
                MetaObject o;
                o.Kind = MetaObject::Pen;
                // Style from the low four bits; the width is clamped to 0..1000.
                o.P.Style = r.I32(p + 4) & 0xF;
                o.P.Width = std::clamp(r.I32(p + 8), 0, 1000);
                o.P.Color = FromColorRef(r.U32(p + 16));
                objects[r.U32(p)] = o;
            }
            break;
        case EMR_EXTCREATEPEN:
            // Handle, four offsets of a pattern bitmap, then style, width, brush style and colour,
            // as the writer's SelectPen lays them out.
            if (need(44)) {
                MetaObject o;
                o.Kind = MetaObject::Pen;
                o.P.Style = r.I32(p + 20) & 0xF;
                o.P.Width = std::clamp(r.I32(p + 24), 0, 1000);
                o.P.Ends = r.I32(p + 20) & (PS_ENDCAP_MASK | PS_JOIN_MASK);
                o.P.Color = FromColorRef(r.U32(p + 32));
                // A pen with a null brush draws nothing, so it becomes a null pen.
                if (r.U32(p + 28) == BS_NULL) o.P.Style = PS_NULL;
                objects[r.U32(p)] = o;
            }
            break;
        case EMR_CREATEBRUSHINDIRECT:
            if (need(16)) {
                MetaObject o;
                o.Kind = MetaObject::Brush;
                o.B.Style = r.I32(p + 4);
                o.B.Color = FromColorRef(r.U32(p + 8));
                o.B.Hatch = r.I32(p + 12);
                objects[r.U32(p)] = o;
            }
            break;
        case EMR_EXTCREATEFONTINDIRECTW:
            // Handle and 92 bytes, up to the end of the face name.
            if (need(4 + 92)) {
                MetaObject o;
                o.Kind = MetaObject::Font;
                // Sign ignored, height kept within 1..5000.
                o.F.Height = std::clamp(std::abs(r.I32(p + 4)), 1, 5000);
                // Escapement in tenths of a degree, kept below a full turn.
                o.F.Escapement = r.I32(p + 12) % 3600;
                o.F.Weight = r.I32(p + 20);
                o.F.Italic = *r.Bytes(p + 24) != 0;
                o.F.Underline = *r.Bytes(p + 25) != 0;
                o.F.StrikeOut = *r.Bytes(p + 26) != 0;
                QString face;
                // The face name stops at the first zero, or after 32 units.
                for (int i = 0; i < 32; ++i) {
                    const quint16 c = r.U16(p + 32 + 2 * i);
                    if (!c) break;
                    face += QChar(c);
                }
                o.F.Face = face;
                objects[r.U32(p)] = o;
            }
            break;
        case EMR_SELECTOBJECT:
            if (need(4)) {
                const quint32 h = r.U32(p);
                if (h & kStockObject) {
                    const quint32 stock = h & 0x7FFFFFFF;
                    // Stock brushes 0..4 run from white to black: grey 255 - stock * 255 / 4, so
                    // stock 2 gives 255 - 127 = 128. Stock 5 is a null brush, 6 and 7 white and
                    // black pens, and 8 a null pen; any other stock index is ignored.
                    if (stock <= 4)
                        player.SetBrush({BS_SOLID,
                                         qRgb(255 - int(stock) * 255 / 4, 255 - int(stock) * 255 / 4,
                                              255 - int(stock) * 255 / 4),
                                         0,
                                         {}});
                    if (stock == 5) player.SetBrush({BS_NULL, 0, 0, {}});
                    if (stock == 6) player.SetPen({PS_SOLID, 1, qRgb(255, 255, 255)});
                    if (stock == 7) player.SetPen({PS_SOLID, 1, 0});
                    if (stock == 8) player.SetPen({PS_NULL, 1, 0});
                } else if (auto it = objects.find(h); it != objects.end()) {
                    if (it->second.Kind == MetaObject::Pen) player.SetPen(it->second.P);
                    if (it->second.Kind == MetaObject::Brush) player.SetBrush(it->second.B);
                    if (it->second.Kind == MetaObject::Font) player.SetFont(it->second.F);
                }
            }
            break;
        case EMR_DELETEOBJECT:
            if (need(4)) objects.erase(r.U32(p));
            break;
        case EMR_POLYGON:
        case EMR_POLYLINE:
        case EMR_POLYGON16:
        case EMR_POLYLINE16:
            if (need(20)) {
                // The point count follows the four bounds.
                const quint32 n = r.U32(p + 16);
                const bool small = type == EMR_POLYGON16 || type == EMR_POLYLINE16;
                const qint64 each = small ? 4 : 8;
                // A count that is too large, or points that overrun the record, fail the whole
                // read.
                if (n > 10000000 || !need(20 + qint64(n) * each)) return false;
                QVector<QPointF> pts;
                pts.reserve(int(n));
                for (quint32 i = 0; i < n; ++i) {
                    const qint64 q = p + 20 + qint64(i) * each;
                    pts << (small ? QPointF(r.I16(q), r.I16(q + 2)) : point(q));
                }
                // Inside a path the points become a figure, closed for polygons, instead of being
                // drawn.
                if (inPath) {
                    path.addPolygon(QPolygonF(pts));
                    if (type == EMR_POLYGON || type == EMR_POLYGON16) path.closeSubpath();
                } else if (type == EMR_POLYGON || type == EMR_POLYGON16)
                    player.Polygon(pts);
                else
                    player.Polyline(pts);
            }
            break;
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYLINE16:
            if (need(24)) {
                // The counts of the polylines' points, then all their points, which the counts
                // share out whole.
                const quint32 lines = r.U32(p + 16), n = r.U32(p + 20);
                const qint64 each = type == EMR_POLYPOLYLINE16 ? 4 : 8;
                if (lines > 10000000 || n > 10000000 || !need(24 + qint64(lines) * 4 + qint64(n) * each))
                    return false;
                // The points start right after the counts.
                qint64 q = p + 24 + qint64(lines) * 4, total = 0;
                for (quint32 l = 0; l < lines; ++l)
                    total += r.U32(p + 24 + qint64(l) * 4);
                // The counts must share out exactly n points, which keeps the reads below within
                // the bytes already checked; they are summed in 64 bits, so large counts cannot
                // wrap.
                if (total != n) return false;
                for (quint32 l = 0; l < lines; ++l) {
                    const quint32 count = r.U32(p + 24 + qint64(l) * 4);
                    QVector<QPointF> pts;
                    pts.reserve(int(count));
                    for (quint32 i = 0; i < count; ++i, q += each)
                        pts << (each == 4 ? QPointF(r.I16(q), r.I16(q + 2)) : point(q));
                    if (inPath)
                        path.addPolygon(QPolygonF(pts));
                    else
                        player.Polyline(pts);
                }
            }
            break;
        case EMR_RECTANGLE:
            if (need(16)) {
                if (inPath)
                    path.addRect(rect(p));
                else
                    player.Rectangle(rect(p));
            }
            break;
        case EMR_ELLIPSE:
            if (need(16)) {
                if (inPath)
                    path.addEllipse(rect(p));
                else
                    player.Ellipse(rect(p));
            }
            break;
        case EMR_EXTTEXTOUTW:
            if (need(68)) {
                // The reference point follows bounds, graphics mode and scales.
                const QPointF ref = point(p + 28);
                const quint32 n = r.U32(p + 36), offString = r.U32(p + 40), offDx = r.U32(p + 64);
                // The string's offset counts from the record's start, and the string must end
                // within the record.
                if (n > 32767 || !r.Has(at + offString, qint64(n) * 2) ||
                    at + offString + qint64(n) * 2 > end)
                    return false;
                QString text;
                for (quint32 i = 0; i < n; ++i)
                    text += QChar(r.U16(at + offString + 2 * i));
                QVector<qreal> dx;
                // Advances are optional: read only when their offset is set and all n fit in the
                // record.
                if (offDx != 0 && at + offDx + qint64(n) * 4 <= end)
                    for (quint32 i = 0; i < n; ++i)
                        dx << r.I32(at + offDx + 4 * i);
                player.Text(ref, text, dx, 1.0);
            }
            break;
        case EMR_STRETCHDIBITS:
            // At least the 80 bytes ReadStretchBlit reads.
            if (need(72)) {
                StretchBlit blit;
                if (!ReadStretchBlit(r, Data, at, size, blit)) return false;
                // A mask blit and the picture blit over the same place that follows it draw
                // the picture with its transparent parts left out: one picture here, as
                // what they leave does not rest on what lies under.
                const qint64 nextSize = r.Has(end, 8) ? qint64(r.U32(end + 4)) : 0;
                StretchBlit picture;
                // The pair is merged only when the next record is a whole stretch blit within the
                // data, paints with SRCPAINT over the same destination, and the mask was read.
                if (blit.Rop == SRCAND && nextSize >= 80 && nextSize <= Data.size() - end &&
                    r.U32(end) == EMR_STRETCHDIBITS && ReadStretchBlit(r, Data, end, nextSize, picture) &&
                    picture.Rop == SRCPAINT && picture.Dest == blit.Dest && !blit.Image.isNull()) {
                    player.Bitmap(blit.Dest, MaskedPicture(blit.Image, picture.Image));
                    // Both records are consumed.
                    next = end + nextSize;
                } else {
                    player.Blit(blit.Dest, blit.Image, blit.Rop);
                }
            }
            break;
        case EMR_ALPHABLEND:
            if (need(100)) {
                // Destination x, y, width and height.
                const QRectF dest(r.I32(p + 16), r.I32(p + 20), r.I32(p + 24), r.I32(p + 28));
                const quint32 blend = r.U32(p + 32);
                QImage image;
                // A source alpha (the fourth byte's high bit) takes the pixels' own alpha.
                if (!RecordDib(Data, at, size, r.U32(p + 76), r.U32(p + 80), r.U32(p + 84), r.U32(p + 88),
                               (blend >> 24) & 1, image))
                    return false;
                // The part of the picture the record takes, when it lies inside it: its sides
                // are summed wide, as a crafted record may hold any numbers.
                const qint64 sx = r.I32(p + 36), sy = r.I32(p + 40), sw = r.I32(p + 92), sh = r.I32(p + 96);
                // The sides are sums of up to 32-bit values, taken in 64 bits.
                const bool inside = sx >= 0 && sy >= 0 && sw > 0 && sh > 0 && sx + sw <= image.width() &&
                                    sy + sh <= image.height();
                // A part that is not the whole picture is cut out of it.
                if (!image.isNull() && inside && QRect(int(sx), int(sy), int(sw), int(sh)) != image.rect())
                    image = image.copy(int(sx), int(sy), int(sw), int(sh));
                // Save and restore keep the opacity to this one picture.
                painter.save();
                // The constant alpha sits in bits 16 to 23: the writer's 0x01FF0000 gives 255,
                // which is full opacity.
                painter.setOpacity(((blend >> 16) & 0xFF) / 255.0);
                player.Bitmap(dest, image);
                painter.restore();
            }
            break;
        case EMR_CREATEDIBPATTERNBRUSHPT:
            if (need(24)) {
                QImage image;
                // Handle and usage, then header offset and size and pixel offset and size.
                if (!RecordDib(Data, at, size, r.U32(p + 8), r.U32(p + 12), r.U32(p + 16), r.U32(p + 20),
                               false, image))
                    return false;
                MetaObject o;
                o.Kind = MetaObject::Brush;
                o.B.Style = BS_DIBPATTERN;
                // Shared, so copies of the object use one image.
                o.B.Pattern = std::make_shared<const QImage>(std::move(image));
                objects[r.U32(p)] = o;
            }
            break;
        default:
            // Records that change nothing of what is drawn here are passed over.
            break;
        }
        // The read fails as a whole when the reader reports that a read went out of range.
        if (r.Failed()) return false;
        at = next;
    }
    // Ends the painting, so that the QPicture holds what was drawn.
    painter.end();
    // True only when an end record was reached; data that stops before one answers false, though
    // the picture keeps what was drawn.
    return ended;
}

} // namespace platform::metafile
