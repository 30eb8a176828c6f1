// Chart files: a whole chart (its published properties, series, tools and other owned
// elements, optionally the series' points) stored as a component stream. The binary form
// starts with the four bytes 60 30 57 01 and the signature "TPF0"; the text form is the
// component stream's text form; the XML form is the text form converted by
// ConvertTextToXML. Every file is written whole or not at all: a failing writer leaves the
// old file as it was.
#pragma once

#include "chart/engine/chart/Chart.h"
#include "platform/classes/Event.h"
#include "platform/classes/Reader.h"

class TStream;

// Asked about each reading error of a chart file with its message: true skips the failing
// item and goes on, false ends the load.
using TProcTeeCheckError = TEvent<const String& /*Message*/, bool& /*Skip*/>;

// The component reader for chart files: every reading error is skipped unless CheckError
// says otherwise.
class TChartReader : public TReader {
    ORVO_CLASS(TChartReader, TReader)
public:
    using TReader::TReader;
    TProcTeeCheckError CheckError;

protected:
    bool Error(const String& Message) override;
    // Only the classes a chart owns (series, tools, functions, series sources and their
    // descendants); any other raises EReadError "Invalid class type" with its name.
    TClass FindComponentClass(const String& ClassName) override;
};

// Reads the component stream at Source's position into Root with a chart reader that asks
// CheckError about each reading error; handlers the program does not have stay unassigned.
void ReadChartRoot(TComponent* Root, TStream* Source, TProcTeeCheckError CheckError);

// Walks the component records of a binary component stream (at its signature) without
// creating anything, and raises the reading error of the first class the stream may not
// create: the root must be RootClass or a descendant, every record inside it a class a chart
// owns ("Class %s not found" for a name no class is registered under, else "Invalid class
// type %s"). The stream goes back to where it was.
void CheckChartClasses(TStream* Source, TClass RootClass);

// Loads the component stream at Source's position into Panel as one step: the stream is
// read whole into a panel of Panel's class owned by nothing (with TryReadData the point blocks
// after it too), and refused there for a reading error CheckError does not skip or for a name
// that stays in Panel. Only then does Panel take what was read: a chart frees its series and
// tools and the chart parts it owns (what an earlier load made) and takes the series, tools,
// functions and settings read, with their handlers, owners and flags as read. Settings go as
// the panel stores them (what it works out for itself, such as automatic axis labels, stays
// behind) and pictures move rather than copy; Panel keeps its place in its parent's tab order
// unless the stream gives one. Every part moves before Panel's handlers and listeners are
// told; an error one of them raises is raised once all were told, with Panel whole. A refused
// stream leaves Panel as it was; Panel keeps its name and handlers.
void LoadChartRoot(TCustomTeePanel* Panel, TStream* Source, TProcTeeCheckError CheckError,
                   bool TryReadData = false);

// Compatibility chart classes, so that streams naming them as root load.
class TChartChart : public TChart {
    ORVO_CLASS(TChartChart, TChart)
public:
    explicit TChartChart(TComponent* AOwner) : TChart(AOwner) {}
};

class TODBCChart : public TChartChart {
    ORVO_CLASS(TODBCChart, TChartChart)
public:
    explicit TODBCChart(TComponent* AOwner) : TChartChart(AOwner) {}
};

// Writes AChart at the stream's position, binary (with the four header bytes) or in text
// form; with IncludeData every series stores its points, without none does. The stream
// carries no chart name. The chart's name and the series' save flags are given back
// whatever happens.
void SaveChartToStream(TCustomChart* AChart, TStream* AStream, bool IncludeData = true,
                       bool TextFormat = false);
void SaveChartToFile(TCustomChart* AChart, const String& FileName, bool IncludeData = true,
                     bool TextFormat = false);
// The text form converted to XML into AStream, which must be empty.
void SaveChartToXMLStream(TCustomChart* AChart, TStream* AStream, bool IncludeData = true,
                          bool XMLHeader = true);
void SaveChartToXMLFile(TCustomChart* AChart, const String& FileName, bool IncludeData = true,
                        bool XMLHeader = true);

// Loads a binary or text chart file into AChart, which keeps its name and handlers. An empty
// stream raises ChartException (TeeMsg_EmptyTeeFile), one that is not a chart file
// ChartException (TeeMsg_WrongTeeFileFormat); a file that cannot be read whole (damaged, a
// class a chart does not own, a reading error ACheckError does not skip, a name a component
// the chart keeps has) raises its reading error. The file is read once, into a chart of its
// own (see LoadChartRoot): a refused file leaves the chart as it was. ACheckError is asked
// once about each reading error. With TryReadData, point blocks that follow the component
// stream are read into the series in list order. The chart repaints afterwards.
void LoadChartFromStreamCheck(TCustomChart* AChart, TStream* AStream, TProcTeeCheckError ACheckError = {},
                              bool TryReadData = false);
void LoadChartFromStream(TCustomChart* AChart, TStream* AStream);
void LoadChartFromFileCheck(TCustomChart* AChart, const String& FileName,
                            TProcTeeCheckError ACheckError = {});
void LoadChartFromFile(TCustomChart* AChart, const String& FileName);

// Converts a chart file to text or to binary form; the destination may be the source.
void ConvertTeeFileToText(const String& InputFile, const String& OutputFile);
void ConvertTeeFileToBinary(const String& InputFile, const String& OutputFile);
// The stream-to-stream conversions behind them, from Source's position.
void ConvertTeeToText(TStream* Source, TStream* Destination);
void ConvertTeeToBinary(TStream* Source, TStream* Destination);

// FileName, with "." and TeeMsg_TeeExtension appended when it has no extension.
String TeeCheckExtension(const String& FileName);

// Whether the stream at its position holds a chart file, and whether in binary form; the
// position is left unchanged.
bool IsTeeStream(TStream* Stream, bool& IsBinary);

// Registration of the compatibility chart classes (the library's start-up).
void RegisterChartFileClasses();
void UnregisterChartFileClasses();
