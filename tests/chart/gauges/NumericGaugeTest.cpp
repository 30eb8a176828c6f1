// The numeric gauge: its three markers and how they are drawn inside the face (once each),
// the digital fonts, the LED variant, the palette, the value and its format, copies, the
// markers' list, streaming with and without defaults, and the stored marker block read from
// damaged or hostile bytes.
#include "chart/gauges/NumericGauge.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"
#include "platform/controls/CustomForm.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatText.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A flat chart with one numeric gauge.
struct NumericChart {
    // The chart is flat with its axes hidden. The gauge is made without an owner and handed to the
    // chart as a series, so the destructor must free it.
    explicit NumericChart(int w = 400, int h = 240) : width(w), height(h) {
        chart.SetBounds(0, 0, w, h);
        chart.SetView3D(false);
        chart.SetAxisVisible(false);
        gauge = new TNumericGauge(nullptr);
        chart.AddSeries(gauge);
    }
    // Runs before the members are destroyed, so the gauge is freed while its chart still exists.
    ~NumericChart() { delete gauge; }
    // Draws the chart and notes where the gauge placed each marker's box (while the chart still
    // draws on the picture's canvas).
    void Draw() {
        // The bitmap is resized and the box list emptied on every call, so Box and At only ever
        // describe the latest drawing.
        target.SetSize(width, height);
        boxes.clear();
        // The handler captures this and asks each marker for its text bounds against the gauge's
        // face rectangle. The line count and the x and y outputs are thrown away. Boxes are stored
        // in the markers' list order, so with the default list index 0 is the value, 1 the units
        // and 2 the text.
        chart.OnAfterDraw = TNotifyEvent([this](TObject*) {
            for (int i = 0; i < gauge->Markers()->Count(); ++i) {
                int lines = 0, x = 0, y = 0;
                boxes.push_back(
                    gauge->Markers()->Marker(i)->GetTextBounds(&chart, gauge->NewRect(), lines, x, y));
            }
        });
        // Draws the whole chart over the full bitmap rectangle, which is what fires the
        // OnAfterDraw handler above.
        chart.Draw(target.Canvas(), TRect{0, 0, width, height});
    }
    // Reads straight from the bitmap's canvas, so it only makes sense after Draw.
    TColor At(int x, int y) { return target.Canvas()->Pixels(x, y); }
    // The box of marker Index in the last drawing.
    TRect Box(int Index) { return boxes.at(std::size_t(Index)); }
    // Pixels of R (right and bottom inclusive) for which Test holds.
    int Count(const TRect& R, const std::function<bool(TColor)>& Test) {
        // Both bounds are inclusive: TRect{0,0,2,2} tests 9 pixels. A rectangle with Right below
        // Left or Bottom below Top tests none and returns 0.
        int n = 0;
        for (int y = R.Top; y <= R.Bottom; ++y)
            for (int x = R.Left; x <= R.Right; ++x)
                if (Test(At(x, y))) ++n;
        return n;
    }
    // Writes the picture when ORVO_SCREENSHOTS names a folder.
    void Screenshot(const char* Name) {
        // An unset or empty variable skips the picture entirely. When a folder is named, it is
        // created if needed and a failed save fails the test.
        const QString folder = qEnvironmentVariable("ORVO_SCREENSHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        EXPECT_TRUE(target.Image().save(QDir(folder).filePath(QString::fromUtf8(Name) + ".png"), "PNG"));
    }
    int width;
    int height;
    // The chart is built before gauge and target because of declaration order, so the constructor
    // body can add the gauge to it.
    TChart chart{nullptr};
    TNumericGauge* gauge = nullptr;
    TBitmap target;
    std::vector<TRect> boxes;
};

// These helpers read a TColor with red in the low byte, then green, then blue. For example,
// 0x001E1EFF gives red 0xFF, green 0x1E and blue 0x1E.
int Red(TColor c) {
    return int(c) & 0xFF;
}
int Green(TColor c) {
    return (int(c) >> 8) & 0xFF;
}
int Blue(TColor c) {
    return (int(c) >> 16) & 0xFF;
}
// Every channel must be under 0x60, so 0x00282828 is dark. Light needs every channel above 0x78,
// which 0x00C8DBDB meets. A colour can be neither.
bool Dark(TColor c) {
    return Red(c) < 0x60 && Green(c) < 0x60 && Blue(c) < 0x60;
}
bool Light(TColor c) {
    return Red(c) > 0x78 && Green(c) > 0x78 && Blue(c) > 0x78;
}
// With 0x001E1EFF, red 0xFF is above 0xC0 and green and blue 0x1E are below 0x60, so it counts as
// pure red.
bool PureRed(TColor c) {
    return Red(c) > 0xC0 && Green(c) < 0x60 && Blue(c) < 0x60;
}

// Shrinks every side by the same amount: By 1 turns {10,10,50,20} into {11,11,49,19}.
TRect Inset(const TRect& R, int By) {
    return TRect{R.Left + By, R.Top + By, R.Right - By, R.Bottom - By};
}

// Deleter for the form's unique_ptr, so the form is released through FreeObject rather than plain
// delete.
struct Free {
    void operator()(TObject* o) const { FreeObject(o); }
};

// The writer lives in its own block so it is destroyed before the stream is rewound and converted.
// The binary form is then turned into the readable text that the streaming test searches.
QByteArray ToText(TComponent* Root) {
    TMemoryStream bin, out;
    {
        TWriter w(&bin);
        w.WriteRootComponent(Root);
    }
    bin.SetPosition(0);
    ObjectBinaryToText(&bin, &out);
    return QByteArray(static_cast<const char*>(out.Memory()), qsizetype(out.Size()));
}

// The writer's block closes before the stream is rewound and read back into Into.
void RoundTrip(TComponent* From, TComponent* Into) {
    TMemoryStream stream;
    {
        TWriter w(&stream);
        w.WriteRootComponent(From);
    }
    stream.SetPosition(0);
    TReader r(&stream);
    r.ReadRootComponent(Into);
}

// A form holding a chart and a numeric gauge named Gauge1.
struct Holder {
    // The form is owned here. The chart is created with the form as its owner and gets no separate
    // release.
    std::unique_ptr<TForm, Free> form{new TForm(nullptr, 0)};
    TChart* chart = nullptr;
    // WithChart false: an empty form to read into.
    explicit Holder(bool WithChart = true) {
        // The root is named so the stream has a name to write and read. With WithChart false,
        // chart stays null.
        form->SetName("Form1");
        if (!WithChart) return;
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
    }
    // Looks the gauge up by name among the form's components. It yields null if nothing is named
    // Gauge1 or the found component is not a numeric gauge.
    TNumericGauge* Gauge() { return dynamic_cast<TNumericGauge*>(form->FindComponent("Gauge1")); }
};

// Each marker is bound to the gauge, its box on the gauge's chart, and none is a chart tool.
void ExpectBound(TNumericGauge* g, TCustomAxisPanel* chart) {
    for (int i = 0; i < g->Markers()->Count(); ++i) {
        SCOPED_TRACE(i);
        TNumericMarker* m = g->Markers()->Marker(i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Gauge(), g);
        // With a null chart this demands that the shapes have no parent chart either.
        EXPECT_EQ(m->Shape()->ParentChart(), chart);
        EXPECT_EQ(m->ParentChart(), nullptr);
    }
    // The tool count can only be checked when a chart is given.
    if (chart) {
        EXPECT_EQ(chart->Tools()->Count(), 0);
    }
}

} // namespace

