// A chart's series groups as its series change: a series changed into another type keeps
// every place it held in every group, and a series that leaves its chart (however it leaves)
// leaves the chart's groups, so that no group holds it once it is freed: not when the chart
// is saved, nor when the legend lists the groups with check boxes, nor when the editor
// lists them.
#include "EditorBaseTestSupport.h"
#include "EditorPagesTestSupport.h"

#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/TeeGalleryPanel.h"
#include "chart/editor/TeeGally.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"
#include "platform/controls/CheckLst.h"
#include "platform/graphics/Bitmap.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace editortest;

namespace {

// The names of a group's series, in order.
QStringList Members(TSeriesGroup* Group) {
    QStringList names;
    TCustomSeriesList* list = Group->Series();
    for (int i = 0; i < list->Count(); ++i)
        names << list->Get(i)->Name();
    return names;
}

QList<QStringList> GroupMembers(TCustomAxisPanel* Chart) {
    QList<QStringList> groups;
    for (int i = 0; i < Chart->SeriesGroups()->Count(); ++i)
        groups << Members(Chart->SeriesGroups()->Get(i));
    return groups;
}

// The groups of the chart saved (text form) and loaded into a new chart.
QList<QStringList> SavedGroupMembers(TChart* Chart) {
    TMemoryStream m;
    SaveChartToStream(Chart, &m, false, true);
    m.SetPosition(0);
    TComponent owner(nullptr);
    auto* loaded = new TChart(&owner);
    LoadChartFromStream(loaded, &m);
    return GroupMembers(loaded);
}

struct SeriesGroupsFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        environment.emplace(dir);
        chart = NewChartOnForm(form);
        for (const char* name : {"A", "B", "C"}) {
            auto* s = new TLineSeries(form);
            s->SetName(QString::fromLatin1(name));
            s->SetParentChart(chart);
            s->FillSampleValues(4);
        }
        // A twice in the first group, last in the second.
        AddGroup("G1", {0, 1, 0});
        AddGroup("G2", {2, 0});
        AddGroup("G3", {1});
    }
    void TearDown() override {
        delete form;
        environment.reset();
    }
    void AddGroup(const char* Name, std::initializer_list<int> Series) {
        TSeriesGroup* group = chart->SeriesGroups()->Add();
        group->SetName(QString::fromLatin1(Name));
        for (int i : Series)
            group->Add(chart->Series(i));
    }
    TChartSeries* Named(const char* Name) {
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (chart->Series(i)->Name() == QLatin1String(Name)) return chart->Series(i);
        return nullptr;
    }

    QTemporaryDir dir;
    std::optional<EditorEnvironment> environment;
    TForm* form = nullptr;
    TChart* chart = nullptr;
};

// Answers the series gallery with the bar type.
ModalHook ChooseBarInTheGallery() {
    return ModalHook([](TCustomForm* Form) {
        auto* gallery = dynamic_cast<TTeeGallery*>(Form);
        EXPECT_NE(gallery, nullptr);
        if (!gallery) return int(mrCancel);
        Form->Show();
        TChartGalleryPanel* panel = gallery->ChartGalleryPanel1;
        for (int i = 0; i < panel->Charts()->Count(); ++i) {
            TGalleryChart* c = panel->GetChart(i);
            if (c->SeriesCount() > 0 && c->Series(0)->ClassType() == TBarSeries::StaticClass() &&
                !c->Series(0)->FunctionType()) {
                DoubleClick(c, 10, 10);
                return int(Form->ModalResult());
            }
        }
        ADD_FAILURE() << "no bar series in the gallery";
        return int(mrCancel);
    });
}

} // namespace

