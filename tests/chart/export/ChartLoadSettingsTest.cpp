// A load gives what reading the file straight over the chart gives (its series and tools
// freed first), setting by setting. Every published setting of the chart, at every depth
// (found from its type information, through sub-objects and collection items, so that a new
// setting joins by itself), is moved alone in a file, down and up from the value the target
// holds (across the other end for a number), into targets that hold settings of their own
// (axes set by hand, with one automatic end, logarithmic), have been drawn and zoomed, and
// carry a handler at every place and a popup menu of their form. Beside the saved text, every
// handler and component reference at every depth is compared.
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/panel/CustomTeePanel.h"
#include "chart/engine/pictures/BitmapFilters.h"
#include "chart/engine/pictures/TeePicture.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/classes/Collection.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"
#include "tests/chart/export/ChartReferences.h"
#include "tests/chart/export/SettingPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// ---- handlers, found by their signature

template <class... A> TMethod NewHandler(TEvent<A...>*) {
    return TEvent<A...>([](A...) {}).ToMethod();
}

// A handler that does nothing, for each kind of event a chart publishes at any depth.
const std::unordered_map<std::type_index, TMethod (*)()>& HandlerMakers() {
    static const auto makers = [] {
        std::unordered_map<std::type_index, TMethod (*)()> m;
        const auto add = [&m]<class Ev>(Ev*) {
            m.emplace(typeid(Ev), [] { return NewHandler(static_cast<Ev*>(nullptr)); });
        };
        add(static_cast<TNotifyEvent*>(nullptr));
        add(static_cast<TAxisOnGetLabel*>(nullptr));
        add(static_cast<TAxisOnGetNextLabel*>(nullptr));
        add(static_cast<TAxisDrawLabelEvent*>(nullptr));
        add(static_cast<TChartAllowScrollEvent*>(nullptr));
        add(static_cast<TChartClick*>(nullptr));
        add(static_cast<TChartClickAxis*>(nullptr));
        add(static_cast<TChartClickSeries*>(nullptr));
        add(static_cast<TChartClickTitle*>(nullptr));
        add(static_cast<TOnGetLegendPos*>(nullptr));
        add(static_cast<TOnGetLegendRect*>(nullptr));
        add(static_cast<TOnGetLegendText*>(nullptr));
        add(static_cast<TTeePrintEvent*>(nullptr));
        add(static_cast<TLegendCalcSize*>(nullptr));
        add(static_cast<TSymbolDrawEvent*>(nullptr));
        add(static_cast<TSeriesNotifyEvent*>(nullptr));
        add(static_cast<TMouseEvent*>(nullptr));
        add(static_cast<TMouseMoveEvent*>(nullptr));
        add(static_cast<TMouseWheelEvent*>(nullptr));
        add(static_cast<TMouseWheelUpDownEvent*>(nullptr));
        add(static_cast<TContextPopupEvent*>(nullptr));
        add(static_cast<TKeyEvent*>(nullptr));
        add(static_cast<TKeyPressEvent*>(nullptr));
        add(static_cast<TDragOverEvent*>(nullptr));
        add(static_cast<TDragDropEvent*>(nullptr));
        return m;
    }();
    return makers;
}

// Gives every handler of Chart, at every depth, one of its own; Names tells each handler by the
// place it was given to.
void GiveHandlers(TChart* Chart, std::unordered_map<const void*, std::string>& Names) {
    ForEachPlace(Chart, [&](const TPath& Path, TPersistent* Object) {
        for (PPropInfo p : GetPropList(Object, TTypeKinds{tkMethod})) {
            const std::type_info* signature = PropType(p)->Data.MethodSignature;
            const auto maker = signature ? HandlerMakers().find(*signature) : HandlerMakers().end();
            ASSERT_NE(maker, HandlerMakers().end())
                << PathText(Path, p->Name).toStdString() << ": a handler of a kind this test cannot make";
            const TMethod handler = maker->second();
            SetMethodProp(Object, p, handler);
            Names[handler.Callable.get()] = PathText(Path, p->Name).toStdString();
        }
    });
}

// Every handler and component reference of Chart at every depth, one line each: a handler by
// the place it was given to, a reference by the component's name and whether the chart owns
// it.
std::string Bindings(TChart* Chart, const std::unordered_map<const void*, std::string>& Names) {
    std::string text;
    ForEachPlace(Chart, [&](const TPath& Path, TPersistent* Object) {
        for (PPropInfo p : GetPropList(Object, TTypeKinds{tkMethod, tkClass})) {
            if (PropType(p)->Kind == tkClass && !IsReference(Object, p)) continue;
            text += PathText(Path, p->Name).toStdString() + " = ";
            if (PropType(p)->Kind == tkMethod) {
                const TMethod m = GetMethodProp(Object, p);
                const auto name = Names.find(m.Callable.get());
                text += !m.Assigned()         ? "none"
                        : name == Names.end() ? "another handler"
                                              : "handler of " + name->second;
            } else {
                auto* c = dynamic_cast<TComponent*>(GetObjectProp(Object, p));
                text += !c ? "none"
                           : c->Name().toStdString() +
                                 (c->Owner() == Chart ? " of the chart" : " of another owner");
            }
            text += "\n";
        }
    });
    return text;
}

// The lines of Loaded that Read lacks and those of Read that Loaded lacks, or nothing.
std::string LinesApart(const std::string& Loaded, const std::string& Read) {
    const auto lines = [](const std::string& Text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = Text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(Text.substr(start, end - start));
        return out;
    };
    const std::vector<std::string> loaded = lines(Loaded), read = lines(Read);
    std::string apart;
    for (const std::string& l : loaded)
        if (std::find(read.begin(), read.end(), l) == read.end()) apart += "loaded: " + l + "\n";
    for (const std::string& l : read)
        if (std::find(loaded.begin(), loaded.end(), l) == loaded.end()) apart += "read:   " + l + "\n";
    return apart;
}

// ---- targets and files

