/*
 * Checks how a series' points are stored as a byte block and read back. Written and Read carry a
 * series through a TMemoryStream into and out of a QByteArray, and Int32 and Double build the
 * expected bytes. The tests check the block's layout: one flag byte, a four-byte point count, then
 * one record per point. They also check that round trips give the same bytes and that stored mark
 * positions are clamped. Other tests cover the flags guessed from a series' contents, short label
 * forms, and EReadError on damaged blocks.
 */
#include "SeriesTestSupport.h"
#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/series/SeriesDataStream.h"
#include "chart/engine/series/SeriesMarks.h"
#include "platform/classes/Streams.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <climits>
#include <cstring>
#include <functional>

namespace {

QByteArray Written(TChartSeries* Series) {
    TMemoryStream m;
    WriteSeriesData(Series, &m);
    // The array is sized from the whole stream and read from its start. An empty stream gives an
    // empty array, with no read made.
    QByteArray bytes(int(m.Size()), 0);
    m.SetPosition(0);
    if (!bytes.isEmpty()) m.ReadBuffer(bytes.data(), int(bytes.size()));
    return bytes;
}

void Read(TChartSeries* Series, const QByteArray& Bytes) {
    TMemoryStream m;
    // With no bytes, nothing is written, so ReadSeriesData sees an empty stream and must raise its
    // own error.
    if (!Bytes.isEmpty()) m.WriteBuffer(Bytes.constData(), int(Bytes.size()));
    m.SetPosition(0);
    ReadSeriesData(Series, &m);
}

// Least significant byte first, so 3 gives 03 00 00 00. The shift works on the unsigned form, so
// -1 gives FF FF FF FF.
QByteArray Int32(int v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((unsigned(v) >> (8 * i)) & 0xFF);
    return b;
}

// The eight bytes of d as they lie in memory.
QByteArray Double(double d) {
    QByteArray b(8, 0);
    std::memcpy(b.data(), &d, 8);
    return b;
}

TEST(DataStream, PlainSequenceStoresOnlyTheMandatoryValues) {
    TChartSeries s(nullptr);
    for (double y : {5, 6, 7})
        s.Add(y);
    const QByteArray bytes = Written(&s);
    // 29 bytes is 1 flag byte, plus a 4-byte count of 3, plus three 8-byte Y values. No X is
    // stored while each X equals its index.
    ASSERT_EQ(bytes.size(), 29);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes.mid(1, 4), Int32(3));
    EXPECT_EQ(bytes.mid(5, 8), Double(5));

    s.SetXValue(2, 5);
    const QByteArray pairs = Written(&s);
    // Once one X differs from its index, each record carries X and Y: 5 + 3 × 16 = 53 bytes, and
    // flag bit 1 is set.
    ASSERT_EQ(pairs.size(), 5 + 3 * 16);
    EXPECT_EQ(pairs[0], 1);

    TChartSeries empty(nullptr);
    // An empty series still writes its flag byte and a count of 0, five bytes in all.
    EXPECT_EQ(Written(&empty), QByteArray(1, 0) + Int32(0));
}

