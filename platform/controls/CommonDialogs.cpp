/*
 * Wraps Qt's file, colour, font, print and page setup dialogs as components.
 * TCommonDialog::Execute drives every dialog the same way: it fires OnShow, runs a modal loop
 * around either a process-wide hook or the subclass's ExecuteQt, calls Confirmed on success and
 * fires OnClose, and each step is ready for the dialog or its opener being freed midway. Each
 * ExecuteQt copies the component's properties into a Qt dialog and copies the answer back only
 * when the dialog is accepted. The file dialogs also share a last-used folder, which a confirmed
 * absolute file name updates and which the next dialog opens in.
 */
#include "platform/controls/CommonDialogs.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/DialogWindow.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GdiObject.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IntText.h"
#include "platform/win/Folders.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPixmapCache>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

ORVO_IMPLEMENT_CLASS(TCommonDialog, TComponent)
ORVO_IMPLEMENT_CLASS(TOpenDialog, TCommonDialog)
ORVO_IMPLEMENT_CLASS(TSaveDialog, TOpenDialog)
ORVO_IMPLEMENT_CLASS(TColorDialog, TCommonDialog)
ORVO_IMPLEMENT_CLASS(TFontDialog, TCommonDialog)
ORVO_IMPLEMENT_CLASS(TPrintDialog, TCommonDialog)
ORVO_IMPLEMENT_CLASS(TPrinterSetupDialog, TCommonDialog)

ORVO_IMPLEMENT_ENUM_TYPE(TOpenOption, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir",
                         "ofShowHelp", "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent",
                         "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt", "ofShareAware",
                         "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames",
                         "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify",
                         "ofEnableSizing", "ofDontAddToRecent", "ofForceShowHidden")
ORVO_IMPLEMENT_SET_TYPE(TOpenOptions, TOpenOption)
ORVO_IMPLEMENT_ENUM_TYPE(TColorDialogOption, "cdFullOpen", "cdPreventFullOpen", "cdShowHelp", "cdSolidColor",
                         "cdAnyColor")
ORVO_IMPLEMENT_SET_TYPE(TColorDialogOptions, TColorDialogOption)
ORVO_IMPLEMENT_ENUM_TYPE(TFontDialogOption, "fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly",
                         "fdForceFontExist", "fdNoFaceSel", "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel",
                         "fdNoStyleSel", "fdNoVectorFonts", "fdShowHelp", "fdWysiwyg", "fdLimitSize",
                         "fdScalableOnly", "fdApplyButton")
ORVO_IMPLEMENT_SET_TYPE(TFontDialogOptions, TFontDialogOption)
ORVO_IMPLEMENT_ENUM_TYPE(TPrintRange, "prAllPages", "prSelection", "prPageNums")
ORVO_IMPLEMENT_ENUM_TYPE(TPrintDialogOption, "poPrintToFile", "poPageNums", "poSelection", "poWarning",
                         "poHelp", "poDisablePrintToFile")
ORVO_IMPLEMENT_SET_TYPE(TPrintDialogOptions, TPrintDialogOption)

namespace {

// Process-wide hook; while it is set, Execute calls it in place of ExecuteQt for every dialog.
TCommonDialogHook& dialogHook() {
    static TCommonDialogHook hook;
    return hook;
}

// Folder shared by every open and save dialog; it stays empty until a dialog confirms an absolute
// file name or SetLastDialogFolder sets it.
String& lastFolder() {
    static String folder;
    return folder;
}

// The Qt name filter of one description/mask pair: Qt reads the masks from the last
// parentheses, blank-separated. A description that already ends with its masks in
// parentheses ("Bitmaps (*.bmp)", as filters are usually written) is taken as it is, so
// that the masks are not shown twice.
QString qtNameFilter(const TOpenDialog::TFilterItem& item) {
    // Semicolons become blanks and runs of blanks collapse: "*.bmp; *.dib" gives "*.bmp *.dib".
    auto blankSeparated = [](QString masks) {
        return masks.replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
    };
    const QString masks = blankSeparated(item.Masks);
    const QString description = item.Description.trimmed();
    // The text inside the last parentheses is compared after the same normalising: "Bitmaps
    // (*.bmp;*.dib)" with masks "*.bmp;*.dib" is kept as it is.
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && description.endsWith(QLatin1Char(')')) &&
        blankSeparated(description.mid(open + 1, description.size() - open - 2)) == masks)
        return description;
    // Otherwise the masks are appended: "Bitmaps" with "*.bmp" gives "Bitmaps (*.bmp)".
    return description + QStringLiteral(" (") + masks + QLatin1Char(')');
}

} // namespace

