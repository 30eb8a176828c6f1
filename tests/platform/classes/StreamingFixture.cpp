/*
 * Defines the classes the streaming and resource tests use: their published properties, fields and
 * methods, the TColor name mapping, and the overrides that shape writing and reading. GetChildren
 * decides what is written as a child. A form or frame passes its components that have no parent,
 * and a control passes the components of Root whose parent is that control. Loaded appends to the
 * shared FxLog so tests can check the order of loading. RegisterFixture must run before reading so
 * the reader can find the classes by name and the colour names.
 */
#include "StreamingFixture.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormResource.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"

ORVO_IMPLEMENT_ENUM_TYPE(TFxAlign, "faNone", "faTop", "faBottom", "faClient")
ORVO_IMPLEMENT_ENUM_TYPE(TFxOption, "foOne", "foTwo", "foThree")
ORVO_IMPLEMENT_SET_TYPE(TFxOptions, TFxOption)

ORVO_IMPLEMENT_CLASS(TFxFont, TPersistent)
ORVO_IMPLEMENT_CLASS(TFxItem, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TFxControl, TComponent)
ORVO_IMPLEMENT_CLASS(TFxSwitch, TComponent)
ORVO_IMPLEMENT_CLASS(TFxForm, TComponent)
ORVO_IMPLEMENT_CLASS(TFxChildForm, TFxForm)
ORVO_IMPLEMENT_CLASS(TFxFrame, TComponent)
ORVO_IMPLEMENT_CLASS(TFxHost, TFxForm)

QStringList& FxLog() {
    // A function-local static gives one log shared by every test in the process, so the tests
    // clear it in SetUp.
    static QStringList log;
    return log;
}

namespace {
// Maps colour values to names, so a Font.Color of 0xFF is written as clRed and read back from that
// name.
const TIdentMapEntry colorNames[] = {{0, "clBlack"}, {0x0000FF, "clRed"}, {0xFF0000, "clBlue"}};

ORVO_PUBLISHED(TFxFont) {
    // The order of these calls is the order in which the properties are written. Font shows Color,
    // then Height, Name and Style.
    P.Property("Color", &TFxFont::Color).Type(TypeInfoTColor()).Default(0);
    P.Property("Height", &TFxFont::Height).Default(-11);
    // Name is stored only when IsNameStored says so. A Name of Tahoma is not written at all.
    P.Property("Name", &TFxFont::Name).Stored(&TFxFont::IsNameStored);
    P.Property("Style", &TFxFont::Style).Default(TFxOptions{});
}

ORVO_PUBLISHED(TFxItem) {
    P.Property("Caption", &TFxItem::Caption);
    P.Property("Width", &TFxItem::Width).Default(50);
}

ORVO_PUBLISHED(TFxControl) {
    P.Property("Left", &TFxControl::Left).Default(0);
    P.Property("Align", &TFxControl::Align).Default(faNone);
    P.Property("Options", &TFxControl::Options).Default(TFxOptions{foOne});
    P.Property("Caption", &TFxControl::Caption);
    // Stored(false) keeps Hidden out of the stream whatever its value.
    P.Property("Hidden", &TFxControl::Hidden).Stored(false);
    P.Property("Ratio", &TFxControl::Ratio);
    P.Property("Big", &TFxControl::Big);
    P.Property("Font", &TFxControl::Font);
    P.Property("Items", &TFxControl::Items);
    P.Property("Panels", &TFxControl::Panels);
    // Present reports whether Lazy exists, so the writer can skip it without calling Lazy, and
    // HasLazy stays false after writing.
    P.Property("Lazy", &TFxControl::Lazy).Present(&TFxControl::HasLazy);
    P.Property("Buddy", &TFxControl::Buddy);
    P.Property("OnClick", &TFxControl::OnClick);
}

ORVO_PUBLISHED(TFxSwitch) {
    // The setter also runs when this property is read, and it fires OnOn or OnOff if that handler
    // is assigned.
    P.Property("StateOn", &TFxSwitch::StateOn, &TFxSwitch::SetStateOn).Default(false);
    P.Property("OnOn", &TFxSwitch::OnOn);
    P.Property("OnOff", &TFxSwitch::OnOff);
}

ORVO_PUBLISHED(TFxForm) {
    P.Field("Panel1", &TFxForm::Panel1);
    P.Field("Switch1", &TFxForm::Switch1);
    P.Method("ButtonClick", &TFxForm::ButtonClick);
    P.Method("SwitchOn", &TFxForm::SwitchOn);
    // WrongSignature is published so that reading can reject a handler whose type does not fit the
    // event.
    P.Method("WrongSignature", &TFxForm::WrongSignature);
}

ORVO_PUBLISHED(TFxChildForm) {
    P.Field("Extra1", &TFxChildForm::Extra1);
}

ORVO_PUBLISHED(TFxFrame) {
    P.Field("Label1", &TFxFrame::Label1);
}

ORVO_PUBLISHED(TFxHost) {
    P.Field("Frame1", &TFxHost::Frame1);
}

// Passes only those components of root that have no parent, so nested controls are written under
// their parents rather than under the root.
void topLevel(TComponent* root, const TGetChildProc& proc) {
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent* c = root->Components(i);
        if (!c->GetParentComponent()) proc.FireOrStop(nullptr, c);
    }
}
} // namespace

