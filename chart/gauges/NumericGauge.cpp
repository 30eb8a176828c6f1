/*
 * Shows the gauge's value as text in markers set in digital-style fonts. By index, marker 0 holds
 * the formatted value, which ShowValue rewrites whenever the value or its format changes; markers
 * 0 to 2 take their font and shape colours from fixed palette slots. DrawAllValues picks each
 * active marker's font from DigitalFont and draws its text box. The markers are stored as a binary
 * property: a 4-byte little-endian count, then each marker as a separate component stream. On
 * reading, ReadOneMarker accepts only marker classes that have no child components.
 */
#include "chart/gauges/NumericGauge.h"

#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/ResStrings.h"

#include <cstdint>

// Names in the order of the enum's values; dfCustom leaves the marker fonts as they are.
ORVO_IMPLEMENT_ENUM_TYPE(TDigitalFont, "dfBar", "dfDot", "dfCustom")
ORVO_IMPLEMENT_CLASS(TNumericGauge, TCustomGauge)

ORVO_PUBLISHED(TNumericGauge) {
    using S = TNumericGauge;
    P.Property("DigitalFont", &S::DigitalFont, &S::SetDigitalFont).Default(dfBar);
}

// A fixed colour list; callers pass its size minus 1 as the last index.
const std::vector<TColor>& NumericGaugePalette() {
    static const std::vector<TColor> palette{
        TColor(0x00282828), TColor(0x00323232), TColor(0x00646464), TColor(0x0082AAAA), TColor(0x00C8DBDB),
        TColor(0x0082AAAA), TColor(0x00282864), TColor(0x00000000), TColor(0x00646464), TColor(0x00646464),
        TColor(0x00000000), TColor(0x001EC81E), TColor(0x003C73C8), TColor(0x003C73C8), TColor(0x003C73C8),
        TColor(0x000A3296), TColor(0x00828282), TColor(0x00828282), TColor(0x00000000), TColor(0x001E1E1E),
        TColor(0x00282828), TColor(0x00646464), TColor(0x00646464), TColor(0x00646464)};
    return palette;
}

const std::vector<TColor>& LedGaugePalette() {
    // A copy of the numeric palette with its first six entries replaced and slot 20 changed. Slot
    // 20 is the font colour of markers 0 and 1 and the shape colour of marker 2 (see
    // SetGaugePalette).
    static const std::vector<TColor> palette = [] {
        std::vector<TColor> p = NumericGaugePalette();
        const TColor led[] = {TColor(0x007D3705), TColor(0x00C8780A), TColor(0x00A05A05),
                              TColor(0x000A0A0A), TColor(0x000A0A0A), TColor(0x000A0A0A)};
        for (std::size_t i = 0; i < std::size(led); ++i)
            p[i] = led[i];
        p[20] = TColor(0x001E1EFF);
        return p;
    }();
    return palette;
}

namespace {
const String BarFontName = QStringLiteral("DS-Digital");
const String DotFontName = QStringLiteral("Elektra");

[[noreturn]] void BadMarkers() {
    throw EReadError::CreateRes(&SReadError);
}

// One marker of a stored list: a component stream of its own that must name the marker class
// (or one derived from it) and hold no components of its own.
TNumericMarker* ReadOneMarker(TStream* Stream) {
    // A throwaway reader reads the signature, the prefix and the root class name. The stream then
    // goes back to the start so the real reader reads the whole component.
    const Int64 start = Stream->Position();
    String className;
    {
        TReader peek(Stream, 256);
        peek.ReadSignature();
        TFilerFlags flags;
        int childPos = 0;
        peek.ReadPrefix(flags, childPos);
        className = peek.ReadStr();
    }
    Stream->SetPosition(start);
    TClass cls = GetClass(className);
    // The class must be registered, derive from the marker class and be creatable; otherwise
    // nothing is created.
    if (!cls || !cls->InheritsFrom(TNumericMarker::StaticClass()) || !cls->CreateComponent)
        throw EReadError(QStringLiteral("Invalid class type %1").arg(className));
    auto* marker = dynamic_cast<TNumericMarker*>(cls->CreateComponent(nullptr));
    if (!marker) throw EReadError(QStringLiteral("Invalid class type %1").arg(className));
    try {
        TReader reader(Stream, 1024);
        // Any lookup of a nested component's class throws, so a marker stream that holds child
        // components is rejected.
        reader.OnFindComponentClass = TFindComponentClassEvent([](TReader*, const String& Name, TClass&) {
            throw EReadError(QStringLiteral("Invalid class type %1").arg(Name));
        });
        reader.ReadRootComponent(marker);
    } catch (...) {
        FreeObject(marker);
        throw;
    }
    return marker;
}
} // namespace