// Settings of its own, the same in a target and in the files made from it: the left axis set by
// hand to 100..200, the bottom one with its maximum alone set by hand, the right one
// logarithmic with its minimum alone set by hand, a custom axis at -30..-20, and a colour,
// font, title and legend of its own.
void OwnSettings(TChart* Chart) {
    Chart->SetBounds(0, 0, 400, 300);
    Chart->SetColor(TColor(0x203040));
    Chart->Font()->SetName(QStringLiteral("Courier New"));
    Chart->Font()->SetHeight(-15);
    Chart->Title()->SetCaption(QStringLiteral("own"));
    Chart->Legend()->SetAlignment(laBottom);
    Chart->LeftAxis()->SetMinMax(100, 200);
    Chart->BottomAxis()->SetAutomaticMaximum(false);
    Chart->BottomAxis()->SetMaximum(40);
    Chart->RightAxis()->SetAutomaticMinimum(false);
    Chart->RightAxis()->SetMaximum(1000);
    Chart->RightAxis()->SetMinimum(10);
    Chart->RightAxis()->SetLogarithmic(true);
    Chart->CustomAxes()->Get(Chart->CustomAxes()->Add()->Index())->SetMinMax(-30, -20);
}

// Who owns a target's series.
enum TSeriesOwner { soChart, soForm, soNobody };
const char* const kSeriesOwnerNames[] = {"series owned by the chart", "series owned by the form",
                                         "series owned by nobody"};

// Who owns a target's popup menu.
enum TMenuOwner { moForm, moChart };
const char* const kMenuOwnerNames[] = {"a popup menu of the form", "a popup menu of the chart"};