TEST(NumericGauge, NewGaugeHasItsThreeMarkers) {
    NumericChart nc;
    TNumericGauge* g = nc.gauge;
    EXPECT_EQ(g->Value(), 0);
    EXPECT_EQ(g->DigitalFont(), dfBar);
    EXPECT_FALSE(g->UseAxis());
    EXPECT_EQ(g->NumSampleValues(), 1);
    EXPECT_EQ(g->GetEditorClass(), "TNumericGaugeEditor");
    EXPECT_EQ(g->GaugeColorPalette(), NumericGaugePalette());
    ASSERT_EQ(g->Markers()->Count(), 3);
    struct Want {
        TNumericMarker* marker;
        const char* text;
        int size;
        TAnnotationPosition position;
        TColor font, shape;
        bool transparent;
    };
    // The light box colour and the dark digit colour. The text marker takes them the other way
    // round.
    const TColor light = TColor(0x00C8DBDB), dark = TColor(0x00282828);
    // One row per marker in list order: text, font size, position, font colour, box colour and
    // transparency.
    const Want wants[] = {
        {g->ValueMarker(), "0", 36, ppCenter, dark, light, true},
        {g->UnitsMarker(), "MHz", 18, ppLeftBottom, dark, light, true},
        {g->TextMarker(), "FREQ", 11, ppLeftTop, light, dark, false},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.text);
        TTextShape* s = w.marker->Shape();
        EXPECT_EQ(w.marker->Text(), w.text);
        EXPECT_EQ(s->Font()->Size(), w.size);
        EXPECT_EQ(s->Font()->Name(), "DS-Digital");
        EXPECT_EQ(w.marker->Position(), w.position);
        EXPECT_EQ(s->Font()->Color(), w.font);
        EXPECT_EQ(s->Color(), w.shape);
        EXPECT_EQ(s->Transparent(), w.transparent);
        EXPECT_FALSE(s->Frame()->Visible());
        EXPECT_FALSE(s->Shadow()->Visible());
    }
    ExpectBound(g, &nc.chart);
    EXPECT_EQ(g->Markers()->Gauge(), g);
}

