/*
 * Builds a filter's option controls one under another on the owner control and keeps each one
 * bound to a property of Instance. Each Add call creates a TFormItem holding the property name and
 * stores its address in the new control's Tag. It then places the control at IPosY and moves IPosY
 * down by the control's height plus a gap. The handlers read the Tag back through ItemOf to learn
 * which property to write. Every handler returns while IChanging is set, and after a write,
 * Changed raises FOnChange with Instance.
 */
#include "chart/editor/FormCreator.h"

#include "chart/engine/widgets/ComboFlat.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/IntText.h"

ORVO_IMPLEMENT_CLASS(TFormCreator, TComponent)

ORVO_PUBLISHED(TFormCreator) {}

// When the owner is a windowed control, every control is placed on it; for any other owner FParent
// is null.
TFormCreator::TFormCreator(TComponent* AOwner)
    : TComponent(AOwner), FParent(dynamic_cast<TWinControl*>(AOwner)) {}

// Items owns each item, and controls hold only its raw address in their Tag, so that address stays
// valid only as long as the creator keeps Items.
TFormItem* TFormCreator::AddItem(const String& PropName, TNotifyEvent OnChange) {
    Items.push_back(std::make_unique<TFormItem>(TFormItem{PropName, OnChange}));
    return Items.back().get();
}

// Each control sits 4 pixels from the left at the current IPosY and keeps its own width; the
// caller advances IPosY afterwards.
void TFormCreator::Place(TControl* Control, int Height) {
    Control->SetParent(FParent);
    Control->SetBounds(4, IPosY, Control->Width(), Height);
}

// Turns a control's Tag back into its item; a sender that is not a component gives null.
TFormItem* TFormCreator::ItemOf(TObject* Control) const {
    auto* C = dynamic_cast<TComponent*>(Control);
    return C ? reinterpret_cast<TFormItem*>(C->Tag()) : nullptr;
}

void TFormCreator::Changed(TObject* Control) {
    // When the item has its own event and that event's Fire returns false, the creator-wide
    // FOnChange is not raised for this change.
    if (TFormItem* Item = ItemOf(Control); Item && Item->OnChange && !Item->OnChange.Fire(this, Control)) return;
    FOnChange.FireAndForget(this, Instance);
}

void TFormCreator::AddCheckBox(const String& PropName, const String& ACaption, TNotifyEvent OnChange) {
    auto* C = new TCheckBox(FParent);
    C->SetTag(NativeInt(AddItem(PropName, OnChange)));
    C->SetWidth(75);
    Place(C, 16);
    C->SetCaption(ACaption);
    // The box is filled before OnClick is set, so filling it writes nothing back; any nonzero
    // ordinal value counts as checked.
    C->SetChecked(Instance && GetOrdProp(Instance, PropName) != 0);
    C->OnClick = Method(this, &TFormCreator::CheckBoxClick);
    IPosY += C->Height() + 2;
}

void TFormCreator::AddColor(const String& PropName, const String& ACaption) {
    auto* B = new TButtonColor(FParent);
    B->SetTag(NativeInt(AddItem(PropName, {})));
    Place(B, B->Height());
    B->SetCaption(ACaption);
    // The button is bound to the property itself, which is why ColorClick only reports the change
    // and writes nothing.
    B->LinkProperty(Instance, PropName);
    B->OnClick = Method(this, &TFormCreator::ColorClick);
    IPosY += B->Height() + 6;
}

String TFormCreator::EnumToWords(const String& Name) {
    String S = Name;
    // Leading lowercase letters are dropped; a name with no capital at all, such as "none",
    // empties S and is returned unchanged.
    while (!S.isEmpty() && !S[0].isUpper())
        S.remove(0, 1);
    if (S.isEmpty()) return Name;
    // A space goes before each capital except at the first and last position, and i skips the
    // inserted space: "ptRGB" becomes "RGB" and then "R GB", since only the G lies inside those
    // bounds.
    for (int i = 1; i < S.size() - 1; ++i)
        if (S[i].isUpper()) {
            S.insert(i, u' ');
            ++i;
        }
    return S;
}