// A chart on a form (a panel standing for one), second in its parent's tab order, with a
// handler at every place and a popup menu owned as Menu says. With Settings: its own settings
// and a line series of values from -30 to -11 owned as Owner says, drawn, then zoomed.
struct TTargetChart {
    TPanel Form{nullptr};
    TChart* Chart;
    std::unordered_map<const void*, std::string> Handlers;
    explicit TTargetChart(bool Settings, TSeriesOwner Owner = soChart, TMenuOwner Menu = moForm) {
        Form.SetName(QStringLiteral("Form"));
        auto* before = new TPanel(&Form);
        before->SetParent(&Form);
        Chart = new TChart(&Form);
        Chart->SetName(QStringLiteral("UserChart"));
        Chart->SetParent(&Form);
        Chart->SetBounds(0, 0, 400, 300);
        auto* menu = new TPopupMenu(Menu == moChart ? static_cast<TComponent*>(Chart) : &Form);
        menu->SetName(QStringLiteral("Menu"));
        Chart->SetPopupMenu(menu);
        if (Settings) {
            OwnSettings(Chart);
            TComponent* owner = Owner == soChart  ? Chart
                                : Owner == soForm ? static_cast<TComponent*>(&Form)
                                                  : nullptr;
            auto* line = new TLineSeries(owner);
            line->SetName(QStringLiteral("Own"));
            line->SetParentChart(Chart);
            for (int i = 0; i < 20; ++i)
                line->AddXY(i, -30 + i);
            std::unique_ptr<TBitmap>(Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
            Chart->ZoomRect(TRect{60, 40, 300, 220});
        }
        GiveHandlers(Chart, Handlers);
    }
    ~TTargetChart() {
        // A series owned by nobody is the chart's to free, as a load frees it.
        Chart->FreeAllSeries();
    }
};

// A chart with a line series of three points, as files in the table hold, with the targets'
// own settings when Settings says so.
std::unique_ptr<TChart> SourceChart(bool Settings = false) {
    auto chart = std::make_unique<TChart>(nullptr);
    chart->SetBounds(0, 0, 400, 300);
    if (Settings) OwnSettings(chart.get());
    auto* line = new TLineSeries(chart.get());
    line->SetName(QStringLiteral("Series1"));
    line->SetParentChart(chart.get());
    for (int i = 0; i < 3; ++i)
        line->AddXY(i, i * 2);
    return chart;
}

// Loads File into Loaded and reads it straight over Read (a target made the same way): the same
// saved chart, handlers and references, the same place in the parent's tab order and parent
// settings, or both refused.
void ExpectLoadAsStraightRead(TTargetChart& Loaded, TTargetChart& Read, const QByteArray& File) {
    bool loadRefused = false;
    bool readRefused = false;
    try {
        LoadChartBytes(Loaded.Chart, File);
    } catch (const Exception&) {
        loadRefused = true;
    }
    try {
        ForgetAutomaticEnds(Read.Chart);
        StraightRead(Read.Chart, File);
    } catch (const Exception&) {
        readRefused = true;
    }
    ASSERT_EQ(loadRefused, readRefused);
    EXPECT_EQ(ForeignChartReferences(Loaded.Chart), "");
    if (loadRefused) return;
    EXPECT_EQ(LinesApart(SaveChartBytes(Loaded.Chart, true, true).toStdString(),
                         SaveChartBytes(Read.Chart, true, true).toStdString()),
              "");
    EXPECT_EQ(LinesApart(Bindings(Loaded.Chart, Loaded.Handlers), Bindings(Read.Chart, Read.Handlers)), "");
    EXPECT_EQ(Loaded.Chart->TabOrder(), Read.Chart->TabOrder());
    EXPECT_EQ(Loaded.Chart->ParentColor(), Read.Chart->ParentColor());
    EXPECT_EQ(Loaded.Chart->ParentFont(), Read.Chart->ParentFont());
    EXPECT_EQ(Loaded.Chart->Width(), Read.Chart->Width());
    EXPECT_EQ(Loaded.Chart->Name(), QStringLiteral("UserChart"));
}

void ExpectLoadAsStraightRead(const QByteArray& File, bool Settings, TSeriesOwner Owner = soChart,
                              TMenuOwner Menu = moForm) {
    TTargetChart loaded(Settings, Owner, Menu);
    TTargetChart read(Settings, Owner, Menu);
    ExpectLoadAsStraightRead(loaded, read, File);
}

// The values a setting is moved to from Old, down and up: a number by a little and, across the
// other end of any range it belongs to, by much; an enumeration to the values beside it; a
// set with its first and with its last element switched; a string longer.
std::vector<std::function<void(TPersistent*, PPropInfo)>> Moves(TPersistent* Instance, PPropInfo Prop) {
    std::vector<std::function<void(TPersistent*, PPropInfo)>> moves;
    PTypeInfo type = PropType(Prop);
    switch (type->Kind) {
    case tkInteger:
    case tkInt64: {
        const Int64 old = GetOrdProp(Instance, Prop);
        for (Int64 by : {-1, 1})
            moves.push_back([old, by](TPersistent* I, PPropInfo P) { SetOrdProp(I, P, old + by); });
        break;
    }
    case tkChar:
    case tkWChar: {
        const Int64 old = GetOrdProp(Instance, Prop);
        moves.push_back([old](TPersistent* I, PPropInfo P) { SetOrdProp(I, P, old + 1); });
        break;
    }
    case tkEnumeration: {
        const Int64 old = GetOrdProp(Instance, Prop);
        const Int64 low = type->Data.MinValue, high = type->Data.MaxValue;
        const Int64 down = old > low ? old - 1 : high, up = old < high ? old + 1 : low;
        moves.push_back([down](TPersistent* I, PPropInfo P) { SetOrdProp(I, P, down); });
        if (up != down) moves.push_back([up](TPersistent* I, PPropInfo P) { SetOrdProp(I, P, up); });
        break;
    }
    case tkSet: {
        if (!type->Data.CompType) break;
        const Int64 old = GetOrdProp(Instance, Prop);
        for (Int64 e :
             {type->Data.CompType->Data.MinValue, std::min<Int64>(type->Data.CompType->Data.MaxValue, 63)})
            moves.push_back(
                [old, e](TPersistent* I, PPropInfo P) { SetOrdProp(I, P, old ^ (Int64(1) << e)); });
        break;
    }
    case tkFloat: {
        const Extended old = GetFloatProp(Instance, Prop);
        const Extended little = std::abs(old) / 4 + 0.5;
        for (Extended by : {-little, little, Extended(-1000.5), Extended(1000.5)})
            moves.push_back([old, by](TPersistent* I, PPropInfo P) { SetFloatProp(I, P, old + by); });
        break;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
        const String old = GetStrProp(Instance, Prop);
        moves.push_back([old](TPersistent* I, PPropInfo P) { SetStrProp(I, P, old + QStringLiteral("Z")); });
        break;
    }
    default:
        break;
    }
    return moves;
}

// A file for each setting of a chart with Settings moved alone (see Moves); a picture given a
// small bitmap and a collection an item more or one fewer count as settings too. Calls Load
// with the setting's name and the file; a move the chart refuses, or one it does not store,
// makes no file.
// With Refusing, only the moves that a chart refuses once Refusing has given it series make a
// file: of a chart given them after the move, as a user reaches it by setting first and adding
// values after.
// With Part, only every Part.Count-th move from the Part.Index-th makes a file (and the file of
// no move only in part 0): the parts together make each file once.
struct TMovesPart {
    int Index = 0;
    int Count = 1;
};

void ForEachMovedSetting(bool Settings, bool TopLevelOnly,
                         const std::function<void(const std::string&, const QByteArray&)>& Load,
                         const std::function<void(TChart*)>& Refusing = {}, TMovesPart Part = {}) {
    const QByteArray plain = SaveChartBytes(SourceChart(Settings).get(), true, true);
    if (!Refusing && Part.Index == 0) Load("no setting moved", plain);
    std::vector<std::pair<TPath, PPropInfo>> settings;
    std::vector<TPath> pictures, collections;
    std::unordered_set<TClass> deeper;
    {
        std::unique_ptr<TChart> source = SourceChart(Settings);
        ForEachPlace(source.get(), [&](const TPath& Path, TPersistent* Object) {
            if (TopLevelOnly && Path.size() > 1) return;
            // A sub-object of a sub-object (an axis' font, a title's pen) has its settings moved at
            // the first place of its class only: its setters do not depend on where it is.
            if (Path.size() > 1 && !Path.back().Prop.isEmpty() && !deeper.insert(Object->ClassType()).second)
                return;
            if (dynamic_cast<TPicture*>(Object)) return pictures.push_back(Path);
            if (dynamic_cast<TCollection*>(Object)) return collections.push_back(Path);
            for (PPropInfo p : GetPropList(Object, tkProperties)) {
                const TTypeKind kind = PropType(p)->Kind;
                if (kind != tkClass && kind != tkMethod && p->Writable() &&
                    p->Name != QLatin1String("Name") && !(TopLevelOnly && !Path.empty()))
                    settings.push_back({Path, p});
            }
        });
    }
    int move = 0;
    const auto file = [&](const std::string& Name, const std::function<void(TPersistent*)>& Move,
                          const TPath& Path) {
        if (move++ % Part.Count != Part.Index) return;
        if (Refusing) {
            std::unique_ptr<TChart> refusing = SourceChart(Settings);
            Refusing(refusing.get());
            try {
                Move(At(refusing.get(), Path));
                return;
            } catch (const Exception&) {
            }
        }
        std::unique_ptr<TChart> source = SourceChart(Settings);
        try {
            Move(At(source.get(), Path));
        } catch (const Exception&) {
            return;
        }
        if (Refusing) Refusing(source.get());
        const QByteArray moved = SaveChartBytes(source.get(), true, true);
        if (moved != plain) Load(Name, moved);
    };
    const std::unique_ptr<TChart> probe = SourceChart(Settings);
    for (const auto& setting : settings) {
        const TPath& path = setting.first;
        const PPropInfo prop = setting.second;
        const std::vector<std::function<void(TPersistent*, PPropInfo)>> moves =
            Moves(At(probe.get(), path), prop);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const std::string name = PathText(path, prop->Name).toStdString() + " move " + std::to_string(i);
            file(
                name, [&](TPersistent* I) { moves[i](I, GetPropInfo(I, prop->Name)); }, path);
        }
    }
    for (const TPath& path : pictures)
        file(
            PathText(path).toStdString() + " given a picture",
            [](TPersistent* I) {
                auto* picture = static_cast<TPicture*>(I);
                picture->Bitmap()->SetSize(3, 2);
                picture->Bitmap()->Canvas()->SetPixels(1, 1, TColor(0x00FF00));
            },
            path);
    for (const TPath& path : collections) {
        file(
            PathText(path).toStdString() + " an item more",
            [](TPersistent* I) { static_cast<TCollection*>(I)->Add(); }, path);
        file(
            PathText(path).toStdString() + " an item fewer",
            [](TPersistent* I) {
                auto* c = static_cast<TCollection*>(I);
                if (c->Count() == 0) throw Exception(QStringLiteral("no item"));
                c->Delete(c->Count() - 1);
            },
            path);
    }
}

