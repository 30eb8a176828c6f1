#include "chart/export/ChartFiles.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/TeeCanvas.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/LoadRefills.h"
#include "chart/engine/series/SeriesDataStream.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/export/ChartXML.h"
#include "chart/export/StoredSettings.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/ReplaceFileStream.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/Writer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ResStrings.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

ORVO_IMPLEMENT_CLASS(TChartReader, TReader)
ORVO_IMPLEMENT_CLASS(TChartChart, TChart)
ORVO_IMPLEMENT_CLASS(TODBCChart, TChartChart)

bool TChartReader::Error(const String& Message) {
    if (!CheckError.Assigned()) return true;
    bool skip = false;
    // The reader reads into the load's own panel, not the program's chart: the load checks
    // the program's chart once the reading is over (a handler may free it).
    CheckError.FireAndForget(this, Message, skip);
    return skip;
}

namespace {

// The classes a chart file may create inside a chart: series and tools (gauge markers among
// them), functions and series sources, with their descendants.
bool IsChartPartClass(TClass C) {
    return C->InheritsFrom(TCustomChartElement::StaticClass()) ||
           C->InheritsFrom(TTeeFunction::StaticClass()) || C->InheritsFrom(TTeeSeriesSource::StaticClass());
}

[[noreturn]] void RefuseClass(const String& ClassName) {
    throw EReadError(QStringLiteral("Invalid class type %1").arg(ClassName));
}

} // namespace

TClass TChartReader::FindComponentClass(const String& ClassName) {
    TClass cls = TReader::FindComponentClass(ClassName);
    if (!IsChartPartClass(cls)) RefuseClass(ClassName);
    return cls;
}

// A file is refused before the chart is touched, so the chart keeps what it had. A malformed
// stream ends the walk: the load reports it where it reads it.
void CheckChartClasses(TStream* Source, TClass RootClass) {
    const Int64 start = Source->Position();
    String refused;
    bool root = true;
    {
        TChartReader reader(Source, 4096);
        try {
            reader.ReadSignature();
            int open = 0;
            do {
                TFilerFlags flags;
                int childPos = 0;
                reader.ReadPrefix(flags, childPos);
                const String className = reader.ReadStr();
                reader.ReadStr();
                if (root || !flags.Contains(ffInherited)) {
                    TClass cls = GetClass(className);
                    if (!cls || !(root ? cls->InheritsFrom(RootClass) : IsChartPartClass(cls))) {
                        refused = className;
                        break;
                    }
                }
                root = false;
                while (!reader.EndOfList()) {
                    reader.ReadStr();
                    reader.SkipValue();
                }
                reader.ReadListEnd();
                // Now in the record's list of children; close every list that ends here.
                ++open;
                while (open > 0 && reader.EndOfList()) {
                    reader.ReadListEnd();
                    --open;
                }
            } while (open > 0);
        } catch (const Exception&) {
        }
    }
    Source->SetPosition(start);
    if (refused.isNull()) return;
    // A name no class is registered under: "Class %s not found".
    FindClass(refused);
    RefuseClass(refused);
}

namespace {

// The first two 16-bit words of a binary chart file, little-endian.
constexpr Byte TeeFileHeader[4] = {0x60, 0x30, 0x57, 0x01};

void WriteHeader(TStream* Stream) {
    Stream->WriteBuffer(TeeFileHeader, 4);
}

[[noreturn]] void WrongFormat() {
    throw ChartException(TeeMsg_WrongTeeFileFormat);
}

bool Designing(TComponent* C) {
    return C->ComponentState().Contains(csDesigning);
}

// Sets the series' save flags for one save and gives each series its own flags back when it
// ends, however.
class TSaveFlags {
public:
    TSaveFlags(TCustomChart* Chart, bool IncludeData) {
        for (int i = 0; i < Chart->SeriesCount(); ++i) {
            TChartSeries* s = Chart->Series(i);
            FOld.push_back({s, s->ForceSaveData(), s->DontSaveData()});
            if (IncludeData) {
                s->SetDontSaveData(false);
                s->SetForceSaveData(true);
            } else {
                s->SetForceSaveData(false);
                s->SetDontSaveData(true);
            }
        }
    }
    ~TSaveFlags() {
        for (const TOld& old : FOld) {
            old.Series->SetForceSaveData(old.Force);
            old.Series->SetDontSaveData(old.Dont);
        }
    }

private:
    struct TOld {
        TChartSeries* Series;
        bool Force;
        bool Dont;
    };
    std::vector<TOld> FOld;
};

// Takes the chart's name away for a save, so that the stream carries none, and gives it
// back whatever happens.
class TStoredName {
public:
    explicit TStoredName(TCustomChart* Chart) : FChart(Chart), FName(Chart->Name()) {
        if (!Designing(Chart)) Chart->SetName(String());
    }
    ~TStoredName() {
        if (Designing(FChart) || FChart->Name() == FName) return;
        try {
            FChart->SetName(FName);
        } catch (const Exception&) {
            // The name was valid and unique a moment ago; nothing else could have taken it.
        }
    }

private:
    TCustomChart* FChart;
    String FName;
};

// The byte count of one series' point block at the stream's position (as the series'
// "Data" property stores it), or -1 when the rest of the stream cannot hold such a block.
Int64 PointBlockSize(TChartSeries* Series, TStream* Stream) {
    const Int64 start = Stream->Position();
    const Int64 size = Stream->Size();
    Int64 result = -1;
    Byte head[5];
    if (Stream->Read(head, 5) == 5 && !(head[0] & 0xF0)) {
        const TeeFormatFlags flags = TeeFormatFlags::fromBits(head[0]);
        const Int64 count = Int64(std::int32_t(std::uint32_t(head[1]) | std::uint32_t(head[2]) << 8 |
                                               std::uint32_t(head[3]) << 16 | std::uint32_t(head[4]) << 24));
        const Int64 fixedBefore =
            (flags.Contains(tfNoMandatory) ? 8 : 0) + 8 + (flags.Contains(tfColor) ? 4 : 0);
        const Int64 fixedAfter =
            8 * Int64(Series->ValuesList()->Count() - 2) + (flags.Contains(tfMarkPosition) ? 34 : 0);
        Int64 pos = start + 5;
        bool ok = count >= 0;
        for (Int64 i = 0; ok && i < count; ++i) {
            pos += fixedBefore;
            if (flags.Contains(tfLabel)) {
                Byte length = 0;
                Stream->SetPosition(pos);
                ok = Stream->Read(&length, 1) == 1;
                pos += 1;
                Int64 bytes = length;
                if (ok && length == 255) {
                    Byte b[4];
                    ok = Stream->Read(b, 4) == 4;
                    bytes = std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                         std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
                    pos += 4;
                }
                ok = ok && bytes >= 0;
                pos += bytes;
            }
            pos += fixedAfter;
            ok = ok && pos <= size;
        }
        if (ok && pos <= size) result = pos - start;
    }
    Stream->SetPosition(start);
    return result;
}

// Reads the point blocks that follow a chart's component stream, one per series in list
// order, while the stream has bytes left.
void ReadTrailingPoints(TCustomChart* Chart, TStream* Stream) {
    for (int i = 0; i < Chart->SeriesCount() && Stream->Position() < Stream->Size(); ++i) {
        TChartSeries* series = Chart->Series(i);
        const Int64 length = PointBlockSize(series, Stream);
        if (length < 0) throw EReadError::CreateRes(&SReadError);
        TMemoryStream block;
        block.CopyFrom(Stream, length);
        block.SetPosition(0);
        ReadSeriesData(series, &block);
    }
}

} // namespace

