/*
 * Edits a TTeeCustomShape: its colour, brush, transparency, frame, bevel and round corners on the
 * form's own controls, with font, gradient, shadow and picture editors put into their tabs the
 * first time each page is opened. RefreshControls loads a shape with CreatingForm set so most
 * handlers do not write back, and it refreshes only the editors already inserted. There are three
 * ways in: CreateForm builds an owned form, optionally embedded in a parent; InsertTeeObjectForm
 * moves the form's pages into a host page control; and EditTeeCustomShape shows the form as a
 * modal dialog with an OK button. Inserted editors have no owner, are followed by free
 * notifications, and are freed by the destructor.
 */
#include "chart/editor/CustomShapeEditor.h"

#include "chart/editor/BackImageEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ButtonPen.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/TeeFontEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/IntText.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TFormTeeShape, TForm)

ORVO_PUBLISHED(TFormTeeShape) {
    using T = TFormTeeShape;
    P.Field("PC1", &T::PC1);
    P.Field("TabFormat", &T::TabFormat);
    P.Field("Label1", &T::Label1);
    P.Field("BBackColor", &T::BBackColor);
    P.Field("Button6", &T::Button6);
    P.Field("CBTransparent", &T::CBTransparent);
    P.Field("EShadowTransp", &T::EShadowTransp);
    P.Field("UDTransp", &T::UDTransp);
    P.Field("TabBorder", &T::TabBorder);
    P.Field("Label2", &T::Label2);
    P.Field("Label3", &T::Label3);
    P.Field("Label4", &T::Label4);
    P.Field("Button4", &T::Button4);
    P.Field("CBBevel", &T::CBBevel);
    P.Field("EBevWidth", &T::EBevWidth);
    P.Field("UDBevW", &T::UDBevW);
    P.Field("CBRound", &T::CBRound);
    P.Field("ERoundSize", &T::ERoundSize);
    P.Field("UDRound", &T::UDRound);
    P.Field("TabText", &T::TabText);
    P.Field("TabGradient", &T::TabGradient);
    P.Field("TabShadow", &T::TabShadow);
    P.Field("TabPicture", &T::TabPicture);
    P.Method("FormShow", &T::FormShow);
    P.Method("PC1PageChange", &T::PC1PageChange);
    P.Method("Button6Click", &T::Button6Click);
    P.Method("CBTransparentClick", &T::CBTransparentClick);
    P.Method("EShadowTranspChange", &T::EShadowTranspChange);
    P.Method("CBBevelChange", &T::CBBevelChange);
    P.Method("EBevWidthChange", &T::EBevWidthChange);
    P.Method("CBRoundClick", &T::CBRoundClick);
    P.Method("ERoundSizeChange", &T::ERoundSizeChange);
}

TFormTeeShape::TFormTeeShape(TComponent* AOwner) : TForm(AOwner) {}

TFormTeeShape::~TFormTeeShape() {
    // The editors inserted without owner go with this form, unless their page (lent to a
    // host's page control) went first: then their free notification has cleared them.
    for (TCustomForm* Inserted :
         {static_cast<TCustomForm*>(FFontEditor), static_cast<TCustomForm*>(FGradientEditor),
          static_cast<TCustomForm*>(FShadowEditor), static_cast<TCustomForm*>(FImageEditor)})
        if (Inserted) {
            // The notification is dropped before the free so the editor's destruction does not
            // call back into this form while it is being destroyed.
            Inserted->RemoveFreeNotification(this);
            FreeObject(Inserted);
        }
}

void TFormTeeShape::Notification(TComponent* AComponent, TOperation Operation) {
    // Each removal nulls the matching editor pointer, so the destructor and RefreshControls skip
    // editors that are gone.
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FFontEditor) FFontEditor = nullptr;
    if (AComponent == FGradientEditor) FGradientEditor = nullptr;
    if (AComponent == FShadowEditor) FShadowEditor = nullptr;
    if (AComponent == FImageEditor) FImageEditor = nullptr;
}