// Installs a hook and returns the previous one, so a caller can put it back; an empty hook sends
// Execute back to the Qt dialogs.
TCommonDialogHook SetCommonDialogHook(TCommonDialogHook Hook) {
    TCommonDialogHook old = std::move(dialogHook());
    dialogHook() = std::move(Hook);
    return old;
}

String LastDialogFolder() {
    return lastFolder();
}

void SetLastDialogFolder(const String& Folder) {
    lastFolder() = Folder;
}

// ---- TCommonDialog -----------------------------------------------------------------------------

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

TCommonDialog::~TCommonDialog() {
    // A question its OnShow or OnClose asks ends, and the handler unwinds.
    platform::detail::InputHandlerFreed(this);
}

void TCommonDialog::DoShow() {
    OnShow.FireOrStop(this, this);
}

void TCommonDialog::DoClose() {
    OnClose.FireOrStop(this, this);
}

bool TCommonDialog::Execute() {
    // A dialog that is a component of a form goes with it, also while it shows or while its
    // OnShow or OnClose runs: it then answers as cancelled, and nothing of it is touched after
    // (its opener's handler unwinds when that went too).
    using platform::detail::RunOwnStep;
    // If the OnShow step reports the dialog gone, Execute answers false at once.
    if (!RunOwnStep(this, [this] { DoShow(); })) return false;
    // Watches the dialog so the catch below can tell whether it still exists.
    const TComponentWatch self{this};
    bool ok = false;
    try {
        // The dialog's loop (or the hook standing for it) is a modal loop of the application.
        {
            const TModalLoop loop(this);
            try {
                // Nothing is shown when the loop finds its opener already gone, and ok stays
                // false.
                if (!loop.OpenerGone()) ok = dialogHook() ? dialogHook()(this) : ExecuteQt();
                loop.Leave();
            } catch (const platform::detail::EControlFreed&) {
                // A control freed inside the loop ends Execute with false when LeaveFreed says so;
                // otherwise the exception goes on.
                if (loop.LeaveFreed()) return false;
                throw;
            }
        }
        // Confirmed runs only for an accepted dialog, and only after the modal loop has ended.
        if (ok) Confirmed();
    } catch (...) {
        // A freed dialog is not touched again; a dialog that still exists fires OnClose and
        // forgets its parent window before the exception goes on.
        if (!self.Alive(this)) throw;
        if (RunOwnStep(this, [this] { DoClose(); })) FParentWnd = nullptr;
        throw;
    }
    if (!RunOwnStep(this, [this] { DoClose(); })) return false;
    // The parent window set by Execute(ParentWnd) holds for this one run only.
    FParentWnd = nullptr;
    return ok;
}

bool TCommonDialog::Execute(void* ParentWnd) {
    FParentWnd = ParentWnd;
    return Execute();
}

// ---- TOpenDialog -------------------------------------------------------------------------------

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(new TStringList) {}

TOpenDialog::~TOpenDialog() {
    delete FFiles;
}

void TOpenDialog::SetDefaultExt(const String& Value) {
    // Stored without a leading dot, as the dialog adds one.
    FDefaultExt = Value.startsWith(QLatin1Char('.')) ? Value.mid(1) : Value;
}

std::vector<TOpenDialog::TFilterItem> TOpenDialog::FilterItems() const {
    // Splits Filter at "|" into description/mask pairs: "Text|*.txt|All|*.*" gives two items, and
    // a trailing description without masks gets empty masks. An empty Filter gives no items.
    std::vector<TFilterItem> items;
    if (FFilter.isEmpty()) return items;
    const QStringList parts = FFilter.split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); i += 2)
        items.push_back({parts[i], i + 1 < parts.size() ? parts[i + 1] : String()});
    return items;
}