// Every setting moved alone into a chart with settings of its own, handlers everywhere and a
// form's popup menu, drawn and zoomed. The moves are many: they are split into parts that CTest's
// shards of the program run side by side.
constexpr int kMovedSettingParts = 16;

struct ChartLoadSettingsMoved : ::testing::TestWithParam<int> {};

TEST_P(ChartLoadSettingsMoved, EverySettingMovedAloneLoadsAsReadStraight) {
    ForEachMovedSetting(
        true, false,
        [](const std::string& Name, const QByteArray& File) {
            SCOPED_TRACE(Name);
            ExpectLoadAsStraightRead(File, true);
        },
        {}, {GetParam(), kMovedSettingParts});
}

INSTANTIATE_TEST_SUITE_P(Part, ChartLoadSettingsMoved, ::testing::Range(0, kMovedSettingParts));

// Every setting of the chart itself (its sub-objects' are moved above) moved alone from a new
// chart's, into an empty chart that follows its parent's font and colour.
TEST(ChartLoadSettings, EverySettingLoadsIntoAnEmptyChartAsReadStraight) {
    ForEachMovedSetting(false, true, [](const std::string& Name, const QByteArray& File) {
        SCOPED_TRACE(Name);
        ExpectLoadAsStraightRead(File, false);
    });
}

// Whoever owns the series a load replaces, the chart keeps its handlers and its popup menu,
// its form's or its own, and a file without custom axes leaves every handler where it was.
TEST(ChartLoadSettings, TargetsWhoseSeriesAnyoneOwnsKeepHandlersAndMenu) {
    std::unique_ptr<TChart> source = SourceChart(true);
    const QByteArray withCustomAxis = SaveChartBytes(source.get(), true, true);
    source->CustomAxes()->Clear();
    const QByteArray withoutCustomAxes = SaveChartBytes(source.get(), true, true);
    for (TSeriesOwner owner : {soChart, soForm, soNobody})
        for (TMenuOwner menu : {moForm, moChart}) {
            SCOPED_TRACE(kSeriesOwnerNames[owner]);
            SCOPED_TRACE(kMenuOwnerNames[menu]);
            ExpectLoadAsStraightRead(withCustomAxis, true, owner, menu);
            TTargetChart loaded(true, owner, menu);
            TTargetChart read(true, owner, menu);
            loaded.Chart->CustomAxes()->Clear();
            read.Chart->CustomAxes()->Clear();
            const std::string before = Bindings(loaded.Chart, loaded.Handlers);
            ExpectLoadAsStraightRead(loaded, read, withoutCustomAxes);
            EXPECT_EQ(LinesApart(Bindings(loaded.Chart, loaded.Handlers), before), "");
            TComponent* menuOwner = menu == moChart ? static_cast<TComponent*>(loaded.Chart) : &loaded.Form;
            EXPECT_EQ(loaded.Chart->PopupMenu(), menuOwner->FindComponent(QStringLiteral("Menu")));
        }
}

// Settings a chart stores as they depend on its parent: following the parent's colour and a
// place in the tab order, set by hand in a file.
TEST(ChartLoadSettings, ParentDependentSettingsLoadAsReadStraight) {
    const QByteArray plain = SaveChartBytes(SourceChart().get(), true, true);
    const qsizetype end = plain.indexOf("  object ");
    for (const char* setting : {"  ParentColor = True\r\n", "  ParentColor = False\r\n", "  TabOrder = 0\r\n",
                                "  TabOrder = 1\r\n", "  Color = clRed\r\n  ParentColor = True\r\n"}) {
        SCOPED_TRACE(setting);
        for (bool settings : {false, true}) {
            SCOPED_TRACE(settings ? "into a chart with settings of its own" : "into an empty chart");
            ExpectLoadAsStraightRead(QByteArray(plain).insert(end, setting), settings);
        }
    }
}

// Axis ends as a user sets them in the editor, each loaded into a new chart and into one with
// ends of its own, drawn: the ends the straight read gives (an automatic end from the points).
TEST(ChartLoadSettings, AxisEndsSetByHandLoadAsReadStraight) {
    const struct {
        const char* Lines;
        double Minimum, Maximum; // of the left axis in a new chart, drawn
    } files[] = {
        {"  LeftAxis.Automatic = False\r\n  LeftAxis.AutomaticMaximum = False\r\n  LeftAxis.Maximum = "
         "200.0\r\n",
         50, 200},
        {"  LeftAxis.Automatic = False\r\n  LeftAxis.AutomaticMinimum = False\r\n  LeftAxis.Minimum = "
         "60.0\r\n",
         60, 100},
        {"  LeftAxis.Automatic = False\r\n  LeftAxis.AutomaticMaximum = False\r\n"
         "  LeftAxis.AutomaticMinimum = False\r\n  LeftAxis.Maximum = 50.0\r\n",
         0, 50},
        {"  LeftAxis.Automatic = False\r\n  LeftAxis.AutomaticMaximum = False\r\n"
         "  LeftAxis.AutomaticMinimum = False\r\n  LeftAxis.Minimum = -30.0\r\n  LeftAxis.Maximum = "
         "-20.0\r\n",
         -30, -20},
        {"  LeftAxis.Automatic = False\r\n", 50, 100},
        {"  LeftAxis.Automatic = False\r\n  LeftAxis.AutomaticMinimum = False\r\n  LeftAxis.Minimum = "
         "55.0\r\n"
         "  LeftAxis.Logarithmic = True\r\n",
         55, 100},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Lines);
        const QByteArray file = QByteArray("object TChart\r\n") + f.Lines +
                                "  object S1: TLineSeries\r\n    Data = {\r\n"
                                "      010600000000000000000000000000000000004940000000000000F03F000000\r\n"
                                "      0000004E40000000000000004000000000008051400000000000000840000000\r\n"
                                "      0000005440000000000000104000000000008056400000000000001440000000\r\n"
                                "      0000005940}\r\n  end\r\nend\r\n";
        for (bool settings : {false, true}) {
            SCOPED_TRACE(settings ? "into a chart with settings of its own" : "into a new chart");
            TTargetChart loaded(settings);
            TTargetChart read(settings);
            ExpectLoadAsStraightRead(loaded, read, file);
            if (settings) continue;
            std::unique_ptr<TBitmap>(loaded.Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
            EXPECT_EQ(loaded.Chart->LeftAxis()->Minimum(), f.Minimum);
            EXPECT_EQ(loaded.Chart->LeftAxis()->Maximum(), f.Maximum);
        }
    }
}

