/*
 * Implements the font editor form. The Font and Options tabs write each change straight into
 * TheFont, and FRefreshing keeps the change handlers from writing back while RefreshControls and
 * RefreshFontControls load the controls from the font. The shadow, gradient and picture editors
 * are made on the first visit of their tab and fitted to it, growing the window when needed. Free
 * notifications clear the pointers to them, so whichever of this form and those editors goes first
 * leaves no dangling pointer. In modal use, FormShow copies the font into Backup so that
 * BCancelClick can restore it, and FFontWatch nulls TheFont if the font is freed.
 */
#include "chart/editor/TeeFontEditor.h"

#include "chart/editor/BackImageEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ButtonPen.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/gauges/GaugeFonts.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/Screen.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/IntText.h"

#include <algorithm>
#include <memory>

ORVO_IMPLEMENT_CLASS(TTeeFontEditor, TForm)

namespace {

// The right and bottom edges of Parent's furthest visible controls.
TPoint ContentExtent(const TWinControl* Parent) {
    // Starts at 0,0, so a parent without visible controls gives 0,0; controls at Left 8 Width 100
    // and Left 120 Width 50 give X = 170.
    TPoint extent{0, 0};
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        const TControl* c = Parent->Controls(i);
        if (!c->Visible()) continue;
        extent.X = std::max(extent.X, c->Left() + c->Width());
        extent.Y = std::max(extent.Y, c->Top() + c->Height());
    }
    return extent;
}

// How much wider and taller Host must be for every visible control inside it to show whole.
// Children aligned to Host, and the pages of a page control (every page, shown or not),
// grow with it: what they miss counts too.
TPoint Shortfall(TWinControl* Host) {
    // take keeps the larger value of each axis, starting from zero, so the result is never
    // negative and a Host whose controls all fit gives 0,0.
    TPoint missing{0, 0};
    const auto take = [&missing](TPoint p) {
        missing.X = std::max(missing.X, p.X);
        missing.Y = std::max(missing.Y, p.Y);
    };
    // Pages are measured here rather than in the loop below, which skips tab sheets, so hidden
    // pages count as well.
    if (auto* pages = dynamic_cast<TPageControl*>(Host))
        for (int i = 0; i < pages->PageCount(); ++i)
            take(Shortfall(pages->Pages(i)));
    const TRect client = Host->ClientRect();
    for (int i = 0; i < Host->ControlCount(); ++i) {
        TControl* c = Host->Controls(i);
        if (!c->Visible() || dynamic_cast<TTabSheet*>(c)) continue;
        // For example, with a client Right of 200, a control at Left 150 and Width 80 misses 30.
        take(TPoint{c->Left() + c->Width() - client.Right, c->Top() + c->Height() - client.Bottom});
        // An aligned child resizes with Host, so whatever its own contents miss adds to what Host
        // must gain.
        if (auto* w = dynamic_cast<TWinControl*>(c); w && c->Align() != alNone) take(Shortfall(w));
    }
    return missing;
}

} // namespace