void TOpenDialog::Confirmed() {
    // A name typed without an extension gets the default one.
    auto complete = [this](const String& name) {
        // Names that already have an extension, empty names and an empty DefaultExt are left
        // alone: with DefaultExt "txt", "report" becomes "report.txt" and "a.b" stays as it is.
        if (FDefaultExt.isEmpty() || name.isEmpty() || !ExtractFileExt(name).isEmpty()) return name;
        return name + QLatin1Char('.') + FDefaultExt;
    };
    FFileName = complete(FFileName);
    // When Files is empty, as when a hook set only FileName, FileName becomes its single entry.
    if (FFiles->Count() == 0 && !FFileName.isEmpty()) FFiles->Add(FFileName);
    for (int i = 0; i < FFiles->Count(); ++i)
        FFiles->SetStrings(i, complete(FFiles->Strings(i)));
    // The next dialog opens where this file is (a name without a folder says nothing).
    if (const QFileInfo file(FFileName); !FFileName.isEmpty() && file.isAbsolute())
        lastFolder() = file.absolutePath();
}

String TOpenDialog::StartFolder() const {
    // InitialDir comes first; then the shared last folder, if it still exists as a folder; then
    // the user's personal folder.
    if (!FInitialDir.isEmpty()) return FInitialDir;
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
    return PersonalFolder();
}

bool TOpenDialog::ExecuteQt() {
    QFileDialog dlg;
    dlg.setAcceptMode(FSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setWindowTitle(!FTitle.isEmpty() ? FTitle
                       : FSave           ? QStringLiteral("Save As")
                                         : QStringLiteral("Open"));
    // Save dialogs accept any name; open dialogs allow several existing files with
    // ofAllowMultiSelect, one existing file with ofFileMustExist, and any name otherwise.
    if (FSave)
        dlg.setFileMode(QFileDialog::AnyFile);
    else if (FOptions.Contains(ofAllowMultiSelect))
        dlg.setFileMode(QFileDialog::ExistingFiles);
    else if (FOptions.Contains(ofFileMustExist))
        dlg.setFileMode(QFileDialog::ExistingFile);
    else
        dlg.setFileMode(QFileDialog::AnyFile);
    QFileDialog::Options opts;
    // Qt confirms overwriting by default, so that confirmation is turned off unless
    // ofOverwritePrompt is set.
    if (!FOptions.Contains(ofOverwritePrompt)) opts |= QFileDialog::DontConfirmOverwrite;
    if (FOptions.Contains(ofNoDereferenceLinks)) opts |= QFileDialog::DontResolveSymlinks;
    dlg.setOptions(opts);
    if (!FDefaultExt.isEmpty()) dlg.setDefaultSuffix(FDefaultExt);
    QStringList filters;
    for (const TFilterItem& item : FilterItems())
        filters << qtNameFilter(item);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // FilterIndex counts from 1; a value outside 1..Count selects the first filter.
        const int index = FFilterIndex >= 1 && FFilterIndex <= filters.size() ? FFilterIndex - 1 : 0;
        dlg.selectNameFilter(filters[index]);
    }
    if (const String folder = StartFolder(); !folder.isEmpty()) dlg.setDirectory(folder);
    if (!FFileName.isEmpty()) dlg.selectFile(FFileName);
    const int result = platform::detail::ExecDialog(dlg);
    // The dialog's icons are made anew at each opening, and the pixmaps drawn from them are
    // cached under each icon's identity: nothing would find them again, and each opening
    // left 15-20 KB of them in the process's pixmap cache. They go with the dialog.
    QPixmapCache::clear();
    // Cancelling, or accepting with no file chosen, leaves FileName, Files and FilterIndex as they
    // were.
    if (result != QDialog::Accepted) return false;
    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty()) return false;
    // Files receives every chosen name, and FileName receives the first.
    FFiles->Clear();
    for (const QString& f : chosen)
        FFiles->Add(f);
    FFileName = chosen.first();
    // The chosen filter is found again by its text and stored 1-based; a filter that is not found
    // (-1) gives 0, which the next line raises to 1.
    if (!filters.isEmpty()) FFilterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    if (FFilterIndex < 1) FFilterIndex = 1;
    return true;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
    // FSave switches ExecuteQt to a save dialog.
    FSave = true;
}

// ---- TColorDialog ------------------------------------------------------------------------------

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner), FCustomColors(new TStringList) {}

TColorDialog::~TColorDialog() {
    delete FCustomColors;
}

