/*
 * Implements the export dialog with three tabs: picture formats taken from the registry, native
 * panel files in binary, text or XML, and series data. The copy, save and e-mail buttons act on
 * whichever tab is active. FormShow fills everything from ExportPanel and runs again on every
 * show, so the format list is freed and rebuilt each time. The picture list box and Formats share
 * the same format objects; Formats owns them and FreeFormats deletes them. The width and height
 * boxes keep the panel's aspect through SetAspectFrom, which ChangingSize guards against re-entry,
 * and the size labels show the byte count of a trial export made in memory.
 */
#include "chart/editor/TeeExportFormBase.h"

#include "chart/editor/FormatEditor.h"
#include "chart/editor/StringsEditor.h"
#include "chart/editor/TeeExport.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/CustomTeePanel.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/export/ChartXML.h"
#include "chart/export/HourGlass.h"
#include "chart/export/TeeExportData.h"
#include "chart/export/TeeStore.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/ReplaceFileStream.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileUtils.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

ORVO_IMPLEMENT_CLASS(TTeeExportFormBase, TForm)

ORVO_PUBLISHED(TTeeExportFormBase) {
    using S = TTeeExportFormBase;
// Each string is the member's own name, produced by the macro's # operator, so the published name
// always matches the field.
#define F(name) P.Field(#name, &S::name)
    F(PageControl1);
    F(TabPicture);
    F(TabNative);
    F(TabData);
    F(GBFormat);
    F(LBFormat);
    F(PageOptions);
    F(TabOptions);
    F(TabSize);
    F(LabelWidth);
    F(EWidth);
    F(UDWidth);
    F(LabelHeight);
    F(EHeight);
    F(UDHeight);
    F(CBAspect);
    F(CBPicSize);
    F(LabelPicSize);
    F(CBNativeData);
    F(CBNativeFormat);
    F(CBFileSize);
    F(LabelSize);
    F(BViewNative);
    F(LabelSeries);
    F(CBSeries);
    F(RGText);
    F(CBUseSeriesFormat);
    F(LabelValueFormat);
    F(SeriesValueFormat);
    F(BFormat);
    F(GBInclude);
    F(CBIndex);
    F(CBLabels);
    F(CBHeader);
    F(CBColors);
    F(LabelDelim);
    F(CBDelim);
    F(ECustom);
    F(LabelQuotes);
    F(EQuotes);
    F(PanelButtons);
    F(BCopy);
    F(BSave);
    F(BSend);
    F(BClose);
    F(SaveDialogPicture);
    F(SaveDialogData);
    F(SaveDialogNative);
#undef F
#define M(name) P.Method(#name, &S::name)
    M(FormShow);
    M(FormCreate);
    M(PageControl1Change);
    M(LBFormatClick);
    M(PageOptionsChange);
    M(EWidthChange);
    M(EHeightChange);
    M(CBPicSizeClick);
    M(CBNativeFormatClick);
    M(CBFileSizeClick);
    M(BViewNativeClick);
    M(RGTextClick);
    M(CBDelimChange);
    M(CBUseSeriesFormatClick);
    M(BFormatClick);
    M(BCopyClick);
    M(BSaveClick);
    M(BSendClick);
#undef M
}

namespace {
String BytesOf(TMemoryStream* Stream) {
    // Reads all Size bytes from the start of the memory as UTF-8, whatever the stream's position.
    return QString::fromUtf8(static_cast<const char*>(Stream->Memory()), int(Stream->Size()));
}

int BoxValue(const TEdit* Edit) {
    // Empty, non-numeric, zero or negative text gives 0, which a format's CheckSize then replaces
    // with the panel's size. Example: " 12 " gives 12, and "-5" gives 0.
    bool ok = false;
    const int v = Edit->Text().trimmed().toInt(&ok);
    return ok && v > 0 ? v : 0;
}
} // namespace

