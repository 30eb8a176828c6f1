/*
 * Turns a chart's series, or one series alone, into exported data: delimited text, XML, an HTML
 * table or a binary spreadsheet, and hands the result to the clipboard, a file or a stream. Each
 * format first runs Prepare, which settles the flag set IFormat (labels, colors, the not-mandatory
 * list). Every later step reads IFormat to choose its columns or attributes. Text, XML and HTML
 * build one string through AsString, which the shared SaveToStream writes as little-endian UTF-16.
 * The spreadsheet format has its own SaveToStream that writes records built in memory. When Series
 * is set only it is exported, otherwise every series of Chart.
 */
#include "chart/export/TeeExportData.h"

#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/export/TeeXMLText.h"
#include "platform/classes/ReplaceFileStream.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Clipboard.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

ORVO_IMPLEMENT_CLASS(TTeeExportData, TPersistent)
ORVO_IMPLEMENT_CLASS(TSeriesData, TTeeExportData)
ORVO_IMPLEMENT_CLASS(TSeriesDataText, TSeriesData)
ORVO_IMPLEMENT_CLASS(TSeriesDataXML, TSeriesData)
ORVO_IMPLEMENT_CLASS(TSeriesDataHTML, TSeriesData)
ORVO_IMPLEMENT_CLASS(TSeriesDataXLS, TSeriesData)

namespace {
// Every line break in the exported text is this pair, including the one after each data row.
const String CRLF = QStringLiteral("\r\n");

// The value lists of a series: X and Y first, then the further ones.
int ListCount(TChartSeries* S) {
    return S->ValuesList()->Count();
}
TChartValueList* List(TChartSeries* S, int Index) {
    return S->ValuesList()->Get(Index);
}
} // namespace

