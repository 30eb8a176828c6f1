// Chart files whose numbers sit at the ends of their types, made from the type information of
// every registered chart class: the chart itself, each series, gauge, tool and function. Every
// writable number of the object and of the persistent objects it holds (pens, brushes,
// shadows, marks, pointers, axes ...) is set to its type's maximum, or to its minimum; the
// chart is saved, read into a new chart, drawn on a small bitmap and freed. A value that
// hangs, overflows or eats memory shows up here as a sanitizer report or a test timeout, and
// a saved chart that does not load again as a failure.
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <iostream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// How the numbers of one object are set: every one to its type's maximum, or minimum; with
// mixed signs (the numbers in property order alternately at the maximum and the minimum, so
// that one edge of a rectangle goes one way and the other the opposite way); or alternately
// just inside and just past the pixel hold, 2^26 (positions and sizes worked out from a file
// are held there, and a value just inside passes the hold and is then added to).
enum class TExtreme { Max, Min, MixedMaxFirst, MixedMinFirst, InsideHold, PastHold };

const char* ExtremeName(TExtreme End) {
    switch (End) {
    case TExtreme::Max:
        return "maximum";
    case TExtreme::Min:
        return "minimum";
    case TExtreme::MixedMaxFirst:
        return "mixed signs, maximum first";
    case TExtreme::MixedMinFirst:
        return "mixed signs, minimum first";
    case TExtreme::InsideHold:
        return "just inside the pixel hold, mixed signs";
    case TExtreme::PastHold:
        return "just past the pixel hold, mixed signs";
    }
    return "";
}

struct TSetCount {
    int Set = 0;
    int Refused = 0;
};

Extended FloatLimit(TFloatType Type, bool Max) {
    Extended v = DBL_MAX;
    switch (Type) {
    case ftSingle:
        v = FLT_MAX;
        break;
    case ftComp:
        v = Extended(std::numeric_limits<Int64>::max());
        break;
    case ftCurr:
        v = 922337203685477.0L;
        break;
    default:
        break;
    }
    return Max ? v : -v;
}

// What the Index-th number set in End is: at its type's maximum or minimum (Limit), or this
// value (held to the type's range).
struct TExtremeValue {
    bool Limit = true;
    bool Max = true;
    Int64 Value = 0;
};

TExtremeValue ValueFor(TExtreme End, int Index) {
    const bool even = Index % 2 == 0;
    constexpr Int64 hold = 1 << 26;
    switch (End) {
    case TExtreme::Max:
        return {true, true, 0};
    case TExtreme::Min:
        return {true, false, 0};
    case TExtreme::MixedMaxFirst:
        return {true, even, 0};
    case TExtreme::MixedMinFirst:
        return {true, !even, 0};
    case TExtreme::InsideHold:
        return {false, even, even ? hold - 1 : -(hold - 1)};
    case TExtreme::PastHold:
        return {false, even, even ? -(hold + 1) : hold + 1};
    }
    return {};
}

// Sets one numeric property as End has the Index-th one; false when the property is not a
// number. Booleans are set on in every file, so that what they switch on is drawn too.
bool SetExtreme(TObject* Obj, PPropInfo Prop, TExtreme End, int Index) {
    PTypeData d = GetTypeData(Prop->PropType);
    const TExtremeValue v = ValueFor(End, Index);
    switch (Prop->PropType->Kind) {
    case tkInteger:
    case tkEnumeration:
        if (!Prop->SetOrd) return false;
        SetOrdProp(Obj, Prop,
                   d->IsBoolean ? 1
                   : v.Limit    ? (v.Max ? d->MaxValue : d->MinValue)
                                : std::clamp<Int64>(v.Value, d->MinValue, d->MaxValue));
        return true;
    case tkInt64:
        if (!Prop->SetOrd) return false;
        SetInt64Prop(Obj, Prop,
                     !v.Limit ? v.Value
                     : v.Max  ? std::numeric_limits<Int64>::max()
                              : std::numeric_limits<Int64>::min());
        return true;
    case tkFloat:
        if (!Prop->SetFloat) return false;
        SetFloatProp(Obj, Prop, v.Limit ? FloatLimit(d->FloatType, v.Max) : Extended(v.Value));
        return true;
    default:
        return false;
    }
}