void RegisterFixture() {
    // Registering the classes lets the reader create components by class name.
    // RegisterIntegerConsts links TColor values to the colorNames table in both directions.
    RegisterClasses({TFxControl::StaticClass(), TFxSwitch::StaticClass(), TFxForm::StaticClass(),
                     TFxChildForm::StaticClass(), TFxFrame::StaticClass(), TFxHost::StaticClass(),
                     TFxItem::StaticClass()});
    RegisterIntegerConsts(
        TypeInfoTColor(), [](const String& s, int& v) { return IdentToInt(s, v, colorNames); },
        [](int v, String& s) { return IntToIdent(v, s, colorNames); });
}

TFxControl::TFxControl(TComponent* AOwner) : TComponent(AOwner) {}
TFxControl::~TFxControl() = default;

void TFxControl::GetChildren(TGetChildProc Proc, TComponent* Root) {
    if (!Root) return;
    for (int i = 0; i < Root->ComponentCount(); ++i)
        if (Root->Components(i)->GetParentComponent() == this) Proc.FireOrStop(this, Root->Components(i));
}

void TFxControl::Loaded() {
    TComponent::Loaded();
    // The log records Buddy's name, which shows whether references were already resolved when
    // Loaded ran.
    FxLog() << QStringLiteral("Loaded %1 buddy=%2").arg(Name(), Buddy ? Buddy->Name() : QStringLiteral("-"));
}

void TFxControl::DefineProperties(TFiler* Filer) {
    TComponent::DefineProperties(Filer);
    // Extra is written as binary only when it is not empty. Reading sizes the vector from the
    // stream before copying into it.
    Filer->DefineBinaryProperty(
        QStringLiteral("Extra"), TStreamProc([this](TStream* s) {
            Extra.resize(std::size_t(s->Size()));
            // ReadBuffer is skipped for a size of 0, so nothing is read into an empty vector.
            if (!Extra.empty()) s->ReadBuffer(Extra.data(), int(Extra.size()));
        }),
        TStreamProc([this](TStream* s) { s->WriteBuffer(Extra.data(), int(Extra.size())); }), !Extra.empty());
    // Read only: older streams stored it.
    Filer->DefineProperty(QStringLiteral("Legacy"),
                          TReaderProc([this](TReader* r) { LegacyValue = r->ReadInteger(); }), TWriterProc(),
                          false);
}

void TFxControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // When the component that Buddy refers to is removed, Buddy is cleared so it does not keep
    // pointing at it.
    if (Operation == opRemove && AComponent == Buddy) Buddy = nullptr;
}

void TFxSwitch::SetStateOn(bool v) {
    // The state is stored before a handler fires, so the handler sees the new value.
    state_ = v;
    if (v && OnOn.Assigned()) OnOn.FireOrStop(this, this);
    if (!v && OnOff.Assigned()) OnOff.FireOrStop(this, this);
}

void TFxForm::GetChildren(TGetChildProc Proc, TComponent*) {
    topLevel(this, Proc);
}

void TFxForm::Loaded() {
    TComponent::Loaded();
    FxLog() << QStringLiteral("Loaded form %1").arg(Name());
}

TFxFrame::TFxFrame(TComponent* AOwner) : TComponent(AOwner) {
    // A frame reads its own resource while it is constructed, so its components exist before a
    // host form reads into them.
    InitInheritedComponent(this, TComponent::StaticClass());
}

void TFxFrame::GetChildren(TGetChildProc Proc, TComponent*) {
    topLevel(this, Proc);
}