// EmailName is both the base name of the file sent by e-mail and the mail's subject.
TTeeExportFormBase::TTeeExportFormBase(TComponent* AOwner)
    : TForm(AOwner), Formats(new TStringList), EmailName(QStringLiteral("VorUvivi")),
      NativeFilter(TeeMsg_NativeFilter) {
    // Eight entries, each a description and a pattern: dialog entries 1 to 5 are text with the
    // delimiter rows 0 to 4, 6 is XML, 7 HTML and 8 the spreadsheet. DataFilterIndex, BSaveClick
    // and CurrentExtension all depend on this order.
    DataFilter = QStringList{TeeMsg_TextFilter1, TeeMsg_TextFilter2, TeeMsg_TextFilter3, TeeMsg_TextFilter4,
                             TeeMsg_TextFilter5, TeeMsg_XMLFilter,   TeeMsg_HTMLFilter,  TeeMsg_ExcelFilter}
                     .join(u'|');
}

TTeeExportFormBase::~TTeeExportFormBase() {
    // FreeFormats deletes the formats before the list that holds them is deleted.
    FreeFormats();
    delete Formats;
}

void TTeeExportFormBase::FreeFormats() {
    // The list box is cleared first, so it never holds pointers to formats that have been deleted.
    if (LBFormat) LBFormat->Items()->Clear();
    for (int i = 0; i < Formats->Count(); ++i)
        delete static_cast<TTeeExportFormat*>(Formats->Objects(i));
    Formats->Clear();
}

void TTeeExportFormBase::FormCreate(TObject*) {}

TTeeExportFormat* TTeeExportFormBase::SelectedFormat() const {
    const int i = LBFormat->ItemIndex();
    // No selected row gives null.
    if (i < 0) return nullptr;
    return static_cast<TTeeExportFormat*>(LBFormat->Items()->Objects(i));
}

String TTeeExportFormBase::PictureFilter() const {
    return SaveDialogPicture->Filter();
}

int TTeeExportFormBase::PictureWidth() const {
    return BoxValue(EWidth);
}

int TTeeExportFormBase::PictureHeight() const {
    return BoxValue(EHeight);
}

void TTeeExportFormBase::SetPictureWidth(int Value) {
    EWidth->SetText(QString::number(Value));
}

void TTeeExportFormBase::SetPictureHeight(int Value) {
    EHeight->SetText(QString::number(Value));
}

// ---- show

void TTeeExportFormBase::FormShow(TObject*) {
    // Every show starts with the data kind set to text.
    RGText->SetItemIndex(0);
    for (TSaveDialog* d : {SaveDialogPicture, SaveDialogData, SaveDialogNative}) {
        TOpenOptions o = d->Options();
        o << ofEnableSizing;
        d->SetOptions(o);
    }
    // A non-zero Tag names a panel through TeeFormTagObject, and that panel replaces any
    // ExportPanel set earlier; an object that is not a panel is ignored.
    if (Tag() != 0)
        if (auto* p = dynamic_cast<TCustomTeePanel*>(TeeFormTagObject(this))) ExportPanel = p;
    if (ExportPanel) {
        // ChangingSize stays true while the boxes are filled by code, so their change handlers do
        // not rescale each other before IAspect is known.
        ChangingSize = true;
        const int w = ExportPanel->Width(), h = ExportPanel->Height();
        UDWidth->SetPosition(w);
        UDHeight->SetPosition(h);
        EWidth->SetText(QString::number(w));
        EHeight->SetText(QString::number(h));
        // A panel without height keeps no aspect: the other box is then left alone.
        IAspect = h != 0 ? double(w) / double(h) : 0;
        // Subclasses show and fill the data tab here, before the lists are built.
        PrepareOnShow();
        // Every show starts from empty lists: the dialog is shown again on each visit of
        // the editor's Export tab.
        FreeFormats();
        SaveDialogPicture->SetFilter(String());
        // Formats takes ownership of each new format; the list box filled below only borrows them.
        TeeFillPictureDialog(SaveDialogPicture, ExportPanel, Formats);
        for (int i = 0; i < Formats->Count(); ++i)
            LBFormat->Items()->AddObject(Formats->Strings(i), Formats->Objects(i));
        // Delimiter row 1 is the case Delimiter() treats as its default.
        CBDelim->SetItemIndex(1);
        EnableDelimiter();
        if (LBFormat->Items()->Count() > 0) LBFormat->SetItemIndex(0);
        // A value format the user typed on an earlier show is kept; otherwise the first default
        // entry is used.
        const String valueFormat = SeriesValueFormat->Text();
        SeriesValueFormat->Items()->Clear();
        AddDefaultValueFormats(SeriesValueFormat->Items());
        if (!valueFormat.isEmpty())
            SeriesValueFormat->SetText(valueFormat);
        else if (SeriesValueFormat->Items()->Count() > 0)
            SeriesValueFormat->SetText(SeriesValueFormat->Items()->Strings(0));
        // The handlers are called directly to bring the enabled states, the options page and the
        // size label in line with the new state.
        CBUseSeriesFormatClick(nullptr);
        LBFormatClick(nullptr);
        EnableButtons();
        ChangingSize = false;
    }
    // Translation also runs when no panel is set.
    TeeTranslateControl(this);
}