// The value in the middle in the large digits, "MHz" at the bottom left and "FREQ" at the
// top left on its dark box; nothing else dark on the face.
TEST(NumericGauge, DrawsItsMarkersInsideTheFace) {
    NumericChart nc;
    TNumericGauge* g = nc.gauge;
    g->SetValue(88.5);
    nc.Draw();
    nc.Screenshot("numeric-gauge");
    // The face rectangle that every marker box is compared against.
    const TRect face = g->NewRect();
    const TRect value = nc.Box(0);
    const TRect units = nc.Box(1);
    const TRect text = nc.Box(2);
    // Placement inside the face.
    // The box is centred on the text without its margins, so it reaches a little to the right.
    EXPECT_LT(value.Left, (face.Left + face.Right) / 2);
    EXPECT_GT(value.Right, (face.Left + face.Right) / 2);
    // A tolerance of 15 pixels allows for the box reaching further right than the centred text.
    EXPECT_NEAR((value.Left + value.Right) / 2, (face.Left + face.Right) / 2, 15);
    EXPECT_NEAR((value.Top + value.Bottom) / 2, (face.Top + face.Bottom) / 2, 15);
    // Both left-side markers are expected exactly 10 pixels in from the face's left edge.
    EXPECT_EQ(units.Left, face.Left + 10);
    EXPECT_NEAR(units.Bottom, face.Bottom, 2);
    EXPECT_EQ(text.Left, face.Left + 10);
    EXPECT_EQ(text.Top, face.Top + 10);
    EXPECT_GT(value.Bottom - value.Top, units.Bottom - units.Top);
    EXPECT_GT(units.Bottom - units.Top, text.Bottom - text.Top);
    // The value and the units in dark digits on the light face.
    EXPECT_GT(nc.Count(value, Dark), 50);
    EXPECT_GT(nc.Count(units, Dark), 10);
    // Three pixels below the face's top at its centre lies above every marker, so only the face
    // colour should show there.
    EXPECT_TRUE(Light(nc.At((face.Left + face.Right) / 2, face.Top + 3)));
    // "FREQ" in light letters on its dark box.
    EXPECT_EQ(nc.At(text.Left + 1, text.Top + 1), TColor(0x00282828));
    EXPECT_GT(nc.Count(Inset(text, 1), Light), 5);
    // A strip of the face between the boxes holds no text.
    const TRect between{value.Right + 2, face.Top + 2, face.Right - 2, value.Top - 2};
    // These asserts keep the strip non-empty, otherwise a count of 0 would pass without testing
    // anything.
    ASSERT_LT(between.Left, between.Right);
    ASSERT_LT(between.Top, between.Bottom);
    EXPECT_EQ(nc.Count(between, Dark), 0);
}

