/*
 * Keeps the table of picture file formats, gives every graphic a generation number that moves on
 * with each change, and implements TPicture, which owns at most one graphic. Graphics are made
 * from a class through newGraphic, found by extension in the format table or, when a stream is
 * read, by class name. TPicture changes its graphic only through Replace, which deletes the old
 * one, routes the new one's OnChange to the picture and fires the picture's own OnChange. The
 * stream property "Data" writes the graphic's class name and bytes, and reads them back into a
 * newly made graphic.
 */
#include "platform/graphics/Graphic.h"

#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"

#include <QByteArray>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

ORVO_IMPLEMENT_CLASS(TGraphic, TPersistent)
ORVO_IMPLEMENT_CLASS(TPicture, TPersistent)

namespace {

// One format: the extension is kept lower-case, the description labels it in GraphicFilter.
struct FileFormat {
    String extension;
    String description;
    TGraphicClass graphicClass;
};

// The registered formats; the built-in ones come first.
std::vector<FileFormat>& formats() {
    // A function-local static is built on the first call, so a registration made during static
    // initialization still finds the built-in entries.
    static std::vector<FileFormat> list = {
        {QStringLiteral("bmp"), QStringLiteral("Bitmaps"), TBitmap::StaticClass()},
        {QStringLiteral("jpg"), QStringLiteral("JPEG Image File"), TJPEGImage::StaticClass()},
        {QStringLiteral("jpeg"), QStringLiteral("JPEG Image File"), TJPEGImage::StaticClass()},
        {QStringLiteral("png"), QStringLiteral("Portable Network Graphics"), TPngImage::StaticClass()},
        {QStringLiteral("ico"), QStringLiteral("Icons"), TIcon::StaticClass()},
    };
    return list;
}

// A null class, one without CreatePlain, or one that makes something other than a TGraphic raises
// EInvalidGraphic naming the class (or "nil"); a wrongly typed object is deleted first.
TGraphic* newGraphic(TGraphicClass cls) {
    TObject* obj = cls && cls->CreatePlain ? cls->CreatePlain() : nullptr;
    auto* g = dynamic_cast<TGraphic*>(obj);
    if (!g) {
        delete obj;
        throw EInvalidGraphic(QStringLiteral("Cannot create a graphic of class %1")
                                  .arg(cls ? cls->ClassName() : QStringLiteral("nil")));
    }
    return g;
}

} // namespace

// Reads from the current position to the end; a position past the end gives an empty array and
// reads nothing.
QByteArray platform::detail::ReadRemainingBytes(TStream* Stream) {
    const Int64 size = Stream->Size() - Stream->Position();
    QByteArray data(int(std::max<Int64>(0, size)), '\0');
    if (!data.isEmpty()) Stream->ReadBuffer(data.data(), int(data.size()));
    return data;
}

// Zero sides pass; each side and the product must stay within the limits, computed in long long.
bool platform::detail::PictureSizeAllowed(long long Width, long long Height) {
    return Width >= 0 && Height >= 0 && Width <= kMaxPictureSide && Height <= kMaxPictureSide &&
           Width * Height <= kMaxPicturePixels;
}