void TColorDialog::SetCustomColors(TStrings* Value) {
    FCustomColors->Assign(Value);
}

namespace {
QColor qColorOf(TColor c) {
    // ColorToRGB resolves system colours to plain RGB; a COLORREF keeps red in the low byte, then
    // green, then blue.
    const COLORREF rgb = COLORREF(ColorToRGB(c));
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}
TColor colorOf(const QColor& q) {
    // Packs the colour the other way round: QColor(255, 0, 0) gives 0x0000FF.
    return TColor(q.red() | (q.green() << 8) | (q.blue() << 16));
}
} // namespace

bool TColorDialog::ExecuteQt() {
    // Sixteen custom colours "ColorA" .. "ColorP", hexadecimal TColor values.
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) {
        const String name = QStringLiteral("Color") + QChar(u'A' + i);
        // Values looks up a "Name=Value" line; the value is read as hexadecimal through a "$"
        // prefix, and text that is not a number gives black.
        const String v = FCustomColors->Values(name);
        if (!v.isEmpty())
            QColorDialog::setCustomColor(i, qColorOf(TColor(StrToIntDef(QStringLiteral("$") + v, 0))));
    }
    // The dialog opens on Color; an invalid QColor in chosen marks a cancelled dialog.
    QColorDialog dlg(qColorOf(FColor));
    const QColor chosen =
        platform::detail::ExecDialog(dlg) == QDialog::Accepted ? dlg.selectedColor() : QColor();
    // The custom colours are written back whether or not the dialog was accepted, each as six hex
    // digits.
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) {
        const String name = QStringLiteral("Color") + QChar(u'A' + i);
        FCustomColors->SetValues(name, IntToHex(colorOf(QColorDialog::customColor(i)), 6));
    }
    // A cancelled dialog keeps the current Color.
    if (!chosen.isValid()) return false;
    FColor = colorOf(chosen);
    return true;
}

// ---- TFontDialog -------------------------------------------------------------------------------

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(new TFont) {}

TFontDialog::~TFontDialog() {
    delete FFont;
}

void TFontDialog::SetFont(TFont* Value) {
    FFont->Assign(Value);
}

bool TFontDialog::ExecuteQt() {
    // Starts from the Qt font behind the current handle, with the family set from Name.
    QFont initial = FFont->Handle().Object()->qfont;
    initial.setFamily(FFont->Name());
    QFontDialog dlg(initial);
    if (platform::detail::ExecDialog(dlg) != QDialog::Accepted) return false;
    const QFont chosen = dlg.selectedFont();
    FFont->SetName(chosen.family());
    // Heights are stored as negative pixel heights; a point size is converted at the font's
    // PixelsPerInch, so 12 points at 96 ppi give -16.
    if (chosen.pixelSize() > 0)
        FFont->SetHeight(-chosen.pixelSize());
    else
        FFont->SetHeight(-int(std::lround(chosen.pointSizeF() * FFont->PixelsPerInch() / 72.0)));
    // Only the four style flags are copied back; the font's colour is left as it was.
    TFontStyles style;
    if (chosen.bold()) style << fsBold;
    if (chosen.italic()) style << fsItalic;
    if (chosen.underline()) style << fsUnderline;
    if (chosen.strikeOut()) style << fsStrikeOut;
    FFont->SetStyle(style);
    return true;
}

// ---- printing ----------------------------------------------------------------------------------

TPrintDialog::TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