// Series a setter may check a setting against, on every axis a series can use (the four
// standard ones and each custom axis): values below zero, or date-time values.
struct TCheckingSeries {
    const char* Name;
    bool DateTime;
};
const TCheckingSeries kCheckingSeries[] = {{"series of values below zero", false},
                                           {"series of date-time values", true}};

void AddCheckingSeries(TChart* Chart, bool DateTime) {
    const auto add = [Chart, DateTime](const std::function<void(TChartSeries*)>& Place) {
        auto* s = new TLineSeries(Chart);
        s->SetName(QStringLiteral("Checking%1").arg(Chart->SeriesCount()));
        Place(s);
        s->SetParentChart(Chart);
        s->XValues()->SetDateTime(DateTime);
        s->YValues()->SetDateTime(DateTime);
        for (int i = 0; i < 3; ++i)
            s->AddXY(DateTime ? 40000 + i : -1 - i, DateTime ? 40000 + i : -1 - i);
    };
    add([](TChartSeries* S) {
        S->SetHorizAxis(aBothHorizAxis);
        S->SetVertAxis(aBothVertAxis);
    });
    for (int i = 0; i < Chart->CustomAxes()->Count(); ++i) {
        TChartAxis* axis = Chart->CustomAxes()->Get(i);
        add([axis](TChartSeries* S) {
            if (axis->Horizontal())
                S->SetCustomHorizAxis(axis);
            else
                S->SetCustomVertAxis(axis);
        });
    }
}

// Every setting whose setter checks it against the chart's series (found by the setter
// refusing it once the series are there), set before series were added that it would refuse:
// a load reads the setting while the chart holds no series, as the straight read does.
TEST(ChartLoadSettings, SettingsCheckedAgainstTheSeriesLoadAsReadStraight) {
    for (const TCheckingSeries& kind : kCheckingSeries) {
        SCOPED_TRACE(kind.Name);
        for (bool settings : {false, true}) {
            SCOPED_TRACE(settings ? "with settings of its own" : "from a new chart's settings");
            bool any = false;
            ForEachMovedSetting(
                settings, false,
                [&](const std::string& Name, const QByteArray& File) {
                    SCOPED_TRACE(Name);
                    any = true;
                    ExpectLoadAsStraightRead(File, settings);
                },
                [&kind](TChart* Chart) { AddCheckingSeries(Chart, kind.DateTime); });
            EXPECT_TRUE(any) << "no setting is checked against these series";
        }
    }
}

// What a program holds of its chart, to tell that a refused load left it as it was: the saved
// chart, its handlers and references, and its series objects.
struct TChartHeld {
    std::string Saved;
    std::string Bound;
    std::vector<TChartSeries*> Series;
    explicit TChartHeld(TTargetChart& Target)
        : Saved(SaveChartBytes(Target.Chart, true, true).toStdString()),
          Bound(Bindings(Target.Chart, Target.Handlers)) {
        for (int i = 0; i < Target.Chart->SeriesCount(); ++i)
            Series.push_back(Target.Chart->Series(i));
    }
    bool operator==(const TChartHeld&) const = default;
};

// An axis' ends and its being logarithmic, checked against each other, in the order a text
// file gives them, into a chart whose axis runs by hand from -10 to -5: every axis the chart
// publishes (found from its type information). Ends listed before the axis turns logarithmic
// load as the straight read gives them; a minimum below zero listed after it cannot go over
// whatever the order, and refuses the load before the chart changes.
TEST(ChartLoadSettings, AxisEndsAndLogarithmicInTheFilesOrder) {
    const struct {
        const char* Name;
        const char* Lines; // %1: the axis
        bool Refused;
    } rows[] = {
        {"the ends before the axis turns logarithmic",
         "  %1.Automatic = False\r\n  %1.AutomaticMaximum = False\r\n  %1.AutomaticMinimum = False\r\n"
         "  %1.Minimum = 1.0\r\n  %1.Maximum = 10.0\r\n  %1.Logarithmic = True\r\n",
         false},
        {"a minimum below zero after the axis turned logarithmic",
         "  %1.Automatic = False\r\n  %1.AutomaticMaximum = False\r\n  %1.AutomaticMinimum = False\r\n"
         "  %1.Minimum = 1.0\r\n  %1.Maximum = 10.0\r\n  %1.Logarithmic = True\r\n"
         "  %1.Minimum = -5.0\r\n",
         true},
    };
    std::vector<String> axes;
    {
        TChart probe(nullptr);
        for (PPropInfo p : GetPropList(&probe, TTypeKinds{tkClass}))
            if (dynamic_cast<TChartAxis*>(GetObjectProp(&probe, p))) axes.push_back(p->Name);
    }
    ASSERT_FALSE(axes.empty());
    for (const String& axis : axes) {
        SCOPED_TRACE(axis.toStdString());
        for (const auto& row : rows) {
            SCOPED_TRACE(row.Name);
            const QByteArray file = "object TChart\r\n" +
                                    QString::fromLatin1(row.Lines).arg(axis).toLatin1() +
                                    "  object S1: TLineSeries\r\n    Data = {\r\n"
                                    "      0102000000000000000000000000000000000049400000000000\r\n"
                                    "      00F03F0000000000004E40}\r\n  end\r\nend\r\n";
            TTargetChart loaded(false);
            TTargetChart read(false);
            for (TTargetChart* t : {&loaded, &read}) {
                auto* a = dynamic_cast<TChartAxis*>(GetObjectProp(t->Chart, GetPropInfo(t->Chart, axis)));
                ASSERT_TRUE(a);
                a->SetMinMax(-10, -5);
            }
            if (!row.Refused) {
                ExpectLoadAsStraightRead(loaded, read, file);
                continue;
            }
            const TChartHeld before(loaded);
            EXPECT_THROW(LoadText(loaded.Chart, file, false), EReadError);
            EXPECT_TRUE(TChartHeld(loaded) == before);
        }
    }
}

