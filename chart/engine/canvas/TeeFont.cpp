/*
 * Adds spacing between characters and four optional effect objects (gradient, outline pen,
 * picture, shadow) to the platform font. Each effect stays null until its getter is first read, or
 * until a setter or Assign copies one in; the Has* tests report which effects exist when the
 * properties are published. The gradient, outline and shadow are built with EffectChanged as their
 * notifier, so a change inside any of them calls the font's Changed. The destructor tells the
 * canvas held in ICanvas that the font is gone, then frees the effects.
 */
#include "chart/engine/canvas/TeeFont.h"

#include "chart/engine/canvas/TeeCanvas.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Graphic.h"

ORVO_IMPLEMENT_CLASS(TTeeFont, TFont)

TTeeFont::TTeeFont(TNotifyEvent ChangedEvent) {
    // OnChange is stored only after these four setters run, so nothing they raise can reach
    // ChangedEvent.
    SetColor(clBlack);
    SetCharset(DEFAULT_CHARSET);
    SetName(GetDefaultFontName);
    SetSize(GetDefaultFontSize);
    OnChange = ChangedEvent;
}

TTeeFont::~TTeeFont() {
    // The canvas this font was last assigned to is told before the font's memory goes.
    if (ICanvas) ICanvas->FontGone(this);
    delete FPicture;
    delete FOutLine;
    delete FShadow;
    delete FGradient;
}

namespace {
// Copies an optional effect object: a copy of the source's, or none.
template <class T, class Make> void copyEffect(T*& mine, T* theirs, Make make) {
    // An existing object is reused, so a pointer already handed out by a getter keeps pointing at
    // the live copy; make is called only when there is none.
    if (theirs) {
        if (!mine) mine = make();
        mine->Assign(theirs);
    } else {
        // A null source frees our object, so the matching Has* test turns false again.
        delete mine;
        mine = nullptr;
    }
}
} // namespace

void TTeeFont::Assign(TPersistent* Source) {
    // Spacing and effects are copied only from another TTeeFont; the base Assign then copies the
    // plain font settings for any source.
    if (auto* f = dynamic_cast<TTeeFont*>(Source)) {
        copyEffect(FGradient, f->FGradient,
                   [this] { return new TTeeFontGradient(Method(this, &TTeeFont::EffectChanged)); });
        FInterCharSize = f->FInterCharSize;
        copyEffect(FOutLine, f->FOutLine,
                   [this] { return new TChartHiddenPen(Method(this, &TTeeFont::EffectChanged)); });
        copyEffect(FShadow, f->FShadow,
                   [this] { return new TTeeShadow(Method(this, &TTeeFont::EffectChanged)); });
        // The picture is made without a notifier, so changes made inside it do not raise the
        // font's change.
        copyEffect(FPicture, f->FPicture, [] { return new TPicture; });
    }
    TFont::Assign(Source);
}

void TTeeFont::SetInterCharSize(int Value) {
    // A change event fires only on a real change, and it goes straight to OnChange.
    if (FInterCharSize == Value) return;
    FInterCharSize = Value;
    OnChange.FireAndForget(this, this);
}

// The gradient, outline and shadow report through the font, so that they follow whatever
// OnChange the font has now, not the one it had when they were made.
void TTeeFont::EffectChanged(TObject*) {
    Changed();
}

TTeeFontGradient* TTeeFont::Gradient() {
    // Reading the getter creates the object, so HasGradient is true from then on, even if nothing
    // was set on it.
    if (!FGradient) FGradient = new TTeeFontGradient(Method(this, &TTeeFont::EffectChanged));
    return FGradient;
}
void TTeeFont::SetGradient(TTeeFontGradient* Value) {
    copyEffect(FGradient, Value,
               [this] { return new TTeeFontGradient(Method(this, &TTeeFont::EffectChanged)); });
}

TChartHiddenPen* TTeeFont::OutLine() {
    if (!FOutLine) FOutLine = new TChartHiddenPen(Method(this, &TTeeFont::EffectChanged));
    return FOutLine;
}
void TTeeFont::SetOutLine(TChartHiddenPen* Value) {
    copyEffect(FOutLine, Value,
               [this] { return new TChartHiddenPen(Method(this, &TTeeFont::EffectChanged)); });
}

TPicture* TTeeFont::Picture() {
    // Unlike the other three effects, the picture has no change notifier.
    if (!FPicture) FPicture = new TPicture;
    return FPicture;
}
void TTeeFont::SetPicture(TPicture* Value) {
    copyEffect(FPicture, Value, [] { return new TPicture; });
}

TTeeShadow* TTeeFont::Shadow() {
    if (!FShadow) FShadow = new TTeeShadow(Method(this, &TTeeFont::EffectChanged));
    return FShadow;
}
void TTeeFont::SetShadow(TTeeShadow* Value) {
    copyEffect(FShadow, Value, [this] { return new TTeeShadow(Method(this, &TTeeFont::EffectChanged)); });
}

// Stored tests leave out values that match the font's own defaults, and Present ties each effect
// property to its Has* test.
ORVO_PUBLISHED(TTeeFont) {
    using F = TTeeFont;
    P.Property("Charset", &F::Charset, &F::SetCharset).Type(TypeInfoTFontCharset()).Default(DEFAULT_CHARSET);
    P.Property("Color", &F::Color, &F::SetColor).Type(TypeInfoTColor()).Stored(&F::IsColorStored);
    P.Property("Height", &F::Height, &F::SetHeight).Stored(&F::IsHeightStored);
    P.Property("Name", &F::Name, &F::SetName).Stored(&F::IsNameStored);
    P.Property("Style", &F::Style, &F::SetStyle).Stored(&F::IsStyleStored);
    P.Property("Gradient", &F::Gradient, &F::SetGradient).Present(&F::HasGradient);
    P.Property("InterCharSize", &F::InterCharSize, &F::SetInterCharSize).Default(0);
    P.Property("OutLine", &F::OutLine, &F::SetOutLine).Present(&F::HasOutLine);
    P.Property("Picture", &F::Picture, &F::SetPicture).Present(&F::HasPicture);
    P.Property("Shadow", &F::Shadow, &F::SetShadow).Present(&F::HasShadow);
}