bool IsTeeStream(TStream* Stream, bool& IsBinary) {
    IsBinary = false;
    const Int64 start = Stream->Position();
    Byte head[4] = {};
    // Fewer than four bytes hold no chart file of either form.
    const int n = Stream->Read(head, 4);
    Stream->SetPosition(start);
    if (n < 4) return false;
    IsBinary = head[0] == TeeFileHeader[0] && head[1] == TeeFileHeader[1];
    return IsBinary || head[0] == 'O' || head[0] == 'o';
}

String TeeCheckExtension(const String& FileName) {
    if (!ExtractFileExt(FileName).isEmpty()) return FileName;
    return FileName + u'.' + TeeMsg_TeeExtension;
}

// ---- conversions

void ConvertTeeToText(TStream* Source, TStream* Destination) {
    bool binary = false;
    if (!IsTeeStream(Source, binary)) WrongFormat();
    if (binary) {
        Source->Seek(4, soCurrent);
        ObjectBinaryToText(Source, Destination);
    } else {
        Destination->CopyFrom(Source, Source->Size() - Source->Position());
    }
}

void ConvertTeeToBinary(TStream* Source, TStream* Destination) {
    bool binary = false;
    if (!IsTeeStream(Source, binary)) WrongFormat();
    if (binary) {
        Destination->CopyFrom(Source, Source->Size() - Source->Position());
    } else {
        WriteHeader(Destination);
        ObjectTextToBinary(Source, Destination);
    }
}

void ConvertTeeFileToText(const String& InputFile, const String& OutputFile) {
    TReplaceFileStream output(OutputFile);
    {
        TFileStream input(InputFile, fmOpenRead | fmShareDenyWrite);
        ConvertTeeToText(&input, &output);
    }
    output.Commit();
}

void ConvertTeeFileToBinary(const String& InputFile, const String& OutputFile) {
    TReplaceFileStream output(OutputFile);
    {
        TFileStream input(InputFile, fmOpenRead | fmShareDenyWrite);
        ConvertTeeToBinary(&input, &output);
    }
    output.Commit();
}

// ---- saving

void SaveChartToStream(TCustomChart* AChart, TStream* AStream, bool IncludeData, bool TextFormat) {
    std::unique_ptr<TMemoryStream> temp;
    TStream* target = AStream;
    if (TextFormat) {
        temp = std::make_unique<TMemoryStream>();
        target = temp.get();
    }
    WriteHeader(target);
    {
        TStoredName name(AChart);
        TSaveFlags flags(AChart, IncludeData);
        TWriter writer(target, 4096);
        writer.SetRoot(AChart->Owner() ? AChart->Owner() : AChart);
        // Each value is stored where reading it into a new chart would not give it back.
        writer.SetCompareWithNew(true);
        writer.WriteSignature();
        writer.WriteComponent(AChart);
        writer.FlushBuffer();
    }
    if (TextFormat) {
        temp->SetPosition(0);
        ConvertTeeToText(temp.get(), AStream);
    }
}

void SaveChartToFile(TCustomChart* AChart, const String& FileName, bool IncludeData, bool TextFormat) {
    TReplaceFileStream stream(TeeCheckExtension(FileName));
    SaveChartToStream(AChart, &stream, IncludeData, TextFormat);
    stream.Commit();
}

void SaveChartToXMLStream(TCustomChart* AChart, TStream* AStream, bool IncludeData, bool XMLHeader) {
    SaveChartToStream(AChart, AStream, IncludeData, true);
    AStream->SetPosition(0);
    ConvertTextToXML(AStream, XMLHeader);
}

void SaveChartToXMLFile(TCustomChart* AChart, const String& FileName, bool IncludeData, bool XMLHeader) {
    TReplaceFileStream stream(TeeCheckExtension(FileName));
    SaveChartToXMLStream(AChart, &stream, IncludeData, XMLHeader);
    stream.Commit();
}

// ---- loading

void ReadChartRoot(TComponent* Root, TStream* Source, TProcTeeCheckError CheckError) {
    TChartReader reader(Source, 4096);
    reader.CheckError = CheckError;
    reader.OnFindMethod = [](TReader*, const String&, TMethod&, bool& Error) { Error = false; };
    reader.ReadRootComponent(Root);
}