// A series and axis tools on custom axes of the file, and a tool on a standard axis, use the
// loaded chart's own axes at the same places, as a straight read gives them.
TEST(ChartLoadSettings, SeriesAndToolsOnCustomAxesUseTheChartsOwnAxes) {
    std::unique_ptr<TChart> source = SourceChart();
    for (int i = 0; i < 3; ++i)
        source->CustomAxes()->Add();
    source->CustomAxes()->Get(1)->SetHorizontal(true);
    TChartSeries* line = source->Series(0);
    line->SetCustomHorizAxis(source->CustomAxes()->Get(1));
    line->SetCustomVertAxis(source->CustomAxes()->Get(2));
    const struct {
        const char* Name;
        TChartAxis* Axis;
    } tools[] = {{"OnCustom", source->CustomAxes()->Get(0)}, {"OnLeft", source->LeftAxis()}};
    for (const auto& t : tools) {
        auto* tool = new TColorLineTool(source.get());
        tool->SetName(QString::fromLatin1(t.Name));
        tool->SetParentChart(source.get());
        tool->SetAxis(t.Axis);
    }
    const QByteArray file = SaveChartBytes(source.get(), true, true);
    ExpectLoadAsStraightRead(file, true);

    TTargetChart loaded(true);
    LoadChartBytes(loaded.Chart, file);
    TChartAxes* axes = loaded.Chart->Axes();
    ASSERT_EQ(axes->Count(), source->Axes()->Count());
    ASSERT_EQ(loaded.Chart->SeriesCount(), 1);
    EXPECT_EQ(loaded.Chart->Series(0)->CustomHorizAxis(),
              axes->Get(source->Axes()->IndexOf(line->CustomHorizAxis())));
    EXPECT_EQ(loaded.Chart->Series(0)->CustomVertAxis(),
              axes->Get(source->Axes()->IndexOf(line->CustomVertAxis())));
    ASSERT_EQ(loaded.Chart->Tools()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* tool = dynamic_cast<TTeeCustomToolAxis*>(loaded.Chart->Tools()->Get(i));
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->Axis(), axes->Get(source->Axes()->IndexOf(tools[i].Axis))) << tools[i].Name;
    }
    // The custom axes are the chart's whole: each part changes and draws on it, nothing on
    // the chart the file was read into first.
    for (int i = 0; i < loaded.Chart->CustomAxes()->Count(); ++i) {
        TChartAxis* axis = loaded.Chart->CustomAxes()->Get(i);
        EXPECT_EQ(axis->ParentChart(), loaded.Chart);
        axis->Grid()->SetColor(clRed);
        axis->Ticks()->SetWidth(2);
        axis->Title()->SetCaption(QStringLiteral("axis"));
        axis->Title()->Font()->SetColor(clBlue);
        axis->LabelsFont()->SetColor(clBlue);
    }
    std::unique_ptr<TBitmap>(loaded.Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
}

// A chart's series groups hold none of the file's series by the names they held: a straight
// read frees the chart's series, and the groups with them.
TEST(ChartLoadSettings, GroupsOfTheChartHoldNoneOfTheFilesSeries) {
    const QByteArray file = SaveChartBytes(SourceChart().get(), true, true);
    for (bool settings : {false, true}) {
        TTargetChart loaded(settings);
        TTargetChart read(settings);
        for (TTargetChart* t : {&loaded, &read}) {
            auto* own = new TLineSeries(t->Chart);
            own->SetName(QStringLiteral("Series1"));
            own->SetParentChart(t->Chart);
            TSeriesGroup* group = t->Chart->SeriesGroups()->Add();
            group->SetName(QStringLiteral("Mine"));
            group->Add(own);
        }
        ExpectLoadAsStraightRead(loaded, read, file);
        ASSERT_EQ(loaded.Chart->SeriesGroups()->Count(), 1);
        EXPECT_EQ(loaded.Chart->SeriesGroups()->Get(0)->Series()->Count(), 0);
    }
}

// A bitmap format of its own that counts the bitmaps made of it and those alive.
class TCountedBitmap : public TBitmap {
    ORVO_CLASS(TCountedBitmap, TBitmap)
public:
    TCountedBitmap() {
        ++Made;
        ++Alive;
    }
    ~TCountedBitmap() override { --Alive; }
    static inline int Made = 0;
    static inline int Alive = 0;
};

ORVO_IMPLEMENT_CLASS(TCountedBitmap, TBitmap)

// Gives each picture of Chart (found from its published places) a counted bitmap of Width x 2,
// and answers them.
std::vector<TGraphic*> GiveCountedPictures(TChart* Chart, int Width) {
    std::vector<TGraphic*> given;
    ForEachPlace(Chart, [&](const TPath&, TPersistent* Object) {
        auto* picture = dynamic_cast<TPicture*>(Object);
        if (!picture) return;
        auto* bitmap = new TCountedBitmap();
        bitmap->SetSize(Width, 2);
        picture->TakeGraphic(bitmap);
        given.push_back(bitmap);
    });
    return given;
}

// A load decodes each picture of the file once and moves it into the chart: none is copied,
// and the chart's own pictures are neither written nor read again; a file without pictures
// leaves the chart's where they were.
TEST(ChartLoadSettings, ALoadHoldsEachPictureItReadOnce) {
    RegisterFileFormat(QStringLiteral("cbmp"), QStringLiteral("Counted bitmap"),
                       TCountedBitmap::StaticClass());
    struct TUnregister {
        ~TUnregister() { UnregisterGraphicClass(TCountedBitmap::StaticClass()); }
    } unregister;
    for (bool filePictures : {false, true})
        for (bool chartPictures : {false, true}) {
            SCOPED_TRACE(std::string(filePictures ? "a file with pictures" : "a file without pictures") +
                         (chartPictures ? " into a chart with pictures" : " into a chart without"));
            std::unique_ptr<TChart> source = SourceChart(true);
            const std::size_t places = filePictures ? GiveCountedPictures(source.get(), 4).size() : 0;
            ASSERT_EQ(filePictures, places > 0);
            const QByteArray file = SaveChartBytes(source.get(), true, true);
            source.reset();
            TTargetChart target(true);
            const std::vector<TGraphic*> own =
                chartPictures ? GiveCountedPictures(target.Chart, 3) : std::vector<TGraphic*>{};
            const int made = TCountedBitmap::Made;
            const int alive = TCountedBitmap::Alive;
            LoadChartBytes(target.Chart, file);
            EXPECT_EQ(TCountedBitmap::Made - made, int(places));
            EXPECT_EQ(TCountedBitmap::Alive, filePictures ? int(places) : alive);
            std::vector<TGraphic*> held;
            ForEachPlace(target.Chart, [&](const TPath&, TPersistent* Object) {
                if (auto* picture = dynamic_cast<TPicture*>(Object); picture && picture->Graphic())
                    held.push_back(picture->Graphic());
            });
            if (filePictures) {
                ASSERT_EQ(held.size(), places);
                for (TGraphic* g : held)
                    EXPECT_EQ(g->Width(), 4);
            } else {
                EXPECT_EQ(held, own);
            }
        }
}