// The markers are drawn by their gauge only: none joins the chart's tools, so none is drawn
// again at its place on the whole chart.
TEST(NumericGauge, EachMarkerIsDrawnOnce) {
    NumericChart nc(400, 300);
    // The margins move the gauge away from the chart's top-left corner, where a chart-wide
    // annotation would land.
    nc.chart.SetMarginLeft(20);
    nc.chart.SetMarginTop(20);
    TNumericGauge* g = nc.gauge;
    g->Frame()->SetVisible(false);
    // Fuchsia is a colour nothing else on the chart uses, so any fuchsia pixel comes from this
    // box.
    g->TextMarker()->Shape()->SetColor(clFuchsia);
    g->Markers()->Add("more", 11, ppLeftTop, 4, 20);
    int drawn = 0;
    // The handler counts draws of the marker as a tool. The gauge's own drawing is expected not to
    // fire it.
    g->TextMarker()->OnBeforeDraw = TNotifyEvent([&](TObject*) { ++drawn; });
    nc.Draw();
    EXPECT_EQ(nc.chart.Tools()->Count(), 0);
    EXPECT_EQ(drawn, 0);
    const TRect text = nc.Box(2);
    // Confirms the gauge really sits past the corner, so the region checked below lies outside it.
    ASSERT_GT(g->OrigRect().Left, 30);
    ASSERT_GT(g->OrigRect().Top, 30);
    EXPECT_EQ(nc.At(text.Left + 1, text.Top + 1), clFuchsia);
    // Where an annotation of the whole chart at the top left would be.
    EXPECT_NE(nc.At(12, 12), clFuchsia);
    // The region left of and above the gauge must hold no fuchsia at all.
    EXPECT_EQ(nc.Count(TRect{0, 0, g->OrigRect().Left - 1, g->OrigRect().Top - 1},
                       [](TColor c) { return c == clFuchsia; }),
              0);
}

TEST(NumericGauge, DigitalFontSetsTheMarkersFontsWhenDrawn) {
    struct Case {
        TDigitalFont font;
        const char* name;
    };
    const Case cases[] = {{dfBar, "DS-Digital"}, {dfDot, "Elektra"}, {dfCustom, "Courier New"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumericChart nc;
        // Every font is first set to Courier New so the test can see drawing rewrite it. For
        // dfCustom the expected name is that same Courier New, which means the fonts are left
        // alone.
        for (int i = 0; i < 3; ++i)
            nc.gauge->Markers()->Marker(i)->Shape()->Font()->SetName("Courier New");
        nc.gauge->SetDigitalFont(c.font);
        nc.Draw();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(nc.gauge->Markers()->Marker(i)->Shape()->Font()->Name(), c.name);
        EXPECT_GT(nc.Count(nc.Box(0), Dark), 20);
    }
}

TEST(NumericGauge, LedItemOfTheSubGallery) {
    NumericChart nc;
    TNumericGauge* g = nc.gauge;
    std::vector<String> items;
    // Collects each gallery item name offered through the callback.
    struct Sink {
        std::vector<String>* items;
        void Add(const String& s) { items->push_back(s); }
    } sink{&items};
    g->CreateSubGallery(TChartSubGalleryProc(&sink, &Sink::Add));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], "LED");
    // Item 0 is the normal look and item 1 is the LED look, which switches the font, the palette
    // and the colours checked below.
    g->SetSubGallery(g, 0);
    EXPECT_EQ(g->DigitalFont(), dfBar);
    EXPECT_EQ(g->GaugeColorPalette(), NumericGaugePalette());

    g->SetSubGallery(g, 1);
    EXPECT_EQ(g->DigitalFont(), dfDot);
    EXPECT_EQ(g->GaugeColorPalette(), LedGaugePalette());
    EXPECT_EQ(g->Face()->Gradient()->StartColor(), TColor(0x000A0A0A));
    EXPECT_EQ(g->ValueMarker()->Shape()->Font()->Color(), TColor(0x001E1EFF));
    EXPECT_EQ(g->UnitsMarker()->Shape()->Font()->Color(), TColor(0x001E1EFF));
    EXPECT_EQ(g->TextMarker()->Shape()->Color(), TColor(0x001E1EFF));
    EXPECT_EQ(g->TextMarker()->Shape()->Font()->Color(), TColor(0x000A0A0A));
    g->SetValue(42);
    nc.Draw();
    nc.Screenshot("numeric-gauge-led");
    const TRect face = g->NewRect();
    // Red dots on a black face.
    EXPECT_TRUE(Dark(nc.At((face.Left + face.Right) / 2, face.Top + 3)));
    // The value's dots must be red by the PureRed test, which 0x001E1EFF passes.
    EXPECT_GT(nc.Count(nc.Box(0), PureRed), 30);
    EXPECT_EQ(g->ValueMarker()->Shape()->Font()->Name(), "Elektra");
}

