// The drawing of a metafile as Windows metafile formats see it: lines, shapes, text and
// bitmaps in pixels, each with the pen, brush and font it is drawn with. A recording is
// turned into such a list by playing it on a paint device whose engine takes each call
// apart (MetafileShapes); the enhanced and the placeable Windows metafile writers then
// write the list, and their readers play records back on a painter.
#pragma once

#include <QImage>
#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::metafile {

// Pen styles, brush styles and other values of the Windows metafile formats.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };
enum : int {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HATCHED = 2,
    BS_PATTERN = 3,
    BS_DIBPATTERN = 5,
    BS_DIBPATTERNPT = 6
};
// Raster operations of the bitmap records: copy, the mask's AND and the picture's OR.
enum : quint32 { SRCCOPY = 0x00CC0020, SRCAND = 0x008800C6, SRCPAINT = 0x00EE0086 };
enum : int { ALTERNATE = 1, WINDING = 2 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { TA_BASELINE = 24 };

// The end-cap and join bits of a wide pen's style.
enum : int {
    PS_ENDCAP_ROUND = 0,
    PS_ENDCAP_SQUARE = 0x100,
    PS_ENDCAP_FLAT = 0x200,
    PS_ENDCAP_MASK = 0xF00,
    PS_JOIN_ROUND = 0,
    PS_JOIN_BEVEL = 0x1000,
    PS_JOIN_MITER = 0x2000,
    PS_JOIN_MASK = 0xF000
};

struct MetaPen {
    int Style = PS_SOLID;
    int Width = 1;
    QRgb Color = 0;
    // How a pen wider than a pixel ends its lines and dashes and joins them: end-cap and
    // join bits. A pen a pixel wide keeps flat ends and mitred joins.
    int Ends = PS_ENDCAP_FLAT | PS_JOIN_MITER;
    auto Key() const { return std::tie(Style, Width, Color, Ends); }
    bool operator==(const MetaPen& O) const { return Key() == O.Key(); }
};

struct MetaBrush {
    int Style = BS_SOLID;
    QRgb Color = 0;
    int Hatch = 0;
    // A pattern brush (BS_DIBPATTERN): the opaque picture it tiles from the device's origin.
    // Brushes of one picture share it, and compare by it.
    std::shared_ptr<const QImage> Pattern;
    auto Key() const { return std::tie(Style, Color, Hatch, Pattern); }
    bool operator==(const MetaBrush& O) const { return Key() == O.Key(); }
};

struct MetaFont {
    // Character height in pixels (the em size).
    int Height = 12;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    // Tenths of a degree, anticlockwise.
    int Escapement = 0;
    QString Face;
    auto Key() const { return std::tie(Height, Weight, Italic, Underline, StrikeOut, Escapement, Face); }
    bool operator==(const MetaFont& O) const { return Key() == O.Key(); }
};

// What a format writer has selected into the device context: it writes a selection only
// when it changes, and a clip saves the selection and puts it back when the clip ends.
struct MetaSelection {
    MetaPen Pen;
    MetaBrush Brush;
    MetaFont Font;
    bool HavePen = false, HaveBrush = false, HaveFont = false;
    int FillMode = ALTERNATE;
    QRgb TextColor = 0;
    bool HaveTextColor = false;
};

// An object a format reader keeps in its table (Other: one it holds a place for but does
// not draw with).
struct MetaObject {
    enum { None, Pen, Brush, Font, Other } Kind = None;
    MetaPen P;
    MetaBrush B;
    MetaFont F;
};

enum class ShapeKind {
    Polyline,
    Polygon,
    Rectangle,
    Ellipse,
    Text,
    Bitmap,
    Clip,
    ClipPath,
    Unclip,
    Polylines
};

// One drawing call. Rectangles, ellipses, clips and bitmaps hold the formats' left, top,
// right and bottom in Rect's coordinates (Rect.right() is the right edge, left out of a
// rectangle as the formats' own calls do). A clip that is no rectangle (ClipPath) holds
// its outline as closed polygons in Paths, filled by FillMode, and its bounds in Rect.
// Polylines holds several open polylines drawn apart with one pen in Paths (the dashes of
// a wide dashed line), which a format that has one writes as one record.
struct MetaShape {
    ShapeKind Kind = ShapeKind::Polyline;
    MetaPen Pen;
    MetaBrush Brush;
    MetaFont Font;
    QRgb TextColor = 0;
    int FillMode = ALTERNATE;
    QVector<QPoint> Points;
    QVector<QPolygon> Paths;
    QRect Rect;
    // Text: baseline start and the advance of each character.
    QPoint At;
    QString Text;
    QVector<int> Dx;
    // Bitmap: drawn stretched into Rect (held apart: a picture is mostly lines, and an
    // image in every shape would be made and moved with each of them).
    std::shared_ptr<const QImage> Image;
};

// The physical size in millimetres of a metafile's reference device, the screen, which a
// device recording a metafile answers as its own: a metafile is drawn in the screen's
// pixels, and what a drawing keeps in the device's physical proportions (a chart's circle,
// round on the screen) comes out in the metafile as on the screen. Empty when there is no
// screen.
QSize ReferenceMillimetres();

// The shapes a recording draws.
std::vector<MetaShape> MetafileShapes(const QPicture& Picture, QSize Frame);

// A paint device of Frame's size that takes what is painted on it apart into shapes as it
// is drawn: the shapes MetafileShapes finds in a recording of the same drawing, without
// the recording. For a drawing that is only written to a file.
class ShapeRecorder {
public:
    explicit ShapeRecorder(QSize Frame);
    ~ShapeRecorder();
    ShapeRecorder(const ShapeRecorder&) = delete;
    ShapeRecorder& operator=(const ShapeRecorder&) = delete;
    class QPaintDevice* PaintDevice() const;
    // The shapes drawn so far (painting on the device has ended); the device starts anew.
    std::vector<MetaShape> Shapes();

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

// The shapes for a format that clips by rectangles only, handed to Out one by one: under
// a clip outline, filled shapes become their part inside it (shapes wholly inside stay as
// they are, shapes wholly outside go), and the rest is clipped by the outline's bounds.
using ShapeSink = std::function<void(const MetaShape&)>;
void ClipShapesToPaths(const std::vector<MetaShape>& Shapes, const ShapeSink& Out);

// Plays shapes on a painter (pen, brush, font and clip as given); used by the readers.
class ShapePlayer {
public:
    explicit ShapePlayer(class QPainter* Painter) : painter_(Painter) {}
    void SetPen(const MetaPen& Pen);
    void SetBrush(const MetaBrush& Brush);
    void SetFont(const MetaFont& Font);
    void SetTextColor(QRgb Color) { textColor_ = Color; }
    void SetTextAlign(int Align) { textAlign_ = Align; }
    void SetBkMode(int Mode) { bkMode_ = Mode; }
    void SetFillMode(int Mode) { fillMode_ = Mode; }
    void Polyline(const QVector<QPointF>& Points);
    void Polygon(const QVector<QPointF>& Points);
    void Rectangle(const QRectF& R);
    void Ellipse(const QRectF& R);
    void Text(QPointF At, const QString& Text, const QVector<qreal>& Dx, qreal Scale);
    void Bitmap(const QRectF& Dest, const QImage& Image);
    // A bitmap record's picture drawn by its raster operation: a copy, or a mask's AND or a
    // picture's OR played alone (the pair of them comes as one picture, MaskedPicture).
    void Blit(const QRectF& Dest, const QImage& Image, quint32 Rop);
    void IntersectClip(const QRectF& R);
    // Intersects the clip with Path, filled by the current fill mode.
    void ClipPath(const class QPainterPath& Path);
    void Save();
    void Restore();

private:
    QPainter* painter_;
    MetaPen pen_;
    MetaBrush brush_;
    MetaFont font_;
    QRgb textColor_ = 0;
    int textAlign_ = 0;
    int bkMode_ = OPAQUE;
    int fillMode_ = ALTERNATE;
    struct State {
        MetaPen pen;
        MetaBrush brush;
        MetaFont font;
        QRgb textColor;
        int textAlign, bkMode, fillMode;
    };
    std::vector<State> saved_;
};

// The pixels of every bitmap among Shapes: what a file writer sizes its body for up front.
qsizetype BitmapPixels(const std::vector<MetaShape>& Shapes);

// Reads a device-independent bitmap (BITMAPINFOHEADER, 1, 4, 8, 24 or 32 bits, no
// compression) at Data; a null image when it is malformed. With Alpha, the fourth byte of
// a 32-bit bitmap's pixels is their alpha, the colours premultiplied by it (as an alpha
// blend record holds them); otherwise it is left out, as a copy does.
QImage ReadDib(const uchar* Data, qint64 Size, bool Alpha = false);
// A 24-bit bottom-up device-independent bitmap of Image (alpha blended onto white).
QByteArray WriteDib(const QImage& Image);
// A 32-bit bottom-up device-independent bitmap of Image's ARGB32 or premultiplied pixels
// as they are, alpha in the fourth byte.
QByteArray WriteDib32(const QImage& Image);
// The same bitmap put at the end of Out.
void AppendDib32(QByteArray& Out, const QImage& Image);
// True when some pixel of Image is not wholly opaque.
bool HasTransparency(const QImage& Image);
// The two bitmaps that draw Image, its pixels under half opaque left out (a part at half
// transparency shows), by a mask blit
// (SRCAND: black where Image shows, white where not) and a picture blit (SRCPAINT: Image,
// black where it does not show). Their alpha bytes, which the raster operations leave out,
// make readers that take a 32-bit bitmap's alpha instead of its raster operation draw the
// same: the mask wholly transparent, the picture opaque where it shows.
std::pair<QImage, QImage> MaskBlits(const QImage& Image);
// The 32-bit bitmap of MaskBlits(Image)'s mask (Mask) or picture, as WriteDib32 writes it,
// put at the end of Out without the two images being made.
void AppendMaskBlitDib32(QByteArray& Out, const QImage& Image, bool Mask);
// What the mask blit of Mask followed by the picture blit of Picture onto the same place
// leave: Picture where Mask is dark, nothing where it is light and Picture black.
QImage MaskedPicture(const QImage& Mask, const QImage& Picture);

// Little-endian reading with bounds: every read past the end sets Failed and yields 0.
class ByteReader {
public:
    ByteReader(const QByteArray& Data) : data_(Data) {}
    qint64 Size() const { return data_.size(); }
    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }
    quint32 U32(qint64 At);
    qint32 I32(qint64 At) { return qint32(U32(At)); }
    quint16 U16(qint64 At);
    qint16 I16(qint64 At) { return qint16(U16(At)); }
    float F32(qint64 At);
    bool Has(qint64 At, qint64 Count) const { return At >= 0 && Count >= 0 && At <= data_.size() - Count; }
    const uchar* Bytes(qint64 At) const { return reinterpret_cast<const uchar*>(data_.constData()) + At; }

private:
    const QByteArray& data_;
    bool failed_ = false;
};

// Little-endian writing.
inline void PutU32(QByteArray& B, quint32 V) {
    const char bytes[4] = {char(V & 0xFF), char((V >> 8) & 0xFF), char((V >> 16) & 0xFF), char(V >> 24)};
    B.append(bytes, 4);
}
inline void PutU16(QByteArray& B, quint16 V) {
    const char bytes[2] = {char(V & 0xFF), char(V >> 8)};
    B.append(bytes, 2);
}
inline quint32 ColorRef(QRgb C) {
    return quint32(qRed(C)) | (quint32(qGreen(C)) << 8) | (quint32(qBlue(C)) << 16);
}
inline QRgb FromColorRef(quint32 C) {
    return qRgb(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}

} // namespace platform::metafile
