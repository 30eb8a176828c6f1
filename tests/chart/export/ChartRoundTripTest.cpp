// A chart saved and read into a new chart is the chart that was saved: the oracle is the saved
// chart itself, not another save. Each part a chart can hold (the chart, a custom axis, every
// registered series, function, tool, gauge and picture filter class) has every published setting at any depth
// (sub-objects and collection items, found from the type information, so that a setting added
// later is in the table) set away from what a new part holds: booleans both ways, every value
// of an enumeration, 0 and other numbers, clDefault, clNone and a colour, an empty and a plain
// string, a string list (a title's lines) empty, of one line and of two. The shapes and string
// lists a part makes on first use (a pie's other-slice legend, a mark's text) are made first,
// so that their settings are in the table too. The part is saved as text and as binary and
// loaded into a new chart, and every stored setting of the part read back through the type
// information must equal the saved one; the chart loaded is drawn for every case, and nothing
// reachable from it may refer to another chart (the one the load read the file into first);
// the first set of values of each part must paint the same pixels as the saved chart. The
// part's chart is written the same, byte for byte, when its values are compared again after a
// change only up to the last value a new part was given as when all of them are.
//
// The file is also loaded into a chart of a user's: on a form with a font and a colour of its
// own, its own settings moved away from a new chart's (the values of another case), drawn
// first. The load gives back every setting the file carries, follows the form where the saved
// chart followed its own, and is, setting by setting and pixel by pixel, what reading the file
// straight over such a chart gives: for every case of the chart and of a custom axis, and for
// the first cases of every other part, from the text file.
//
// The settings of one part are moved together, the n-th value of each in the n-th case: the
// saved chart is the oracle whatever its settings did to each other, so the cases stay few
// while every value is reached.
#include "chart/engine/pictures/BitmapFilters.h"
#include "chart/engine/pictures/TeeFilters.h"
#include "chart/engine/pictures/TeePicture.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/gauges/NumericMarkers.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Color.h"
#include "tests/chart/export/ChartFilesFixture.h"
#include "tests/chart/export/ChartReferences.h"
#include "tests/chart/export/SettingPlaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

// ---- the parts a chart holds, from the registries

// How to put a part into a chart, and find it in a chart read from a file. Its series are
// given points once set. LoadedEveryCase: each case is also loaded into a user's chart, not only
// the first ones (see kLoadedCases).
struct TPart {
    std::string Name;
    std::function<TPersistent*(TComponent* Owner, TChart* Chart)> Make;
    std::function<TPersistent*(TChart* Chart)> Find;
    bool LoadedEveryCase = false;
};