void TTeeExportFormBase::PrepareOnShow() {
    TabData->SetTabVisible(false);
    CBNativeData->SetVisible(false);
}

bool TTeeExportFormBase::ExistData() {
    // True only for an axis panel that has at least one series.
    auto* p = dynamic_cast<TCustomAxisPanel*>(ExportPanel.Get());
    return p && p->SeriesCount() > 0;
}

TSeriesData* TTeeExportFormBase::CreateData() {
    return nullptr;
}

// ---- enabling

int TTeeExportFormBase::NativeFormat() const {
    // No selection (-1) counts as 0, the binary kind.
    return std::max(0, CBNativeFormat->ItemIndex());
}

String TTeeExportFormBase::NativeExtension() const {
    switch (NativeFormat()) {
    case 1:
        return QStringLiteral("txt");
    case 2:
        return QStringLiteral("xml");
    default:
        return TeeMsg_TeeExtension;
    }
}

void TTeeExportFormBase::EnableButtons() {
    // Copy is always allowed for pictures, for data only when there are series, and for native
    // files only in text or XML; saving additionally allows binary native files. Example: the data
    // tab with series and the spreadsheet kind enables save but not copy.
    TTabSheet* page = PageControl1->ActivePage();
    bool copy = false;
    if (page == TabPicture)
        copy = true;
    else if (page == TabData)
        copy = ExistData();
    else if (page == TabNative)
        copy = NativeFormat() > 0;
    const bool save = copy || page == TabNative;
    // The spreadsheet stream is binary: nothing to put on the clipboard as text.
    if (page == TabData && RGText->ItemIndex() == 3) copy = false;
    BCopy->SetEnabled(copy);
    BSave->SetEnabled(save);
    // Sending needs something that can be saved and a mail library that is available.
    BSend->SetEnabled(save && TeeCanEmail());
    BViewNative->SetEnabled(NativeFormat() > 0);
}

void TTeeExportFormBase::PageControl1Change(TObject*) {
    EnableButtons();
}

void TTeeExportFormBase::EnableDelimiter() {
    // The delimiter applies only to plain text, which is kind 0 or no selection; the custom box
    // only to delimiter row 4.
    const bool text = RGText->ItemIndex() <= 0;
    CBDelim->SetEnabled(text);
    ECustom->SetEnabled(text && CBDelim->ItemIndex() == 4);
}

void TTeeExportFormBase::RGTextClick(TObject*) {
    EnableDelimiter();
    EnableButtons();
}

void TTeeExportFormBase::CBDelimChange(TObject*) {
    EnableDelimiter();
    // Focus goes only to a custom box that is on screen and enabled.
    if (CBDelim->ItemIndex() == 4 && ECustom->Showing() && ECustom->Enabled()) ECustom->SetFocus();
}

void TTeeExportFormBase::CBUseSeriesFormatClick(TObject*) {
    const bool own = !CBUseSeriesFormat->Checked();
    SeriesValueFormat->SetEnabled(own);
    BFormat->SetEnabled(own);
}

QChar TTeeExportFormBase::Delimiter() const {
    // Row 4 takes the custom box's first character, or row 0's character when the box is empty;
    // row 1 and any unknown row give the default.
    switch (CBDelim->ItemIndex()) {
    case 0:
        return QChar(32);
    case 2:
        return QChar(44);
    case 3:
        return QChar(58);
    case 4: {
        const String s = ECustom->Text();
        return s.isEmpty() ? QChar(32) : s.at(0);
    }
    default:
        return QChar(9);
    }
}

int TTeeExportFormBase::DataFilterIndex() const {
    // Maps the form's choices to the 1-based data filter entry: kinds 1 to 3 give 6 to 8, and text
    // gives the delimiter row plus 1. Example: text with delimiter row 2 gives entry 3, and HTML
    // gives 7.
    const int format = RGText->ItemIndex();
    if (format >= 1) return format + 5;
    return std::max(0, CBDelim->ItemIndex()) + 1;
}