namespace {
// The last generation given to any picture: counted across all of them, so that a number
// never returns, not even for a picture made where a freed one was.
std::atomic<std::uint64_t> lastGeneration{0};
// fetch_add answers the previous value, so the first generation is 1 and 0 is never given; relaxed
// order is enough since only uniqueness matters.
std::uint64_t NextGeneration() {
    return lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

TGraphic::TGraphic() : generation_(NextGeneration()) {}

// Moves the generation on without marking the graphic modified or firing OnChange, unlike Changed.
void TGraphic::PixelsHandedOut() {
    generation_ = NextGeneration();
}

void TGraphic::SetTransparent(bool Value) {
    if (Value == transparent_) return;
    transparent_ = Value;
    Changed(this);
}

// Setting true goes through Changed (new generation and OnChange); clearing only resets the flag.
void TGraphic::SetModified(bool Value) {
    if (Value)
        Changed(this);
    else
        modified_ = false;
}

void TGraphic::Changed(TObject*) {
    generation_ = NextGeneration();
    modified_ = true;
    OnChange.FireOrStop(this, this);
}

// The file stream is closed when it leaves scope, also when loading throws.
void TGraphic::LoadFromFile(const String& FileName) {
    TFileStream s(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&s);
}

void TGraphic::SaveToFile(const String& FileName) {
    TFileStream s(FileName, fmCreate);
    SaveToStream(&s);
}

// A case-insensitive match is replaced in place, keeping its rank: registering "PNG" replaces the
// built-in png entry rather than adding a second one.
void RegisterFileFormat(const String& Extension, const String& Description, TGraphicClass AGraphicClass) {
    auto& list = formats();
    for (auto& f : list) {
        if (f.extension.compare(Extension, Qt::CaseInsensitive) == 0) {
            f = {Extension.toLower(), Description, AGraphicClass};
            return;
        }
    }
    list.push_back({Extension.toLower(), Description, AGraphicClass});
}

// Removes every extension of the class, built-in ones included.
void UnregisterGraphicClass(TGraphicClass AClass) {
    auto& list = formats();
    std::erase_if(list, [AClass](const FileFormat& f) { return f.graphicClass == AClass; });
}

// Accepts ".png" and "png" alike; the first matching entry wins, and no match gives null.
TGraphicClass GraphicClassForExtension(const String& Extension) {
    String ext = Extension;
    if (ext.startsWith(QLatin1Char('.'))) ext = ext.mid(1);
    for (const auto& f : formats())
        if (f.extension.compare(ext, Qt::CaseInsensitive) == 0) return f.graphicClass;
    return nullptr;
}

// The first entry of the class: TJPEGImage gives "jpg", since it comes before "jpeg".
String GraphicExtension(TGraphicClass GraphicClass) {
    for (const auto& f : formats())
        if (f.graphicClass == GraphicClass) return f.extension;
    return {};
}

// For TJPEGImage this gives "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG
// Image File (*.jpeg)|*.jpeg"; a single match has no "All" pair, and a null class takes every
// format.
String GraphicFilter(TGraphicClass GraphicClass) {
    QStringList all, parts;
    for (const auto& f : formats()) {
        if (GraphicClass && !f.graphicClass->InheritsFrom(GraphicClass)) continue;
        const String mask = QStringLiteral("*.") + f.extension;
        all << mask;
        parts << QStringLiteral("%1 (%2)|%2").arg(f.description, mask);
    }
    if (all.isEmpty()) return {};
    const String joined = all.join(QLatin1Char(';'));
    if (all.size() > 1) parts.prepend(QStringLiteral("All (%1)|%1").arg(joined));
    return parts.join(QLatin1Char('|'));
}

// ---- TPicture ----------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() {
    delete graphic_;
}

// The old graphic is deleted before the new one is stored, so the held graphic must not be passed
// in (TakeGraphic skips that case). The change fires even when the picture becomes empty.
void TPicture::Replace(TGraphic* NewGraphic) {
    delete graphic_;
    graphic_ = NewGraphic;
    if (graphic_) graphic_->OnChange = Method(this, &TPicture::GraphicChanged);
    GraphicChanged(this);
}

void TPicture::GraphicChanged(TObject*) {
    OnChange.FireOrStop(this, this);
}

// Copies into a new graphic of the same class; if Assign throws, the copy is freed and the current
// graphic stays.
void TPicture::SetGraphic(TGraphic* Value) {
    if (!Value) {
        Replace(nullptr);
        return;
    }
    TGraphic* copy = newGraphic(Value->ClassType());
    try {
        copy->Assign(Value);
    } catch (...) {
        delete copy;
        throw;
    }
    Replace(copy);
}

// Takes ownership of the graphic itself, without copying it.
void TPicture::TakeGraphic(TGraphic* Value) {
    if (Value != graphic_) Replace(Value);
}

// Moves the graphic: its OnChange is cleared before Source lets it go, Replace routes it to this
// picture, and both pictures fire. A Source without a graphic empties this picture and is not
// notified.
void TPicture::TakeFrom(TPicture* Source) {
    if (!Source || Source == this) return;
    TGraphic* taken = Source->graphic_;
    if (!taken) {
        Replace(nullptr);
        return;
    }
    taken->OnChange = {};
    Source->graphic_ = nullptr;
    Replace(taken);
    Source->GraphicChanged(Source);
}

// A picture source hands over its graphic, a null one emptying this picture through SetGraphic.
void TPicture::Assign(TPersistent* Source) {
    if (!Source) {
        Replace(nullptr);
    } else if (auto* p = dynamic_cast<TPicture*>(Source)) {
        SetGraphic(p->graphic_);
    } else if (auto* g = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(g);
    } else {
        TPersistent::Assign(Source);
    }
}

namespace {
// The formats whose data carries its own byte count in a picture's stream data.
bool sizePrefixed(const TGraphic* Graphic) {
    // Bitmap and JPEG data gets a 32-bit byte count; other formats are read from the shared stream
    // and must find their own end.
    return dynamic_cast<const TBitmap*>(Graphic) || dynamic_cast<const TJPEGImage*>(Graphic);
}

TGraphicClass registeredGraphicClass(const String& Name) {
    for (const auto& f : formats())
        if (Name.compare(f.graphicClass->ClassName(), Qt::CaseInsensitive) == 0) return f.graphicClass;
    return nullptr;
}

// A picture's stream property "Data": the graphic's class name as a short string, then the
// graphic itself (a bitmap or JPEG image as a 32-bit byte count and its file bytes, another
// format as its file bytes); written whenever the picture holds a graphic.
void writePictureData(TPicture* Picture, TStream* Stream) {
    TGraphic* graphic = Picture->Graphic();
    if (!graphic) return;
    // Cut to 255 bytes so the count fits in the single length byte.
    const QByteArray name = graphic->ClassName().toLatin1().left(255);
    const Byte length = Byte(name.size());
    Stream->WriteBuffer(&length, 1);
    Stream->WriteBuffer(name.constData(), int(name.size()));
    TMemoryStream bytes;
    graphic->SaveToStream(&bytes);
    if (sizePrefixed(graphic)) {
        // Written as four bytes in the machine's byte order, read back the same way by
        // readPictureData.
        const int32_t size = int32_t(bytes.Size());
        Stream->WriteBuffer(&size, 4);
    }
    if (bytes.Size() > 0) Stream->WriteBuffer(bytes.Memory(), int(bytes.Size()));
}

void readPictureData(TPicture* Picture, TStream* Stream) {
    Byte length = 0;
    Stream->ReadBuffer(&length, 1);
    QByteArray name(length, Qt::Uninitialized);
    if (length > 0) Stream->ReadBuffer(name.data(), length);
    // Only the registered picture formats are created from stored data.
    TGraphicClass cls = registeredGraphicClass(String::fromLatin1(name));
    if (!cls)
        throw EInvalidGraphic(QStringLiteral("Unknown picture format (%1)").arg(String::fromLatin1(name)));
    std::unique_ptr<TGraphic> g(newGraphic(cls));
    if (sizePrefixed(g.get())) {
        int32_t size = 0;
        Stream->ReadBuffer(&size, 4);
        // Checked against the bytes left in the stream before any buffer is made; a count of 0
        // leaves the new graphic empty.
        if (size < 0 || size > Stream->Size() - Stream->Position())
            throw EInvalidGraphic(QStringLiteral("Picture data is truncated"));
        if (size > 0) {
            std::vector<char> buffer(static_cast<size_t>(size));
            Stream->ReadBuffer(buffer.data(), size);
            TMemoryStream bytes;
            // Copied into a separate stream so the loader sees only its own bytes and the outer
            // stream ends up just past them.
            bytes.WriteBuffer(buffer.data(), size);
            bytes.SetPosition(0);
            g->LoadFromStream(&bytes);
        }
    } else {
        // The loader reads the outer stream directly and leaves it wherever its own format ends.
        g->LoadFromStream(Stream);
    }
    // The decoded graphic itself: a picture of hundreds of megabytes is held once.
    Picture->TakeGraphic(g.release());
}

// With an ancestor picture, data is written only when the graphics differ as objects, compared by
// address.
void definePictureData(TPersistent* Instance, TFiler* Filer) {
    auto* picture = static_cast<TPicture*>(Instance);
    bool hasData = picture->Graphic() != nullptr;
    if (auto* ancestor = dynamic_cast<TPicture*>(Filer->Ancestor()))
        hasData = hasData && picture->Graphic() != ancestor->Graphic();
    Filer->DefineBinaryProperty(
        QStringLiteral("Data"), TStreamProc([picture](TStream* S) { readPictureData(picture, S); }),
        TStreamProc([picture](TStream* S) { writePictureData(picture, S); }), hasData);
}

// Registers the "Data" property during static initialization, before any picture is streamed.
const bool pictureDataDefined = [] {
    platform::detail::RegisterDefineProperties(TPicture::StaticClass(), &definePictureData);
    return true;
}();
} // namespace

// Any graphic that is not a bitmap is deleted and replaced by a new empty bitmap.
TBitmap* TPicture::Bitmap() {
    if (auto* b = dynamic_cast<TBitmap*>(graphic_)) return b;
    Replace(new TBitmap);
    return static_cast<TBitmap*>(graphic_);
}

int TPicture::Width() const {
    return graphic_ ? graphic_->Width() : 0;
}
int TPicture::Height() const {
    return graphic_ ? graphic_->Height() : 0;
}

// The file is loaded into a new graphic before Replace, so a failure leaves the current graphic
// and the unique_ptr frees the new one.
void TPicture::LoadFromFile(const String& FileName) {
    const String ext = QFileInfo(FileName).suffix();
    TGraphicClass cls = GraphicClassForExtension(ext);
    if (!cls) throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
    std::unique_ptr<TGraphic> g(newGraphic(cls));
    g->LoadFromFile(FileName);
    Replace(g.release());
}

// An empty picture writes nothing and creates no file.
void TPicture::SaveToFile(const String& FileName) {
    if (graphic_) graphic_->SaveToFile(FileName);
}
