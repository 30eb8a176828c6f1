/*
 * TFont keeps a font description (face name, height, ppi, colour, style, charset, pitch,
 * orientation and quality) and builds a GDI HFONT from it only when Handle is asked for. Setters
 * that alter what GDI draws call Change, which retires the current handle and notifies listeners.
 * Colour only notifies. Handle writes the fields into a LOGFONTW, reuses a kept font whose
 * description matches, and otherwise creates a new one. SetHandle works the other way, adopting a
 * handle and reading its LOGFONTW back into the fields. The published properties and the charset
 * name table let streams and editors read and write the font.
 */
#include "platform/graphics/Font.h"

#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObject.h"

#include <algorithm>
#include <cmath>

ORVO_IMPLEMENT_CLASS(TFont, TGraphicsObject)

ORVO_IMPLEMENT_ENUM_TYPE(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
ORVO_IMPLEMENT_SET_TYPE(TFontStyles, TFontStyle)
ORVO_IMPLEMENT_ENUM_TYPE(TFontPitch, "fpDefault", "fpVariable", "fpFixed")

namespace {

constexpr TIdentMapEntry kCharsetIdents[] = {
    {0, "ANSI_CHARSET"},      {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},  {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

// Streams and editors show charset properties by these names.
const bool kCharsetIdentsRegistered = [] {
    // The lambda runs once, while the namespace-scope constant is initialised, so the charset
    // names are registered before any stream code runs.
    RegisterIntegerConsts(TypeInfoTFontCharset(), IdentToCharset, CharsetToIdent);
    return true;
}();

} // namespace

PTypeInfo TypeInfoTFontCharset() {
    // A function-local static builds the type info once, on the first call; its 0..255 range
    // matches the byte-sized lfCharSet.
    static const PTypeInfo info =
        platform::detail::MakeOrdinalType("TFontCharset", tkInteger, otUByte, 0, 255);
    return info;
}

bool CharsetToIdent(int Charset, String& Ident) {
    return IntToIdent(Charset, Ident, kCharsetIdents);
}

bool IdentToCharset(const String& Ident, int& Charset) {
    return IdentToInt(Ident, Charset, kCharsetIdents);
}

// Form resources write a font as "Font.Charset = DEFAULT_CHARSET", "Font.Color =
// clWindowText", "Font.Height = -11", "Font.Name = 'Tahoma'", "Font.Style = []": those
// five are always stored. Size follows from Height and is never stored.
ORVO_PUBLISHED(TFont) {
    P.Property("Charset", &TFont::Charset, &TFont::SetCharset).Type(TypeInfoTFontCharset());
    P.Property("Color", &TFont::Color, &TFont::SetColor).Type(TypeInfoTColor());
    P.Property("Height", &TFont::Height, &TFont::SetHeight);
    P.Property("Name", &TFont::Name, &TFont::SetName);
    P.Property("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
    P.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
    P.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
    P.Property("Style", &TFont::Style, &TFont::SetStyle);
}

TFont::TFont() = default;
TFont::~TFont() = default;

// The handle is retired before listeners are told, so any listener that calls Handle() gets a font
// built from the new values.
void TFont::Change() {
    handles_.Retire();
    Changed();
}

void TFont::Assign(TPersistent* Source) {
    // Copies every field, ppi_ included, then calls Change once; sources that are not fonts fall
    // through to the base class.
    if (auto* f = dynamic_cast<TFont*>(Source)) {
        name_ = f->name_;
        height_ = f->height_;
        ppi_ = f->ppi_;
        color_ = f->color_;
        style_ = f->style_;
        charset_ = f->charset_;
        pitch_ = f->pitch_;
        orientation_ = f->orientation_;
        quality_ = f->quality_;
        Change();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TFont::SetName(const String& Value) {
    // An empty name is ignored, so the font keeps its last non-empty face name.
    if (Value.isEmpty() || Value == name_) return;
    name_ = Value;
    Change();
}

int TFont::Size() const {
    // A negative height is a pixel character height, so it gives a positive point size; for
    // example, height -11 at 96 ppi gives -11*72/96 = -8.25, which rounds to -8 and is returned as
    // 8.
    return -int(std::lround(double(height_) * 72.0 / ppi_));
}

void TFont::SetSize(int Value) {
    // The inverse of Size: 8 points at 96 ppi gives 8*96/72 = 10.67, which rounds to 11 and is
    // stored as height -11.
    SetHeight(-int(std::lround(double(Value) * ppi_ / 72.0)));
}

void TFont::SetHeight(int Value) {
    if (Value == height_) return;
    height_ = Value;
    Change();
}

void TFont::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    Changed(); // the colour is not part of the font object
}

void TFont::SetStyle(TFontStyles Value) {
    if (Value == style_) return;
    style_ = Value;
    Change();
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value == charset_) return;
    charset_ = Value;
    Change();
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value == pitch_) return;
    pitch_ = Value;
    Change();
}

void TFont::SetOrientation(int Value) {
    if (Value == orientation_) return;
    orientation_ = Value;
    Change();
}

void TFont::SetQuality(Byte Value) {
    if (Value == quality_) return;
    quality_ = Value;
    Change();
}

namespace {
// std::equal compares all LF_FACESIZE characters of lfFaceName, including any characters past the
// terminator.
bool SameDescription(const LOGFONTW& a, const LOGFONTW& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::equal(std::begin(a.lfFaceName), std::end(a.lfFaceName), std::begin(b.lfFaceName));
}
} // namespace

HFONT TFont::Handle() {
    // A new font is described only when no current handle exists; a retired handle with an
    // identical description is taken back before CreateFontIndirectW is called.
    if (!handles_.Current()) {
        LOGFONTW lf;
        Describe(lf);
        if (!handles_.Reuse([&](const GdiFont& F) { return SameDescription(F.lf, lf); }))
            handles_.Use(CreateFontIndirectW(&lf));
    }
    return handles_.Current();
}

void TFont::Describe(LOGFONTW& lf) const {
    lf.lfHeight = height_;
    lf.lfEscapement = orientation_;
    lf.lfOrientation = orientation_;
    // Bold maps to FW_BOLD and anything else to FW_NORMAL, so only these two weights are produced.
    lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style_.Contains(fsItalic);
    lf.lfUnderline = style_.Contains(fsUnderline);
    lf.lfStrikeOut = style_.Contains(fsStrikeOut);
    lf.lfCharSet = charset_;
    lf.lfQuality = quality_;
    lf.lfPitchAndFamily = Byte(pitch_);
    // Long names are cut to at most LF_FACESIZE - 1 characters; a 40-character name keeps 31.
    const int n = std::min<int>(int(name_.size()), LF_FACESIZE - 1);
    for (int i = 0; i < n; ++i)
        lf.lfFaceName[i] = name_[i].unicode();
}

void TFont::SetHandle(HFONT Value) {
    // Passing the current handle again does nothing and sends no notification.
    if (Value == handles_.Current()) return;
    handles_.Use(Value);
    // The fields are read back only when the handle has a GdiFont object; pitch, colour and ppi
    // keep their values.
    if (const GdiFont* font = Value.Object()) {
        const LOGFONTW& lf = font->lf;
        name_ = QString::fromUtf16(lf.lfFaceName);
        height_ = lf.lfHeight;
        orientation_ = lf.lfEscapement;
        style_ = {};
        // Any weight of at least FW_SEMIBOLD counts as bold, so a weight of 600 comes back as
        // FW_BOLD on the next Describe.
        if (lf.lfWeight >= FW_SEMIBOLD) style_ << fsBold;
        if (lf.lfItalic) style_ << fsItalic;
        if (lf.lfUnderline) style_ << fsUnderline;
        if (lf.lfStrikeOut) style_ << fsStrikeOut;
        charset_ = lf.lfCharSet;
        quality_ = lf.lfQuality;
    }
    // Changed is called rather than Change, so the handle just adopted stays current.
    Changed();
}