TNumericGauge::TNumericGauge(TComponent* AOwner) : TCustomGauge(AOwner) {
    FMarkers = new TNumericMarkers(this);
    const std::vector<TColor>& palette = NumericGaugePalette();
    SetGaugePalette(palette, int(palette.size()) - 1);
    // A gauge read from a stream gets the markers stored with it, and no others.
    if (AOwner && AOwner->ComponentState().Contains(csLoading)) return;
    // Order matters: ShowValue writes index 0, and SetGaugePalette colours indices 0 to 2 by
    // position.
    FMarkers->Add(FormatFloat(ValueFormat(), Value()), 36, ppCenter, 20, 4);
    FMarkers->Add(QStringLiteral("MHz"), 18, ppLeftBottom, 20, 4);
    FMarkers->Add(QStringLiteral("FREQ"), 11, ppLeftTop, 4, 20)->Shape()->SetTransparent(false);
}

TNumericGauge::~TNumericGauge() {
    delete FMarkers;
    FMarkers = nullptr;
}

void TNumericGauge::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TNumericGauge*>(Source);
    // Self-assignment is skipped, because Clear would empty the source's list before the copy.
    if (s && s != this) {
        FDigitalFont = s->FDigitalFont;
        FMarkers->Clear();
        for (int i = 0; i < s->FMarkers->Count(); ++i) {
            TNumericMarker* m = s->FMarkers->Marker(i);
            // Null entries are skipped; each copy has no owner and belongs to the list it is
            // appended to.
            if (!m) continue;
            auto* copy = new TNumericMarker(nullptr);
            copy->Assign(m);
            FMarkers->Append(copy);
        }
    }
    inherited::Assign(Source);
}

String TNumericGauge::GetEditorClass() {
    return QStringLiteral("TNumericGaugeEditor");
}

void TNumericGauge::SetParentChart(TCustomAxisPanel* Value) {
    inherited::SetParentChart(Value);
    if (!FMarkers) return;
    for (int i = 0; i < FMarkers->Count(); ++i)
        if (TNumericMarker* m = FMarkers->Marker(i)) m->SetParentChart(FParent);
}

void TNumericGauge::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    inherited::CreateSubGallery(AddSubChart);
    AddSubChart.FireAndForget(this, TeeMsg_LEDGauge);
}

void TNumericGauge::SetSubGallery(TChartSeries* ASeries, int Index) {
    auto* gauge = dynamic_cast<TNumericGauge*>(ASeries);
    // Only index 1, the LED entry, changes anything: dot font and LED palette. Index 0 keeps the
    // defaults.
    if (!gauge || Index != 1) return;
    gauge->SetDigitalFont(dfDot);
    const std::vector<TColor>& palette = LedGaugePalette();
    gauge->SetGaugePalette(palette, int(palette.size()) - 1);
}

bool TNumericGauge::UseAxis() {
    return false;
}

int TNumericGauge::NumSampleValues() {
    return 1;
}

void TNumericGauge::AddSampleValues(int NumValues, bool OnlyMandatory) {
    inherited::AddSampleValues(NumValues, OnlyMandatory);
    // Sample values change the value, so marker 0's text is refreshed.
    ShowValue();
}

void TNumericGauge::PrepareForGallery(bool IsEnabled) {
    inherited::PrepareForGallery(IsEnabled);
    SetValue(RandomValue(30));
    ValueMarker()->SetPosition(ppRightBottom);
    ValueMarker()->Shape()->Font()->SetSize(18);
    UnitsMarker()->Shape()->Font()->SetSize(16);
    TextMarker()->Shape()->Font()->SetSize(12);
}

void TNumericGauge::SetGaugePalette(const std::vector<TColor>& Colors, int LastIndex) {
    inherited::SetGaugePalette(Colors, LastIndex);
    if (!FMarkers) return;
    // Sets one marker's font and shape colours from palette slots; an index with no marker is
    // passed over.
    auto colour = [this](int Index, int FontIndex, int ShapeIndex) {
        if (TNumericMarker* m = FMarkers->Marker(Index)) {
            m->Shape()->Font()->SetColor(GetPaletteColor(FontIndex));
            m->Shape()->SetColor(GetPaletteColor(ShapeIndex));
        }
    };
    colour(0, 20, 4);
    colour(1, 20, 4);
    // The third marker has the first two's colours swapped: slot 4 for its font and slot 20 for
    // its shape.
    colour(2, 4, 20);
}

