// A chart painted twice onto one bitmap, as a window repaints it: each paint of an unchanged
// chart gives the picture the first gave, and painting changes none of the settings the
// chart writes (its own, its series' and its tools', as a chart file stores them).
#pragma once

#include "chart/engine/chart/CustomAxisPanel.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"
#include "platform/graphics/Bitmap.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <string>

// The settings of Part (the chart, or one of its series) as text, each value written where
// reading it into a new chart would not give it back.
inline QString PaintTwiceSettings(TCustomAxisPanel& Chart, TComponent* Part) {
    TMemoryStream binary;
    {
        TWriter writer(&binary, 4096);
        writer.SetRoot(Chart.Owner() ? Chart.Owner() : &Chart);
        writer.SetCompareWithNew(true);
        writer.WriteSignature();
        writer.WriteComponent(Part);
        writer.FlushBuffer();
    }
    binary.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(&binary, &text);
    return QString::fromUtf8(static_cast<const char*>(text.Memory()), qsizetype(text.Size()));
}

struct TTwoPaints {
    QImage First, Second;
    QString Before, After; // the settings before the first paint and after the second
    int PixelsApart() const {
        int n = 0;
        for (int y = 0; y < First.height(); ++y)
            for (int x = 0; x < First.width(); ++x)
                n += First.pixel(x, y) != Second.pixel(x, y);
        return n;
    }
    // The first line of the settings that painting changed, before and after; empty if none.
    std::string ChangedSetting() const {
        const QStringList a = Before.split('\n'), b = After.split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QString x = i < a.size() ? a[i].trimmed() : QString();
            const QString y = i < b.size() ? b[i].trimmed() : QString();
            if (x != y) return (x + " -> " + y).toStdString();
        }
        return {};
    }
};

// Chart drawn twice onto one W x H bitmap; each picture is taken right after its paint, and
// the settings of Part (the whole chart unless given) before and after.
inline TTwoPaints PaintTwice(TCustomAxisPanel& Chart, TComponent* Part = nullptr, int W = 240, int H = 180) {
    if (!Part) Part = &Chart;
    TTwoPaints out;
    out.Before = PaintTwiceSettings(Chart, Part);
    TBitmap bitmap;
    bitmap.SetSize(W, H);
    Chart.Draw(bitmap.Canvas(), TRect{0, 0, W, H});
    out.First = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    Chart.Draw(bitmap.Canvas(), TRect{0, 0, W, H});
    out.Second = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    out.After = PaintTwiceSettings(Chart, Part);
    return out;
}
