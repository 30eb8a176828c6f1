// The series galleries while other code frees what they were opened for: a series or a
// chart freed during the gallery's modal loop is neither read nor changed afterwards.
#include "EditorBaseTestSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/TeeGalleryPanel.h"
#include "chart/editor/TeeGally.h"
#include "chart/engine/chart/Chart.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/controls/TabControl.h"

#include <QTemporaryDir>

#include <functional>
#include <string>

using namespace editortest;

namespace {

struct GalleryLifetime : ::testing::Test {
    QTemporaryDir dir;
    Owned<TForm> form{new TForm(nullptr, 0)};
    TChart* chart = nullptr;
    TChartListBox* list = nullptr;
    void SetUp() override {
        SetRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
        form->SetClientSize(400, 300);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 200);
        list = new TChartListBox(form.get());
        list->SetParent(form.get());
        list->SetBounds(300, 0, 100, 200);
        list->SetChart(chart);
        list->SetAskDelete(false);
        for (TClass cls :
             {TLineSeries::StaticClass(), TAreaSeries::StaticClass(), TLineSeries::StaticClass()}) {
            auto* s = static_cast<TChartSeries*>(cls->CreateComponent(form.get()));
            s->SetTitle(QString(QChar(u'A' + chart->SeriesCount())));
            s->SetParentChart(chart);
        }
        form->Show();
    }
    void TearDown() override {
        form.reset();
        SetRegistryFileName(QString());
    }
    // Deletes the series of Row as the list's Delete does.
    void deleteRow(int Row) {
        list->ClearSelection();
        list->SetSelected(Row, true);
        list->SetItemIndex(Row);
        list->DeleteSeries();
    }
    QStringList titles() const {
        QStringList out;
        for (int i = 0; i < chart->SeriesCount(); ++i)
            out << chart->Series(i)->Title() + u':' + chart->Series(i)->ClassName();
        return out;
    }
    // Answers the standard gallery: Meanwhile runs while it shows, then the thumbnail of
    // Picked is chosen with a double click (OK).
    ModalHook gallery(std::function<void(TTeeGallery*)> Meanwhile, TClass Picked) {
        return ModalHook([Meanwhile, Picked](TCustomForm* Form) {
            auto* g = dynamic_cast<TTeeGallery*>(Form);
            if (!g) return int(mrCancel);
            Form->Show();
            Meanwhile(g);
            TChartGalleryPanel* panel = g->ChartGalleryPanel1;
            for (int i = 0; i < panel->Charts()->Count(); ++i)
                if (TGalleryChart* c = panel->GetChart(i); c->SeriesCount() > 0 &&
                                                           c->Series(0)->ClassType() == Picked &&
                                                           !c->Series(0)->FunctionType()) {
                    DoubleClick(c, 10, 10);
                    break;
                }
            return int(Form->ModalResult());
        });
    }
};

// Rows 0 and 1 are selected and retyped to bars while one of them is deleted. The first
// series gives the type to the others: without it nothing changes.
struct RetypeCase {
    const char* name;
    int deleted;          // row deleted while the gallery shows
    QStringList expected; // the chart's series afterwards
};

const RetypeCase RetypeCases[] = {
    {"FirstDeleted", 0, {"B:TAreaSeries", "C:TLineSeries"}},
    {"SecondDeleted", 1, {"A:TBarSeries", "C:TLineSeries"}},
};

struct GalleryRetype : GalleryLifetime, ::testing::WithParamInterface<RetypeCase> {};

} // namespace

TEST_P(GalleryRetype, SeriesDeletedWhileTheChangeGalleryShowsIsNotRetyped) {
    const RetypeCase& c = GetParam();
    list->ClearSelection();
    list->SetSelected(0, true);
    list->SetSelected(1, true);
    list->SetItemIndex(0);
    auto hook = gallery([&](TTeeGallery*) { deleteRow(c.deleted); }, TBarSeries::StaticClass());
    list->ChangeTypeSeries(list);
    EXPECT_EQ(titles(), c.expected);
    EXPECT_EQ(list->Items()->Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, GalleryRetype, ::testing::ValuesIn(RetypeCases),
                         [](const ::testing::TestParamInfo<RetypeCase>& Info) {
                             return std::string(Info.param.name);
                         });

TEST_F(GalleryLifetime, ChangeGalleryClearsTheCallersSeriesWhenItWasFreed) {
    TChartSeries* series = chart->Series(1);
    auto hook = gallery([&](TTeeGallery*) { FreeObject(series); }, TBarSeries::StaticClass());
    TChartSeries* held = series;
    EXPECT_EQ(ChangeSeriesTypeGallery(form.get(), held), nullptr);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(titles(), QStringList({"A:TLineSeries", "C:TLineSeries"}));
}

TEST_F(GalleryLifetime, AddingStillAddsWhenThePreselectedSeriesIsDeleted) {
    list->SelectSeries(1);
    // The gallery's pages are built again on another tab, preselecting by the series.
    auto hook = gallery(
        [&](TTeeGallery* g) {
            deleteRow(1);
            if (g->TabPages->Tabs()->Count() > 1) {
                g->TabPages->SetTabIndex(1);
                g->TabPages->SetTabIndex(0);
                g->TabPagesChange(g->TabPages);
            }
        },
        TAreaSeries::StaticClass());
    TChartSeries* made = list->AddSeriesGallery();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassType(), TAreaSeries::StaticClass());
    EXPECT_EQ(made->Owner(), chart->Owner());
    EXPECT_EQ(chart->SeriesCount(), 3);
}

TEST_F(GalleryLifetime, ChartFreedWhileTheGalleryShowsGetsNoSeries) {
    auto* other = new TChart(form.get());
    other->SetParent(form.get());
    auto hook = gallery([&](TTeeGallery*) { FreeObject(other); }, TAreaSeries::StaticClass());
    EXPECT_EQ(CreateNewSeriesGallery(form.get(), other), nullptr);
    EXPECT_EQ(chart->SeriesCount(), 3);
}