std::vector<TPart> Parts() {
    std::vector<TPart> parts;
    parts.push_back({"the chart", [](TComponent*, TChart* C) -> TPersistent* { return C; },
                     [](TChart* C) -> TPersistent* { return C; }, true});
    parts.push_back({"a custom axis", [](TComponent*, TChart* C) -> TPersistent* { return C->CustomAxes()->Add(); },
                     [](TChart* C) -> TPersistent* {
                         return C->CustomAxes()->Count() ? C->CustomAxes()->Items(0) : nullptr;
                     },
                     true});
    // A mark's own item, which its marks store themselves.
    parts.push_back({"a marks item",
                     [](TComponent* O, TChart* C) -> TPersistent* {
                         // Points first: they own the items of their marks.
                         TChartSeries* s = CreateNewSeries(O, C, TeeSeriesTypes()->Get(0)->SeriesClass);
                         s->FillSampleValues(4);
                         return s->Marks()->Items()->Item(0);
                     },
                     [](TChart* C) -> TPersistent* {
                         return C->SeriesCount() ? C->Series(0)->Marks()->Items()->Get(0) : nullptr;
                     }});
    // A numeric gauge's marker, which its gauge stores itself.
    parts.push_back({"a numeric gauge's marker",
                     [](TComponent* O, TChart* C) -> TPersistent* {
                         auto* gauge = static_cast<TNumericGauge*>(CreateNewSeries(O, C, TNumericGauge::StaticClass()));
                         return gauge->Markers()->Marker(0);
                     },
                     [](TChart* C) -> TPersistent* {
                         auto* gauge = C->SeriesCount() ? dynamic_cast<TNumericGauge*>(C->Series(0)) : nullptr;
                         return gauge ? gauge->Markers()->Marker(0) : nullptr;
                     }});
    std::set<TClass> series, functions;
    for (int i = 0; i < TeeSeriesTypes()->Count(); ++i) {
        TTeeSeriesType* t = TeeSeriesTypes()->Get(i);
        if (t->SeriesClass && !t->FunctionClass && series.insert(t->SeriesClass).second) {
            const TClass cls = t->SeriesClass;
            parts.push_back({cls->ClassName().toStdString(),
                             [cls](TComponent* O, TChart* C) -> TPersistent* { return CreateNewSeries(O, C, cls); },
                             [](TChart* C) -> TPersistent* { return C->SeriesCount() ? C->Series(0) : nullptr; }});
        }
        // The chart with a series of the class in it: what joining a chart does to it (a gauge
        // styles its axis, a pie its 3-D view) does not override what is read for the chart.
        if (t->SeriesClass && !t->FunctionClass) {
            const TClass cls = t->SeriesClass;
            parts.push_back({"the chart with a " + cls->ClassName().toStdString(),
                             [cls](TComponent* O, TChart* C) -> TPersistent* {
                                 CreateNewSeries(O, C, cls);
                                 return C;
                             },
                             [](TChart* C) -> TPersistent* { return C; }});
        }
        if (t->FunctionClass && functions.insert(t->FunctionClass).second) {
            const TClass cls = t->FunctionClass;
            const TClass seriesClass = t->SeriesClass ? t->SeriesClass : TeeSeriesTypes()->Get(0)->SeriesClass;
            parts.push_back({cls->ClassName().toStdString(),
                             [cls, seriesClass](TComponent* O, TChart* C) -> TPersistent* {
                                 return CreateNewSeries(O, C, seriesClass, cls)->FunctionType();
                             },
                             [](TChart* C) -> TPersistent* {
                                 return C->SeriesCount() ? C->Series(0)->FunctionType() : nullptr;
                             }});
        }
    }
    // A filter of each registered class on the chart's back image (a picture given), which its
    // picture stores itself.
    TeeRegisterStandardFilters();
    for (const TClass cls : RegisteredClasses()) {
        if (!cls->InheritsFrom(TTeeFilter::StaticClass()) || !cls->CreateItem) continue;
        parts.push_back({"a back image's " + cls->ClassName().toStdString(),
                         [cls](TComponent*, TChart* C) -> TPersistent* {
                             // A picture keeps its filters only while it holds a graphic.
                             C->BackImage()->Bitmap()->SetSize(3, 2);
                             C->BackImage()->Bitmap()->Canvas()->SetPixels(1, 1, TColor(0x00FF00));
                             return C->BackImage()->Filters()->Add(cls);
                         },
                         [](TChart* C) -> TPersistent* {
                             TFilterItems* filters = C->BackImage()->Filters();
                             return filters->Count() ? filters->Item(0) : nullptr;
                         }});
    }
    for (int i = 0; i < TeeToolTypes()->Count(); ++i) {
        const TClass cls = TeeToolTypes()->Get(i);
        parts.push_back({cls->ClassName().toStdString(),
                         [cls](TComponent*, TChart* C) -> TPersistent* { return C->Tools()->Add(cls); },
                         [](TChart* C) -> TPersistent* { return C->Tools()->Count() ? C->Tools()->Get(0) : nullptr; }});
    }
    return parts;
}

// ---- settings, from the type information (see SettingPlaces.h)

// Whether Prop holds a sub-object made on first use that a part draws on the chart (a framed
// shape) or draws the lines of (a string list).
bool MadeOnFirstUse(TPersistent* Instance, PPropInfo Prop) {
    const TClass cls = PropType(Prop)->Data.ClassType;
    return Prop->PresentProc && !IsPropPresent(Instance, Prop) && cls &&
           (cls->InheritsFrom(TTeeCustomShapeBrushPen::StaticClass()) ||
            cls->InheritsFrom(TStrings::StaticClass()));
}