bool TPrintDialog::ExecuteQt() {
    // Both print dialogs work on the Qt printer behind Printer() and raise EPrinter when there is
    // none.
    auto* printer = static_cast<QPrinter*>(Printer()->QtPrinter());
    if (!printer) throw EPrinter(QStringLiteral("There is no default printer currently selected"));
    QPrintDialog dlg(printer);
    QAbstractPrintDialog::PrintDialogOptions opts;
    // Printing to a file is offered only when poPrintToFile is set and poDisablePrintToFile is
    // not.
    if (FOptions.Contains(poPrintToFile) && !FOptions.Contains(poDisablePrintToFile))
        opts |= QAbstractPrintDialog::PrintToFile;
    if (FOptions.Contains(poPageNums)) opts |= QAbstractPrintDialog::PrintPageRange;
    if (FOptions.Contains(poSelection)) opts |= QAbstractPrintDialog::PrintSelection;
    opts |= QAbstractPrintDialog::PrintShowPageSize;
    dlg.setOptions(opts);
    // The page limits are passed only when at least one of them is set.
    if (FMinPage > 0 || FMaxPage > 0) dlg.setMinMax(FMinPage, FMaxPage);
    if (FPrintRange == prPageNums) {
        dlg.setPrintRange(QAbstractPrintDialog::PageRange);
        dlg.setFromTo(FFromPage, FToPage);
    } else if (FPrintRange == prSelection) {
        dlg.setPrintRange(QAbstractPrintDialog::Selection);
    }
    if (platform::detail::ExecDialog(dlg) != QDialog::Accepted) return false;
    switch (dlg.printRange()) {
    case QAbstractPrintDialog::PageRange:
        FPrintRange = prPageNums;
        FFromPage = dlg.fromPage();
        FToPage = dlg.toPage();
        break;
    case QAbstractPrintDialog::Selection:
        FPrintRange = prSelection;
        break;
    default:
        FPrintRange = prAllPages;
        break;
    }
    // Copies, collation and print-to-file are read back from the Qt printer the dialog edited;
    // copies and orientation are also pushed to Printer().
    FCopies = printer->copyCount();
    FCollate = printer->collateCopies();
    FPrintToFile = !printer->outputFileName().isEmpty();
    Printer()->SetCopies(FCopies);
    Printer()->SetOrientation(printer->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape
                                                                                            : poPortrait);
    return true;
}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

bool TPrinterSetupDialog::ExecuteQt() {
    auto* printer = static_cast<QPrinter*>(Printer()->QtPrinter());
    if (!printer) throw EPrinter(QStringLiteral("There is no default printer currently selected"));
    QPageSetupDialog dlg(printer);
    if (platform::detail::ExecDialog(dlg) != QDialog::Accepted) return false;
    // Only the orientation is copied back to Printer().
    Printer()->SetOrientation(printer->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape
                                                                                            : poPortrait);
    return true;
}

// ---- published properties ----------------------------------------------------------------------

ORVO_PUBLISHED(TCommonDialog) {
    P.Property("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D).Default(true);
    P.Property("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext).Default(0);
    P.Property("OnShow", &TCommonDialog::GetOnShow, &TCommonDialog::SetOnShow);
    P.Property("OnClose", &TCommonDialog::GetOnClose, &TCommonDialog::SetOnClose);
}

ORVO_PUBLISHED(TOpenDialog) {
    P.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
    P.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
    P.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
    P.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
    P.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
    P.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
        .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
    P.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}

ORVO_PUBLISHED(TSaveDialog) {}

ORVO_PUBLISHED(TColorDialog) {
    P.Property("Color", &TColorDialog::Color, &TColorDialog::SetColor)
        .Type(TypeInfoTColor())
        .Default(clBlack);
    P.Property("CustomColors", &TColorDialog::CustomColors, &TColorDialog::SetCustomColors);
    P.Property("Options", &TColorDialog::Options, &TColorDialog::SetOptions).Default(TColorDialogOptions{});
}

ORVO_PUBLISHED(TFontDialog) {
    P.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont);
    P.Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize).Default(0);
    P.Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize).Default(0);
    P.Property("Options", &TFontDialog::Options, &TFontDialog::SetOptions)
        .Default(TFontDialogOptions{fdEffects});
}

ORVO_PUBLISHED(TPrintDialog) {
    P.Property("Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate).Default(false);
    P.Property("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies).Default(0);
    P.Property("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage).Default(0);
    P.Property("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage).Default(0);
    P.Property("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage).Default(0);
    P.Property("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions).Default(TPrintDialogOptions{});
    P.Property("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile).Default(false);
    P.Property("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange).Default(prAllPages);
    P.Property("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage).Default(0);
}

ORVO_PUBLISHED(TPrinterSetupDialog) {}

void RegisterCommonDialogs() {
    // Registers the six concrete dialogs; TCommonDialog itself is not among them.
    RegisterClasses({TOpenDialog::StaticClass(), TSaveDialog::StaticClass(), TColorDialog::StaticClass(),
                     TFontDialog::StaticClass(), TPrintDialog::StaticClass(),
                     TPrinterSetupDialog::StaticClass()});
}
