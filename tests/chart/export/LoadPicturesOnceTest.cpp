// A load decodes each picture of the file once, wherever the file keeps it (the chart's
// sub-objects, the items of its collections such as a custom axis' title and labels fonts),
// and moves it into the chart; the chart's own pictures, wherever it keeps them, are neither
// written nor read again, and stay where the file does not replace them.
#include "chart/engine/axes/ChartAxis.h"
#include "platform/classes/Collection.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bitmap format of its own that counts the bitmaps made of it and those alive.
class TTalliedBitmap : public TBitmap {
    ORVO_CLASS(TTalliedBitmap, TBitmap)
public:
    TTalliedBitmap() {
        ++Made;
        ++Alive;
    }
    ~TTalliedBitmap() override { --Alive; }
    static inline int Made = 0;
    static inline int Alive = 0;
};

ORVO_IMPLEMENT_CLASS(TTalliedBitmap, TBitmap)

// Gives every picture Object keeps in its settings, at any depth of sub-objects and collection
// items, a tallied bitmap of Width x 2 (a picture made only when asked is made); answers the
// bitmaps given.
void GiveTalliedPictures(TPersistent* Object, int Width, std::vector<TGraphic*>& Given, int Depth = 0) {
    if (Depth > 12) return;
    for (PPropInfo p : GetPropList(Object, TTypeKinds{tkClass})) {
        const TClass type = PropType(p)->Data.ClassType;
        if (!type || type->InheritsFrom(TComponent::StaticClass())) continue;
        if (type->InheritsFrom(TPicture::StaticClass())) {
            auto* picture = dynamic_cast<TPicture*>(GetObjectProp(Object, p));
            if (!picture) continue;
            auto* bitmap = new TTalliedBitmap();
            bitmap->SetSize(Width, 2);
            picture->TakeGraphic(bitmap);
            Given.push_back(bitmap);
            continue;
        }
        if (!IsPropPresent(Object, p)) continue;
        TObject* held = GetObjectProp(Object, p);
        if (auto* collection = dynamic_cast<TCollection*>(held)) {
            for (int i = 0; i < collection->Count(); ++i)
                GiveTalliedPictures(collection->Items(i), Width, Given, Depth + 1);
        } else if (auto* sub = dynamic_cast<TPersistent*>(held); sub && sub != Object) {
            GiveTalliedPictures(sub, Width, Given, Depth + 1);
        }
    }
}

// The graphics of the pictures Object keeps, made or not, at any depth.
void HeldGraphics(TPersistent* Object, std::vector<TGraphic*>& Held, int Depth = 0) {
    if (Depth > 12) return;
    for (PPropInfo p : GetPropList(Object, TTypeKinds{tkClass})) {
        if (!IsPropPresent(Object, p)) continue;
        TObject* held = GetObjectProp(Object, p);
        if (!held || dynamic_cast<TComponent*>(held)) continue;
        if (auto* picture = dynamic_cast<TPicture*>(held)) {
            if (picture->Graphic()) Held.push_back(picture->Graphic());
        } else if (auto* collection = dynamic_cast<TCollection*>(held)) {
            for (int i = 0; i < collection->Count(); ++i)
                HeldGraphics(collection->Items(i), Held, Depth + 1);
        } else if (auto* sub = dynamic_cast<TPersistent*>(held); sub && sub != Object) {
            HeldGraphics(sub, Held, Depth + 1);
        }
    }
}

// A chart with Axes custom axes, which keep pictures in their items.
std::unique_ptr<TChart> ChartWithCustomAxes(int Axes) {
    auto chart = std::make_unique<TChart>(nullptr);
    chart->SetBounds(0, 0, 400, 300);
    for (int i = 0; i < Axes; ++i)
        chart->CustomAxes()->Get(chart->CustomAxes()->Add()->Index())->SetMinMax(i, i + 10);
    return chart;
}

class ChartLoadPictures : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFileFormat(QStringLiteral("tbmp"), QStringLiteral("Tallied bitmap"),
                           TTalliedBitmap::StaticClass());
    }
    void TearDown() override { UnregisterGraphicClass(TTalliedBitmap::StaticClass()); }
};

} // namespace

// The file's pictures at every place, the custom axes' among them, into charts with and
// without custom axes of their own that keep pictures: each is decoded once, and the chart
// holds the file's pictures and no other, also when the commit raises (a handler of the
// chart's own refusing a setting that the stand-in took) once the chart holds the whole file.
TEST_F(ChartLoadPictures, EachPictureOfTheFileIsDecodedOnceWhereverItIsKept) {
    std::vector<TGraphic*> given;
    QByteArray file;
    {
        std::unique_ptr<TChart> source = ChartWithCustomAxes(2);
        GiveTalliedPictures(source.get(), 4, given);
        source->LeftAxis()->SetLogarithmic(true);
        file = SaveChartBytes(source.get(), true, true);
    }
    for (bool refusing : {false, true})
        for (int ownAxes : {0, 1}) {
            SCOPED_TRACE(refusing ? "the commit raises" : "the load is accepted");
            SCOPED_TRACE(ownAxes ? "into a chart with a custom axis keeping pictures" : "into a new chart");
            std::unique_ptr<TChart> chart = ChartWithCustomAxes(ownAxes);
            std::vector<TGraphic*> own;
            GiveTalliedPictures(chart.get(), 3, own);
            const int made = TTalliedBitmap::Made;
            if (refusing) {
                chart->LeftAxis()->OnCalcMaxLabel = [](TChartAxis*, int, double&, bool&) {
                    throw Exception(QStringLiteral("refused by the handler"));
                };
                EXPECT_THROW(LoadChartBytes(chart.get(), file), Exception);
            } else {
                LoadChartBytes(chart.get(), file);
            }
            EXPECT_EQ(TTalliedBitmap::Made - made, int(given.size()));
            EXPECT_EQ(TTalliedBitmap::Alive, int(given.size()));
            std::vector<TGraphic*> held;
            HeldGraphics(chart.get(), held);
            EXPECT_EQ(held.size(), given.size());
            for (TGraphic* g : held)
                EXPECT_EQ(g->Width(), 4);
        }
}

// A file that holds no pictures and no custom axes: the chart's own pictures, those of its
// custom axes among them, are neither written nor decoded again and stay where they were.
TEST_F(ChartLoadPictures, TheChartsOwnPicturesStayWithoutBeingDecodedAgain) {
    std::unique_ptr<TChart> chart = ChartWithCustomAxes(2);
    std::vector<TGraphic*> own;
    GiveTalliedPictures(chart.get(), 3, own);
    const int made = TTalliedBitmap::Made;
    LoadChartBytes(chart.get(),
                   QByteArray("object TChart\r\n  Title.Text.Strings = (\r\n    'loaded')\r\nend\r\n"));
    EXPECT_EQ(TTalliedBitmap::Made, made);
    std::vector<TGraphic*> held;
    HeldGraphics(chart.get(), held);
    EXPECT_EQ(held, own);
    EXPECT_EQ(chart->CustomAxes()->Count(), 2);
}