// ---- picture

void TTeeExportFormBase::LBFormatClick(TObject*) {
    // Hides whatever an earlier format's form put on the tab before the new format's form is
    // shown.
    for (int i = 0; i < TabOptions->ControlCount(); ++i)
        TabOptions->Controls(i)->SetVisible(false);
    TTeeExportFormat* format = SelectedFormat();
    TCustomForm* options = format ? format->Options(true) : nullptr;
    // A format without options, or whose form is empty, shows the size page instead.
    if (options && options->ControlCount() > 0) {
        TabOptions->SetTabVisible(true);
        AddFormTo(options, TabOptions);
        TeeTranslateControl(options);
        PageOptions->SetActivePage(TabOptions);
    } else {
        TabOptions->SetTabVisible(false);
        PageOptions->SetActivePage(TabSize);
    }
    ShowPictureSize();
}

void TTeeExportFormBase::PageOptionsChange(TObject*) {
    ShowPictureSize();
}

void TTeeExportFormBase::TakeBoxSizes(TTeeExportFormat* Format) const {
    // Empty boxes leave the format's size at 0, so CheckSize later takes the panel's size.
    Format->Width = PictureWidth();
    Format->Height = PictureHeight();
}

void TTeeExportFormBase::SetAspectFrom(bool FromWidth) {
    // Returns while the form is hidden or while code is filling a box; TOff clears the flag on
    // every exit after it was set. Example: with aspect 1.5, a width of 300 gives a height of 200,
    // and a height of 200 gives a width of 300.
    if (!Showing() || ChangingSize) return;
    ChangingSize = true;
    struct TOff {
        bool& Flag;
        ~TOff() { Flag = false; }
    } off{ChangingSize};
    // IAspect is 0 for a panel with zero height, and then both boxes stay as typed.
    if (CBAspect->Checked() && IAspect != 0) {
        if (FromWidth)
            EHeight->SetText(QString::number(int(std::lround(PictureWidth() / IAspect))));
        else
            EWidth->SetText(QString::number(int(std::lround(PictureHeight() * IAspect))));
    }
    ShowPictureSize();
}

void TTeeExportFormBase::EWidthChange(TObject*) {
    SetAspectFrom(true);
}

void TTeeExportFormBase::EHeightChange(TObject*) {
    SetAspectFrom(false);
}

void TTeeExportFormBase::ShowPictureSize() {
    TTeeExportFormat* format = SelectedFormat();
    // The byte count comes from a full export into memory, so the export runs only while the check
    // box asks for it.
    if (!CBPicSize->Checked() || !format || !ExportPanel) {
        LabelPicSize->SetCaption(QStringLiteral("?"));
        return;
    }
    TakeBoxSizes(format);
    // These are Prepare's steps without its panel check, which was done above.
    format->Options(true);
    format->CheckSize();
    TMemoryStream stream;
    format->SaveToStream(&stream);
    LabelPicSize->SetCaption(
        QString(TeeMsg_FileSize).replace(QLatin1String("%d"), QString::number(stream.Size())));
}

void TTeeExportFormBase::CBPicSizeClick(TObject*) {
    ShowPictureSize();
}

// ---- native

TMemoryStream* TTeeExportFormBase::CreateNativeStream() {
    // Saves the panel in binary first; for text or XML the binary is converted to object text, and
    // for XML that text is converted further. The returned stream is at position 0, and the caller
    // owns it.
    auto stream = std::make_unique<TMemoryStream>();
    SaveTeeToStream(ExportPanel, stream.get());
    if (NativeFormat() > 0) {
        auto text = std::make_unique<TMemoryStream>();
        stream->SetPosition(0);
        ObjectBinaryToText(stream.get(), text.get());
        if (NativeFormat() == 2) ConvertTextToXML(text.get(), true);
        stream = std::move(text);
    }
    stream->SetPosition(0);
    return stream.release();
}