// Makes what Root makes on first use of it (see MadeOnFirstUse) at any depth, as a user's
// first change of it does, so that what it holds is set, stored and drawn.
void MakeWhole(TPersistent* Root) {
    for (int pass = 0; pass < 4; ++pass) {
        bool made = false;
        ForEachPlace(Root, [&](const TPath&, TPersistent* Object) {
            for (PPropInfo p : GetPropList(Object, TTypeKinds{tkClass}))
                if (MadeOnFirstUse(Object, p)) {
                    GetObjectProp(Object, p);
                    made = true;
                }
        });
        if (!made) break;
    }
}

// A setting of the part's own: a published value a reader can set (not a handler, not a
// reference, not a sub-object: those are walked into). A component's Name is its record's
// name, not one of its values.
bool IsSetting(TPersistent* Instance, PPropInfo Prop) {
    const TTypeKind kind = PropType(Prop)->Kind;
    if (kind == tkClass || kind == tkMethod || !Prop->Writable()) return false;
    return !(dynamic_cast<TComponent*>(Instance) && Prop->Name == QLatin1String("Name"));
}

// A collection holds its items, walked apart; a picture is carried as data, not settings.
bool HoldsSettings(TPersistent* Object) {
    return !dynamic_cast<TCollection*>(Object) && !dynamic_cast<TPicture*>(Object);
}

// A setting's value as text, and whether its part stores it.
struct TSettingValue {
    std::string Value;
    bool Stored;
};

// Every setting of Root at any depth, by its path.
std::map<std::string, TSettingValue> SettingsHeld(TPersistent* Root) {
    std::map<std::string, TSettingValue> held;
    ForEachPlace(Root, [&](const TPath& Path, TPersistent* Object) {
        if (auto* lines = dynamic_cast<TStrings*>(Object); lines && !Path.empty()) {
            // Stored as its holder stores the property that holds it; no lines are what a
            // part holds before it makes the list.
            const TPath holderPath(Path.begin(), Path.end() - 1);
            TPersistent* holder = At(Root, holderPath);
            PPropInfo p = holder ? GetPropInfo(holder, Path.back().Prop) : nullptr;
            held[PathText(Path).toStdString()] = {"(" + lines->Text().toStdString() + ")",
                                                  lines->Count() > 0 && p && IsStoredProp(holder, p)};
            return;
        }
        if (!HoldsSettings(Object)) return;
        for (PPropInfo p : GetPropList(Object, tkProperties)) {
            if (!IsSetting(Object, p)) continue;
            String value;
            switch (PropType(p)->Kind) {
            case tkFloat:
                value = QString::number(double(GetFloatProp(Object, p)), 'g', 15);
                break;
            case tkString:
            case tkLString:
            case tkWString:
            case tkUString:
                value = QLatin1Char('"') + GetStrProp(Object, p) + QLatin1Char('"');
                break;
            case tkInt64:
                value = QString::number(GetInt64Prop(Object, p));
                break;
            default:
                value = QString::number(GetOrdProp(Object, p));
            }
            held[PathText(Path, p->Name).toStdString()] = {value.toStdString(), IsStoredProp(Object, p)};
        }
    });
    return held;
}

// The settings that the saved part or the part read stores, with another value on the other
// side. What neither stores is no setting a file carries: a value its class works out from
// others (an automatic axis end, an automatic size), or one that does not apply.
std::string Apart(const std::map<std::string, TSettingValue>& Saved,
                  const std::map<std::string, TSettingValue>& Read) {
    std::string text;
    for (const auto& [path, saved] : Saved) {
        const auto read = Read.find(path);
        if (read == Read.end()) {
            if (saved.Stored) text += "saved: " + path + " = " + saved.Value + ", read: none\n";
        } else if ((saved.Stored || read->second.Stored) && saved.Value != read->second.Value) {
            text += "saved: " + path + " = " + saved.Value + ", read: " + read->second.Value + "\n";
        }
    }
    return text;
}

// A string list's lines.
struct TLines {
    String Text;
};