TFormTeeShape* TFormTeeShape::CreateForm(TComponent* AOwner, TTeeCustomShape* Shape, TWinControl* Parent) {
    auto* Form = new TFormTeeShape(AOwner);
    Form->AfterConstruction();
    PositionToCenter(Form);
    Form->TheShape = Shape;
    // With a parent, the form is embedded borderless, client-aligned and shown at once; without
    // one, it is returned unshown for the caller.
    if (Parent) {
        Form->SetBorderStyle(bsNone);
        Form->SetParent(Parent);
        TeeTranslateControl(Form);
        Form->SetAlign(alClient);
        Form->Show();
    }
    return Form;
}

void TFormTeeShape::FormShow(TObject*) {
    PC1->SetActivePage(TabFormat);
    // Without a shape, the controls keep whatever they held before.
    if (TheShape) RefreshControls(TheShape);
    TeeTranslateControl(this);
}

void TFormTeeShape::EnableBevel() {
    // The bevel width controls are enabled only when a shape exists and its bevel is not bvNone.
    const bool On = TheShape && TheShape->Bevel() != bvNone;
    EBevWidth->SetEnabled(On);
    UDBevW->SetEnabled(On);
}

void TFormTeeShape::EnableRound() {
    // The size box copies the up-down's state, so both follow the "Round" check box.
    UDRound->SetEnabled(CBRound->Checked());
    ERoundSize->SetEnabled(UDRound->Enabled());
}

void TFormTeeShape::RefreshControls(TTeeCustomShape* Shape) {
    CreatingForm = true;
    TheShape = Shape;
    // The box is checked only for fosRoundRectangle; every other style shows as unchecked.
    CBRound->SetChecked(Shape->ShapeStyle() == fosRoundRectangle);
    UDRound->SetPosition(Shape->RoundSize());
    CBTransparent->SetChecked(Shape->Transparent());
    CBBevel->SetItemIndex(int(Shape->Bevel()));
    UDBevW->SetPosition(Shape->BevelWidth());
    UDTransp->SetPosition(Shape->Transparency());
    // Editors whose page has not been opened are still null here; PC1Change gives them the shape
    // when their page first opens.
    if (FGradientEditor) FGradientEditor->RefreshGradient(Shape->Gradient());
    if (FFontEditor) FFontEditor->RefreshControls(Shape->Font());
    if (FShadowEditor) FShadowEditor->RefreshControls(Shape->Shadow());
    if (FImageEditor) FImageEditor->RefreshControls(Shape->Picture());
    Button4->LinkPen(Shape->Frame());
    BBackColor->LinkProperty(Shape, QStringLiteral("Color"));
    EnableBevel();
    EnableRound();
    CreatingForm = false;
}

void TFormTeeShape::Button6Click(TObject*) {
    if (TheShape) EditChartBrush(this, TheShape->Brush());
}

void TFormTeeShape::CBTransparentClick(TObject*) {
    if (TheShape && !CreatingForm) TheShape->SetTransparent(CBTransparent->Checked());
}

void TFormTeeShape::EShadowTranspChange(TObject*) {
    int V = 0;
    if (TheShape && !CreatingForm && TryStrToInt(EShadowTransp->Text().trimmed(), V))
        TheShape->SetTransparency(V);
}

void TFormTeeShape::CBBevelChange(TObject*) {
    // -1, meaning nothing selected, is ignored; otherwise the index is taken as the TBevelCut
    // ordinal, and EnableBevel then updates the width controls.
    if (!TheShape || CBBevel->ItemIndex() < 0) return;
    TheShape->SetBevel(TBevelCut(CBBevel->ItemIndex()));
    EnableBevel();
}

void TFormTeeShape::EBevWidthChange(TObject*) {
    int V = 0;
    if (TheShape && !CreatingForm && TryStrToInt(EBevWidth->Text().trimmed(), V)) TheShape->SetBevelWidth(V);
}

void TFormTeeShape::CBRoundClick(TObject*) {
    if (!TheShape) return;
    // The style write is skipped while loading, but EnableRound still runs so the size controls
    // follow the box.
    if (!CreatingForm) TheShape->SetShapeStyle(CBRound->Checked() ? fosRoundRectangle : fosRectangle);
    EnableRound();
}

void TFormTeeShape::ERoundSizeChange(TObject*) {
    int V = 0;
    if (TheShape && !CreatingForm && TryStrToInt(ERoundSize->Text().trimmed(), V)) TheShape->SetRoundSize(V);
}

