// A panel kept as a plain component stream: written whole with the panel's visibility given
// back (a failing write leaves the old file as it was), read into another panel that keeps
// its own name, malformed input refused, a stream with a property the panel cannot read
// refused whole; a back image keeps its settings through the load.
#include "chart/export/TeeStore.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/pictures/BitmapFilters.h"
#include "chart/engine/series/ChartSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A series whose points cannot be stored: the writer fails in the middle of the panel.
class TUnwritableSeries : public TChartSeries {
    ORVO_CLASS(TUnwritableSeries, TChartSeries)
public:
    explicit TUnwritableSeries(TComponent* AOwner) : TChartSeries(AOwner) {}
    void WriteData(TStream*) override { throw EWriteError(QStringLiteral("disk full")); }
};
ORVO_IMPLEMENT_CLASS(TUnwritableSeries, TChartSeries)

QByteArray PanelBytes(TCustomTeePanel* Panel) {
    TMemoryStream m;
    SaveTeeToStream(Panel, &m);
    return QByteArray(static_cast<const char*>(m.Memory()), qsizetype(m.Size()));
}

// Gives Panel a back image of Width x 2 with settings away from their defaults: tiled or
// centred, inside the walls or not, at a position, with one filter or two.
void GiveBackImage(TCustomTeePanelExtended* Panel, int Width, bool Other) {
    TBackImage* image = Panel->BackImage();
    image->Bitmap()->SetSize(Width, 2);
    image->Bitmap()->Canvas()->SetPixels(1, 1, Other ? TColor(0x0000FF) : TColor(0x00FF00));
    image->SetMode(Other ? pbmCenter : pbmTile);
    image->SetInside(!Other);
    image->SetLeft(Other ? 7 : 3);
    image->SetTop(Other ? 9 : 2);
    image->Filters()->Add(TBlurFilter::StaticClass());
    if (!Other) image->Filters()->Add(TMirrorFilter::StaticClass());
}

} // namespace

// A chart's or a plain panel's back image, stored only while it holds a picture, loads with its
// mode, inside flag, position and filters, into a new panel and into one whose back image has
// other settings and another picture. (The plain panel's class is registered here, as a program
// that stores such panels registers it.)
TEST(TeeStore, ABackImageLoadsWithItsSettings) {
    RegisterClasses({TDraw3D::StaticClass()});
    struct TUnregister {
        ~TUnregister() { UnRegisterClasses({TDraw3D::StaticClass()}); }
    } unregister;
    const std::function<TCustomTeePanelExtended*()> kinds[] = {[] { return new TChart(nullptr); },
                                                             [] { return new TDraw3D(nullptr); }};
    for (const auto& make : kinds) {
        std::unique_ptr<TCustomTeePanelExtended> source(make());
        SCOPED_TRACE(source->ClassName().toStdString());
        source->SetName(QStringLiteral("Panel"));
        GiveBackImage(source.get(), 3, false);
        const QByteArray saved = PanelBytes(source.get());
        for (bool other : {false, true}) {
            SCOPED_TRACE(other ? "into a panel with another back image" : "into a new panel");
            std::unique_ptr<TCustomTeePanelExtended> target(make());
            target->SetName(QStringLiteral("Panel"));
            if (other) GiveBackImage(target.get(), 5, true);
            TMemoryStream m;
            m.WriteBuffer(saved.constData(), int(saved.size()));
            m.SetPosition(0);
            LoadTeeFromStream(target.get(), &m);
            EXPECT_EQ(PanelBytes(target.get()).toStdString(), saved.toStdString());
        }
    }
}

TEST(TeeStore, PanelFileRoundTripsAndKeepsVisibility) {
    QTemporaryDir dir;
    const QString file = dir.filePath("panel.bin");
    TChart source(nullptr);
    source.SetName("Source");
    source.SetView3D(false);
    source.SetMarginLeft(17);
    source.SetVisible(false);
    SaveTeeToFile(&source, file);
    EXPECT_FALSE(source.Visible());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // No chart-file header: the component stream's signature comes first.
    EXPECT_TRUE(bytes.startsWith("TPF0"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    TChart target(nullptr);
    target.SetName("Target");
    LoadTeeFromFile(&target, file);
    EXPECT_EQ(target.Name(), "Target");
    EXPECT_FALSE(target.View3D());
    EXPECT_EQ(target.MarginLeft(), 17);
    // Read back, it was stored visible.
    EXPECT_TRUE(target.Visible());
}

TEST(TeeStore, MalformedStreamIsRefusedAndPanelKeepsItsName) {
    const QByteArray inputs[] = {QByteArray(), QByteArray("TPF"), QByteArray("TPF0\x07TChart\x06", 12),
                                 QByteArray("garbage that is no stream")};
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.toHex().toStdString());
        TChart chart(nullptr);
        chart.SetName("Kept");
        TMemoryStream in;
        in.WriteBuffer(input.constData(), input.size());
        in.SetPosition(0);
        EXPECT_THROW(LoadTeeFromStream(&chart, &in), Exception);
        EXPECT_EQ(chart.Name(), "Kept");
    }
}

TEST(TeeStore, PropertyThePanelCannotReadFailsTheLoad) {
    // Each stream sets the margin first, so that a reader that skipped the bad property
    // would load the rest and say nothing.
    const struct {
        const char* Name;
        const char* Line;
    } cases[] = {
        {"unknown property", "NoSuchProperty = 5"},
        {"text for a number", "MarginTop = 'high'"},
        {"number for a flag", "View3D = 12"},
        {"unknown enumeration value", "MarginUnits = muFurlongs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray text = QByteArray("object Stored: TChart\n  MarginLeft = 23\n  ") + c.Line +
                                "\n  MarginRight = 31\nend\n";
        TMemoryStream source, binary;
        source.WriteBuffer(text.constData(), int(text.size()));
        source.SetPosition(0);
        ObjectTextToBinary(&source, &binary);
        binary.SetPosition(0);
        TChart chart(nullptr);
        chart.SetName("Kept");
        EXPECT_THROW(LoadTeeFromStream(&chart, &binary), Exception);
        EXPECT_EQ(chart.Name(), "Kept");
        EXPECT_NE(chart.MarginRight(), 31);
    }
}

TEST(TeeStore, FailingWriteLeavesTheOldFileAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("panel.bin");
    TChart chart(nullptr);
    chart.SetName("Stored");
    SaveTeeToFile(&chart, file);
    const QByteArray old = FileBytes(file);
    ASSERT_TRUE(old.startsWith("TPF0"));

    auto* failing = new TUnwritableSeries(&chart);
    failing->SetParentChart(&chart);
    failing->AddXY(1, 2);
    failing->SetForceSaveData(true);
    chart.SetVisible(false);
    EXPECT_THROW(SaveTeeToFile(&chart, file), EWriteError);
    EXPECT_EQ(FileBytes(file), old);
    // A file that was not there is not made either.
    EXPECT_THROW(SaveTeeToFile(&chart, dir.filePath("new.bin")), EWriteError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"panel.bin"});
    EXPECT_FALSE(chart.Visible());
}