using TValue = std::variant<Int64, Extended, String, TLines>;

// The values a setting is set to, starting away from New's (what a new part holds): a
// boolean both ways, every value of an enumeration from the one after New's, a colour as
// clDefault, clNone and a colour, another number as 0 and two others, a string empty and
// plain, a set with its first and its last element switched and none.
std::vector<TValue> ValuesFor(TPersistent* New, PPropInfo Prop) {
    const PTypeInfo type = PropType(Prop);
    std::vector<TValue> values;
    switch (type->Kind) {
    case tkEnumeration: {
        const Int64 now = GetOrdProp(New, Prop);
        const Int64 low = type->Data.MinValue, count = type->Data.MaxValue - low + 1;
        for (Int64 i = 1; i <= count; ++i)
            values.push_back(low + (now - low + i) % count);
        break;
    }
    case tkInteger:
    case tkInt64:
        if (type == TypeInfoTColor()) {
            values = {Int64(clDefault), Int64(clNone), Int64(0x123456)};
        } else {
            const Int64 now = GetOrdProp(New, Prop);
            values = {Int64(0), now + 7, now + 1};
        }
        break;
    case tkChar:
    case tkWChar:
        values = {Int64('x')};
        break;
    case tkSet: {
        if (!type->Data.CompType) break;
        const Int64 now = GetOrdProp(New, Prop);
        for (Int64 e :
             {type->Data.CompType->Data.MinValue, std::min<Int64>(type->Data.CompType->Data.MaxValue, 63)})
            values.push_back(now ^ (Int64(1) << e));
        values.push_back(Int64(0));
        break;
    }
    case tkFloat: {
        const Extended now = GetFloatProp(New, Prop);
        values = {Extended(0), now + Extended(2.5), Extended(-1.25)};
        break;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        values = {String(), QStringLiteral("Plain text")};
        if (GetStrProp(New, Prop).isEmpty()) std::swap(values[0], values[1]);
        break;
    default:
        break;
    }
    return values;
}

// The lines of a string list: empty, one line and two, starting away from New's.
std::vector<TValue> LinesFor(TStrings* New) {
    std::vector<TValue> values = {TLines{}, TLines{QStringLiteral("Plain text")},
                                  TLines{QStringLiteral("First line\nSecond line")}};
    if (New->Count() == 0) std::rotate(values.begin(), values.begin() + 1, values.end());
    return values;
}

void SetValue(TPersistent* Instance, PPropInfo Prop, const TValue& Value) {
    if (const auto* i = std::get_if<Int64>(&Value)) {
        if (PropType(Prop)->Kind == tkInt64)
            SetInt64Prop(Instance, Prop, *i);
        else
            SetOrdProp(Instance, Prop, *i);
    } else if (const auto* f = std::get_if<Extended>(&Value)) {
        SetFloatProp(Instance, Prop, *f);
    } else {
        SetStrProp(Instance, Prop, std::get<String>(Value));
    }
}

// A setting: the property Prop of the object at Path, or, for an empty Prop, the lines of the
// string list at Path.
struct TSetting {
    TPath Path;
    String Prop;
    std::vector<TValue> Values;
};

// The settings of a new Part, with the values each is set to.
std::vector<TSetting> SettingsOf(const TPart& Part) {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    std::vector<TSetting> settings;
    TPersistent* part = Part.Make(&owner, chart);
    MakeWhole(part);
    ForEachPlace(part, [&](const TPath& Path, TPersistent* Object) {
        if (auto* lines = dynamic_cast<TStrings*>(Object); lines && !Path.empty()) {
            settings.push_back({Path, String(), LinesFor(lines)});
            return;
        }
        if (!HoldsSettings(Object)) return;
        for (PPropInfo p : GetPropList(Object, tkProperties))
            if (IsSetting(Object, p))
                if (std::vector<TValue> values = ValuesFor(Object, p); !values.empty())
                    settings.push_back({Path, p->Name, std::move(values)});
    });
    return settings;
}

TValue ValueOf(TPersistent* Instance, PPropInfo Prop) {
    switch (PropType(Prop)->Kind) {
    case tkFloat:
        return GetFloatProp(Instance, Prop);
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return GetStrProp(Instance, Prop);
    case tkInt64:
        return GetInt64Prop(Instance, Prop);
    default:
        return GetOrdProp(Instance, Prop);
    }
}

// Whether Prop says whether its object follows its parent in another setting (ParentFont).
bool SaysFollowing(PPropInfo Prop) {
    return PropType(Prop) == TypeInfoBoolean() && Prop->Name.startsWith(QLatin1String("Parent"));
}

// Sets each setting of Root to its Index-th value (round the list); a value the part refuses
// leaves it as it is. A setting that neither the part stores once set nor a new part (New)
// stores (a standard axis' side, which its class fixes) is no setting a file carries: it goes
// back to what it was, so that it changes nothing another setting stores. Whether a part
// follows its parent is set last: setting what it follows (its font) stops following.
void SetSettings(TPersistent* Root, TPersistent* New, const std::vector<TSetting>& Settings, std::size_t Index) {
    for (const bool following : {false, true})
        for (const TSetting& s : Settings) {
            if (s.Prop.isEmpty()) {
                if (auto* lines = dynamic_cast<TStrings*>(At(Root, s.Path)); lines && !following) try {
                        lines->SetText(std::get<TLines>(s.Values[Index % s.Values.size()]).Text);
                    } catch (const Exception&) {
                    }
                continue;
            }
            TPersistent* at = At(Root, s.Path);
            PPropInfo p = at ? GetPropInfo(at, s.Prop) : nullptr;
            if (!p || SaysFollowing(p) != following) continue;
            TPersistent* fresh = At(New, s.Path);
            const bool freshStores = fresh && fresh->ClassType() == at->ClassType() && IsStoredProp(fresh, p);
            const TValue old = ValueOf(at, p);
            try {
                SetValue(at, p, s.Values[Index % s.Values.size()]);
                if (!IsStoredProp(at, p) && !freshStores) SetValue(at, p, old);
            } catch (const Exception&) {
            }
        }
}

// Held without what Part takes from its parent while it follows it: for each ParentX it has on,
// X and all under it. That is not the part's own: read into a chart elsewhere, it takes what
// its new parent has.
std::map<std::string, TSettingValue> Own(std::map<std::string, TSettingValue> Held, TPersistent* Part) {
    for (PPropInfo p : GetPropList(Part, TTypeKinds{tkEnumeration})) {
        if (!SaysFollowing(p) || GetOrdProp(Part, p) == 0) continue;
        const std::string followed = p->Name.mid(6).toStdString();
        std::erase_if(Held, [&](const auto& Entry) {
            return Entry.first == followed || Entry.first.rfind(followed + ".", 0) == 0;
        });
    }
    return Held;
}

std::size_t CaseCount(const std::vector<TSetting>& Settings) {
    std::size_t n = 1;
    for (const TSetting& s : Settings)
        n = std::max(n, s.Values.size());
    return n;
}


// The cases are split so that the program's shards run them side by side: part k runs every
// kParts-th (part, values) case from the k-th.
constexpr int kParts = 16;

// The cases drawn as well: booleans both ways and the first values of every enumeration, each
// colour and number moved. (Drawing a chart whose two value lists are ordered against each
// other differs: its points come back in another order; see the report of the round trip.)
constexpr std::size_t kDrawnCases = 2;

// Draws Chart once, as a window's paint would.
void Paint(TChart* Chart) {
    std::unique_ptr<TBitmap> image(Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 300, 200}));
}

