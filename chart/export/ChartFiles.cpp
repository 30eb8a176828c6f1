#include "chart/export/ChartFiles.h"

#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/SeriesDataStream.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/export/ChartXML.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/ReplaceFileStream.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileUtils.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

ORVO_IMPLEMENT_CLASS(TChartReader, TReader)
ORVO_IMPLEMENT_CLASS(TChartChart, TChart)
ORVO_IMPLEMENT_CLASS(TODBCChart, TChartChart)

bool TChartReader::Error(const String& Message) {
    if (!CheckError.Assigned()) return true;
    bool skip = false;
    CheckError(Message, skip);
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

// Sets the series' save flags for one save and clears them again when it ends, however.
class TSaveFlags {
public:
    TSaveFlags(TCustomChart* Chart, bool IncludeData) : FChart(Chart) {
        for (int i = 0; i < Chart->SeriesCount(); ++i) {
            TChartSeries* s = Chart->Series(i);
            if (IncludeData)
                s->SetForceSaveData(true);
            else
                s->SetDontSaveData(true);
        }
    }
    ~TSaveFlags() {
        for (int i = 0; i < FChart->SeriesCount(); ++i) {
            FChart->Series(i)->SetForceSaveData(false);
            FChart->Series(i)->SetDontSaveData(false);
        }
    }

private:
    TCustomChart* FChart;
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

// The caller's answers to the reading errors of a chart file. The file is read twice: once
// into a scratch chart, which asks the caller and keeps each answer, then into the caller's
// chart, which is given the same answers in the same order instead of asking again.
class TCheckAnswers {
public:
    explicit TCheckAnswers(TProcTeeCheckError Ask) : FAsk(Ask) {}
    TProcTeeCheckError Asking() { return TProcTeeCheckError(this, &TCheckAnswers::Ask); }
    TProcTeeCheckError Replaying() {
        FNext = 0;
        return TProcTeeCheckError(this, &TCheckAnswers::Replay);
    }

private:
    void Ask(const String& Message, bool& Skip) {
        // No callback: every reading error is skipped.
        Skip = true;
        if (FAsk.Assigned()) FAsk(Message, Skip);
        FAnswers.push_back(Skip);
    }
    // An error the scratch read did not meet is put to the caller.
    void Replay(const String& Message, bool& Skip) {
        if (FNext < FAnswers.size()) {
            Skip = FAnswers[FNext++];
            return;
        }
        Skip = true;
        if (FAsk.Assigned()) FAsk(Message, Skip);
    }

    TProcTeeCheckError FAsk;
    std::vector<bool> FAnswers;
    std::size_t FNext = 0;
};

// Reads the component stream at Source's position into Chart (which keeps its name), then,
// with TryReadData, the point blocks after it.
void ReadChart(TCustomChart* Chart, TStream* Source, TProcTeeCheckError CheckError, bool TryReadData) {
    const String name = Chart->Name();
    try {
        ReadChartRoot(Chart, Source, CheckError);
        if (!name.isEmpty()) Chart->SetName(name);
    } catch (...) {
        if (!name.isEmpty() && Chart->Name() != name) {
            try {
                Chart->SetName(name);
            } catch (const Exception&) {
            }
        }
        throw;
    }
    if (TryReadData && Source->Position() < Source->Size()) ReadTrailingPoints(Chart, Source);
}

// Whether the chart lists Component among its series or tools.
bool Listed(TCustomChart* Chart, TComponent* Component) {
    if (auto* series = dynamic_cast<TChartSeries*>(Component)) return series->ParentChart() == Chart;
    if (auto* tool = dynamic_cast<TTeeCustomTool*>(Component)) return Chart->Tools()->IndexOf(tool) >= 0;
    return true;
}

// Empties the chart of its series and tools, as a load does before it reads.
void ClearForLoad(TCustomChart* Chart) {
    Chart->FreeAllSeries();
    Chart->Tools()->Clear();
}

// Frees the series and tools owned by the chart that it does not list and that were not
// there before the read (a series nested in a series or in a tool): nothing a load makes
// stays owned by the chart unlisted, where the next load would meet it.
void FreeUnlisted(TCustomChart* Chart, const std::set<TComponent*>& Before) {
    for (int i = Chart->ComponentCount() - 1; i >= 0; --i) {
        if (i >= Chart->ComponentCount()) continue; // freeing one may free others with it
        TComponent* c = Chart->Components(i);
        if (!Before.count(c) && !Listed(Chart, c)) delete c;
    }
}

std::set<TComponent*> OwnedBy(TComponent* Owner) {
    std::set<TComponent*> owned;
    for (int i = 0; i < Owner->ComponentCount(); ++i)
        owned.insert(Owner->Components(i));
    return owned;
}

// Makes Scratch what Chart is once a load has emptied it: Chart's settings (read from Saved,
// its saved form, whatever errors that meets) without series and tools, and owning
// components of the names of those Chart keeps. The file is then refused in the scratch
// chart for what the user's chart would refuse: a setting its axes do not take, a name one
// of its components already has.
void PrepareScratch(TCustomChart* Scratch, TCustomChart* Chart, TMemoryStream& Saved) {
    try {
        Saved.SetPosition(sizeof TeeFileHeader);
        ReadChartRoot(Scratch, &Saved, {});
    } catch (const Exception&) {
        // What was read stays; the load itself is the check.
    }
    ClearForLoad(Scratch);
    for (int i = 0; i < Chart->ComponentCount(); ++i) {
        TComponent* c = Chart->Components(i);
        const bool freedByLoad =
            (dynamic_cast<TChartSeries*>(c) || dynamic_cast<TTeeCustomTool*>(c)) && Listed(Chart, c);
        if (c->Name().isEmpty() || freedByLoad || Scratch->FindComponent(c->Name())) continue;
        (new TComponent(Scratch))->SetName(c->Name());
    }
}

} // namespace

void TryReadingPanel(TCustomTeePanel* Like, TStream* Source,
                     const std::function<void(TCustomTeePanel*)>& Read) {
    const TClass cls = Like->ClassType();
    if (!cls->CreateComponent) return;
    // The owner frees the scratch panel and everything read into it.
    TComponent scratchOwner(nullptr);
    auto* scratch = dynamic_cast<TCustomTeePanel*>(cls->CreateComponent(&scratchOwner));
    if (!scratch) return;
    scratch->SetAutoRepaint(false);
    const Int64 start = Source->Position();
    try {
        Read(scratch);
    } catch (...) {
        Source->SetPosition(start);
        throw;
    }
    Source->SetPosition(start);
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
    // A file that fails anywhere (cut short, a count or length beyond the file, two parts of
    // one name, a part that claims to be inherited) is refused before the chart is touched.
    // The file is first read into a scratch chart made to be what the user's chart will be
    // when the load reads into it, so that it is refused there for what the user's chart
    // refuses. The user's chart's own saved form also puts it back should the load still
    // fail after touching it.
    TMemoryStream saved;
    SaveChartToStream(AChart, &saved, true, false);
    TCheckAnswers answers(ACheckError);
    TryReadingPanel(AChart, source, [&](TCustomTeePanel* Scratch) {
        auto* scratch = static_cast<TCustomChart*>(Scratch);
        PrepareScratch(scratch, AChart, saved);
        ReadChart(scratch, source, answers.Asking(), TryReadData);
    });

    // Whatever happens below, the chart repaints again and shows what it holds.
    struct TRepaintAgain {
        TCustomChart* Chart;
        ~TRepaintAgain() {
            Chart->SetAutoRepaint(true);
            Chart->Invalidate();
        }
    } repaintAgain{AChart};
    AChart->SetAutoRepaint(false);
    ClearForLoad(AChart);
    const std::set<TComponent*> before = OwnedBy(AChart);
    try {
        ReadChart(AChart, source, answers.Replaying(), TryReadData);
    } catch (...) {
        // Put back from the saved form what the load took away.
        FreeUnlisted(AChart, before);
        ClearForLoad(AChart);
        try {
            saved.SetPosition(sizeof TeeFileHeader);
            ReadChart(AChart, &saved, {}, false);
        } catch (const Exception&) {
        }
        FreeUnlisted(AChart, before);
        throw;
    }
    FreeUnlisted(AChart, before);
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