void TTeeExportFormBase::DoSaveNativeToFile(const String& FileName, bool) {
    // The include-data flag is ignored here: the generic stream always holds whatever
    // SaveTeeToStream writes.
    std::unique_ptr<TMemoryStream> stream(CreateNativeStream());
    TReplaceFileStream file(FileName);
    // The copy starts at the stream's current position, which CreateNativeStream leaves at 0.
    file.CopyFrom(stream.get(), stream->Size());
    file.Commit();
}

void TTeeExportFormBase::ShowNativeSize() {
    // Like the picture size, the count comes from a full native export, made only while the check
    // box asks for it.
    if (!CBFileSize->Checked() || !ExportPanel) {
        LabelSize->SetCaption(QStringLiteral("?"));
        return;
    }
    std::unique_ptr<TMemoryStream> stream(CreateNativeStream());
    LabelSize->SetCaption(
        QString(TeeMsg_FileSize).replace(QLatin1String("%d"), QString::number(stream->Size())));
}

void TTeeExportFormBase::CBNativeFormatClick(TObject*) {
    ShowNativeSize();
    EnableButtons();
}

void TTeeExportFormBase::CBFileSizeClick(TObject*) {
    ShowNativeSize();
}

void TTeeExportFormBase::BViewNativeClick(TObject*) {
    if (!ExportPanel) return;
    std::unique_ptr<TMemoryStream> stream(CreateNativeStream());
    // EnableButtons enables this button only for text and XML, the kinds that read as text.
    String text = BytesOf(stream.get());
    TeeEditStrings(this, text, true);
}

void TTeeExportFormBase::BFormatClick(TObject*) {
    String result;
    // The box changes only when the format editor reports a change.
    if (TFormatEditor::Change(this, SeriesValueFormat->Text(), result, false))
        SeriesValueFormat->SetText(result);
}

// ---- copy, save, send

void TTeeExportFormBase::BCopyClick(TObject*) {
    // Copying does nothing when there is no panel.
    if (!ExportPanel) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture) {
        if (TTeeExportFormat* format = SelectedFormat()) {
            // The size boxes are applied before CopyToClipboard, whose Prepare then fills in any
            // zero size from the panel.
            TakeBoxSizes(format);
            format->CopyToClipboard();
        }
    } else if (page == TabData) {
        THourGlass busy;
        std::unique_ptr<TSeriesData> data(CreateData());
        if (data) data->CopyToClipboard();
    } else if (page == TabNative && NativeFormat() > 0) {
        std::unique_ptr<TMemoryStream> stream(CreateNativeStream());
        Clipboard()->SetAsText(BytesOf(stream.get()));
    }
}

void TTeeExportFormBase::SavePicture(const String& FileName) {
    THourGlass busy;
    // The save dialog's entry tells a format which of its kinds it writes (the metafile's
    // second entry is the plain kind); the file's extension picks the format.
    const int entry = SaveDialogPicture->FilterIndex();
    for (int i = 0; i < Formats->Count(); ++i)
        static_cast<TTeeExportFormat*>(Formats->Objects(i))->WantsFilterIndex(entry);
    // The extension without its dot. Example: "chart.EMF" gives "EMF", which matches "emf" because
    // case is ignored.
    const String ext = ExtractFileExt(FileName).mid(1);
    TTeeExportFormat* chosen = nullptr;
    for (int i = 0; i < Formats->Count() && !chosen; ++i) {
        auto* f = static_cast<TTeeExportFormat*>(Formats->Objects(i));
        if (f->FileExtension().compare(ext, Qt::CaseInsensitive) == 0) chosen = f;
    }
    // A file with no extension, or an unknown one, is written in the selected format.
    if (!chosen) chosen = SelectedFormat();
    if (!chosen) return;
    TakeBoxSizes(chosen);
    chosen->SaveToFile(FileName);
}

void TTeeExportFormBase::SaveData(const String& FileName) {
    THourGlass busy;
    std::unique_ptr<TSeriesData> data(CreateData());
    if (data) data->SaveToFile(FileName);
}

void TTeeExportFormBase::SaveNative(const String& FileName) {
    THourGlass busy;
    DoSaveNativeToFile(FileName, CBNativeData->Checked());
}

// The native save gets its extension replaced to match the chosen native kind, whatever the user
// typed.
void TTeeExportFormBase::SaveCurrentTo(const String& FileName) {
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture)
        SavePicture(FileName);
    else if (page == TabNative)
        SaveNative(ChangeFileExt(FileName, u'.' + NativeExtension()));
    else if (page == TabData)
        SaveData(FileName);
}