// A chart of a user's that a file is loaded into: on a form (a panel standing for one) with a
// Courier font and a colour of its own, the chart's own settings the Values-th of each of
// ChartSettings (the chart's following its form or not among them), a series of fixed points
// in it, drawn.
struct TUsersChart {
    TPanel Form{nullptr};
    TChart* Chart;
    TUsersChart(const std::vector<TSetting>& ChartSettings, std::size_t Values) {
        Form.SetBounds(0, 0, 420, 320);
        Form.Font()->SetName(QStringLiteral("Courier New"));
        Form.Font()->SetSize(11);
        Form.SetColor(TColor(0x203040));
        Chart = new TChart(&Form);
        Chart->SetParent(&Form);
        Chart->SetBounds(0, 0, 300, 200);
        TComponent newOwner(nullptr);
        SetSettings(Chart, new TChart(&newOwner), ChartSettings, Values);
        TChartSeries* series = CreateNewSeries(Chart, Chart, TeeSeriesTypes()->Get(0)->SeriesClass);
        for (int i = 0; i < 5; ++i)
            series->AddXY(i, 40 + 7 * i * i);
        DrawnPixels(Chart);
    }
    ~TUsersChart() { Chart->FreeAllSeries(); }
};

// The settings of Saved that a load into Loaded must give back: those the file carries. One its
// class does not store, or that the saved part holds as a new part at its place (New: for the
// chart, a new chart, which a writer compares the chart with) does, is not in the file: the
// load keeps the user's chart's own, as reading the file straight over it does. Nor are the
// bounds of a chart aligned in its form.
std::map<std::string, TSettingValue> CarriedByFile(const std::map<std::string, TSettingValue>& Saved,
                                                   const std::map<std::string, TSettingValue>& New,
                                                   TChart* Loaded, bool PartIsChart) {
    static const std::set<std::string> bounds = {"Left", "Top", "Width", "Height"};
    std::map<std::string, TSettingValue> carried;
    for (const auto& [path, saved] : Saved) {
        const auto fresh = New.find(path);
        if (!saved.Stored || (fresh != New.end() && fresh->second.Value == saved.Value)) continue;
        if (PartIsChart && Loaded->Align() != alNone && bounds.count(path)) continue;
        carried.emplace(path, saved);
    }
    return carried;
}