// Binds the resource's component and handler names to members; a name that differs from the
// resource leaves its field null or its handler unbound.
ORVO_PUBLISHED(TTeeFontEditor) {
    using T = TTeeFontEditor;
    P.Field("PageControl1", &T::PageControl1);
    P.Field("TabFont", &T::TabFont);
    P.Field("Label1", &T::Label1);
    P.Field("Label2", &T::Label2);
    P.Field("CBName", &T::CBName);
    P.Field("ESize", &T::ESize);
    P.Field("UDSize", &T::UDSize);
    P.Field("GroupBox1", &T::GroupBox1);
    P.Field("CBBold", &T::CBBold);
    P.Field("CBItalic", &T::CBItalic);
    P.Field("CBUnder", &T::CBUnder);
    P.Field("CBStrike", &T::CBStrike);
    P.Field("BColor", &T::BColor);
    P.Field("Button3", &T::Button3);
    P.Field("TabOptions", &T::TabOptions);
    P.Field("Label3", &T::Label3);
    P.Field("EInter", &T::EInter);
    P.Field("UDInter", &T::UDInter);
    P.Field("BOutline", &T::BOutline);
    P.Field("CBOutGrad", &T::CBOutGrad);
    P.Field("TabShadow", &T::TabShadow);
    P.Field("TabGradient", &T::TabGradient);
    P.Field("TabPicture", &T::TabPicture);
    P.Field("PanelButtons", &T::PanelButtons);
    P.Field("BOK", &T::BOK);
    P.Field("BCancel", &T::BCancel);
    P.Method("FormShow", &T::FormShow);
    P.Method("PageControl1Change", &T::PageControl1Change);
    P.Method("CBNameChange", &T::CBNameChange);
    P.Method("ESizeChange", &T::ESizeChange);
    P.Method("CBBoldClick", &T::CBBoldClick);
    P.Method("CBItalicClick", &T::CBItalicClick);
    P.Method("CBUnderClick", &T::CBUnderClick);
    P.Method("CBStrikeClick", &T::CBStrikeClick);
    P.Method("Button3Click", &T::Button3Click);
    P.Method("EInterChange", &T::EInterChange);
    P.Method("CBOutGradClick", &T::CBOutGradClick);
    P.Method("BCancelClick", &T::BCancelClick);
}

TTeeFontEditor::TTeeFontEditor(TComponent* AOwner) : TForm(AOwner) {
    // Routes the font's free notice to FontFreed, which is how TheFont becomes null when the font
    // dies.
    FFontWatch.OnFree = TNotifyEvent(this, &TTeeFontEditor::FontFreed);
}

void TTeeFontEditor::FontFreed(TObject* Sender) {
    if (Sender == TheFont) TheFont = nullptr;
}

TTeeFontEditor::~TTeeFontEditor() {
    // The inserted editors have no owner: they go with this form unless their tab took them
    // already (then their free notification has cleared the pointers).
    for (TCustomForm* Inserted :
         {static_cast<TCustomForm*>(FShadowEditor), static_cast<TCustomForm*>(FPicEditor)})
        if (Inserted) {
            // The link is dropped first, so freeing the editor does not call Notification on this
            // form while it is being destroyed. The gradient editor is owned by this form and goes
            // with it.
            Inserted->RemoveFreeNotification(this);
            FreeObject(Inserted);
        }
    delete Backup;
}

void TTeeFontEditor::AfterConstruction() {
    // PanelButtons is still null only before the resource is read, so only the first call hides
    // the panel and takes its height off.
    const bool First = PanelButtons == nullptr;
    TForm::AfterConstruction();
    if (!First) return;
    // The form shrinks by the panel's height so the hidden panel leaves no gap; EditTeeFontEx adds
    // that height back.
    const int Shrink = PanelButtons->Height();
    PanelButtons->SetVisible(false);
    SetHeight(Height() - Shrink);
}

void TTeeFontEditor::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FShadowEditor) FShadowEditor = nullptr;
    if (AComponent == FPicEditor) FPicEditor = nullptr;
    if (AComponent == FGradientEditor) FGradientEditor = nullptr;
}

void TTeeFontEditor::FormShow(TObject*) {
    // Translation runs on the first show only; a Backup can exist only after an earlier show.
    if (!Backup && !FTranslated) {
        TeeTranslateControl(this);
        FTranslated = true;
    }
    // The font names are listed once; optional extra names come from the TeeAddFontNames hook when
    // it is set.
    if (CBName->Items()->Count() == 0) {
        CBName->Items()->Assign(Screen->Fonts());
        if (TeeAddFontNames) TeeAddFontNames(CBName->Items());
    }
    if (TheFont) RefreshControls(TheFont);
    // A backup is kept only in modal use (panel shown). It is reused and reassigned on each show,
    // so Cancel restores the font as it was at the latest show.
    if (PanelButtons->Visible() && TheFont) {
        if (!Backup) Backup = new TTeeFont;
        Backup->Assign(TheFont);
    }
}