namespace {

bool IsChartPart(TComponent* C) {
    return IsChartPartClass(C->ClassType());
}

// What a chart lists: its series and its tools.
std::unordered_set<TComponent*> ListedBy(TCustomAxisPanel* Chart) {
    std::unordered_set<TComponent*> listed;
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        listed.insert(Chart->Series(i));
    for (int i = 0; i < Chart->Tools()->Count(); ++i)
        listed.insert(Chart->Tools()->Get(i));
    return listed;
}

// The chart part that Component belongs to: a function its series, a series source the series
// it fills; null for anything else.
TComponent* PartOf(TComponent* Component) {
    if (auto* function = dynamic_cast<TTeeFunction*>(Component)) return function->ParentSeries();
    if (auto* source = dynamic_cast<TTeeSeriesSource*>(Component)) return source->Series();
    return nullptr;
}

// Whether a chart part is kept with what a chart lists: a listed series or tool, or a
// function or source of one.
bool KeptWith(const std::unordered_set<TComponent*>& Listed, TComponent* Component) {
    if (Listed.count(Component)) return true;
    TComponent* of = PartOf(Component);
    return of && of != Component && Listed.count(of);
}

// Whether a component Chart owns stays there through a load: anything that is no chart part,
// and a series or tool another chart lists (with its function or source).
bool StaysThroughLoad(TCustomChart* Chart, TComponent* Component) {
    if (!IsChartPart(Component)) return true;
    TComponent* part = PartOf(Component);
    if (!part) part = Component;
    TCustomAxisPanel* parent = nullptr;
    if (auto* element = dynamic_cast<TCustomChartElement*>(part)) parent = element->ParentChart();
    return parent && parent != Chart;
}

// The components a component refers to and lets go of when told they are freed: a series its
// function and data sources, a series tool its series, a series source its series.
std::vector<TComponent*> Watched(TComponent* Component) {
    std::vector<TComponent*> watched;
    if (auto* series = dynamic_cast<TChartSeries*>(Component)) {
        if (series->FunctionType()) watched.push_back(series->FunctionType());
        for (int i = 0; i < series->DataSources()->Count(); ++i)
            watched.push_back(series->DataSources()->Get(i));
    } else if (auto* tool = dynamic_cast<TTeeCustomToolSeries*>(Component)) {
        if (tool->Series()) watched.push_back(tool->Series());
    } else if (auto* source = dynamic_cast<TTeeSeriesSource*>(Component)) {
        if (source->Series()) watched.push_back(source->Series());
    }
    return watched;
}

// Parts in an order in which each comes before those it watches, so that a part leaving its
// owner is not dropped by one that still refers to it there.
std::vector<TComponent*> WatchersFirst(const std::vector<TComponent*>& Parts) {
    std::unordered_map<TComponent*, int> state; // 0 not seen, 1 being walked, 2 done
    for (TComponent* c : Parts)
        state.emplace(c, 0);
    std::vector<TComponent*> done;
    done.reserve(Parts.size());
    // Depth first without the call stack: done in post order, then reversed. Each part's
    // watched list is made once, when the walk enters it: a function over thousands of
    // sources is walked in one pass over them.
    struct TStep {
        TComponent* Part;
        std::vector<TComponent*> Watched;
        std::size_t Next = 0;
    };
    std::vector<TStep> stack;
    for (TComponent* root : Parts) {
        if (state[root] != 0) continue;
        state[root] = 1;
        stack.push_back({root, Watched(root)});
        while (!stack.empty()) {
            TStep& step = stack.back();
            if (step.Next < step.Watched.size()) {
                TComponent* w = step.Watched[step.Next++];
                auto it = state.find(w);
                if (it != state.end() && it->second == 0) {
                    it->second = 1;
                    stack.push_back({w, Watched(w)});
                }
                continue;
            }
            state[step.Part] = 2;
            done.push_back(step.Part);
            stack.pop_back();
        }
    }
    std::reverse(done.begin(), done.end());
    return done;
}

// The ends of an automatic axis hold the range computed from the points drawn last. Those
// points are not the file's: the file is read, and refused, with the ends a new chart has.
void ForgetComputedRanges(TCustomAxisPanel* Chart) {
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

// What freeing Like's series does to its settings, done to Chart (a copy of them), so that a
// file is read over the chart the load leaves once it has freed them (a circled series puts
// back the 3-D view it found when it joined, a gauge with a range clears its axis title). The
// series go last to first, as the load frees them. Each leaves its groups too: the groups
// keep their names and hold none of Like's series, so that no series of the file is bound
// to a group by a name that one of them had.
void UndoJoins(TCustomAxisPanel* Like, TCustomAxisPanel* Chart) {
    for (int i = Like->SeriesCount() - 1; i >= 0; --i)
        Like->Series(i)->UndoJoin(Chart);
    for (int i = 0; i < Chart->SeriesGroups()->Count(); ++i)
        Chart->SeriesGroups()->Get(i)->SetSeries(nullptr);
}

// What drawing worked out for an axis and its chart, which setters check as they do the
// settings (an axis turned logarithmic works out its ends and rounds them over the size it
// was drawn at, measuring its labels): the axis' working state, the plotting rectangle, the
// 3-D depth and the series' depth order. The ends of automatic axes are forgotten apart (see
// ForgetComputedRanges), and the labels' positions, drawn last, are no setter's concern.
void TakeDrawnAxis(TChartAxis* To, const TChartAxis* From) {
    To->IAxisDateTime = From->IAxisDateTime;
    To->IAxisLogSizeRange = From->IAxisLogSizeRange;
    To->IAxisSizeRange = From->IAxisSizeRange;
    To->ICenterPos = From->ICenterPos;
    To->ILogMax = From->ILogMax;
    To->ILogMin = From->ILogMin;
    To->IMaximum = From->IMaximum;
    To->IMinimum = From->IMinimum;
    To->IRange = From->IRange;
    To->IRangeLog = From->IRangeLog;
    To->IRangeZero = From->IRangeZero;
    To->IsVisible = From->IsVisible;
    To->IWallSize = From->IWallSize;
    To->IZPos = From->IZPos;
    To->IHideBackGrid = From->IHideBackGrid;
    To->IHideSideGrid = From->IHideSideGrid;
    To->IStartPos = From->IStartPos;
    To->IEndPos = From->IEndPos;
    To->IAxisSize = From->IAxisSize;
}

// The ends of an automatic axis as drawing left them, which ForgetComputedRanges forgets
// only where the other end allows: set in the order that keeps the minimum at or below the
// maximum. The manual ends are settings: To has them already.
void TakeAutomaticEnds(TChartAxis* To, const TChartAxis* From) {
    const bool max = To->AutomaticMaximum();
    const bool min = To->AutomaticMinimum();
    try {
        if (max && From->Maximum() < To->Minimum()) {
            if (min) To->SetMinimum(From->Minimum());
            To->SetMaximum(From->Maximum());
        } else {
            if (max) To->SetMaximum(From->Maximum());
            if (min) To->SetMinimum(From->Minimum());
        }
    } catch (const Exception&) {
        // Ends that From holds crossed (a file read them so) stay as To has them.
    }
}

void TakeDrawnState(TCustomAxisPanel* To, TCustomAxisPanel* From) {
    To->ChartRect = From->ChartRect;
    To->ReCalcWidthHeight();
    To->SetWidth3D(From->Width3D());
    To->SetHeight3D(From->Height3D());
    To->SetMaxZOrder(From->MaxZOrder());
    To->SetZoomed(From->Zoomed());
    // The axes at the same places: the standard ones, and the custom axes the stored
    // settings gave To.
    const int count = std::min(To->Axes()->Count(), From->Axes()->Count());
    for (int i = 0; i < count; ++i) {
        TakeDrawnAxis(To->Axes()->Get(i), From->Axes()->Get(i));
        TakeAutomaticEnds(To->Axes()->Get(i), From->Axes()->Get(i));
    }
}

// Gives To, a panel without a parent that stands for From, what From takes from its parent
// as From shows it, To still following: every published setting X with a published ParentX
// that From has on (its font, colour, hints, reading order). A file that stops following keeps
// them, as reading it over From does.
void TakeFollowed(TCustomTeePanel* To, TCustomTeePanel* From) {
    for (PPropInfo follows : GetPropList(From, TTypeKinds{tkEnumeration})) {
        if (PropType(follows) != TypeInfoBoolean() || !follows->Name.startsWith(QLatin1String("Parent")))
            continue;
        PPropInfo setting = GetPropInfo(From, follows->Name.mid(6));
        if (!setting || !setting->Writable() || GetOrdProp(From, follows) == 0) continue;
        if (PropType(setting)->Kind == tkClass) {
            auto* mine = dynamic_cast<TPersistent*>(GetObjectProp(To, setting));
            auto* theirs = dynamic_cast<TPersistent*>(GetObjectProp(From, setting));
            if (!mine || !theirs) continue;
            mine->Assign(theirs);
        } else if (setting->GetOrd) {
            SetOrdProp(To, setting, GetOrdProp(From, setting));
        } else {
            continue;
        }
        SetOrdProp(To, follows, 1);
    }
}

// Gives the series of Scratch, a file read into it for Target, that keep their automatic colour
// the colours reading the file straight over Target gives them. A file whose chart follows its
// parent's colour is read there with the colour of Target's parent, which the scratch panel,
// having no parent, does not take; and a series takes a palette colour other than its chart's.
// A colour the file stores stays, as a read keeps it; and the colour is given as a read gives
// it, not by a change of the series colour, which also colours a fast line's pen or a shape's
// brush (the file stores their colours).
void TakeParentsBackground(TCustomAxisPanel* Scratch, TCustomTeePanel* Target) {
    const TWinControl* parent = Target->Parent();
    if (!Scratch->ParentColor() || !parent || Scratch->Color() == parent->Color()) return;
    Scratch->SetColor(parent->Color());
    Scratch->SetParentColor(true);
    // In the file's order, each against those before it, as the reader gives them.
    for (int i = 0; i < Scratch->SeriesCount(); ++i)
        if (TChartSeries* s = Scratch->Series(i); s->Color() == clTeeColor && !s->KeepsStoredColor())
            s->TakeReadColor(Scratch->ReadSeriesColor(s));
}

// Whether Control has a window or can make one (through its parents, up to a top-level
// window or one given as parent window): a chart that cannot measures no text.
bool CanHaveWindow(TWinControl* Control) {
    for (TWinControl* c = Control; c; c = c->Parent()) {
        if (c->HandleAllocated() || c->ParentWindow()) return true;
        if (!c->Parent()) return c->IsTopLevel();
    }
    return false;
}

// The canvas a stand-in measures text on for a chart that has no window and cannot make one:
// it refuses as that chart refuses, naming the control without a parent window. It never
// asks the chart, which the program may free while the file is read.
class TNoWindowCanvas : public TCanvas {
    ORVO_CLASS(TNoWindowCanvas, TCanvas)
public:
    explicit TNoWindowCanvas(TWinControl* Like) {
        TWinControl* top = Like;
        while (top->Parent())
            top = top->Parent();
        FTopName = top->Name();
    }

protected:
    void CreateHandle() override { throw EInvalidOperation::CreateResFmt(&SParentRequired, {FTopName}); }

private:
    String FTopName;
};

ORVO_IMPLEMENT_CLASS(TNoWindowCanvas, TCanvas)

// A scratch panel of Like's class, owned by nothing, that the file is read into: it starts
// with Like's settings as Like stores them (not its series, tools or points, nor what it
// works out for itself, such as the labels of automatic axes), as a load reads over them:
// Like's settings once its series are freed, without the ends of automatic axes (see
// UndoJoins and ForgetComputedRanges), and what Like follows its parent in as Like shows it
// (see TakeFollowed). It holds none of Like's pictures: they stay Like's
// unless the file holds others (see TakeSettings), so they are never encoded and decoded
// again for a load; a stand-in at the place of each (see TTakenPictures) makes the panel store
// and read what depends on a picture being there (a back image's mode, position and filters)
// as Like does. It stands for Like in what drawing left Like that setters check (see
// TakeDrawnState), and measures text as Like does: on a bitmap of its own when Like has or
// can make a window, and when Like cannot, refusing as Like refuses (see TNoWindowCanvas), so
// that a setting that measures text is refused here when the commit would refuse it.
// What it takes to make it is the load's own work, a copy of the chart, not the file's: it
// is made with the budget of any load running set aside.
struct TScratchPanel {
    // Declared first, freed after the panel that measures on them.
    std::unique_ptr<TBitmap> Measure;
    std::unique_ptr<TNoWindowCanvas> NoWindow;
    TCustomTeePanel* Panel = nullptr;
    explicit TScratchPanel(TCustomTeePanel* Like) {
        const TLoadBudgetPause copyOfTheChart;
        const TClass cls = Like->ClassType();
        if (cls->CreateComponent) Panel = dynamic_cast<TCustomTeePanel*>(cls->CreateComponent(nullptr));
        if (!Panel) throw EReadError(QStringLiteral("Invalid class type %1").arg(cls->ClassName()));
        try {
            Panel->SetAutoRepaint(false);
            {
                TTakenPictures likes(Like);
                const TPicturesBack back(likes, Like);
                ReadSettingsOver(Panel, Like);
                likes.PutStandInsInto(Panel);
            }
            TakeFollowed(Panel, Like);
            if (auto* chart = dynamic_cast<TCustomAxisPanel*>(Panel)) {
                if (auto* like = dynamic_cast<TCustomAxisPanel*>(Like)) {
                    UndoJoins(like, chart);
                    TakeDrawnState(chart, like);
                    // The palette Like gives its series, which a program may have set without
                    // a palette index the settings store: the file's series are read in it.
                    chart->ColorPalette = like->ColorPalette;
                }
                ForgetComputedRanges(chart);
            }
            if (auto* canvas = dynamic_cast<TTeeCanvas*>(Panel->InternalCanvas)) {
                if (CanHaveWindow(Like)) {
                    Measure = std::make_unique<TBitmap>();
                    Measure->SetSize(1, 1);
                    canvas->SetCanvas(Measure->Canvas());
                } else {
                    NoWindow = std::make_unique<TNoWindowCanvas>(Like);
                    canvas->SetCanvas(NoWindow.get());
                }
            }
        } catch (...) {
            delete Panel;
            throw;
        }
    }
    ~TScratchPanel() { delete Panel; }
    TScratchPanel(const TScratchPanel&) = delete;
    TScratchPanel& operator=(const TScratchPanel&) = delete;
};

// The tab order the file gives its chart, or -1: a panel read on its own has no place in a
// tab order, so the file itself is asked. The stream goes back to where it was.
int StoredTabOrder(TStream* Source) {
    const Int64 start = Source->Position();
    int result = -1;
    try {
        TReader reader(Source, 4096);
        reader.ReadSignature();
        TFilerFlags flags;
        int childPos = 0;
        reader.ReadPrefix(flags, childPos);
        reader.ReadStr();
        reader.ReadStr();
        while (!reader.EndOfList()) {
            const String name = reader.ReadStr();
            if (name.compare(QStringLiteral("TabOrder"), Qt::CaseInsensitive) == 0 &&
                reader.NextValue() != vaIdent)
                result = reader.ReadInteger();
            else
                reader.SkipValue();
        }
    } catch (const Exception&) {
        // A damaged file is refused where it is read.
    }
    Source->SetPosition(start);
    return result;
}

// Which of some objects still exist, each heard of through a watch of its own (a component
// through its free notification, an axis through its destructor): the handlers a load calls
// may free series, and the settings it reads free custom axes. A watch for each object keeps
// each step constant, where one watch of thousands of series would search its list of them
// at every step.
class TLiveObjects {
public:
    void Watch(TObject* Object) {
        if (Object && !FWatches.count(Object))
            FWatches.emplace(Object,
                             std::make_unique<TComponentWatch>(std::initializer_list<TObject*>{Object}));
    }
    // Whether Object is watched and neither freed nor being freed; Object is only compared.
    bool Alive(const TObject* Object) const {
        const auto it = FWatches.find(Object);
        return it != FWatches.end() && it->second->Alive(Object);
    }

private:
    std::unordered_map<const TObject*, std::unique_ptr<TComponentWatch>> FWatches;
};

// A chart file read whole into a chart of its own, and put into the user's chart in one step.
class TChartLoad {
public:
    TChartLoad(TCustomTeePanel* Target, TStream* Source)
        : FTarget(Target), FTargetWatch({Target}), FSource(Source), FScratch(Target) {}

    // Reads the component stream at the source's position (and, with TryReadData, the point
    // blocks after it) into the scratch panel, then refuses it for what the target would
    // refuse. Nothing of the target changes.
    void Read(TProcTeeCheckError CheckError, bool TryReadData) {
        FBudget = LoadBudgetLimit();
        FTabOrder = StoredTabOrder(FSource);
        // The series fed from others (functions, copies) are filled once all is read, each
        // once and after its sources, whatever order the file stores them in: within the
        // load's budget, before the commit.
        TLoadRefills refills(FScratch.Panel);
        FCollectionMarks = MarkCollections(FScratch.Panel);
        ReadChartRoot(FScratch.Panel, FSource, CheckError);
        auto* chart = dynamic_cast<TCustomChart*>(FScratch.Panel);
        if (chart && TryReadData && FSource->Position() < FSource->Size()) ReadTrailingPoints(chart, FSource);
        // The caller's error callback, or a message box read from the file, may have let the
        // program free the target meanwhile.
        CheckTarget();
        if (auto* panel = dynamic_cast<TCustomAxisPanel*>(FScratch.Panel))
            TakeParentsBackground(panel, FTarget);
        if (chart) Prepare(chart);
        refills.Fill();
        CheckTarget();
    }

    // Reads the file's settings over a panel that stands for the target once it has let go of
    // its series and tools (its settings as it stores them, what freeing its series undoes
    // undone: see TScratchPanel), as the commit reads them over the target: a setting that
    // does not go over refuses the load while nothing of the target has changed. The file's
    // pictures leave the scratch panel until the commit puts them into the target, wherever
    // it holds them: none is written or read again. The file's custom axes are not tried:
    // the commit moves them from the scratch chart, where they were read as the file gives
    // them into a list of their own (see TakeSettings), so they are made once and neither
    // written nor looked through for pictures (theirs move with them).
    void TrySettings() {
        CheckTarget();
        const TScratchPanel trial(FTarget);
        auto* scratch = dynamic_cast<TCustomChart*>(FScratch.Panel);
        FFileAxes = scratch && ReadSince(scratch->CustomAxes(), FCollectionMarks);
        FPictures = TTakenPictures(FScratch.Panel, SettingsToRead());
        ClearCollectionsReadSince(trial.Panel, FScratch.Panel, FCollectionMarks);
        if (scratch) NoteAxesOfParts(scratch);
        ReadSettingsOver(trial.Panel, FScratch.Panel, SettingsToRead());
    }

    // Moves what was read into the target and frees what it replaces. Every part moves
    // before anyone is told (handlers, listeners, repaints): one that raises then finds the
    // chart whole, and the others are still told; the first error is raised at the end.
    void Commit() {
        CheckTarget();
        auto* target = dynamic_cast<TCustomChart*>(FTarget);
        auto* scratch = dynamic_cast<TCustomChart*>(FScratch.Panel);
        // A handler told of the load may free the target.
        struct TRepaintAgain {
            TCustomTeePanel* Panel;
            const TComponentWatch& Watch;
            bool Was;
            ~TRepaintAgain() {
                if (!Watch.Alive(Panel)) return;
                Panel->SetAutoRepaint(Was);
                Panel->Invalidate();
            }
        } repaintAgain{FTarget, FTargetWatch, FTarget->AutoRepaint()};
        FTarget->SetAutoRepaint(false);
        if (!target || !scratch) {
            TakeSettings();
            return;
        }
        TReplaced replaced = TakeOutReplaced(target);
        const std::vector<TChartSeries*> joined = MoveParts(target, scratch);
        // A handler told of one series may free others, or load another file over them.
        TLiveObjects joinedLive;
        for (TChartSeries* s : joined)
            joinedLive.Watch(s);
        replaced.LetGoOfFreedAxes();

        std::exception_ptr first = FSettingsError;
        const auto tell = [&first](const auto& Step) {
            try {
                Step();
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        };
        const auto targetAlive = [this] { return FTargetWatch.Alive(FTarget); };
        for (TChartSeries* s : replaced.Series)
            if (replaced.Live.Alive(s) && targetAlive()) tell([&] { target->TellRemoved(s); });
        replaced.Free(tell);
        for (TChartSeries* s : joined)
            if (joinedLive.Alive(s) && targetAlive()) tell([&] { target->TellAdded(s); });
        if (first) std::rethrow_exception(first);
    }

private:
    // Cuts what is kept from what the load frees (a series nested in a series or a tool, a
    // function or source of none of the chart's series), and checks the names of what is
    // kept against those that stay in the target.
    void Prepare(TCustomChart* Scratch) {
        // Groups name their series; the names are looked up while the series are listed here.
        for (int i = 0; i < Scratch->SeriesGroups()->Count(); ++i)
            Scratch->SeriesGroups()->Get(i)->Series();
        const std::unordered_set<TComponent*> listed = ListedBy(Scratch);
        std::vector<TComponent*> dropped;
        for (int i = 0; i < Scratch->ComponentCount(); ++i) {
            TComponent* c = Scratch->Components(i);
            if (IsChartPart(c) && !KeptWith(listed, c))
                dropped.push_back(c);
            else
                FKept.push_back(c);
        }
        // What is freed with the scratch chart leaves it now, while it is whole: a series or
        // tool nested in another record names the chart without being in its lists.
        for (TComponent* c : dropped)
            if (auto* element = dynamic_cast<TCustomChartElement*>(c)) element->SetParentChart(nullptr);
        // What is kept lets go of what is freed with the scratch chart, as it would when told
        // of each: only the references it holds are looked at.
        if (!dropped.empty()) {
            const std::unordered_set<TComponent*> gone(dropped.begin(), dropped.end());
            for (TComponent* c : FKept)
                for (TComponent* w : Watched(c)) {
                    if (!gone.count(w)) continue;
                    if (auto* series = dynamic_cast<TChartSeries*>(c))
                        series->RemoveDataSource(w);
                    else if (auto* tool = dynamic_cast<TTeeCustomToolSeries*>(c))
                        tool->SetSeries(nullptr);
                    else if (auto* source = dynamic_cast<TTeeSeriesSource*>(c))
                        source->SetSeries(nullptr);
                }
        }
        if (auto* target = dynamic_cast<TCustomChart*>(FTarget)) {
            for (TComponent* c : FKept) {
                TComponent* same = target->FindComponent(c->Name());
                if (same && StaysThroughLoad(target, same))
                    throw EReadError(
                        QStringLiteral("Error reading %1: %2")
                            .arg(c->Name(),
                                 EComponentError::CreateResFmt(&SDuplicateName, {c->Name()}).Message));
            }
        }
        FKeptWatchersFirst = WatchersFirst(FKept);
    }

    // The settings the trial and the commit read from the scratch panel: all but the series
    // groups (they move with the series, see MoveParts) and the custom axes when the file
    // holds them (they move, see TakeSettings). What moves is never tried: it was read into
    // lists of its own, and trying it would hold it twice.
    std::function<bool(PPropInfo)> SettingsToRead() const {
        return [axes = FFileAxes](PPropInfo Prop) {
            return Prop->Name != QLatin1String("SeriesGroups") &&
                   !(axes && Prop->Name == QLatin1String("CustomAxes"));
        };
    }

    // The file's settings, pictures moved rather than copied, over the target's; the target
    // keeps its place in its parent's tab order unless the file gives one, and the items of a
    // collection the file does not hold. The file's custom axes move from the scratch chart
    // into the target, in place of the target's own, once the other settings are read
    // (whether or not they went over), and before the pictures go back to their places.
    // The first error is raised once all is read.
    void TakeSettings() {
        const TPicturesBack pictures(FPictures, FTarget);
        // A collection the file holds replaces the target's items whole, as reading it does.
        ClearCollectionsReadSince(FTarget, FScratch.Panel, FCollectionMarks);
        auto* target = dynamic_cast<TCustomAxisPanel*>(FTarget);
        auto* scratch = dynamic_cast<TCustomChart*>(FScratch.Panel);
        if (FFileAxes && target) target->CustomAxes()->Clear();
        struct TTabOrder {
            TCustomTeePanel* Target;
            int Order;
            ~TTabOrder() {
                if (Order >= 0) Target->SetTabOrder(Order);
            }
        } tabOrder{FTarget, FTabOrder};
        std::exception_ptr error;
        try {
            // Under the budget the file was read and tried under (a program's may be wider
            // than a load's own), the whole of it: what the trial read over a copy of the
            // target, after the file, goes over the target within it.
            const TLoadBudgetPause asTried;
            const TLoadBudgetScope budget(FBudget);
            ReadSettingsOver(FTarget, FScratch.Panel, SettingsToRead());
        } catch (...) {
            error = std::current_exception();
        }
        if (target && scratch) {
            LetGoOfScratchAxes();
            if (FFileAxes) target->TakeCustomAxes(scratch);
        }
        if (error) std::rethrow_exception(error);
    }

    // What a load replaces, out of the target and told of nobody yet: the series it listed
    // (no longer listed, with no parent) and its tools, and the chart parts it owned that stay
    // nowhere (owned by Holder instead). Each series keeps its links to its sources and to the
    // series fed from it, so that they may be freed in any order.
    struct TReplaced {
        std::vector<TChartSeries*> Series;
        std::vector<TTeeCustomTool*> Tools;
        std::unique_ptr<TComponent> Holder = std::make_unique<TComponent>(nullptr);
        // The series, tools and the axes they are on, heard of as they are freed.
        TLiveObjects Live;

        // The series and tools let go of the custom axes the load's settings freed, as those
        // of the chart do when an axis of theirs is freed (see ~TChartAxis).
        void LetGoOfFreedAxes() {
            for (TChartSeries* s : Series) {
                if (!Live.Alive(s)) continue;
                if (s->CustomHorizAxis() && !Live.Alive(s->CustomHorizAxis())) s->SetCustomHorizAxis(nullptr);
                if (s->CustomVertAxis() && !Live.Alive(s->CustomVertAxis())) s->SetCustomVertAxis(nullptr);
            }
            for (TTeeCustomTool* tool : Tools)
                if (auto* axisTool = Live.Alive(tool) ? dynamic_cast<TTeeCustomToolAxis*>(tool) : nullptr;
                    axisTool && axisTool->Axis() && !Live.Alive(axisTool->Axis()))
                    axisTool->AxisFreed(axisTool->Axis());
        }

        // Frees them: the series first (a form may own them), then what the holder owns. A
        // series a handler freed meanwhile is not freed again.
        template <class TTell> void Free(const TTell& Tell) {
            for (TChartSeries* s : Series)
                if (Live.Alive(s) && s->Owner() != Holder.get()) Tell([s] { delete s; });
            Series.clear();
            Tell([this] { Holder.reset(); });
        }
    };

    // Takes the target's series and tools out of its lists, and the chart parts it owns that
    // no other chart lists out of its ownership (what an earlier load made), telling no one.
    // Each series lets go of the chart as it would leaving it (see UnlistQuietly).
    static TReplaced TakeOutReplaced(TCustomChart* Target) {
        TReplaced replaced;
        replaced.Series.reserve(size_t(Target->SeriesCount()));
        for (int i = Target->SeriesCount() - 1; i >= 0; --i)
            replaced.Series.push_back(Target->Series(i));
        // Each does to the chart what its being freed does (see UndoJoins), then leaves it.
        for (TChartSeries* s : replaced.Series) {
            s->UndoJoin(Target);
            Target->UnlistQuietly(s);
            for (TObject* o : {static_cast<TObject*>(s), static_cast<TObject*>(s->CustomHorizAxis()),
                               static_cast<TObject*>(s->CustomVertAxis())})
                replaced.Live.Watch(o);
        }
        while (Target->Tools()->Count() > 0) {
            TTeeCustomTool* tool = Target->Tools()->Get(Target->Tools()->Count() - 1);
            tool->SetParentChart(nullptr);
            replaced.Tools.push_back(tool);
            replaced.Live.Watch(tool);
            if (auto* axisTool = dynamic_cast<TTeeCustomToolAxis*>(tool))
                replaced.Live.Watch(axisTool->Axis());
        }
        std::vector<TComponent*> parts;
        for (int i = 0; i < Target->ComponentCount(); ++i) {
            TComponent* c = Target->Components(i);
            if (!StaysThroughLoad(Target, c)) parts.push_back(c);
        }
        for (TComponent* c : WatchersFirst(parts))
            Target->RemoveComponent(c);
        for (TComponent* c : parts)
            replaced.Holder->InsertComponent(c);
        return replaced;
    }

    // Moves every part read into the target, telling no one: ownership, settings, series,
    // groups and tools. Returns the series as the target lists them.
    std::vector<TChartSeries*> MoveParts(TCustomChart* Target, TCustomChart* Scratch) {
        // Ownership first. The parts leave the scratch chart watchers before what they watch
        // (it tells the parts still there of each one that leaves), and join the target in the
        // file's order: the target frees them last first, each found at the end of its list.
        for (TComponent* c : FKeptWatchersFirst)
            Scratch->RemoveComponent(c);
        for (TComponent* c : FKept)
            Target->InsertComponent(c);
        // The series, in order. They leave the scratch chart's list first, so that leaving
        // it does not cut them from their sources, and join the target's list while updating,
        // so that joining it neither refills them nor fills them with sample points. Their
        // custom axes are the scratch chart's until the target has its own.
        std::vector<TChartSeries*> series;
        series.reserve(size_t(Scratch->SeriesCount()));
        for (int i = 0; i < Scratch->SeriesCount(); ++i)
            series.push_back(Scratch->Series(i));
        Scratch->SeriesList()->Clear();
        for (TChartSeries* s : series) {
            s->BeginUpdate();
            Target->ListQuietly(s);
            s->EndUpdateAsIs();
        }
        Target->SeriesGroups()->Assign(Scratch->SeriesGroups());
        Scratch->SeriesGroups()->Clear();
        // The tools join the target once its settings are the file's.
        std::vector<TTeeCustomTool*> tools;
        tools.reserve(size_t(Scratch->Tools()->Count()));
        for (int i = 0; i < Scratch->Tools()->Count(); ++i)
            tools.push_back(Scratch->Tools()->Get(i));
        // The settings last: a series joining a chart styles its axes or 3-D view (a pie the
        // view, a gauge its axis), and the file holds what they were once its series had
        // joined. They go over while the target lists neither its old series and tools nor the
        // file's, as a straight read reads them: no setter checks a setting against series (an
        // axis turned logarithmic against their values or dates) that the straight read does
        // not have yet; the series that joined are back in the list as soon as the settings
        // are read. They go over the target as the file was read over its settings: without
        // the ends of automatic axes computed from the points it no longer holds. The file's
        // custom axes move from the scratch chart (see TakeSettings).
        // A setting that does not go over here although it went over in the trial (see
        // TrySettings), a handler of the target's refusing it, is raised once the commit is
        // whole (see Commit).
        ForgetComputedRanges(Target);
        Target->SeriesList()->Clear();
        try {
            TakeSettings();
        } catch (...) {
            FSettingsError = std::current_exception();
        }
        for (TChartSeries* s : series)
            Target->SeriesList()->Add(s);
        for (TTeeCustomTool* tool : tools)
            tool->SetParentChart(Target);
        for (const TSeriesAxes& a : FSeriesAxes) {
            if (a.CustomHoriz != TSeriesAxes::None)
                a.Series->SetCustomHorizAxis(Target->Axes()->Get(a.CustomHoriz));
            if (a.CustomVert != TSeriesAxes::None)
                a.Series->SetCustomVertAxis(Target->Axes()->Get(a.CustomVert));
            a.Series->SetHorizAxis(a.Horiz);
            a.Series->SetVertAxis(a.Vert);
        }
        for (const auto& [tool, place] : FToolAxes)
            if (TChartAxis* axis = Target->Axes()->Get(place)) tool->SetAxis(axis);
        return series;
    }

    // Refuses the load when the program freed the target while the file was read.
    void CheckTarget() const {
        if (!FTargetWatch.Alive(FTarget))
            throw EReadError(QStringLiteral("The chart was freed while it loaded"));
    }

    // A series' axes as the scratch chart gives them: a custom axis by its place in the
    // chart's list of axes, -1 for one that is not there, None for no custom axis.
    struct TSeriesAxes {
        static constexpr int None = -2;
        TChartSeries* Series;
        THorizAxis Horiz;
        TVertAxis Vert;
        int CustomHoriz;
        int CustomVert;
    };

    static int PlaceOf(TCustomChart* Chart, TChartAxis* Axis) {
        return Axis ? Chart->Axes()->IndexOf(Axis) : TSeriesAxes::None;
    }

    // The axes the series and tools the file lists use, by their place in the scratch chart's
    // list: the target's axes have the same places once the settings are over it.
    void NoteAxesOfParts(TCustomChart* Scratch) {
        for (int i = 0; i < Scratch->SeriesCount(); ++i)
            if (TChartSeries* s = Scratch->Series(i); s->CustomHorizAxis() || s->CustomVertAxis())
                FSeriesAxes.push_back({s, s->HorizAxis(), s->VertAxis(),
                                       PlaceOf(Scratch, s->CustomHorizAxis()),
                                       PlaceOf(Scratch, s->CustomVertAxis())});
        for (int i = 0; i < Scratch->Tools()->Count(); ++i)
            if (auto* axisTool = dynamic_cast<TTeeCustomToolAxis*>(Scratch->Tools()->Get(i))) {
                const int place = axisTool->Axis() ? Scratch->Axes()->IndexOf(axisTool->Axis()) : -1;
                if (place >= 0) FToolAxes.emplace_back(axisTool, place);
            }
    }

    // The series and tools, no longer listed by the scratch chart, let go of its axes; they
    // take the target's by place (see MoveParts).
    void LetGoOfScratchAxes() {
        for (const TSeriesAxes& a : FSeriesAxes) {
            if (a.CustomHoriz != TSeriesAxes::None) a.Series->SetCustomHorizAxis(nullptr);
            if (a.CustomVert != TSeriesAxes::None) a.Series->SetCustomVertAxis(nullptr);
        }
        for (const auto& [tool, place] : FToolAxes)
            tool->AxisFreed(tool->Axis());
    }

    TCustomTeePanel* FTarget;
    // The target, heard of when the program frees it during the load.
    TComponentWatch FTargetWatch;
    TStream* FSource;
    TScratchPanel FScratch;
    std::vector<TComponent*> FKept; // as the file lists them
    // The same, each before those it watches; worked out while reading, so that the commit
    // only moves what was read.
    std::vector<TComponent*> FKeptWatchersFirst;
    int FTabOrder = -1; // the file's, or none
    // The scratch panel's collections before the file is read (see TakeSettings).
    TCollectionMarks FCollectionMarks;
    // The error of a setting that did not go over the target in the commit.
    std::exception_ptr FSettingsError;
    // The file's pictures, out of the scratch panel from the trial until the commit.
    TTakenPictures FPictures;
    // See NoteAxesOfParts.
    std::vector<TSeriesAxes> FSeriesAxes;
    std::vector<std::pair<TTeeCustomToolAxis*, int>> FToolAxes;
    // Whether the file holds custom axes, which move into the target (see TakeSettings).
    bool FFileAxes = false;
    // The limit of the budget the file is read under (see TakeSettings).
    Int64 FBudget = kLoadBudgetBytes;
};

} // namespace

void LoadChartRoot(TCustomTeePanel* Panel, TStream* Source, TProcTeeCheckError CheckError, bool TryReadData) {
    const Int64 start = Source->Position();
    TChartLoad load(Panel, Source);
    try {
        // One budget for all the load decodes and makes: pictures, points, the points the
        // file's functions compute.
        const TLoadBudgetScope budget;
        load.Read(CheckError, TryReadData);
        load.TrySettings();
    } catch (...) {
        Source->SetPosition(start);
        throw;
    }
    // What the commit moves was taken as it was read; no budget of a load this one runs
    // within refuses it half done.
    const TLoadBudgetPause committed;
    load.Commit();
}

void LoadChartFromStreamCheck(TCustomChart* AChart, TStream* AStream, TProcTeeCheckError ACheckError,
                              bool TryReadData) {
    if (AStream->Size() == 0) throw ChartException(TeeMsg_EmptyTeeFile);
    bool binary = false;
    if (!IsTeeStream(AStream, binary)) WrongFormat();

    std::unique_ptr<TMemoryStream> temp;
    TStream* source = AStream;
    if (!binary) {
        temp = std::make_unique<TMemoryStream>();
        ConvertTeeToBinary(AStream, temp.get());
        temp->SetPosition(0);
        source = temp.get();
    }
    source->Seek(4, soCurrent);
    CheckChartClasses(source, TCustomChart::StaticClass());
    LoadChartRoot(AChart, source, ACheckError, TryReadData);
}

void LoadChartFromStream(TCustomChart* AChart, TStream* AStream) {
    LoadChartFromStreamCheck(AChart, AStream, {}, false);
}

void LoadChartFromFileCheck(TCustomChart* AChart, const String& FileName, TProcTeeCheckError ACheckError) {
    TFileStream stream(TeeCheckExtension(FileName), fmOpenRead | fmShareDenyWrite);
    LoadChartFromStreamCheck(AChart, &stream, ACheckError, false);
}

void LoadChartFromFile(TCustomChart* AChart, const String& FileName) {
    LoadChartFromFileCheck(AChart, FileName, {});
}

void RegisterChartFileClasses() {
    RegisterClasses({TChartChart::StaticClass(), TODBCChart::StaticClass()});
}

void UnregisterChartFileClasses() {
    UnRegisterClasses({TChartChart::StaticClass(), TODBCChart::StaticClass()});
}