TEST(NumericGauge, RegisteredOnTheGaugesPage) {
    TTeeSeriesType* type = TeeSeriesTypes()->Find(TNumericGauge::StaticClass());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->DescriptionText(), TeeMsg_NumericGauge);
    EXPECT_EQ(type->GalleryPageText(), TeeMsg_GalleryGauges);
}

TEST(NumericGauge, PaletteRecoloursTheThreeMarkers) {
    TNumericGauge g(nullptr);
    // A 24-entry palette, black except entries 4 and 20. Those two are the entries that reach the
    // markers.
    std::vector<TColor> palette(24, clBlack);
    palette[4] = clYellow;
    palette[20] = clNavy;
    g.SetGaugePalette(palette, 23);
    // The value and units markers take entry 20 for the font and entry 4 for the box. The text
    // marker takes them the other way round.
    EXPECT_EQ(g.ValueMarker()->Shape()->Font()->Color(), clNavy);
    EXPECT_EQ(g.ValueMarker()->Shape()->Color(), clYellow);
    EXPECT_EQ(g.UnitsMarker()->Shape()->Font()->Color(), clNavy);
    EXPECT_EQ(g.UnitsMarker()->Shape()->Color(), clYellow);
    EXPECT_EQ(g.TextMarker()->Shape()->Font()->Color(), clYellow);
    EXPECT_EQ(g.TextMarker()->Shape()->Color(), clNavy);
    // A list without markers gets none from a palette.
    g.Markers()->Clear();
    g.SetGaugePalette(palette, 23);
    EXPECT_EQ(g.Markers()->Count(), 0);
}

TEST(NumericGauge, ValueMarkerFollowsTheValueAndItsFormat) {
    TNumericGauge g(nullptr);
    int changes = 0;
    g.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    g.SetValue(1234.5678);
    // The default format groups thousands and keeps three decimals: 1234.5678 becomes "1,234.568".
    // With "0.0" it becomes "1234.6".
    EXPECT_EQ(g.ValueMarker()->Text(), "1,234.568");
    EXPECT_EQ(changes, 1);
    g.SetValueFormat("0.0");
    EXPECT_EQ(g.ValueMarker()->Text(), "1234.6");
    // An equal value changes neither the value nor the text.
    g.ValueMarker()->SetText("kept");
    g.SetValue(1234.5678);
    EXPECT_EQ(g.ValueMarker()->Text(), "kept");
    EXPECT_EQ(changes, 1);
    // A new value is rewritten with the current format, so 2 shows as "2.0".
    g.SetValue(2);
    EXPECT_EQ(g.ValueMarker()->Text(), "2.0");
    // Sample values show in the value marker too.
    g.AddSampleValues(1);
    EXPECT_EQ(g.ValueMarker()->Text(), FormatFloat("0.0", g.Value()));
}