// Builds "#RRGGBB" from the RGB value, taking the lowest byte as the first pair, so 0x0000FF gives
// "#FF0000". Each pair is padded to two digits and the hex digits are upper case.
String TeeColorText(TColor Color) {
    const TColor c = ColorToRGB(Color);
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// ---- TTeeExportData

String TTeeExportData::AsString() {
    // The base result is empty; the derived formats define their own AsString.
    return String();
}

void TTeeExportData::CopyToClipboard() {
    Clipboard()->SetAsText(AsString());
}

void TTeeExportData::SaveToFile(const String& FileName) {
    // Commit is reached only when SaveToStream returns without throwing.
    TReplaceFileStream stream(FileName);
    SaveToStream(&stream);
    stream.Commit();
}

void TTeeExportData::SaveToStream(TStream* Stream) {
    const String text = AsString();
    // The output starts with the FF FE byte-order mark, then each UTF-16 code unit low byte first:
    // 'A' becomes 41 00, and a surrogate pair is written as its two units.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    Stream->WriteBuffer(bytes.constData(), int(bytes.size()));
}

// ---- TSeriesData

TSeriesData::TSeriesData(TCustomChart* AChart, TChartSeries* ASeries) : Chart(AChart), Series(ASeries) {}

// Holds only the chosen series when Series is set, otherwise every series of Chart in order,
// otherwise nothing.
std::vector<TChartSeries*> TSeriesData::ExportedSeries() const {
    std::vector<TChartSeries*> result;
    if (Series) {
        result.push_back(Series);
    } else if (Chart) {
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            result.push_back(Chart->Series(i));
    }
    return result;
}

// IFormat comes from Series, or from the first chart series that has points. When no series has
// any points, IFormat keeps whatever it held.
void TSeriesData::GuessSeriesFormat() {
    if (Series) {
        IFormat = SeriesGuessContents(Series);
    } else if (Chart) {
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            if (Chart->Series(i)->Count() > 0) {
                IFormat = SeriesGuessContents(Chart->Series(i));
                break;
            }
    }
}

// Guessing runs first so that switching labels or colors off removes those flags from the guessed
// set instead of being overwritten by it.
void TSeriesData::Prepare() {
    GuessSeriesFormat();
    if (!IncludeLabels) IFormat >> tfLabel;
    if (!IncludeColors) IFormat >> tfColor;
}

// The row count of the export is the longest series, so shorter ones leave their later rows empty.
// It is zero with neither Series nor Chart.
int TSeriesData::MaxSeriesCount() {
    if (Series) return Series->Count();
    int result = 0;
    if (Chart)
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            result = std::max(result, Chart->Series(i)->Count());
    return result;
}

// A series' own format is used only when UseSeriesFormat is on and a series is given; otherwise
// the shared ValueFormat applies.
String TSeriesData::FormatOf(TChartSeries* ASeries) const {
    return UseSeriesFormat && ASeries ? ASeries->ValueFormat() : ValueFormat;
}

String TSeriesData::ValueToString(TChartSeries* ASeries, double Value) {
    const String format = FormatOf(ASeries);
    // An empty format falls back to FloatToStr.
    return format.isEmpty() ? FloatToStr(Value) : FormatFloat(format, Value);
}

String TSeriesData::PointToString(int) {
    return String();
}

// Builds one row per index up to MaxSeriesCount, each ended by CRLF. PointToString supplies the
// row, so this base gives only empty lines.
String TSeriesData::AsString() {
    Prepare();
    String result;
    const int rows = MaxSeriesCount();
    for (int i = 0; i < rows; ++i)
        result += PointToString(i) + CRLF;
    return result;
}

// ---- TSeriesDataText

TSeriesDataText::TSeriesDataText(TCustomChart* AChart, TChartSeries* ASeries)
    : TSeriesData(AChart, ASeries) {}

// For a chart-wide export, labels are turned on when any series HasLabels, even if the series that
// decided IFormat had none. This runs only when labels were asked for, so Prepare does not strip
// them again.
void TSeriesDataText::GuessSeriesFormat() {
    TSeriesData::GuessSeriesFormat();
    if (!Series && Chart && IncludeLabels && !IFormat.Contains(tfLabel))
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            if (HasLabels(Chart->Series(i))) {
                IFormat << tfLabel;
                break;
            }
}

// With TextQuotes set, every field is wrapped and inner quote strings are doubled. Without it, a
// field is wrapped in '"' only when it holds the delimiter, a quote or a line break, so a"b
// becomes "a""b"; plain text is returned as is.
String TSeriesDataText::Quoted(const String& Text) const {
    if (!TextQuotes.isEmpty()) {
        String inner = Text;
        inner.replace(TextQuotes, TextQuotes + TextQuotes);
        return TextQuotes + inner + TextQuotes;
    }
    if (Text.contains(TextDelimiter) || Text.contains(u'"') || Text.contains(u'\r') || Text.contains(u'\n')) {
        String inner = Text;
        inner.replace(u'"', QStringLiteral("\"\""));
        return u'"' + inner + u'"';
    }
    return Text;
}

// The label and color columns appear once per row, matching PointToString, which fills them from
// the first series only. A series with exactly two value lists is headed by its title; one with
// more lists gets a column per list name.
String TSeriesDataText::HeaderLine() {
    QStringList fields;
    if (IncludeIndex) fields << Quoted(TeeMsg_Index);
    if (IFormat.Contains(tfLabel)) fields << Quoted(TeeMsg_Text);
    if (IFormat.Contains(tfColor)) fields << Quoted(TeeMsg_Colors);
    for (TChartSeries* s : ExportedSeries()) {
        if (IFormat.Contains(tfNoMandatory)) fields << Quoted(s->NotMandatoryValueList()->Name());
        if (ListCount(s) == 2) {
            fields << Quoted(SeriesTitleOrName(s));
        } else {
            fields << Quoted(s->MandatoryValueList()->Name());
            for (int l = 2; l < ListCount(s); ++l)
                fields << Quoted(List(s, l)->Name());
        }
    }
    return fields.join(TextDelimiter);
}

// Fields follow HeaderLine's order. A series with no point at Index still adds an empty field per
// column, so later series stay aligned.
String TSeriesDataText::PointToString(int Index) {
    QStringList fields;
    if (IncludeIndex) fields << QString::number(Index);
    const std::vector<TChartSeries*> all = ExportedSeries();
    auto value = [&](TChartSeries* s, TChartValueList* list) {
        if (Index >= s->Count()) return String();
        // Date-time lists go through DateTimeToStr and are always quoted.
        if (list->DateTime()) return Quoted(DateTimeToStr(list->Value(Index)));
        // A number holding the delimiter (a decimal comma in comma-separated text) is
        // quoted rather than split.
        const String text = ValueToString(s, list->Value(Index));
        return text.contains(TextDelimiter) ? Quoted(text) : text;
    };
    for (std::size_t n = 0; n < all.size(); ++n) {
        TChartSeries* s = all[n];
        // A single series uses its own label. A chart-wide export takes the first non-empty label
        // that any series has at Index.
        if (n == 0 && IFormat.Contains(tfLabel)) {
            String label;
            if (Series) {
                if (Index < Series->Count()) label = Series->XLabel(Index);
            } else {
                for (TChartSeries* other : all)
                    if (Index < other->Count() && !other->XLabel(Index).isEmpty()) {
                        label = other->XLabel(Index);
                        break;
                    }
            }
            fields << (label.isEmpty() ? String() : Quoted(label));
        }
        // The color comes from the first series, or is clTeeColor when that series has no point at
        // Index.
        if (n == 0 && IFormat.Contains(tfColor))
            fields << TeeColorText(Index < s->Count() ? s->ValueColor(Index) : clTeeColor);
        if (IFormat.Contains(tfNoMandatory)) fields << value(s, s->NotMandatoryValueList());
        fields << value(s, s->MandatoryValueList());
        for (int l = 2; l < ListCount(s); ++l)
            fields << value(s, List(s, l));
    }
    return fields.join(TextDelimiter);
}

// Prepare runs here so that HeaderLine sees the final IFormat; the rows call it again through
// TSeriesData::AsString. The text ends with an extra CRLF after the last row.
String TSeriesDataText::AsString() {
    Prepare();
    String result;
    if (IncludeHeader) result += HeaderLine() + CRLF;
    return result + TSeriesData::AsString() + CRLF;
}

// ---- TSeriesDataXML

TSeriesDataXML::TSeriesDataXML(TCustomChart* AChart, TChartSeries* ASeries)
    : TSeriesData(AChart, ASeries), Encoding(QStringLiteral("UTF-16")) {
    // XML output carries the declaration line unless IncludeHeader is turned off later.
    IncludeHeader = true;
}

// Writes one <series> element with title, gallery type and color. Inside it is a <points> element
// whose count is the series' point count, with one empty <point> element per point.
String TSeriesDataXML::SeriesElement(TChartSeries* S) {
    String result = QStringLiteral("<series title=\"") + TeeXMLEscape(SeriesTitleOrName(S)) +
                    QStringLiteral("\" type=\"") + TeeXMLEscape(GetGallerySeriesName(S)) +
                    QStringLiteral("\" color=\"") + TeeColorText(S->SeriesColor()) + QStringLiteral("\">") +
                    CRLF;
    result += QStringLiteral("<points count=\"%1\">").arg(S->Count()) + CRLF;
    // Each value becomes an attribute named from its list's name through TeeXMLName, formatted by
    // ValueToString and then escaped.
    auto attribute = [&](TChartValueList* list, int i) {
        return u' ' + TeeXMLName(list->Name()) + QStringLiteral("=\"") +
               TeeXMLEscape(ValueToString(S, list->Value(i))) + u'"';
    };
    for (int i = 0; i < S->Count(); ++i) {
        String point = QStringLiteral("<point ");
        if (IncludeIndex) point += QStringLiteral("index=\"%1\"").arg(i);
        if (IFormat.Contains(tfLabel))
            point += QStringLiteral(" text=\"") + TeeXMLEscape(S->XLabel(i)) + u'"';
        if (IFormat.Contains(tfColor))
            point += QStringLiteral(" color=\"") + TeeColorText(S->ValueColor(i)) + u'"';
        // A null point keeps only its X attribute, and that only when the not-mandatory list is
        // named "X". Its mandatory and further values are left out.
        const bool null = S->IsNull(i);
        if (IFormat.Contains(tfNoMandatory) &&
            (!null || S->NotMandatoryValueList()->Name() == QStringLiteral("X")))
            point += attribute(S->NotMandatoryValueList(), i);
        if (!null) {
            point += attribute(S->MandatoryValueList(), i);
            for (int l = 2; l < ListCount(S); ++l)
                point += attribute(List(S, l), i);
        }
        result += point + QStringLiteral("/>") + CRLF;
    }
    return result + QStringLiteral("</points>") + CRLF + QStringLiteral("</series>") + CRLF + CRLF;
}

String TSeriesDataXML::AsString() {
    Prepare();
    String result;
    if (IncludeHeader) {
        result = QStringLiteral("<?xml version=\"1.0\"");
        if (!Encoding.isEmpty()) result += QStringLiteral(" encoding=\"") + TeeXMLEscape(Encoding) + u'"';
        result += QStringLiteral("?>") + CRLF;
    }
    // A single series is written as its <series> element alone, with no <chart> wrapper.
    if (Series) return result + SeriesElement(Series);
    result += QStringLiteral("<chart>") + CRLF;
    for (TChartSeries* s : ExportedSeries())
        result += SeriesElement(s);
    return result + QStringLiteral("</chart>");
}

// ---- TSeriesDataHTML

namespace {
String Cell(const String& Text) {
    return QStringLiteral("<td>") + TeeHTMLEscape(Text) + QStringLiteral("</td>");
}
} // namespace

// Decides whether S gets its own Text column. It never does without tfLabel, and every series does
// when FirstSeriesLabels is off. Otherwise only the chart's first series does, or Series when
// there is no Chart.
bool TSeriesDataHTML::HasLabelColumn(TChartSeries* S) const {
    if (!IFormat.Contains(tfLabel)) return false;
    if (!FirstSeriesLabels) return true;
    return Chart ? Chart->SeriesCount() > 0 && Chart->Series(0) == S : S == Series;
}

// Cells follow the header's order series by series. An index past a series' end gives empty cells
// for all of that series' columns.
String TSeriesDataHTML::PointToString(int Index) {
    String row = QStringLiteral("<tr>");
    if (IncludeIndex) row += Cell(QString::number(Index));
    for (TChartSeries* s : ExportedSeries()) {
        const bool has = Index < s->Count();
        if (HasLabelColumn(s)) row += Cell(has ? s->XLabel(Index) : String());
        if (IFormat.Contains(tfColor)) row += Cell(has ? TeeColorText(s->ValueColor(Index)) : String());
        auto value = [&](TChartValueList* list) {
            return Cell(has ? ValueToString(s, list->Value(Index)) : String());
        };
        if (IFormat.Contains(tfNoMandatory)) row += value(s->NotMandatoryValueList());
        row += value(s->MandatoryValueList());
        for (int l = 2; l < ListCount(s); ++l)
            row += value(List(s, l));
    }
    return row + QStringLiteral("</tr>");
}

// The header cells are built in the same order as PointToString's cells, using HasLabelColumn per
// series.
String TSeriesDataHTML::AsString() {
    Prepare();
    String result = QStringLiteral("<table border=\"1\">") + CRLF;
    if (IncludeHeader) {
        result += QStringLiteral("<tr>");
        if (IncludeIndex) result += Cell(TeeMsg_Index);
        for (TChartSeries* s : ExportedSeries()) {
            if (HasLabelColumn(s)) result += Cell(TeeMsg_Text);
            if (IFormat.Contains(tfColor)) result += Cell(TeeMsg_Colors);
            if (IFormat.Contains(tfNoMandatory)) result += Cell(s->NotMandatoryValueList()->Name());
            if (ListCount(s) == 2) {
                result += Cell(SeriesTitleOrName(s));
            } else {
                result += Cell(s->MandatoryValueList()->Name());
                for (int l = 2; l < ListCount(s); ++l)
                    result += Cell(List(s, l)->Name());
            }
        }
        result += QStringLiteral("</tr>") + CRLF;
    }
    return result + TSeriesData::AsString() + CRLF + QStringLiteral("</table>");
}

// ---- TSeriesDataXLS

namespace {

// Collects a spreadsheet byte stream in memory. Each record is a 16-bit type and a 16-bit length
// followed by its data, all little-endian.
class TSheetWriter {
public:
    void Word(int Value) {
        FBytes += char(Value & 0xFF);
        FBytes += char((Value >> 8) & 0xFF);
    }
    void Record(int Type, int Length) {
        Word(Type);
        Word(Length);
    }
    // Every cell record carries the row, the column and three zero bytes ahead of its data, hence
    // the 7 added to DataLength: a number cell is 7 + 8 = 15 bytes long.
    void CellHeader(int Type, int DataLength, int Row, int Col) {
        Record(Type, DataLength + 7);
        Word(Row);
        Word(Col);
        FBytes.append(3, '\0');
    }
    void Number(int Row, int Col, double Value) {
        CellHeader(3, 8, Row, Col);
        char b[8];
        std::memcpy(b, &Value, 8);
        FBytes.append(b, 8); // the machines this runs on are little-endian, as the record is
    }
    // Text in Windows-1252, characters it cannot hold as "?", at most 255 bytes.
    void Label(int Row, int Col, const String& Text) {
        QByteArray bytes;
        // The 255 cap exists because the length is written as a single byte. A surrogate pair
        // becomes a single '?'.
        for (qsizetype i = 0; i < Text.size() && bytes.size() < 255; ++i) {
            const QChar c = Text[i];
            AnsiString one;
            if (c.isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate()) {
                ++i;
                bytes += '?';
            } else if (TryStringToAnsi(String(c), CP_WINDOWS_1252, one) && one.size() == 1) {
                bytes += one[0];
            } else {
                bytes += '?';
            }
        }
        CellHeader(4, 1 + int(bytes.size()), Row, Col);
        FBytes += char(bytes.size());
        FBytes += bytes;
    }
    void Blank(int Row, int Col) { CellHeader(1, 0, Row, Col); }
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// Formatted text read back as a number: as it is, or without thousands separators.
bool ReadBack(String Text, double& Value) {
    if (TryStrToFloat(Text, Value)) return true;
    // With "," as the thousands separator, "1,234.5" fails the first parse and reads as 1234.5
    // once the separators are removed.
    Text.remove(FormatSettings.ThousandSeparator);
    return TryStrToFloat(Text, Value);
}

} // namespace

// The whole sheet is built in memory and written to Stream in one call, so a row count over the
// limit throws before anything is written.
void TSeriesDataXLS::SaveToStream(TStream* Stream) {
    Prepare();
    const std::vector<TChartSeries*> all = ExportedSeries();
    const int points = MaxSeriesCount();
    const Int64 rows = Int64(points) + (IncludeHeader ? 1 : 0);
    // Row numbers are 16-bit: a larger sheet would wrap and overwrite its first rows.
    if (rows > 65535)
        throw ChartException(QStringLiteral("Too many rows for a spreadsheet: %1 (at most 65535)").arg(rows));
    const int seriesCount = int(all.size());
    // Counts the index column, one column per series for each of label, color and the
    // not-mandatory list, and every other value list of each series. Two series with X and Y
    // lists, with index and labels on and tfNoMandatory set, give 1 + 2 + 2 + 1 + 1 = 7. Unlike
    // the text output, labels and colors are per series here.
    int columns = IncludeIndex ? 1 : 0;
    for (TeeFormatFlag f : {tfLabel, tfColor, tfNoMandatory})
        if (IFormat.Contains(f)) columns += seriesCount;
    for (TChartSeries* s : all)
        columns += ListCount(s) - 1;

    TSheetWriter w;
    // An opening record comes first, then a record holding the row and column counts; the
    // zero-length closing record follows all the cells.
    w.Record(0x0809, 8);
    for (int v : {0, 0x10, 0, 0})
        w.Word(v);
    w.Record(0x0200, 10);
    for (int v : {0, int(rows), 0, columns, 0})
        w.Word(v);

    int row = 0;
    if (IncludeHeader) {
        int col = 0;
        if (IncludeIndex) w.Label(row, col++, TeeMsg_Index);
        for (TChartSeries* s : all) {
            if (IFormat.Contains(tfLabel)) w.Label(row, col++, TeeMsg_Text);
            if (IFormat.Contains(tfColor)) w.Label(row, col++, TeeMsg_Colors);
            if (IFormat.Contains(tfNoMandatory)) w.Label(row, col++, s->NotMandatoryValueList()->Name());
            // Each series is headed by its mandatory list's name, whereas the text and HTML
            // headers use the title for a series with two lists.
            w.Label(row, col++, s->MandatoryValueList()->Name());
            for (int l = 2; l < ListCount(s); ++l)
                w.Label(row, col++, List(s, l)->Name());
        }
        ++row;
    }
    // With a format in force, the value is rounded as the text shows it and then parsed back:
    // format "0.00" turns 3.14159 into 3.14. If the text does not parse, the raw value is kept.
    auto value = [&](TChartSeries* s, double v) {
        if (FormatOf(s).isEmpty()) return v;
        double back = 0;
        return ReadBack(ValueToString(s, v), back) ? back : v;
    };
    for (int i = 0; i < points; ++i, ++row) {
        int col = 0;
        if (IncludeIndex) w.Number(row, col++, i);
        for (TChartSeries* s : all) {
            // A missing point still fills its columns, with labels and colors as empty text and
            // values as blank cells, so the next series keeps its columns.
            if (i >= s->Count()) {
                if (IFormat.Contains(tfLabel)) w.Label(row, col++, String());
                if (IFormat.Contains(tfColor)) w.Label(row, col++, String());
                if (IFormat.Contains(tfNoMandatory)) w.Blank(row, col++);
                for (int l = 1; l < ListCount(s); ++l)
                    w.Blank(row, col++);
                continue;
            }
            if (IFormat.Contains(tfLabel)) w.Label(row, col++, s->XLabel(i));
            if (IFormat.Contains(tfColor)) w.Label(row, col++, TeeColorText(s->ValueColor(i)));
            if (IFormat.Contains(tfNoMandatory))
                w.Number(row, col++, value(s, s->NotMandatoryValueList()->Value(i)));
            // A null point keeps its X value, but its other lists become blank cells.
            if (s->IsNull(i)) {
                for (int l = 1; l < ListCount(s); ++l)
                    w.Blank(row, col++);
            } else {
                w.Number(row, col++, value(s, s->MandatoryValueList()->Value(i)));
                for (int l = 2; l < ListCount(s); ++l)
                    w.Number(row, col++, value(s, List(s, l)->Value(i)));
            }
        }
    }
    w.Record(0x000A, 0);
    Stream->WriteBuffer(w.Bytes().constData(), int(w.Bytes().size()));
}