TEST(DataStream, RoundTripsPointsColoursLabelsAndMarkPositionsByteForByte) {
    TThreeListSeries s;
    // TempValue is the third value taken by the next AddXY, so the sizes become 1.5, 2.5 and 3.5.
    s.Sizes->TempValue = 1.5;
    s.AddXY(0, 10, "first", clRed);
    s.Sizes->TempValue = 2.5;
    s.AddXY(2, 20, "");
    s.Sizes->TempValue = 3.5;
    s.AddNullXY(7, 0, QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"));
    // 300 characters, more than a one-byte length can give.
    s.Labels()->SetLabel(1, QString(300, QChar('x')));
    TSeriesMarkPosition p;
    p.LeftTop = {3, 4};
    p.Width = 30;
    p.Height = 12;
    p.ArrowTo = {-1, 2};
    s.Marks()->Positions()->Put(1, &p);
    s.SetManualData(true);

    const QByteArray bytes = Written(&s);
    // All four low flag bits are set by this series' X, colours, labels and mark positions.
    EXPECT_EQ(bytes[0], 1 | 2 | 4 | 8);

    TThreeListSeries back;
    Read(&back, bytes);
    EXPECT_TRUE(back.ManualData());
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.XValues()->Value(2), 7);
    EXPECT_TRUE(back.IsNull(2));
    EXPECT_EQ(back.InternalColor(0), clRed);
    EXPECT_EQ(back.Sizes->Value(1), 2.5);
    EXPECT_EQ(back.XLabel(1), QString(300, QChar('x')));
    EXPECT_EQ(back.XLabel(2), QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"));
    ASSERT_NE(back.Marks()->Positions()->Get(1), nullptr);
    EXPECT_TRUE(back.Marks()->Positions()->Get(1)->Custom);
    EXPECT_EQ(back.Marks()->Positions()->Get(1)->Width, 30);
    // Writing what was read must give the very same bytes.
    EXPECT_EQ(Written(&back), bytes);
}

// A damaged or foreign file can store any int as a mark's place and size: read back, they are
// held within the pixel limit (sizes not below 0), as drawing adds them to other positions.
TEST(DataStream, StoredMarkPositionsAreHeldWithinThePixelLimit) {
    TThreeListSeries s;
    s.AddXY(0, 10, "");
    TSeriesMarkPosition p;
    p.ArrowFrom = {INT_MIN, INT_MAX};
    p.ArrowTo = {INT_MAX, -5};
    p.LeftTop = {INT_MIN, 7};
    p.Width = INT_MAX;
    p.Height = -20;
    s.Marks()->Positions()->Put(0, &p);
    s.SetManualData(true);

    TThreeListSeries back;
    Read(&back, Written(&s));
    const TSeriesMarkPosition* q = back.Marks()->Positions()->Get(0);
    ASSERT_NE(q, nullptr);
    // INT_MIN and INT_MAX come back as -TeePixelLimit and TeePixelLimit. Coordinates in range,
    // such as -5 and 7, are kept.
    EXPECT_EQ(q->ArrowFrom, (TPoint{-TeePixelLimit, TeePixelLimit}));
    EXPECT_EQ(q->ArrowTo, (TPoint{TeePixelLimit, -5}));
    EXPECT_EQ(q->LeftTop, (TPoint{-TeePixelLimit, 7}));
    EXPECT_EQ(q->Width, TeePixelLimit);
    // A negative height of -20 is raised to 0.
    EXPECT_EQ(q->Height, 0);
}

TEST(DataStream, LabelsColoursAndXValuesLateInTheSeriesAreKept) {
    TChartSeries s(nullptr);
    for (int i = 0; i < 10010; ++i)
        s.Add(i);
    s.Labels()->SetLabel(150, "late");
    // A label, a colour and an X set far into 10010 points must each still be found when the
    // contents are guessed.
    EXPECT_TRUE(SeriesGuessContents(&s).Contains(tfLabel));
    s.SetValueColor(10005, clRed);
    EXPECT_TRUE(SeriesGuessContents(&s).Contains(tfColor));
    s.SetXValue(10007, 10007.5);
    EXPECT_TRUE(SeriesGuessContents(&s).Contains(tfNoMandatory));
    TChartSeries back(nullptr);
    Read(&back, Written(&s));
    EXPECT_EQ(back.XLabel(150), "late");
    EXPECT_EQ(back.InternalColor(10005), clRed);
    EXPECT_EQ(back.XValues()->Value(10007), 10007.5);
}

// Written, read back and written again, a series gives the same block: a label, colour or
// custom mark position set past its last point belongs to no point, and flags nothing that the
// records would then carry empty.
TEST(DataStream, WhatIsSetPastTheLastPointFlagsNothing) {
    TSeriesMarkPosition custom;
    custom.LeftTop = {3, 4};
    custom.Width = 30;
    struct Case {
        const char* name;
        std::function<void(TChartSeries*)> set;
        TeeFormatFlags flags;
    };
    const Case cases[] = {
        {"a label", [](TChartSeries* S) { S->SetXLabel(2, "past"); }, {}},
        {"a label there and one on a point",
         [](TChartSeries* S) {
             S->SetXLabel(4, "past");
             S->SetXLabel(1, "on");
         },
         TeeFormatFlags() << tfLabel},
        {"a colour", [](TChartSeries* S) { S->SetValueColor(3, clRed); }, {}},
        {"a custom mark position", [&](TChartSeries* S) { S->Marks()->Positions()->Put(2, &custom); }, {}},
        {"a custom mark position there and one on a point",
         [&](TChartSeries* S) {
             S->Marks()->Positions()->Put(5, &custom);
             S->Marks()->Positions()->Put(0, &custom);
         },
         TeeFormatFlags() << tfMarkPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChartSeries s(nullptr);
        s.Add(1);
        s.Add(2);
        c.set(&s);
        // Only a label or a mark position on an existing point (index 0 or 1) raises a flag.
        EXPECT_EQ(SeriesGuessContents(&s).toBits(), c.flags.toBits());
        const QByteArray bytes = Written(&s);
        TChartSeries back(nullptr);
        Read(&back, bytes);
        EXPECT_EQ(Values(back.YValues()), (std::vector<double>{1, 2}));
        EXPECT_EQ(back.XLabel(1), s.XLabel(1));
        // Nothing past the last point survives the read, so writing again matches.
        EXPECT_EQ(Written(&back), bytes);
    }
}

TEST(DataStream, ReadsShortAndEightBitLabelsAndResortsX) {
    // Flags: own X and labels; two points given out of order, short label forms.
    QByteArray block(1, char(1 | 4));
    block += Int32(2);
    // Each record holds X, Y, a one-byte label length, then that many bytes.
    block += Double(5) + Double(50) + QByteArray(1, 3) + QByteArray("abc");
    // The two bytes are read as 8-bit characters, giving "ét". This record's X of 1 sorts it
    // before the first.
    block += Double(1) + Double(10) + QByteArray(1, 2) + QByteArray("\xe9t", 2);
    TChartSeries s(nullptr);
    Read(&s, block);
    ASSERT_EQ(s.Count(), 2);
    // Points are re-sorted by X on reading: X = 1 moves to index 0.
    EXPECT_EQ(s.XValues()->Value(0), 1);
    EXPECT_EQ(s.XLabel(0), QString::fromUtf8("\xc3\xa9t"));
    EXPECT_EQ(s.XLabel(1), "abc");
}

TEST(DataStream, DamagedBlocksRaiseTheReadError) {
    TChartSeries s(nullptr);
    s.AddXY(0, 1, "a", clRed);
    s.AddXY(3, 2, "bc");
    const QByteArray good = Written(&s);
    // Every truncation of a valid block.
    for (int n = 0; n < good.size(); ++n) {
        TChartSeries r(nullptr);
        // Each proper prefix, from 0 bytes to size - 1, must throw.
        EXPECT_THROW(Read(&r, good.left(n)), EReadError) << n;
    }
    // The cases are a negative count, a huge count, and the unknown flag 0x10. Two more have a
    // label length marker of 255 followed by a length of -5 or 1000 that the bytes cannot hold.
    // The last has a record with an extra double.
    const QByteArray cases[] = {
        QByteArray(1, 0) + Int32(-1),
        QByteArray(1, 0) + Int32(0x7FFFFFFF),
        QByteArray(1, 0x10) + Int32(0),
        QByteArray(1, 4) + Int32(1) + Double(1) + QByteArray(1, char(255)) + Int32(-5),
        QByteArray(1, 4) + Int32(1) + Double(1) + QByteArray(1, char(255)) + Int32(1000),
        // One double too many per record: written by a type with another value list.
        QByteArray(1, 0) + Int32(1) + Double(1) + Double(2),
    };
    for (const QByteArray& c : cases) {
        TChartSeries r(nullptr);
        EXPECT_THROW(Read(&r, c), EReadError) << c.toHex().toStdString();
        // A failed read must not leave the series in its updating state.
        EXPECT_FALSE(r.IsUpdating());
    }
    // A type with one more list reads a base series' block as too short.
    TThreeListSeries three;
    EXPECT_THROW(Read(&three, good), EReadError);
}

} // namespace