// ---- pictures with their own settings

// Calls Visit(path, property) for every place Root keeps a picture at (a published picture of
// the chart, of a sub-object or of a collection item, at any depth), found from the type
// information: those a chart makes only when asked count too.
void ForEachPicturePlace(TPersistent* Root, const std::function<void(const TPath&, PPropInfo)>& Visit,
                         const TPath& Path = {}) {
    if (Path.size() > 12) return;
    for (PPropInfo p : GetPropList(Root, TTypeKinds{tkClass})) {
        const TClass type = PropType(p)->Data.ClassType;
        if (!type || type->InheritsFrom(TComponent::StaticClass())) continue;
        TPath sub = Path;
        sub.push_back({p->Name});
        if (type->InheritsFrom(TPicture::StaticClass())) {
            Visit(sub, p);
            continue;
        }
        if (!IsPropPresent(Root, p)) continue;
        TObject* value = GetObjectProp(Root, p);
        if (auto* c = dynamic_cast<TCollection*>(value)) {
            for (int i = 0; i < c->Count(); ++i) {
                TPath item = sub;
                item.push_back({String(), i});
                ForEachPicturePlace(c->Items(i), Visit, item);
            }
        } else if (auto* o = dynamic_cast<TPersistent*>(value); o && o != Root) {
            ForEachPicturePlace(o, Visit, sub);
        }
    }
}

// The picture at Path from Root, made when Root makes it only when asked.
TPicture* PictureMadeAt(TPersistent* Root, const TPath& Path) {
    TPersistent* holder = At(Root, TPath(Path.begin(), Path.end() - 1));
    PPropInfo p = holder ? GetPropInfo(holder, Path.back().Prop) : nullptr;
    return p ? dynamic_cast<TPicture*>(GetObjectProp(holder, p)) : nullptr;
}

void GivePicture(TPicture* Picture, int Width, TColor Color) {
    Picture->Bitmap()->SetSize(Width, 2);
    Picture->Bitmap()->Canvas()->SetPixels(1, 1, Color);
}

// Moves every setting a picture holds of its own away from its default: each published one
// by the first of its moves (see Moves), or with Last by the last, and a filtered picture's
// filters, two with settings of their own, or with Last one. Answers whether the picture has
// settings of its own.
bool MovePictureSettings(TPicture* Picture, bool Last) {
    bool any = false;
    for (PPropInfo p : GetPropList(Picture, tkProperties)) {
        const TTypeKind kind = PropType(p)->Kind;
        if (kind == tkClass || kind == tkMethod || !p->Writable()) continue;
        const auto moves = Moves(Picture, p);
        if (moves.empty()) continue;
        (Last ? moves.back() : moves.front())(Picture, p);
        any = true;
    }
    if (auto* filtered = dynamic_cast<TTeePicture*>(Picture)) {
        TFilterItems* filters = filtered->Filters();
        static_cast<TBlurFilter*>(filters->Add(TBlurFilter::StaticClass()))->SetAmount(2);
        if (!Last) filters->Add(TMirrorFilter::StaticClass())->SetEnabled(false);
        any = true;
    }
    return any;
}

// Gives every picture place of Chart a picture of its own (with Graphic, a graphic too), with
// each of its own settings moved as a file's picture has them (see MovePictureSettings) and two
// filters of other kinds.
void GiveOtherPictures(TChart* Chart, bool Graphic) {
    ForEachPicturePlace(Chart, [Chart, Graphic](const TPath& Path, PPropInfo) {
        TPicture* picture = PictureMadeAt(Chart, Path);
        ASSERT_TRUE(picture) << PathText(Path).toStdString();
        if (Graphic) GivePicture(picture, 5, TColor(0x0000FF));
        MovePictureSettings(picture, false);
        if (auto* filtered = dynamic_cast<TTeePicture*>(picture)) {
            filtered->Filters()->Clear();
            static_cast<TColorFilter*>(filtered->Filters()->Add(TColorFilter::StaticClass()))->SetRed(10);
            filtered->Filters()->Add(TInvertFilter::StaticClass());
        }
    });
}

