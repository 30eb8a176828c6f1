/*
 * Exports a panel as a metafile, either enhanced or plain, with the kind held by the check box of
 * the format's options form. The format takes two neighbouring entries in a save dialog's filter,
 * and picking the second one switches the check box off. The kind then decides the extension, the
 * filter index reported back and how the panel draws the picture. While no options form exists,
 * the kind is enhanced.
 */
#include "chart/editor/TeeEMFOptions.h"

#include "chart/engine/panel/CustomTeePanel.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Clipboard.h"
#include "platform/graphics/Metafile.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TEMFOptions, TForm)
ORVO_IMPLEMENT_CLASS(TEMFExportFormat, TTeeExportFormat)

ORVO_PUBLISHED(TEMFOptions) {
    P.Field("CBEnhanced", &TEMFOptions::CBEnhanced);
}

String TEMFExportFormat::Description() {
    return TeeMsg_AsEMF;
}

String TEMFExportFormat::FileFilter() {
    return TeeMsg_EMFFilter;
}

String TEMFExportFormat::FileExtension() {
    return Enhanced() ? QStringLiteral("emf") : QStringLiteral("wmf");
}

TClass TEMFExportFormat::GraphicClass() {
    return TMetafile::StaticClass();
}

// Example: Index 3 on entry sets FFilterIndex to 4, the enhanced entry, and leaves Index at 5, the
// plain entry.
void TEMFExportFormat::IncFileFilterIndex(int& Index) {
    // Two entries: the enhanced one is the format's index, the plain one the next.
    FFilterIndex = Index + 1;
    Index += 2;
}

int TEMFExportFormat::FileFilterIndex() {
    return Enhanced() ? FFilterIndex : FFilterIndex + 1;
}

bool TEMFExportFormat::WantsFilterIndex(int Index) {
    // The plain entry switches the check box off, making the options form if needed; the enhanced
    // entry leaves the check box as it was.
    if (Index == FFilterIndex + 1) {
        SetEnhanced(false);
        return true;
    }
    return Index == FFilterIndex;
}

TCustomForm* TEMFExportFormat::Options(bool Check) {
    if (!FOptions && Check) {
        auto* form = new TEMFOptions(nullptr);
        form->AfterConstruction();
        FOptions = form;
    }
    return FOptions;
}

bool TEMFExportFormat::Enhanced() {
    // The check box is read only when the form exists, so asking for the kind never makes the
    // form.
    return !FOptions || static_cast<TEMFOptions*>(FOptions.Get())->CBEnhanced->Checked();
}

void TEMFExportFormat::SetEnhanced(bool Value) {
    static_cast<TEMFOptions*>(Options(true))->CBEnhanced->SetChecked(Value);
}

TMetafile* TEMFExportFormat::Metafile() {
    // CheckSize replaces a zero width or height with the panel's before the rectangle is built.
    CheckSize();
    return Panel->TeeCreateMetafile(Enhanced(), TRect{0, 0, Width, Height});
}

void TEMFExportFormat::DoCopyToClipboard() {
    // The metafile is freed when this returns, after it has been assigned to the clipboard.
    std::unique_ptr<TMetafile> meta(Metafile());
    Clipboard()->Assign(meta.get());
}

void TEMFExportFormat::SaveToStream(TStream* Stream) {
    CheckSize();
    Panel->SaveMetafileToStream(Enhanced(), TRect{0, 0, Width, Height}, Stream);
}