void TFormCreator::AddCombo(const String& PropName) {
    auto* C = new TComboFlat(FParent);
    C->SetTag(NativeInt(AddItem(PropName, {})));
    C->SetWidth(FParent->Width() - 8);
    Place(C, 16);
    C->SetStyle(csDropDownList);
    if (PPropInfo Info = GetPropInfo(Instance, PropName)) {
        const PTypeData Data = GetTypeData(PropType(Info));
        for (Int64 v = Data->MinValue; v <= Data->MaxValue; ++v)
            C->Items()->Add(EnumToWords(GetEnumName(PropType(Info), int(v))));
        C->SetItemIndex(int(GetOrdProp(Instance, Info) - Data->MinValue));
    }
    C->OnChange = Method(this, &TFormCreator::ComboChange);
    IPosY += C->Height() + 6;
}

void TFormCreator::AddInteger(const String& PropName, const String& ACaption, int AMin, int AMax) {
    auto* L = new TLabel(FParent);
    L->SetParent(FParent);
    L->SetLeft(4);
    L->SetTop(IPosY + 4);
    String Caption = ACaption.isEmpty() ? PropName : ACaption;
    // An accelerator mark is put first unless the caption already has one, so "Size" shows as
    // "&Size".
    if (!Caption.contains(u'&')) Caption.prepend(u'&');
    L->SetCaption(Caption);

    auto* E = new TEdit(FParent);
    E->SetTag(NativeInt(AddItem(PropName, {})));
    E->SetParent(FParent);
    E->SetBounds(44, IPosY, FParent->Width() - 68, 16);
    L->SetFocusControl(E);

    auto* U = new TUpDown(FParent);
    U->SetParent(FParent);
    U->SetThousands(false);
    U->SetMin(AMin);
    U->SetMax(AMax);
    // The arrows are tied to the edit and given their position before the edit's OnChange is set,
    // so the initial value is not written back.
    U->SetAssociate(E);
    U->SetPosition(Instance ? int(GetOrdProp(Instance, PropName)) : 0);
    E->OnChange = Method(this, &TFormCreator::EditChange);
    IPosY += E->Height() + 6;
}

TScrollBar* TFormCreator::AddScroll(const String& PropName, int AMin, int AMax) {
    auto* S = new TScrollBar(FParent);
    S->SetTag(NativeInt(AddItem(PropName, {})));
    S->SetWidth(FParent->Width() - 8);
    Place(S, 16);
    // Without an Instance the bar starts at AMin.
    S->SetParams(Instance ? int(GetOrdProp(Instance, PropName)) : AMin, AMin, AMax);
    S->OnChange = Method(this, &TFormCreator::ScrollChange);
    IPosY += S->Height() + 6;
    return S;
}

void TFormCreator::CheckBoxClick(TObject* Sender) {
    if (IChanging || !Instance) return;
    // Checked is stored as 1, unchecked as 0.
    SetOrdProp(Instance, ItemOf(Sender)->PropName, static_cast<TCheckBox*>(Sender)->Checked() ? 1 : 0);
    Changed(Sender);
}

void TFormCreator::ColorClick(TObject*) {
    // The button has written the colour itself.
    if (IChanging) return;
    // Raised with Instance even when it is null, unlike the other handlers, which return without
    // one.
    FOnChange.FireAndForget(this, Instance);
}

void TFormCreator::ComboChange(TObject* Sender) {
    if (IChanging || !Instance) return;
    const String& Name = ItemOf(Sender)->PropName;
    const PTypeData Data = GetTypeData(PropType(Instance, Name));
    SetOrdProp(Instance, Name, Data->MinValue + static_cast<TComboFlat*>(Sender)->ItemIndex());
    Changed(Sender);
}

void TFormCreator::EditChange(TObject* Sender) {
    if (IChanging || !Instance) return;
    // Half-typed text (empty, a lone minus sign) is not a value yet: the property and the
    // arrows keep the last number until the text reads as one again.
    int Value = 0;
    if (!TryStrToInt(static_cast<TEdit*>(Sender)->Text().trimmed(), Value)) return;
    SetOrdProp(Instance, ItemOf(Sender)->PropName, Value);
    Changed(Sender);
}

void TFormCreator::ScrollChange(TObject* Sender) {
    if (IChanging || !Instance) return;
    SetOrdProp(Instance, ItemOf(Sender)->PropName, static_cast<TScrollBar*>(Sender)->Position());
    Changed(Sender);
}