TEST(NumericGauge, MarkerListGrowsOnReadingAndShrinksWhenAMarkerGoes) {
    NumericChart nc;
    TNumericGauge* g = nc.gauge;
    // After Clear, asking for the text marker rebuilds all three markers. The value and units come
    // back with empty text and the text marker sits at index 2.
    g->Markers()->Clear();
    TNumericMarker* text = g->TextMarker();
    ASSERT_EQ(g->Markers()->Count(), 3);
    EXPECT_EQ(g->Markers()->Marker(2), text);
    EXPECT_EQ(g->ValueMarker()->Text(), "");
    EXPECT_EQ(g->UnitsMarker()->Text(), "");
    EXPECT_EQ(text->Shape()->Font()->Name(), "DS-Digital");
    EXPECT_TRUE(text->Shape()->Transparent());
    ExpectBound(g, &nc.chart);
    // Deleting a marker takes it out of the list, and the later markers move down one place.
    delete g->UnitsMarker();
    ASSERT_EQ(g->Markers()->Count(), 2);
    EXPECT_EQ(g->Markers()->Marker(1), text);
    // Drawing with an emptied list draws the face alone.
    g->Markers()->Clear();
    EXPECT_NO_THROW(nc.Draw());
    EXPECT_EQ(g->Markers()->Count(), 0);
}

TEST(NumericGauge, AssignCopiesTheMarkersIntoNewOnes) {
    NumericChart nc;
    TNumericGauge source(nullptr);
    source.SetDigitalFont(dfCustom);
    source.UnitsMarker()->SetText("bar");
    source.Markers()->Add("extra", 9, ppRightTop, 3, 5);
    TNumericGauge* g = nc.gauge;
    // Assign must create new markers bound to this gauge. The source's markers stay bound to the
    // source, as the last check shows.
    g->Assign(&source);
    EXPECT_EQ(g->DigitalFont(), dfCustom);
    ASSERT_EQ(g->Markers()->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(g->Markers()->Marker(i), source.Markers()->Marker(i));
        EXPECT_EQ(g->Markers()->Marker(i)->Text(), source.Markers()->Marker(i)->Text());
    }
    EXPECT_EQ(g->Markers()->Marker(3)->Position(), ppRightTop);
    EXPECT_EQ(g->Markers()->Marker(3)->Shape()->Font()->Size(), 9);
    ExpectBound(g, &nc.chart);
    EXPECT_EQ(source.Markers()->Marker(0)->Gauge(), &source);
}

TEST(NumericGauge, PublishedPropertiesAndMarkersRoundTrip) {
    TNumericGauge g(nullptr);
    g.SetDigitalFont(dfDot);
    g.SetValue(12.5);
    g.UnitsMarker()->SetText("bar");
    g.UnitsMarker()->SetPosition(ppRightTop);
    g.UnitsMarker()->Shape()->Font()->SetSize(20);
    g.UnitsMarker()->Shape()->Font()->SetColor(clLime);
    g.UnitsMarker()->Shape()->SetColor(clNavy);
    g.UnitsMarker()->Shape()->SetTransparent(false);
    g.TextMarker()->Shape()->Font()->SetName("Courier New");
    g.Markers()->Add("extra", 9, ppRightBottom, 3, 5);
    // The gauge read back has no owner and no chart. Its markers' shapes are therefore expected
    // without a parent chart.
    TNumericGauge back(nullptr);
    RoundTrip(&g, &back);
    EXPECT_EQ(back.DigitalFont(), dfDot);
    // The stored markers replace the new gauge's own.
    ASSERT_EQ(back.Markers()->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TNumericMarker* a = g.Markers()->Marker(i);
        TNumericMarker* b = back.Markers()->Marker(i);
        EXPECT_EQ(b->Text(), a->Text());
        EXPECT_EQ(b->Position(), a->Position());
        EXPECT_EQ(b->Shape()->Font()->Name(), a->Shape()->Font()->Name());
        EXPECT_EQ(b->Shape()->Font()->Size(), a->Shape()->Font()->Size());
        EXPECT_EQ(b->Shape()->Font()->Color(), a->Shape()->Font()->Color());
        EXPECT_EQ(b->Shape()->Color(), a->Shape()->Color());
        EXPECT_EQ(b->Shape()->Transparent(), a->Shape()->Transparent());
    }
    EXPECT_EQ(back.Markers()->Marker(1)->Text(), "bar");
    // The value marker's text comes from the stored value 12.5.
    EXPECT_EQ(back.Markers()->Marker(0)->Text(), "12.5");
    ExpectBound(&back, nullptr);
}