void TFormTeeShape::PC1PageChange(TObject*) {
    PC1Change(PC1);
}

void TFormTeeShape::PC1Change(TPageControl* PageControl) {
    TTabSheet* Page = PageControl ? PageControl->ActivePage() : nullptr;
    // A page that already holds controls has its editor, so each editor is inserted only once per
    // page.
    if (!Page || Page->ControlCount() > 0) return;
    if (Page == TabText) {
        FFontEditor = InsertTeeFontEditor(TabText);
        FFontEditor->FreeNotification(this);
        if (TheShape) FFontEditor->RefreshControls(TheShape->Font());
    } else if (Page == TabGradient && TheShape) {
        // The gradient editor needs a shape, so without one the page stays empty and is tried
        // again the next time it opens. Once created, the editor is reused.
        if (!FGradientEditor) {
            FGradientEditor = new TTeeGradientEditor(nullptr, TheShape->Gradient());
            FGradientEditor->AfterConstruction();
            FGradientEditor->FreeNotification(this);
        }
        AddFormTo(FGradientEditor, TabGradient, TheShape->Gradient());
    } else if (Page == TabShadow) {
        FShadowEditor = InsertTeeShadowEditor(TabShadow);
        FShadowEditor->FreeNotification(this);
        if (TheShape) FShadowEditor->RefreshControls(TheShape->Shadow());
    } else if (Page == TabPicture) {
        FImageEditor = InsertImageEditor(TabPicture);
        FImageEditor->FreeNotification(this);
        if (TheShape) FImageEditor->RefreshControls(TheShape->Picture());
    }
}

TFormTeeShape* InsertTeeObjectForm(TPageControl* PageControl, TTeeCustomShape* Shape) {
    // The form has no owner, and its pages are moved into the host below, so the host's page
    // control shows the tabs.
    auto* Form = new TFormTeeShape(nullptr);
    Form->AfterConstruction();
    Form->TheShape = Shape;
    Form->SetBorderStyle(bsNone);
    Form->SetParent(PageControl);
    Form->SetAlign(alClient);
    TeeScaleForm(Form);
    while (Form->PC1->PageCount() > 0)
        Form->PC1->Pages(0)->SetPageControl(PageControl);
    // The host's first page is made active so one of the moved tabs is showing.
    if (PageControl->PageCount() > 0) PageControl->SetActivePage(PageControl->Pages(0));
    TeeTranslateControl(Form);
    // The controls are filled after the pages have moved, so the loaded state sits in the host's
    // tabs.
    Form->RefreshControls(Shape);
    return Form;
}

void EditTeeCustomShape(TComponent*, TTeeCustomShape* Shape, bool HideTextAndShadow) {
    // Owned by nothing that may go while it shows (the opener's form may), centred over the
    // window the user works in; it ends as cancelled when the shape goes.
    std::unique_ptr<TFormTeeShape> Form(new TFormTeeShape(nullptr));
    Form->AfterConstruction();
    PositionToCenter(Form.get());
    Form->AddEdited(Shape);
    Form->TheShape = Shape;
    Form->SetBorderStyle(bsDialog);
    // The OK button's left edge is 98 from the client width. Example: a client width of 400 puts
    // it at 302, 75 wide and 25 high, 4 from the panel's top.
    Form->SetHeight(Form->Height() + 30);
    auto* Panel = new TPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetHeight(34);
    Panel->SetAlign(alBottom);
    Panel->SetBevelOuter(bvNone);
    auto* OK = new TButton(Form.get());
    OK->SetParent(Panel);
    OK->SetCaption(QStringLiteral("OK"));
    // This modal result makes the OK button end ShowModal.
    OK->SetModalResult(mrOk);
    OK->SetBounds(Form->ClientWidth() - 98, 4, 75, 25);
    if (HideTextAndShadow) {
        // When asked, the text and shadow tabs are hidden from the dialog.
        Form->TabText->SetTabVisible(false);
        Form->TabShadow->SetTabVisible(false);
    }
    // ShowModal blocks until the dialog closes; its result is not used, and unique_ptr frees the
    // form when this returns.
    Form->ShowModal();
}