void TTeeFontEditor::RefreshFontControls() {
    // Setting these controls fires their change handlers; FRefreshing makes each handler return
    // without touching the font. A font name missing from the list leaves no entry selected.
    FRefreshing = true;
    UDSize->SetPosition(TheFont->Size());
    CBBold->SetChecked(TheFont->Style().Contains(fsBold));
    CBItalic->SetChecked(TheFont->Style().Contains(fsItalic));
    CBUnder->SetChecked(TheFont->Style().Contains(fsUnderline));
    CBStrike->SetChecked(TheFont->Style().Contains(fsStrikeOut));
    CBName->SetItemIndex(CBName->Items()->IndexOf(TheFont->Name()));
    FRefreshing = false;
}

void TTeeFontEditor::RefreshControls(TTeeFont* Font) {
    TheFont = Font;
    // A null Font still replaces TheFont, so later edits are ignored until a font is given.
    if (!TheFont) return;
    FFontWatch.Watch(TheFont);
    AddEdited(TheFont);
    BColor->LinkProperty(TheFont, QStringLiteral("Color"));
    RefreshFontControls();
    FRefreshing = true;
    UDInter->SetPosition(TheFont->InterCharSize());
    BOutline->LinkPen(TheFont->OutLine());
    CBOutGrad->SetChecked(TheFont->Gradient()->Outline());
    FRefreshing = false;
    // Editors already made are repointed to the new font; tabs not yet visited get it when they
    // are first shown.
    if (FGradientEditor) FGradientEditor->RefreshGradient(TheFont->Gradient());
    if (FShadowEditor) FShadowEditor->RefreshControls(TheFont->Shadow());
    if (FPicEditor) FPicEditor->RefreshControls(TheFont->Picture());
}

void TTeeFontEditor::CBNameChange(TObject*) {
    // A name typed but not in the list selects nothing and is ignored.
    if (TheFont && !FRefreshing && CBName->ItemIndex() >= 0)
        TheFont->SetName(CBName->Items()->Strings(CBName->ItemIndex()));
}

void TTeeFontEditor::ESizeChange(TObject*) {
    int V = 0;
    // Text that is not a number, or is zero or negative, such as "0" or "12a", leaves the size
    // unchanged.
    if (TheFont && !FRefreshing && Showing() && TryStrToInt(ESize->Text().trimmed(), V) && V > 0)
        TheFont->SetSize(V);
}

void TTeeFontEditor::SetStyle(TCheckBox* Box, int Style) {
    if (!TheFont || FRefreshing) return;
    // Only the one style bit is added or removed; the font's other styles stay as they were.
    TFontStyles S = TheFont->Style();
    if (Box->Checked())
        S << TFontStyle(Style);
    else
        S >> TFontStyle(Style);
    TheFont->SetStyle(S);
}

void TTeeFontEditor::CBBoldClick(TObject*) {
    SetStyle(CBBold, fsBold);
}

void TTeeFontEditor::CBItalicClick(TObject*) {
    SetStyle(CBItalic, fsItalic);
}

void TTeeFontEditor::CBUnderClick(TObject*) {
    SetStyle(CBUnder, fsUnderline);
}

void TTeeFontEditor::CBStrikeClick(TObject*) {
    SetStyle(CBStrike, fsStrikeOut);
}

void TTeeFontEditor::Button3Click(TObject*) {
    if (!TheFont) return;
    // The font dialog's loop may free this editor, or the font (FFontWatch forgets it).
    const TComponentWatch watch{this};
    EditTeeFont(this, TheFont);
    // Returns when the dialog's loop freed this form or the font; only then is it safe to touch
    // the controls.
    if (!watch.Alive(this) || !TheFont) return;
    BColor->Repaint();
    // Only name, size, style and colour are reloaded; spacing, outline and the other tabs are left
    // as they are.
    RefreshFontControls();
}

void TTeeFontEditor::EInterChange(TObject*) {
    int V = 0;
    // Unlike the size, zero and negative spacing are accepted.
    if (TheFont && !FRefreshing && Showing() && TryStrToInt(EInter->Text().trimmed(), V))
        TheFont->SetInterCharSize(V);
}

void TTeeFontEditor::CBOutGradClick(TObject*) {
    if (TheFont && !FRefreshing) TheFont->Gradient()->SetOutline(CBOutGrad->Checked());
}