// In a form: defaults and an empty list are left out, and a gauge read from a stream holds the
// stored markers and no others.
TEST(NumericGauge, StreamsInAFormWithoutDefaults) {
    // The gauge is owned by the form, so it is written as one of the form's components and read
    // back by name.
    auto make = [](Holder& h) {
        auto* g = new TNumericGauge(h.form.get());
        g->SetName("Gauge1");
        g->SetParentChart(h.chart);
        return g;
    };
    {
        Holder h;
        TNumericGauge* g = make(h);
        // With the list emptied and the font left at dfBar, neither property should appear in the
        // text.
        g->Markers()->Clear();
        const QByteArray text = ToText(h.form.get());
        EXPECT_FALSE(text.contains("DigitalFont")) << text.toStdString();
        EXPECT_FALSE(text.contains("InternalMarkers")) << text.toStdString();
        Holder back(false);
        RoundTrip(h.form.get(), back.form.get());
        ASSERT_NE(back.Gauge(), nullptr);
        EXPECT_EQ(back.Gauge()->Markers()->Count(), 0);
        EXPECT_EQ(back.Gauge()->DigitalFont(), dfBar);
    }
    {
        Holder h;
        TNumericGauge* g = make(h);
        g->SetDigitalFont(dfCustom);
        // Deleting the text marker leaves two markers. These are the ones stored and the only ones
        // read back.
        delete g->TextMarker();
        g->UnitsMarker()->SetText("rpm");
        const QByteArray text = ToText(h.form.get());
        EXPECT_TRUE(text.contains("DigitalFont = dfCustom")) << text.toStdString();
        EXPECT_TRUE(text.contains("InternalMarkers")) << text.toStdString();
        Holder back(false);
        RoundTrip(h.form.get(), back.form.get());
        TNumericGauge* b = back.Gauge();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->DigitalFont(), dfCustom);
        ASSERT_EQ(b->Markers()->Count(), 2);
        EXPECT_EQ(b->Markers()->Marker(0)->Text(), "0");
        EXPECT_EQ(b->Markers()->Marker(1)->Text(), "rpm");
        TChart* chart = dynamic_cast<TChart*>(back.form->FindComponent("Chart1"));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(b->ParentChart(), chart);
        ExpectBound(b, chart);
    }
}

// ---- the stored marker block from untrusted bytes --------------------------------------------

namespace {
// A component stream of one object from its text form.
QByteArray Component(const char* Text) {
    // Converts an object in text form into the binary component stream that the marker reader
    // expects.
    TMemoryStream in, bin;
    in.WriteBuffer(Text, int(std::strlen(Text)));
    in.SetPosition(0);
    ObjectTextToBinary(&in, &bin);
    return QByteArray(static_cast<const char*>(bin.Memory()), qsizetype(bin.Size()));
}

// Writes n as four little-endian bytes: 2 gives 02 00 00 00 and -1 gives FF FF FF FF.
QByteArray Count(std::int32_t n) {
    const auto u = std::uint32_t(n);
    const char b[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char((u >> 24) & 0xFF)};
    return QByteArray(b, 4);
}

// Two single-marker components that the cases below join after a count.
const QByteArray One = Component("object TNumericMarker\n  Text = 'one'\nend\n");
const QByteArray Two = Component("object TNumericMarker\n  Text = 'two'\nend\n");
} // namespace