// Sets every writable number of Obj and of the persistent objects it holds (collections:
// their items); components it refers to are other records of the file and are left alone.
void SetAllExtreme(TObject* Obj, TExtreme End, std::set<TObject*>& Seen, TSetCount& Count) {
    if (!Obj || !Seen.insert(Obj).second) return;
    if (auto* c = dynamic_cast<TCollection*>(Obj))
        for (int i = 0; i < c->Count(); ++i)
            SetAllExtreme(c->Items(i), End, Seen, Count);
    for (PPropInfo prop : GetPropList(Obj, tkProperties)) {
        if (prop->PropType->Kind == tkClass) {
            TObject* inner = prop->GetObj ? GetObjectProp(Obj, prop) : nullptr;
            if (inner && !inner->InheritsFrom(TComponent::StaticClass()))
                SetAllExtreme(inner, End, Seen, Count);
            continue;
        }
        try {
            if (SetExtreme(Obj, prop, End, Count.Set + Count.Refused)) ++Count.Set;
        } catch (const Exception&) {
            ++Count.Refused;
        }
    }
}

struct ExtremeClass {
    std::string Name;
    TClass Class;
};

void PrintTo(const ExtremeClass& C, std::ostream* Os) {
    *Os << C.Name;
}

std::vector<ExtremeClass> ChartClasses() {
    std::vector<ExtremeClass> classes{{"TChart", TChart::StaticClass()}};
    for (TClass c : RegisteredClasses()) {
        const bool chartPart = c->InheritsFrom(TChartSeries::StaticClass()) ||
                               c->InheritsFrom(TTeeCustomTool::StaticClass()) ||
                               c->InheritsFrom(TTeeFunction::StaticClass());
        if (chartPart && c->CreateComponent) classes.push_back({c->ClassName().toStdString(), c});
    }
    std::sort(classes.begin(), classes.end(), [](const auto& A, const auto& B) { return A.Name < B.Name; });
    return classes;
}

// A chart with two sample series and one object of Class in it: the object set to extremes.
TObject* AddExtremeObject(TComponent* Owner, TChart* Chart, TClass Class) {
    Chart->SetBounds(0, 0, 400, 300);
    TChartSeries* source = CreateNewSeries(Owner, Chart, TLineSeries::StaticClass());
    source->FillSampleValues(6);
    CreateNewSeries(Owner, Chart, TBarSeries::StaticClass())->FillSampleValues(6);
    if (Class == TChart::StaticClass()) return Chart;
    if (Class->InheritsFrom(TTeeCustomTool::StaticClass())) return Chart->Tools()->Add(Class);
    if (Class->InheritsFrom(TTeeFunction::StaticClass())) {
        TChartSeries* s = CreateNewSeries(Owner, Chart, TLineSeries::StaticClass(), Class);
        s->SetDataSource(source);
        return s->FunctionType();
    }
    TChartSeries* s = CreateNewSeries(Owner, Chart, Class);
    s->FillSampleValues(6);
    return s;
}

class ExtremeChartFiles : public ::testing::TestWithParam<ExtremeClass> {};

} // namespace

TEST_P(ExtremeChartFiles, LoadDrawAndFreeOrAreRefused) {
    for (TExtreme end : {TExtreme::Max, TExtreme::Min, TExtreme::MixedMaxFirst, TExtreme::MixedMinFirst,
                         TExtreme::InsideHold, TExtreme::PastHold}) {
        SCOPED_TRACE(ExtremeName(end));
        QByteArray bytes;
        {
            TComponent owner(nullptr);
            auto* chart = new TChart(&owner);
            TObject* obj = AddExtremeObject(&owner, chart, GetParam().Class);
            ASSERT_TRUE(obj);
            std::set<TObject*> seen;
            TSetCount count;
            SetAllExtreme(obj, end, seen, count);
            std::cout << GetParam().Name << ' ' << ExtremeName(end) << ": " << count.Set << " numbers set, "
                      << count.Refused << " refused" << std::endl;
            EXPECT_GT(count.Set, 0);
            bytes = SaveChartBytes(chart, true, true);
            delete chart;
        }
        TComponent owner(nullptr);
        auto* chart = new TChart(&owner);
        // A chart the program saved loads again, whatever its numbers, without a reading error.
        std::vector<std::string> errors;
        try {
            TMemoryStream m;
            m.WriteBuffer(bytes.constData(), int(bytes.size()));
            m.SetPosition(0);
            LoadChartFromStreamCheck(chart, &m, [&](const String& Message, bool& Skip) {
                errors.push_back(Message.toStdString());
                Skip = true;
            });
        } catch (const Exception& e) {
            ADD_FAILURE() << "the chart it saved is refused: " << e.Message.toStdString();
        }
        for (const std::string& e : errors)
            ADD_FAILURE() << "reading the chart it saved: " << e;
        std::unique_ptr<TBitmap> image(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 200, 150}));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), 200);
        delete chart;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ExtremeChartFiles, ::testing::ValuesIn(ChartClasses()),
                         [](const ::testing::TestParamInfo<ExtremeClass>& Info) { return Info.param.Name; });
