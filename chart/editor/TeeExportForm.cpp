/*
 * Specialises the export dialog for charts. When the panel is a chart, the data tab and the native
 * data check box appear, the series box is filled, and native files go through the chart file
 * writers. For any other panel, each override falls back to the base form. CreateData turns the
 * data tab's choices into one exporter object, and TeeExport shows the dialog modally with a
 * lifetime that does not depend on its caller.
 */
#include "chart/editor/TeeExportForm.h"

#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/texts/LocalFormat.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/export/ChartFiles.h"
#include "chart/export/TeeExportData.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/RadioGroup.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TTeeExportForm, TTeeExportFormBase)

TCustomChart* TTeeExportForm::Chart() const {
    return dynamic_cast<TCustomChart*>(ExportPanel.Get());
}

void TTeeExportForm::PrepareOnShow() {
    auto* panel = dynamic_cast<TCustomAxisPanel*>(ExportPanel.Get());
    // A panel that is not both an axis panel and a chart gets the base behaviour, which hides the
    // data tab and the native data check box.
    if (!panel || !Chart()) {
        TTeeExportFormBase::PrepareOnShow();
        return;
    }
    TabData->SetTabVisible(true);
    CBNativeData->SetVisible(true);
    CBSeries->Items()->Clear();
    // Row 0 is the all-series row with a null object, and row i+1 holds series i.
    CBSeries->Items()->AddObject(TeeMsg_All, nullptr);
    for (int i = 0; i < panel->SeriesCount(); ++i)
        CBSeries->Items()->AddObject(SeriesTitleOrName(panel->Series(i)), panel->Series(i));
    FListedSeries.ListedRows(CBSeries);
    CBSeries->SetItemIndex(0);
}

TSeriesData* TTeeExportForm::CreateData() {
    TCustomChart* chart = Chart();
    if (!chart) return nullptr;
    const int i = CBSeries->ItemIndex();
    // Row 0, or no selection at all (-1), passes a null series, which is the row labelled for all
    // series.
    auto* series = i > 0 ? dynamic_cast<TChartSeries*>(CBSeries->Items()->Objects(i)) : nullptr;
    std::unique_ptr<TSeriesData> data;
    // RGText index 1 gives XML, 2 an HTML table and 3 a spreadsheet; 0 and any other index give
    // delimited text using the form's delimiter and quotes.
    switch (RGText->ItemIndex()) {
    case 1:
        data = std::make_unique<TSeriesDataXML>(chart, series);
        break;
    case 2:
        data = std::make_unique<TSeriesDataHTML>(chart, series);
        break;
    case 3:
        data = std::make_unique<TSeriesDataXLS>(chart, series);
        break;
    default: {
        auto text = std::make_unique<TSeriesDataText>(chart, series);
        text->TextDelimiter = Delimiter();
        text->TextQuotes = EQuotes->Text();
        data = std::move(text);
        break;
    }
    }
    data->IncludeIndex = CBIndex->Checked();
    data->IncludeLabels = CBLabels->Checked();
    data->IncludeHeader = CBHeader->Checked();
    data->IncludeColors = CBColors->Checked();
    data->UseSeriesFormat = CBUseSeriesFormat->Checked();
    // The format box's text is converted from local notation only when the series' own format is
    // not used; otherwise ValueFormat keeps the exporter's value.
    if (!data->UseSeriesFormat) data->ValueFormat = LocalToBuiltInFormat(SeriesValueFormat->Text());
    // Ownership passes to the caller.
    return data.release();
}

TMemoryStream* TTeeExportForm::CreateNativeStream() {
    TCustomChart* chart = Chart();
    if (!chart) return TTeeExportFormBase::CreateNativeStream();
    auto stream = std::make_unique<TMemoryStream>();
    const bool data = CBNativeData->Checked();
    // NativeFormat 2 writes XML; 1 and 0 go through the same chart writer, whose last argument
    // chooses text for 1 and binary for 0.
    if (NativeFormat() == 2)
        SaveChartToXMLStream(chart, stream.get(), data, true);
    else
        SaveChartToStream(chart, stream.get(), data, NativeFormat() == 1);
    stream->SetPosition(0);
    return stream.release();
}

void TTeeExportForm::DoSaveNativeToFile(const String& FileName, bool IncludeData) {
    TCustomChart* chart = Chart();
    // Panels that are not charts are saved through the base form's generic stream.
    if (!chart) return TTeeExportFormBase::DoSaveNativeToFile(FileName, IncludeData);
    if (NativeFormat() == 2)
        SaveChartToXMLFile(chart, FileName, IncludeData, true);
    else
        SaveChartToFile(chart, FileName, IncludeData, NativeFormat() == 1);
}

// AOwner is not used: the form is created without an owner.
void TeeExport(TComponent*, TCustomTeePanel* APanel, const String& InitDir) {
    // Owned by nothing that may go while it shows (the opener's form, with the panel, may);
    // it ends as cancelled when the panel goes.
    auto* form = new TTeeExportForm(nullptr);
    // Other code may free the form while it shows: it is then freed already.
    struct TFree {
        TTeeExportForm* Form;
        TComponentWatch Watch{Form};
        ~TFree() {
            if (Watch.Alive(Form)) FreeObject(Form);
        }
    } freeForm{form};
    // ExportPanel and InitDir are set after construction and before ShowModal, whose show handler
    // reads them.
    form->AfterConstruction();
    form->ExportPanel = APanel;
    form->InitDir = InitDir;
    form->ShowModal();
}