// However the type changes (one series, every series, the editor's gallery), the new series
// stands where the old one stood in every group, repeated entries too, and the saved chart
// keeps them.
TEST_F(SeriesGroupsFixture, AChangedSeriesTypeKeepsItsPlacesInEveryGroup) {
    struct Case {
        const char* name;
        std::function<void(SeriesGroupsFixture&)> change;
    };
    const Case cases[] = {
        {"ChangeSeriesType",
         [](SeriesGroupsFixture& F) {
             TChartSeries* s = F.Named("A");
             ChangeSeriesType(s, TBarSeries::StaticClass());
         }},
        {"ChangeAllSeriesType",
         [](SeriesGroupsFixture& F) { ChangeAllSeriesType(F.chart, TBarSeries::StaticClass()); }},
        {"the editor's gallery",
         [](SeriesGroupsFixture& F) {
             F.form->Show();
             auto hook = ChooseBarInTheGallery();
             TChartSeries* s = F.Named("A");
             ASSERT_NE(ChangeSeriesTypeGallery(F.form, s), nullptr);
         }},
    };
    const QList<QStringList> expected{{"A", "B", "A"}, {"C", "A"}, {"B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.change(*this);
        ASSERT_NE(Named("A"), nullptr);
        EXPECT_EQ(Named("A")->ClassType(), TBarSeries::StaticClass());
        EXPECT_EQ(GroupMembers(chart), expected);
        // The entries are the chart's own series.
        for (int g = 0; g < chart->SeriesGroups()->Count(); ++g) {
            TCustomSeriesList* list = chart->SeriesGroups()->Get(g)->Series();
            for (int i = 0; i < list->Count(); ++i)
                EXPECT_EQ(list->Get(i), Named(list->Get(i)->Name().toLatin1().constData()));
        }
        EXPECT_EQ(SavedGroupMembers(chart), expected);
    }
}

// Each way a series can leave its chart; the series is freed afterwards. The groups let it go
// as it leaves, and the chart's groups are then saved, drawn in the legend with their check
// boxes and listed by the editor without reading the freed series.
TEST_F(SeriesGroupsFixture, ASeriesLeavingItsChartLeavesTheGroups) {
    struct Case {
        const char* name;
        std::function<void(TChart* Chart, TChartSeries* Series, TChart* Other)> leave;
        QList<QStringList> groups;
    };
    const QList<QStringList> withoutA{{"B"}, {"C"}, {"B"}};
    const Case cases[] = {
        {"SetParentChart(nullptr)", [](TChart*, TChartSeries* S, TChart*) { S->SetParentChart(nullptr); },
         withoutA},
        {"RemoveSeries", [](TChart* C, TChartSeries* S, TChart*) { C->RemoveSeries(S); }, withoutA},
        {"moved to another chart", [](TChart*, TChartSeries* S, TChart* O) { S->SetParentChart(O); },
         withoutA},
        {"RemoveAllSeries", [](TChart* C, TChartSeries*, TChart*) { C->RemoveAllSeries(); }, {{}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TeeSaveBoolOption(QStringLiteral("SeriesGroups"), true);
        TChart other(nullptr);
        TChartSeries* a = Named("A");
        Named("B")->SetActive(false);
        c.leave(chart, a, &other);
        EXPECT_EQ(GroupMembers(chart), c.groups);
        EXPECT_EQ(other.SeriesGroups()->Count(), 0);
        delete a;
        EXPECT_EQ(GroupMembers(chart), c.groups);
        EXPECT_EQ(SavedGroupMembers(chart), c.groups);

        chart->Legend()->SetLegendStyle(lsSeriesGroups);
        chart->Legend()->SetCheckBoxes(true);
        std::unique_ptr<TBitmap> image(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
        EXPECT_TRUE(image);

        // G1 and G3 hold only the inactive B when A is gone; with every series gone, every
        // group is empty and counts as active.
        const bool empty = c.groups.front().isEmpty();
        const QList<TCheckBoxState> states = empty
                                                 ? QList<TCheckBoxState>{cbChecked, cbChecked, cbChecked}
                                                 : QList<TCheckBoxState>{cbUnchecked, cbChecked, cbUnchecked};
        ASSERT_TRUE(WhileEditorShows<TChartEditForm>([&] { EditChart(form, chart); },
                                                     [&](TChartEditForm& E) {
                                                         ASSERT_EQ(E.Groups->Items()->Count(), 4);
                                                         QList<TCheckBoxState> shown;
                                                         for (int i = 1; i < 4; ++i)
                                                             shown << E.Groups->State(i);
                                                         EXPECT_EQ(shown, states);
                                                     }));
    }
}