TEST(NumericGauge, StoredMarkersAreReadOneAtATimeAndOnlyAsMarkers) {
    struct Case {
        const char* name;
        QByteArray block;
        bool fails;
        std::vector<const char*> kept;
    };
    // Each block is a count followed by components. The fails field says whether EReadError is
    // expected, and kept lists the texts of the markers left afterwards.
    const Case cases[] = {
        {"two markers", Count(2) + One + Two, false, {"one", "two"}},
        {"no markers", Count(0), false, {}},
        {"a count far beyond the block", Count(0x7FFFFFFF) + One, true, {"one"}},
        {"a negative count", Count(-1) + One, true, {}},
        {"no count", QByteArray("\x01\x00", 2), true, {}},
        {"the second marker cut short", Count(2) + One + Two.left(Two.size() - 3), true, {"one"}},
        {"an annotation that is not a marker",
         Count(3) + One + Component("object TAnnotationTool\n  Text = 'intruder'\nend\n") + Two,
         true,
         {"one"}},
        {"a chart in place of a marker", Count(2) + One + Component("object TChart\nend\n"), true, {"one"}},
        {"a class no one registered", Count(1) + Component("object TNoSuchMarker\nend\n"), true, {}},
        {"a marker holding a component",
         Count(2) + One + Component("object TNumericMarker\n  object Inner: TNumericMarker\n  end\nend\n"),
         true,
         {"one"}},
        {"bytes that are no component", Count(1) + QByteArray("TPF0\xff\xff\xff", 7), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumericChart nc;
        TNumericGauge* g = nc.gauge;
        // Every case starts from a fresh gauge with its three markers. Afterwards the list must
        // hold exactly the kept markers, so reading replaces the old ones even when it fails.
        ASSERT_EQ(g->Markers()->Count(), 3);
        TMemoryStream m;
        m.WriteBuffer(c.block.constData(), int(c.block.size()));
        m.SetPosition(0);
        if (c.fails)
            EXPECT_THROW(g->ReadMarkers(&m), EReadError);
        else
            EXPECT_NO_THROW(g->ReadMarkers(&m));
        ASSERT_EQ(g->Markers()->Count(), int(c.kept.size()));
        for (std::size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(g->Markers()->Marker(int(i))->Text(), c.kept[i]);
        // Whatever was kept must still be bound to the gauge and drawable.
        ExpectBound(g, &nc.chart);
        EXPECT_NO_THROW(nc.Draw());
    }
}

// A damaged block inside a stored gauge fails the read with the stream's error; the gauge keeps
// the markers read before the damage.
TEST(NumericGauge, DamagedMarkersFailTheGaugesRead) {
    TNumericGauge g(nullptr);
    // The gauge is reduced to two markers, "one" and "two".
    g.Markers()->Clear();
    g.Markers()->Add("one");
    g.Markers()->Add("two");
    TMemoryStream stream;
    {
        TWriter w(&stream);
        w.WriteRootComponent(&g);
    }
    // The second marker's text is the last thing of the block: spoil its class name instead.
    QByteArray bytes(static_cast<const char*>(stream.Memory()), qsizetype(stream.Size()));
    // Searching again after the first match finds the second marker's class name.
    const qsizetype second = bytes.indexOf("TNumericMarker", bytes.indexOf("TNumericMarker") + 1);
    ASSERT_GT(second, 0);
    // Changing a letter of that class name makes the second component name a class that is not
    // registered.
    bytes[second + 1] = 'X';
    TMemoryStream damaged;
    damaged.WriteBuffer(bytes.constData(), int(bytes.size()));
    damaged.SetPosition(0);
    TNumericGauge back(nullptr);
    TReader r(&damaged);
    // The read fails with the stream's error. The first marker, read before the damage, stays and
    // is bound to the new gauge.
    EXPECT_THROW(r.ReadRootComponent(&back), EReadError);
    ASSERT_EQ(back.Markers()->Count(), 1);
    EXPECT_EQ(back.Markers()->Marker(0)->Text(), "one");
    EXPECT_EQ(back.Markers()->Marker(0)->Gauge(), &back);
}