// The files of pictures with their own settings moved from their defaults (see
// MovePictureSettings), with Load called for each with its name: every place holding a picture
// with its settings moved by the first of their moves, and by the last; the first place of
// each kind (the property of a class that holds a picture: how it is stored depends on that,
// not on where) whose picture has settings of its own holding the only picture, with its
// settings moved; and the chart's own
// settings that hold what its pictures hold (a back image's transparency), found as those it
// stores only while the pictures are there, each moved with every picture in place.
void ForEachPictureWithItsSettings(const std::function<void(const std::string&, const QByteArray&)>& Load) {
    std::vector<std::pair<TPath, bool>> places; // with whether it is the first of its kind
    {
        std::unordered_set<PPropInfo> kinds;
        ForEachPicturePlace(SourceChart(true).get(), [&](const TPath& Path, PPropInfo Prop) {
            places.push_back({Path, kinds.insert(Prop).second});
        });
    }
    ASSERT_FALSE(places.empty());
    // Every place given a picture, its settings moved unless Moved is none.
    const auto withPictures = [&places](TChart* Chart, std::optional<bool> Moved) {
        for (const auto& place : places) {
            TPicture* picture = PictureMadeAt(Chart, place.first);
            ASSERT_TRUE(picture) << PathText(place.first).toStdString();
            GivePicture(picture, 3, TColor(0x00FF00));
            if (Moved) MovePictureSettings(picture, *Moved);
        }
    };
    for (bool last : {false, true}) {
        std::unique_ptr<TChart> source = SourceChart(true);
        withPictures(source.get(), last);
        Load(last ? "every picture with its settings by their last moves" : "every picture with its settings",
             SaveChartBytes(source.get(), true, true));
    }
    for (const auto& [path, first] : places) {
        if (!first) continue;
        std::unique_ptr<TChart> source = SourceChart(true);
        TPicture* picture = PictureMadeAt(source.get(), path);
        GivePicture(picture, 3, TColor(0x00FF00));
        if (!MovePictureSettings(picture, false)) continue;
        Load(PathText(path).toStdString() + " the only picture, with its settings",
             SaveChartBytes(source.get(), true, true));
    }
    const QByteArray plain = SaveChartBytes(SourceChart(true).get(), true, true);
    QByteArray pictured;
    {
        std::unique_ptr<TChart> source = SourceChart(true);
        withPictures(source.get(), std::nullopt);
        pictured = SaveChartBytes(source.get(), true, true);
    }
    std::unique_ptr<TChart> probe = SourceChart(true);
    for (PPropInfo p : GetPropList(probe.get(), tkProperties)) {
        const TTypeKind kind = PropType(p)->Kind;
        if (kind == tkClass || kind == tkMethod || !p->Writable() || p->Name == QLatin1String("Name")) continue;
        const auto moves = Moves(probe.get(), p);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            std::unique_ptr<TChart> bare = SourceChart(true);
            std::unique_ptr<TChart> source = SourceChart(true);
            withPictures(source.get(), std::nullopt);
            try {
                moves[i](bare.get(), p);
                moves[i](source.get(), p);
            } catch (const Exception&) {
                continue;
            }
            const QByteArray moved = SaveChartBytes(source.get(), true, true);
            if (SaveChartBytes(bare.get(), true, true) != plain || moved == pictured) continue;
            Load(p->Name.toStdString() + " move " + std::to_string(i) + " with every picture in place", moved);
        }
    }
}

enum TPictureTarget { ptEmpty, ptDrawn, ptOtherPictures, ptOtherSettings };
const char* const kPictureTargetNames[] = {"into an empty chart", "into a drawn and zoomed chart",
                                           "into a chart holding other pictures with other settings",
                                           "into a chart whose pictures have other settings and no graphic"};

// Every place a chart keeps a picture, holding one with its own settings (a back image's mode,
// inside flag and position, a filtered picture's filters) moved from their defaults, loaded
// into an empty chart, a drawn and zoomed one with settings of its own, one holding other
// pictures with other settings at the same places, and one whose pictures there have other
// settings but no graphic: the loaded chart saves byte-equal to the straight read. A picture
// whose settings are stored only while it holds a graphic keeps them through the load, whose
// pictures are out of their places while the settings go over.
TEST(ChartLoadSettings, EveryPictureWithItsOwnSettingsLoadsAsReadStraight) {
    ForEachPictureWithItsSettings([](const std::string& Name, const QByteArray& File) {
        SCOPED_TRACE(Name);
        for (TPictureTarget kind : {ptEmpty, ptDrawn, ptOtherPictures, ptOtherSettings}) {
            SCOPED_TRACE(kPictureTargetNames[kind]);
            TTargetChart loaded(kind != ptEmpty);
            TTargetChart read(kind != ptEmpty);
            if (kind == ptOtherPictures || kind == ptOtherSettings) {
                GiveOtherPictures(loaded.Chart, kind == ptOtherPictures);
                GiveOtherPictures(read.Chart, kind == ptOtherPictures);
            }
            ExpectLoadAsStraightRead(loaded, read, File);
            EXPECT_EQ(SaveChartBytes(loaded.Chart, true, true).toStdString(),
                      SaveChartBytes(read.Chart, true, true).toStdString());
        }
    });
}

// A back image's settings in a file without its picture (as a program or a hand writes them)
// into a chart with no back image and into one with its own: what the chart holds once loaded
// is what the straight read holds, also where no picture shows it (seen once both are given
// the same picture).
TEST(ChartLoadSettings, BackImageSettingsWithoutAPictureLoadAsReadStraight) {
    const QByteArray plain = SaveChartBytes(SourceChart().get(), true, true);
    const qsizetype end = plain.indexOf("  object ");
    // The chart's own back image: none, an opaque one, a transparent one.
    enum TOwn { oNone, oOpaque, oTransparent };
    for (const char* settings : {"  BackImage.Mode = pbmTile\r\n  BackImage.Inside = True\r\n  BackImage.Left = 4\r\n",
                                 "  BackImageMode = pbmCenter\r\n  BackImageInside = True\r\n",
                                 "  BackImageTransp = True\r\n", "  BackImageTransp = False\r\n"}) {
        SCOPED_TRACE(settings);
        const QByteArray file = QByteArray(plain).insert(end, settings);
        for (TOwn own : {oNone, oOpaque, oTransparent}) {
            SCOPED_TRACE(own == oNone ? "into a chart without a back image"
                                      : own == oOpaque ? "into a chart with an opaque back image of its own"
                                                       : "into a chart with a transparent back image of its own");
            TTargetChart loaded(true);
            TTargetChart read(true);
            if (own != oNone)
                for (TTargetChart* t : {&loaded, &read}) {
                    GivePicture(t->Chart->BackImage(), 5, TColor(0x0000FF));
                    t->Chart->BackImage()->SetMode(pbmCustom);
                    t->Chart->SetBackImageTransp(own == oTransparent);
                }
            ExpectLoadAsStraightRead(loaded, read, file);
            EXPECT_EQ(loaded.Chart->BackImageTransp(), read.Chart->BackImageTransp());
            for (TTargetChart* t : {&loaded, &read})
                if (!t->Chart->BackImage()->Graphic()) GivePicture(t->Chart->BackImage(), 3, TColor(0x00FF00));
            EXPECT_EQ(SaveChartBytes(loaded.Chart, true, true).toStdString(),
                      SaveChartBytes(read.Chart, true, true).toStdString());
        }
    }
}

} // namespace