void TTeeFontEditor::FitEmbedded(TTabSheet* Tab, TCustomForm* Embedded) {
    // Only a form placed at its own size is trimmed; an aligned one takes the size of the tab.
    if (Embedded->Align() == alNone) {
        const TPoint extent = ContentExtent(Embedded);
        // The same margin to the right and below as the controls keep at the left and top.
        constexpr int Margin = 4;
        // std::min only ever shrinks: with ClientWidth 300 and controls reaching 200, the width
        // becomes 204, and with controls reaching 310 it stays 300.
        Embedded->SetClientWidth(std::min(Embedded->ClientWidth(), extent.X + Margin));
        Embedded->SetClientHeight(std::min(Embedded->ClientHeight(), extent.Y + Margin));
    }
    const TPoint missing = Shortfall(Tab);
    if (missing.X <= 0 && missing.Y <= 0) return;
    // The window around (this editor itself when it is the dialog) grows, keeping its frame on
    // the work area; the pages between fill it and grow with it.
    TCustomForm* window = ::GetParentForm(this, true);
    if (!window) window = this;
    window->GrowClient(missing.X, missing.Y);
}

void TTeeFontEditor::PageControl1Change(TObject*) {
    TTabSheet* Page = PageControl1->ActivePage();
    // Each editor is made once; later visits reuse it until a free notification clears the
    // pointer.
    if (Page == TabShadow && !FShadowEditor) {
        FShadowEditor = InsertTeeShadowEditor(TabShadow);
        FShadowEditor->FreeNotification(this);
        if (TheFont) FShadowEditor->RefreshControls(TheFont->Shadow());
        FitEmbedded(TabShadow, FShadowEditor);
    } else if (Page == TabGradient && !FGradientEditor && TheFont) {
        FGradientEditor = new TTeeGradientEditor(this, TheFont->Gradient());
        // This editor has this form as owner, so it goes with the form rather than through the
        // destructor's loop.
        FGradientEditor->AfterConstruction();
        FGradientEditor->FreeNotification(this);
        AddFormTo(FGradientEditor, TabGradient, TheFont->Gradient());
        FitEmbedded(TabGradient, FGradientEditor);
    } else if (Page == TabPicture && !FPicEditor) {
        FPicEditor = InsertImageEditor(TabPicture);
        FPicEditor->FreeNotification(this);
        // The bitmap choice and the position group are hidden here, since a font's picture does
        // not use them.
        FPicEditor->RGBitmap->SetVisible(false);
        FPicEditor->GBPosition->SetVisible(false);
        if (TheFont) FPicEditor->RefreshControls(TheFont->Picture());
        FitEmbedded(TabPicture, FPicEditor);
    }
}

void TTeeFontEditor::BCancelClick(TObject*) {
    // Restores only when a backup was taken and the font still exists.
    if (Backup && TheFont) TheFont->Assign(Backup);
    SetModalResult(mrCancel);
}

bool EditTeeFontEx(TComponent*, TTeeFont* Font) {
    // The editor belongs to no component: AOwner, the form it is opened from, may be freed
    // during its loop.
    std::unique_ptr<TTeeFontEditor> Editor(new TTeeFontEditor(nullptr));
    Editor->AfterConstruction();
    Editor->SetBorderStyle(bsDialog);
    Editor->SetPosition(poOwnerFormCenter);
    // Set before ShowModal so that FormShow backs this font up and loads it.
    Editor->TheFont = Font;
    Editor->PanelButtons->SetVisible(true);
    // Makes the panel visible again and adds back the height AfterConstruction took off.
    Editor->SetHeight(Editor->Height() + Editor->PanelButtons->Height());
    // True only for mrOk; unique_ptr frees the editor on return or on an exception.
    return Editor->ShowModal() == mrOk;
}

TTeeFontEditor* InsertTeeFontEditor(TWinControl* Tab) {
    // Embedded use keeps the OK and Cancel panel hidden, so no backup is made and nothing is
    // restored.
    auto* Editor = new TTeeFontEditor(nullptr);
    Editor->AfterConstruction();
    Editor->SetAlign(alClient);
    AddFormTo(Editor, Tab);
    return Editor;
}
