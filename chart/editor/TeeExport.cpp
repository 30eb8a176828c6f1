/*
 * Keeps the registry of export formats as a list of class and maker pairs, and gives the base
 * format its shared steps. Prepare checks the panel, makes the options form and fills in a zero
 * size before any copy or save. The free functions make a fresh format from an entry for one use
 * and free it again, except TeeFillPictureDialog, which can hand the formats over to a list.
 * Saving goes through a replacing stream, so the file is swapped only after the whole picture has
 * been written. E-mailing a file and looking up a help path in the registry sit beside these.
 */
#include "chart/editor/TeeExport.h"

#include "chart/engine/panel/CustomTeePanel.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Registry.h"
#include "platform/classes/ReplaceFileStream.h"
#include "platform/classes/StringList.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/CustomForm.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exception.h"
#include "platform/win/Shell.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

ORVO_IMPLEMENT_CLASS(TTeeExportFormat, TObject)

namespace {
std::vector<TTeeExportFormatEntry>& Formats() {
    // A function-local static exists from its first use, so registrations made during static
    // initialisation elsewhere find the list ready.
    static std::vector<TTeeExportFormatEntry> formats;
    return formats;
}
} // namespace

TTeeExportFormat::~TTeeExportFormat() {
    // FOptions answers null once other code has freed the form, so only a form that is still alive
    // is deleted here.
    delete FOptions.Get();
}

void TTeeExportFormat::IncFileFilterIndex(int& Index) {
    // Example: Index 2 becomes 3, and the format takes entry 3.
    ++Index;
    FFilterIndex = Index;
}

TCustomForm* TTeeExportFormat::Options(bool) {
    return nullptr;
}

void TTeeExportFormat::CheckSize() {
    // Only a zero size changes; without a panel both values stay as they are, zeros included.
    if (!Panel) return;
    if (Width == 0) Width = Panel->Width();
    if (Height == 0) Height = Panel->Height();
}

void TTeeExportFormat::Prepare() {
    if (!Panel) throw Exception(TeeMsg_ExportPanelNotSet);
    // The options form is made before drawing, so a format that reads its options sees the form's
    // values rather than the defaults it uses when no form exists.
    Options(true);
    CheckSize();
}

void TTeeExportFormat::CopyToClipboard() {
    Prepare();
    DoCopyToClipboard();
}

void TTeeExportFormat::SaveToFile(const String& FileName) {
    Prepare();
    // The picture is made whole in memory and put in place of the file in one step: a
    // failure leaves the old file as it was.
    TReplaceFileStream stream(FileName);
    SaveToStream(&stream);
    stream.Commit();
}

const std::vector<TTeeExportFormatEntry>& TeeExportFormats() {
    return Formats();
}

void RegisterTeeExportFormat(TClass Class, TTeeExportFormatClass Make) {
    Formats().push_back({Class, Make});
}

void UnRegisterTeeExportFormat(TClass Class) {
    // Removes every entry of that class, duplicates included; a class that was never registered
    // changes nothing.
    auto& f = Formats();
    f.erase(
        std::remove_if(f.begin(), f.end(), [&](const TTeeExportFormatEntry& e) { return e.Class == Class; }),
        f.end());
}

void TeeSavePanel(TTeeExportFormatClass Make, TCustomTeePanel* APanel) {
    // The format is freed on return, and the dialog's filter holds only this one format's entries.
    std::unique_ptr<TTeeExportFormat> format(Make());
    format->Panel = APanel;
    TSaveDialog dialog(nullptr);
    dialog.SetFilter(format->FileFilter());
    dialog.SetDefaultExt(format->FileExtension());
    TOpenOptions options = dialog.Options();
    options << ofOverwritePrompt;
    dialog.SetOptions(options);
    // Other code may free the panel while the dialog shows.
    const TComponentWatch watch{APanel};
    // The picture is saved only when the user confirmed the dialog and the panel still exists
    // afterwards.
    if (dialog.Execute() && watch.Alive(APanel)) format->SaveToFile(dialog.FileName());
}

void TeeSaveToBitmap(TCustomTeePanel* APanel, const String& FileName, const TRect& R) {
    // The first registered format whose extension is bmp, in any case, is used; when there is
    // none, nothing is written. Example: R from (10,20) to (110,70) gives a 100 by 50 picture,
    // while an empty R lets CheckSize take the panel's size.
    for (const TTeeExportFormatEntry& e : Formats()) {
        std::unique_ptr<TTeeExportFormat> format(e.Make());
        if (format->FileExtension().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0) continue;
        format->Panel = APanel;
        format->Width = R.Right - R.Left;
        format->Height = R.Bottom - R.Top;
        format->SaveToFile(FileName);
        return;
    }
}

String GetRegistryHelpPath(const String& HelpFile) {
    // Any Exception raised while reading the registry also gives the empty result.
    try {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\Help")) &&
            reg.ValueExists(HelpFile))
            return reg.ReadString(HelpFile) + QLatin1Char('\\') + HelpFile;
    } catch (const Exception&) {
    }
    return String();
}

bool TeeCanEmail() {
    // Asked once per run, as the mail library is probed once.
    static const bool can = MailSender().Available();
    return can;
}

void TeeEmailFile(const String& FileName, const String& Subject) {
    // The whole file is read first, so a file that does not open throws before anything is sent.
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    const QByteArray data = file.readAll();
    file.close();
    const int result = SendFileByMail(Subject, FileName, data);
    // Sent, or cancelled by the user: nothing to say.
    if (result != MAIL_SUCCESS && result != MAIL_USER_ABORT)
        throw Exception(
            QString(TeeMsg_CanNotEmailChart).replace(QLatin1String("%d"), QString::number(result)));
}

void TeeFillPictureDialog(TOpenDialog* Dialog, TCustomTeePanel* APanel, TStrings* Items) {
    // Numbering starts at 0 for an empty filter and at 1 otherwise, and each format's
    // IncFileFilterIndex advances it, so the formats take consecutive entries in registration
    // order. Example: with an empty filter, a one-entry format takes entry 1 and a following
    // metafile format takes entries 2 and 3.
    int index = Dialog->Filter().isEmpty() ? 0 : 1;
    for (const TTeeExportFormatEntry& e : Formats()) {
        std::unique_ptr<TTeeExportFormat> format(e.Make());
        format->Panel = APanel;
        format->IncFileFilterIndex(index);
        String filter = Dialog->Filter();
        if (!filter.isEmpty()) filter += u'|';
        Dialog->SetFilter(filter + format->FileFilter());
        if (Items) {
            String description = format->Description();
            description.remove(u'&');
            // The list takes over the format here; without a list, the unique_ptr frees it at the
            // end of the iteration.
            Items->AddObject(description, format.release());
        }
    }
}

TGraphic* WithFileExtension(const String& Extension) {
    for (const TTeeExportFormatEntry& e : Formats()) {
        std::unique_ptr<TTeeExportFormat> format(e.Make());
        // Extension must include the dot: ".BMP" matches a format whose extension is "bmp".
        if ((u'.' + format->FileExtension()).compare(Extension, Qt::CaseInsensitive) != 0) continue;
        const TClass cls = format->GraphicClass();
        // A matching format with no picture class, or a class without a plain maker, ends the
        // search with no picture, even when a later format has the same extension.
        if (!cls || !cls->CreatePlain) return nullptr;
        return dynamic_cast<TGraphic*>(cls->CreatePlain());
    }
    return nullptr;
}