void TTeeExportFormBase::BSaveClick(TObject*) {
    if (!ExportPanel) return;
    // The file dialog's loop lets other code free the panel: it is saved only when it still
    // exists afterwards, and forgotten otherwise.
    const TComponentWatch watch{ExportPanel};
    // A cancelled dialog and a vanished panel both answer false; in the second case the form
    // forgets the panel, so later clicks return early.
    auto chosen = [this, &watch](TSaveDialog* Dialog) {
        if (!Dialog->Execute()) return false;
        if (watch.Alive(ExportPanel)) return true;
        ExportPanel = nullptr;
        return false;
    };
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture) {
        TTeeExportFormat* format = SelectedFormat();
        if (!format) return;
        SaveDialogPicture->SetDefaultExt(format->FileExtension());
        SaveDialogPicture->SetFilterIndex(format->FileFilterIndex());
        SaveDialogPicture->SetInitialDir(InitDir);
        // The file name is cleared each time, while the default extension and filter entry follow
        // the selected format.
        SaveDialogPicture->SetFileName(String());
        if (chosen(SaveDialogPicture)) SavePicture(SaveDialogPicture->FileName());
    } else if (page == TabNative) {
        const String ext = NativeExtension();
        SaveDialogNative->SetDefaultExt(ext);
        // A single filter entry for the chosen native kind.
        SaveDialogNative->SetFilter(NativeFilter + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") +
                                    ext);
        SaveDialogNative->SetInitialDir(InitDir);
        if (chosen(SaveDialogNative)) SaveCurrentTo(SaveDialogNative->FileName());
    } else if (page == TabData) {
        SaveDialogData->SetFilter(DataFilter);
        SaveDialogData->SetFilterIndex(DataFilterIndex());
        SaveDialogData->SetInitialDir(InitDir);
        if (!chosen(SaveDialogData)) return;
        const int entry = SaveDialogData->FilterIndex();
        // The entry picked in the dialog overrides the form's earlier choices. Example: entry 7
        // sets kind 2, HTML; entry 3 sets text with delimiter row 2.
        if (entry > 5) {
            RGText->SetItemIndex(entry - 5);
        } else {
            RGText->SetItemIndex(0);
            // Each text entry names its delimiter: the "Comma" entry writes commas whatever
            // the box said before.
            if (entry >= 1) CBDelim->SetItemIndex(entry - 1);
        }
        // The delimiter controls are brought in line with the new kind before the save.
        EnableDelimiter();
        SaveData(SaveDialogData->FileName());
    }
}

String TTeeExportFormBase::CurrentExtension() const {
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture) {
        TTeeExportFormat* format = SelectedFormat();
        return format ? format->FileExtension() : String();
    }
    // The native tab always answers the binary extension.
    if (page == TabNative) return TeeMsg_TeeExtension;
    // The pattern of the data filter's entry: "Comma ... (*.csv)|*.csv" gives "csv".
    const QStringList parts = DataFilter.split(u'|');
    // Entry n's pattern is part 2n-1, counting from 0. Example: entry 3 gives part 5.
    const int pattern = (DataFilterIndex() - 1) * 2 + 1;
    // An entry past the end of the filter gives no extension.
    if (pattern >= parts.size()) return String();
    const String mask = parts[pattern];
    const int dot = mask.indexOf(u'.');
    return dot < 0 ? String() : mask.mid(dot + 1);
}

void TTeeExportFormBase::BSendClick(TObject*) {
    // The button disables itself when mail turns out to be unavailable.
    if (!TeeCanEmail()) {
        BSend->SetEnabled(false);
        return;
    }
    if (!ExportPanel) return;
    // Written in a folder of its own, so that no other user's or run's file of the same
    // name is touched; the mail sender keeps its own copy until the program ends.
    QTemporaryDir folder;
    if (!folder.isValid()) throw Exception(TeeMsg_CanNotFindTempPath);
    const String name = QDir(folder.path()).filePath(EmailName + u'.' + CurrentExtension());
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture)
        SavePicture(name);
    else if (page == TabNative)
        SaveNative(name);
    else
        SaveData(name);
    // EmailName serves as both the file's base name and the subject.
    TeeEmailFile(name, EmailName);
}