// The cases of each part loaded into a user's chart as well, beside every case of the chart and
// of a custom axis: a load reads the chart's own settings over the user's, and puts the series
// and tools of the file in new. The first cases move every setting of a part away from a new
// one's, booleans both ways; the rest would only double the running time. The text file is
// loaded: a load reads both forms as the same binary stream, and the straight read above
// reads each.
constexpr std::size_t kLoadedCases = 2;

struct ChartRoundTrip : ::testing::TestWithParam<int> {};

TEST_P(ChartRoundTrip, EverySettingOfEveryPartReadsBackAsSaved) {
    int index = 0;
    const std::vector<TPart> parts = Parts();
    const std::vector<TSetting> chartSettings = SettingsOf(parts.front());
    for (const TPart& part : parts) {
        const std::vector<TSetting> settings = SettingsOf(part);
        const std::size_t cases = CaseCount(settings);
        for (std::size_t values = 0; values < cases; ++values) {
            if (index++ % kParts != GetParam()) continue;
            SCOPED_TRACE(part.Name + ", values " + std::to_string(values));
            TComponent owner(nullptr);
            auto* saved = new TChart(&owner);
            saved->SetBounds(0, 0, 300, 200);
            TPersistent* savedPart = part.Make(&owner, saved);
            MakeWhole(savedPart);
            TComponent newOwner(nullptr);
            TPersistent* newPart = part.Make(&newOwner, new TChart(&newOwner));
            MakeWhole(newPart);
            const std::map<std::string, TSettingValue> held =
                SettingsHeld(savedPart == saved ? new TChart(&newOwner) : newPart);
            SetSettings(savedPart, newPart, settings, values);
            // Points once set, as a user adds them: a value list's order sorts them as they come.
            // A function's series has the points it computes; one with points already keeps them.
            for (int i = 0; i < saved->SeriesCount(); ++i)
                if (!saved->Series(i)->FunctionType() && saved->Series(i)->Count() == 0)
                    saved->Series(i)->FillSampleValues(4);
            for (const bool text : {true, false}) {
                SCOPED_TRACE(text ? "text" : "binary");
                // As saved: drawing works out some (a gauge's hand for its size).
                const std::map<std::string, TSettingValue> expected = Own(SettingsHeld(savedPart), savedPart);
                QByteArray file;
                ASSERT_NO_THROW(file = SaveChartBytes(saved, true, text));
                // Comparing again only the values before the last one a new part was given
                // writes what comparing all of them again does.
                if (!text) {
                    EXPECT_TRUE(ChartRecordBytes(saved, false) == ChartRecordBytes(saved, true)) << "bytes apart";
                }
                TChart read(nullptr);
                try {
                    LoadChartBytes(&read, file);
                } catch (const Exception& e) {
                    ADD_FAILURE() << "not read: " << e.Message.toStdString();
                    continue;
                }
                TPersistent* readPart = part.Find(&read);
                ASSERT_NE(readPart, nullptr);
                EXPECT_EQ(Apart(expected, SettingsHeld(readPart)), "");
                EXPECT_EQ(ForeignChartReferences(&read), "");
                // Every case is drawn once loaded (a load reads both forms as one binary
                // stream): what the load moved draws on the chart it is in.
                if (text && values < kDrawnCases) {
                    EXPECT_TRUE(DrawnPixels(saved) == DrawnPixels(&read)) << "pixels apart";
                } else if (text) {
                    Paint(&read);
                }
                // Loaded into a user's chart, and read straight over another made alike.
                if (!text || (!part.LoadedEveryCase && values >= kLoadedCases)) continue;
                SCOPED_TRACE("loaded into a user's chart");
                TUsersChart loaded(chartSettings, values + 1), straight(chartSettings, values + 1);
                try {
                    LoadChartBytes(loaded.Chart, file);
                } catch (const Exception& e) {
                    ADD_FAILURE() << "not loaded: " << e.Message.toStdString();
                    continue;
                }
                ForgetAutomaticEnds(straight.Chart);
                StraightRead(straight.Chart, file);
                TPersistent* loadedPart = part.Find(loaded.Chart);
                ASSERT_NE(loadedPart, nullptr);
                EXPECT_EQ(ForeignChartReferences(loaded.Chart), "");
                const std::map<std::string, TSettingValue> loadedHeld = SettingsHeld(loadedPart);
                EXPECT_EQ(Apart(CarriedByFile(expected, held, loaded.Chart, savedPart == saved), loadedHeld), "");
                EXPECT_EQ(Apart(SettingsHeld(part.Find(straight.Chart)), loadedHeld), "") << "(saved: the straight read's)";
                if (values < kDrawnCases) {
                    EXPECT_TRUE(DrawnPixels(loaded.Chart) == DrawnPixels(straight.Chart)) << "pixels apart from the straight read";
                } else {
                    Paint(loaded.Chart);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Part, ChartRoundTrip, ::testing::Range(0, kParts));

// A chart whose settings are at their declared defaults where a new chart holds others (its
// legend's gradient, a clear zoom brush given a colour) loads a file that names none of them
// as reading the file straight over it does: it keeps them.
TEST(ChartRoundTrip, SettingsAtTheirDeclaredDefaultsSurviveALoadOfAFileNamingNone) {
    const auto atDeclaredDefaults = [](TChart* Chart) {
        ForEachPlace(Chart, [](const TPath&, TPersistent* Object) {
            if (!HoldsSettings(Object)) return;
            for (PPropInfo p : GetPropList(Object, TTypeKinds{tkInteger, tkEnumeration, tkSet, tkChar}))
                if (p->Writable() && p->Default != NoDefault && !(dynamic_cast<TComponent*>(Object))) try {
                        SetOrdProp(Object, p, p->Default);
                    } catch (const Exception&) {
                    }
        });
        Chart->Zoom()->Brush()->SetColor(clRed);
        Chart->Zoom()->Brush()->SetStyle(bsClear);
    };
    TComponent plainOwner(nullptr);
    const QByteArray file = SaveChartBytes(new TChart(&plainOwner), false, true);
    TComponent owner(nullptr);
    auto* loaded = new TChart(&owner);
    auto* read = new TChart(&owner);
    atDeclaredDefaults(loaded);
    atDeclaredDefaults(read);
    LoadChartBytes(loaded, file);
    StraightRead(read, file);
    // "saved" is the straight read's, "read" the load's.
    EXPECT_EQ(Apart(SettingsHeld(read), SettingsHeld(loaded)), "");
}

} // namespace