void TNumericGauge::SetValue(double AValue) {
    // Worked out before the inherited call, after which Value() already equals AValue. With no
    // point yet (Count 0) the text is always refreshed.
    const bool changed = Count() == 0 || Value() != AValue;
    inherited::SetValue(AValue);
    if (changed) ShowValue();
}

void TNumericGauge::SetValueFormat(const String& Value) {
    inherited::SetValueFormat(Value);
    ShowValue();
}

void TNumericGauge::ShowValue() {
    if (!FMarkers) return;
    if (TNumericMarker* m = FMarkers->Marker(0)) m->SetText(FormatFloat(ValueFormat(), Value()));
}

void TNumericGauge::SetDigitalFont(TDigitalFont Value) {
    StoreAndRepaint(FDigitalFont, Value);
}

TNumericMarker* TNumericGauge::MarkerAt(int Index) {
    // Grows the list with empty markers until Index exists: asking for index 4 with three markers
    // adds two.
    while (FMarkers->Count() <= Index)
        FMarkers->Add(String());
    return FMarkers->Marker(Index);
}

void TNumericGauge::DrawAllValues() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    inherited::DrawAllValues();
    // The boxes are placed in the chart's coordinates; the text shape draws relative to the
    // chart's bounds.
    const TRect& bounds = chart->ChartBounds();
    for (int i = 0; i < FMarkers->Count(); ++i) {
        TNumericMarker* m = FMarkers->Marker(i);
        if (!m || !m->Active()) continue;
        // The font name is set again on every draw, so a change of DigitalFont shows at the next
        // paint.
        if (FDigitalFont == dfBar)
            m->Shape()->Font()->SetName(BarFontName);
        else if (FDigitalFont == dfDot)
            m->Shape()->Font()->SetName(DotFontName);
        int lines = 0, x = 0, y = 0;
        // Example: bounds.Left 10 and a box starting at 50 give 40 after the shift below.
        TRect r = m->GetTextBounds(chart, INewRect, lines, x, y);
        r = TRect{r.Left - bounds.Left, r.Top - bounds.Top, r.Right - bounds.Left, r.Bottom - bounds.Top};
        m->Shape()->DrawText(chart, r, lines, m->GetXOffset());
    }
}

// ---- streaming -------------------------------------------------------------------------------

void TNumericGauge::DefineProperties(TFiler* Filer) {
    inherited::DefineProperties(Filer);
    // Written only when at least one marker exists.
    Filer->DefineBinaryProperty(QStringLiteral("InternalMarkers"),
                                TStreamProc(this, &TNumericGauge::ReadMarkers),
                                TStreamProc(this, &TNumericGauge::WriteMarkers), FMarkers->Count() > 0);
}

void TNumericGauge::WriteMarkers(TStream* Stream) {
    std::vector<TNumericMarker*> markers;
    for (int i = 0; i < FMarkers->Count(); ++i)
        if (TNumericMarker* m = FMarkers->Marker(i)) markers.push_back(m);
    // Little-endian whatever the platform: 3 markers are written as the bytes 03 00 00 00.
    const auto count = std::uint32_t(markers.size());
    const unsigned char b[4] = {static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
                                static_cast<unsigned char>(count >> 16),
                                static_cast<unsigned char>(count >> 24)};
    Stream->WriteBuffer(b, 4);
    for (TNumericMarker* m : markers) {
        // Each marker gets its own writer and so its own complete stream, which is what
        // ReadOneMarker reads one at a time.
        TWriter w(Stream, 1024);
        // Compared with a marker made as reading makes it (see ReadOneMarker).
        w.SetCompareWithNew(true);
        w.WriteRootComponent(m);
    }
}

void TNumericGauge::ReadMarkers(TStream* Stream) {
    FMarkers->Clear();
    unsigned char b[4] = {};
    // Fewer than four bytes left for the count is a read error.
    if (Stream->Size() - Stream->Position() < 4) BadMarkers();
    Stream->ReadBuffer(b, 4);
    const auto count = std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                    std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
    // A count above 2^31−1 turns negative as int32 and is rejected.
    if (count < 0) BadMarkers();
    // The count is only what the block claims: each marker is read (and kept) before the next
    // is looked for, and a block that ends early is damage.
    for (std::int32_t i = 0; i < count; ++i) {
        // Markers read before a failure stay in FMarkers.
        if (Stream->Position() >= Stream->Size()) BadMarkers();
        TNumericMarker* marker = nullptr;
        try {
            marker = ReadOneMarker(Stream);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            // Whatever else a damaged marker raises is a read error of the block.
            throw EReadError(e.Message);
        }
        FMarkers->Append(marker);
    }
}
