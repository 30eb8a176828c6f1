// A chart holding a series of every registered type (sample points, a label, a null point
// and a point colour each, the last on a custom axis) and a tool of every registered class:
// what the chart-file tests store and load.
#pragma once

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/export/ChartFiles.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QImage>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

inline void FillEveryType(TComponent* Owner, TChart* Chart) {
    Chart->SetBounds(0, 0, 400, 300);
    Chart->Title()->SetCaption(QStringLiteral("Saved <chart> & \"data\""));
    TChartAxis* custom = Chart->CustomAxes()->Get(Chart->CustomAxes()->Add()->Index());
    TTeeSeriesTypes* types = TeeSeriesTypes();
    TChartSeries* last = nullptr;
    for (int i = 0; i < types->Count(); ++i) {
        TTeeSeriesType* t = types->Get(i);
        if (!t->SeriesClass || t->FunctionClass || t->SubIndex != 0) continue;
        TChartSeries* s = CreateNewSeries(Owner, Chart, t->SeriesClass);
        s->FillSampleValues(6);
        s->SetXLabel(1, QStringLiteral("label \"one\", <1>"));
        s->SetValueColor(2, TColor(0x123456));
        s->SetNull(3);
        s->Marks()->SetVisible(true);
        last = s;
    }
    if (last) {
        last->SetVertAxis(aCustomVertAxis);
        last->SetCustomVertAxis(custom);
    }
    for (int i = 0; i < TeeToolTypes()->Count(); ++i)
        Chart->Tools()->Add(TeeToolTypes()->Get(i));
}

// The pixels of Chart drawn on a 300 by 200 bitmap, row by row, read from the bitmap's image
// (a read through the canvas, pixel by pixel, took a fifth of the round trips' time).
inline std::vector<TColor> DrawnPixels(TChart* Chart) {
    std::unique_ptr<TBitmap> b(Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 300, 200}));
    const QImage image = b->Image().convertToFormat(QImage::Format_RGB32);
    std::vector<TColor> out;
    out.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out.push_back(RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return out;
}

inline QByteArray StreamBytes(TMemoryStream& S) {
    return QByteArray(static_cast<const char*>(S.Memory()), qsizetype(S.Size()));
}

// M holding Bytes, read from the start.
inline TMemoryStream* StreamOf(TMemoryStream& M, const QByteArray& Bytes) {
    M.Clear();
    if (!Bytes.isEmpty()) M.WriteBuffer(Bytes.constData(), int(Bytes.size()));
    M.SetPosition(0);
    return &M;
}

// A chart saved to a chart file in memory, and one read back from such bytes.
inline QByteArray SaveChartBytes(TChart* Chart, bool IncludeData, bool Text) {
    TMemoryStream m;
    SaveChartToStream(Chart, &m, IncludeData, Text);
    return StreamBytes(m);
}

// Chart's record as a chart file writes it, each value compared with a new object at its place;
// after a value given to a new object, compared again all of them or only up to that value.
inline QByteArray ChartRecordBytes(TChart* Chart, bool CompareAllAgain) {
    TMemoryStream m;
    {
        TWriter writer(&m, 4096);
        writer.SetRoot(Chart->Owner() ? Chart->Owner() : Chart);
        writer.SetCompareWithNew(true);
        writer.SetCompareAllAgain(CompareAllAgain);
        writer.WriteSignature();
        writer.WriteComponent(Chart);
    }
    return StreamBytes(m);
}

inline void LoadChartBytes(TChart* Chart, const QByteArray& Bytes) {
    TMemoryStream m;
    LoadChartFromStream(Chart, StreamOf(m, Bytes));
}

// The every-type chart's file, in text form with its points.
inline QByteArray EveryTypeFile() {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    FillEveryType(&owner, chart);
    return SaveChartBytes(chart, true, true);
}

// Loads Text (a chart file's text form) with a caller that ends the load at the first
// reading error, or with none (every reading error skipped).
inline void LoadText(TChart* Chart, const QByteArray& Text, bool StopAtErrors) {
    TMemoryStream m;
    TProcTeeCheckError stop;
    if (StopAtErrors) stop = [](const String&, bool& Skip) { Skip = false; };
    LoadChartFromStreamCheck(Chart, StreamOf(m, Text), stop);
}

// Every component the chart owns is a series it lists, one of its tools, or the function of
// such a series.
inline void ExpectNothingUnlisted(TChart* Chart) {
    for (int i = 0; i < Chart->ComponentCount(); ++i) {
        TComponent* c = Chart->Components(i);
        auto* series = dynamic_cast<TChartSeries*>(c);
        auto* tool = dynamic_cast<TTeeCustomTool*>(c);
        auto* function = dynamic_cast<TTeeFunction*>(c);
        const bool listed =
            (series && series->ParentChart() == Chart) || (tool && Chart->Tools()->IndexOf(tool) >= 0) ||
            (function && function->ParentSeries() && function->ParentSeries()->ParentChart() == Chart);
        EXPECT_TRUE(listed) << c->Name().toStdString() << " is owned by the chart but not listed";
    }
}

// What reading File straight over Chart gives, the measure of a load: the chart's series and
// tools freed, then the file read over the chart itself, CheckError asked about each error.
inline void StraightRead(TChart* Chart, const QByteArray& File, TProcTeeCheckError CheckError = {}) {
    Chart->Tools()->Clear();
    Chart->FreeAllSeries();
    TMemoryStream file;
    TMemoryStream binary;
    ConvertTeeToBinary(StreamOf(file, File), &binary);
    binary.SetPosition(4);
    ReadChartRoot(Chart, &binary, CheckError);
}

// A chart drawn before loads as a new one would: the ends of its automatic axes, which drawing
// worked out from the points it held, are not what a file is read over.
inline void ForgetAutomaticEnds(TChart* Chart) {
    for (int i = 0; i < Chart->Axes()->Count(); ++i) {
        TChartAxis* axis = Chart->Axes()->Get(i);
        try {
            if (axis->AutomaticMaximum()) axis->SetMaximum(0);
            if (axis->AutomaticMinimum()) axis->SetMinimum(0);
        } catch (const Exception&) {
            // A manual end on the other side keeps this one where it was.
        }
    }
}
