/*
 * Tests the runtime type information against fixture classes: property order with inherited
 * properties first, typed getters and setters found by name in any case, type checks on object,
 * method and field assignment, stored rules, enum and set text, identifier maps, and declared
 * defaults on every registered class. Two local classes add a property redeclared with a new
 * default and a property named outside ASCII. Each test fixture calls RegisterFixture before it
 * runs; the defaults sweep also registers TFxWideControl so that the redeclared default is
 * checked.
 */
#include "StreamingFixture.h"

#include "platform/classes/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {
// Redeclares a parent's property with another default, and adds one of its own.
class TFxWideControl : public TFxControl {
    ORVO_CLASS(TFxWideControl, TFxControl)
public:
    // Align is made faClient to match the redeclared default below, so the defaults sweep finds no
    // mismatch.
    explicit TFxWideControl(TComponent* AOwner) : TFxControl(AOwner) { Align = faClient; }
    int Depth = 0;
};
ORVO_IMPLEMENT_CLASS(TFxWideControl, TFxControl)
ORVO_PUBLISHED(TFxWideControl) {
    P.Property("Depth", &TFxWideControl::Depth).Default(0);
    // Redeclaring Align keeps its place (index 3) in the list but takes faClient, while
    // TFxControl's own entry keeps faNone.
    P.Property("Align", &TFxControl::Align).Default(faClient);
}

// Publishes a property whose name is outside ASCII ("St\xe4rke", Latin-1) beside an ASCII one.
class TFxGauge : public TFxControl {
    ORVO_CLASS(TFxGauge, TFxControl)
public:
    explicit TFxGauge(TComponent* AOwner) : TFxControl(AOwner) {}
    int Strength = 0;
    int Level = 0;
};
ORVO_IMPLEMENT_CLASS(TFxGauge, TFxControl)
ORVO_PUBLISHED(TFxGauge) {
    P.Property("St\xe4rke", &TFxGauge::Strength).Default(0);
    P.Property("Level", &TFxGauge::Level).Default(0);
}

// Keeps list order, so comparing the result with a QStringList checks both the names and their
// order.
QStringList names(const TPropList& list) {
    QStringList out;
    for (PPropInfo p : list)
        out << p->Name;
    return out;
}

class TypInfo : public ::testing::Test {
protected:
    void SetUp() override { RegisterFixture(); }
};
} // namespace

TEST_F(TypInfo, PropertiesComeInheritedFirstInDeclarationOrder) {
    const QStringList control = names(GetPropList(TFxControl::StaticClass()));
    EXPECT_EQ(control, (QStringList{"Name", "Tag", "Left", "Align", "Options", "Caption", "Hidden", "Ratio",
                                    "Big", "Font", "Items", "Panels", "Lazy", "Buddy", "OnClick"}));
    // A redeclared property keeps its place and takes the new default.
    const TPropList wide = GetPropList(TFxWideControl::StaticClass());
    // Align is not listed twice: the wide class's list is the control's 15 names plus Depth.
    EXPECT_EQ(names(wide), control + QStringList{"Depth"});
    EXPECT_EQ(wide[3]->Default, faClient);
    EXPECT_EQ(GetPropInfo(TFxControl::StaticClass(), "align")->Default, faNone);
    // 16 is the 15 inherited properties plus Depth, so the redeclaration adds no slot.
    EXPECT_EQ(GetTypeData(ClassTypeInfo(TFxWideControl::StaticClass()))->PropCount, 16);
    // The kind filter leaves only TFxSwitch's method-kind (event) properties, in declaration
    // order.
    EXPECT_EQ(names(GetPropList(TFxSwitch::StaticClass(), TTypeKinds{tkMethod})),
              (QStringList{"OnOn", "OnOff"}));
}

TEST_F(TypInfo, AccessorsReadAndWriteEveryKind) {
    TFxControl c(nullptr);
    SetOrdProp(&c, "Left", 12);
    EXPECT_EQ(c.Left, 12);
    EXPECT_EQ(GetEnumProp(&c, "Align"), "faNone");
    // Enum names match in any case; a name that is not among TFxAlign's values throws instead of
    // setting anything.
    SetEnumProp(&c, "Align", "FACLIENT");
    EXPECT_EQ(c.Align, faClient);
    EXPECT_THROW(SetEnumProp(&c, "Align", "faLeft"), EPropertyError);
    // Input may carry brackets and spaces; output joins names with a bare comma and adds brackets
    // only when asked.
    SetSetProp(&c, "Options", "[foTwo, foThree]");
    EXPECT_EQ(c.Options, (TFxOptions{foTwo, foThree}));
    EXPECT_EQ(GetSetProp(&c, "Options"), "foTwo,foThree");
    EXPECT_EQ(GetSetProp(&c, "Options", true), "[foTwo,foThree]");
    EXPECT_THROW(SetSetProp(&c, "Options", "[foFour]"), EPropertyError);
    SetStrProp(&c, "Caption", QString::fromUtf8("Grüße"));
    EXPECT_EQ(GetStrProp(&c, "caption"), QString::fromUtf8("Grüße"));
    SetFloatProp(&c, "Ratio", 2.5L);
    EXPECT_EQ(GetFloatProp(&c, "Ratio"), 2.5L);
    SetInt64Prop(&c, "Big", Int64(1) << 40);
    EXPECT_EQ(GetInt64Prop(&c, "Big"), Int64(1) << 40);
    EXPECT_EQ(GetObjectProp(&c, "Font"), c.Font());
    // With a class given, a Font that is not a TFxControl yields nullptr rather than the object.
    EXPECT_EQ(GetObjectProp(&c, "Font", TFxControl::StaticClass()), nullptr);
    EXPECT_EQ(GetObjectPropClass(GetPropInfo(&c, "Items")), TStrings::StaticClass());
    // A sub-object's own properties are set on the sub-object itself.
    SetOrdProp(c.Font(), "Height", -20);
    EXPECT_EQ(c.Font()->Height, -20);
    EXPECT_EQ(GetStrProp(&c, "Name"), "");
    SetStrProp(&c, "Name", "Panel7");
    EXPECT_EQ(c.Name(), "Panel7");
}

TEST_F(TypInfo, ObjectAndMethodPropertiesCheckTheirTypes) {
    TFxForm form(nullptr);
    TFxControl a(&form), b(&form);
    SetObjectProp(&a, "Buddy", &b);
    EXPECT_EQ(a.Buddy, &b);
    TFxSwitch sw(nullptr);
    EXPECT_THROW(SetObjectProp(&a, "Buddy", &sw), EPropertyError);
    // Font has only a getter, so writing it throws even with nullptr.
    EXPECT_THROW(SetObjectProp(&a, "Font", nullptr), EPropertyError); // read-only
    // Lookup ignores case; MethodName then gives back the declared spelling "ButtonClick".
    const TMethod click = MethodAddress(&form, "buttonclick");
    ASSERT_TRUE(click.Assigned());
    SetMethodProp(&a, "OnClick", click);
    a.OnClick.FireOrStop(nullptr, &a);
    EXPECT_EQ(form.Clicks, 1);
    EXPECT_EQ(MethodName(&form, GetMethodProp(&a, "OnClick")), "ButtonClick");
    EXPECT_EQ(MethodName(&form, Method(&form, &TFxForm::ButtonClick).ToMethod()), "ButtonClick");
    EXPECT_EQ(MethodName(&form, Method(&form, &TFxForm::SwitchOn).ToMethod()), "SwitchOn");
    EXPECT_FALSE(MethodAddress(&form, "NoSuchHandler").Assigned());
    // Field names also ignore case; an unknown field returns false, while a wrongly typed object
    // throws.
    EXPECT_TRUE(SetPublishedField(&form, "panel1", &a));
    EXPECT_EQ(form.Panel1, &a);
    EXPECT_THROW(SetPublishedField(&form, "Panel1", &sw), EPropertyError);
    EXPECT_FALSE(SetPublishedField(&form, "Nothing", &a));
}

TEST_F(TypInfo, ErrorsAndStoredRules) {
    TFxControl c(nullptr);
    EXPECT_THROW(GetOrdProp(&c, "Missing"), EPropertyError);
    EXPECT_THROW(GetStrProp(&c, "Left"), EPropertyError);
    EXPECT_FALSE(IsPublishedProp(&c, "Missing"));
    EXPECT_TRUE(IsPublishedProp(&c, "LEFT"));
    EXPECT_FALSE(IsStoredProp(&c, "Hidden"));
    EXPECT_FALSE(IsStoredProp(&c, "Name"));
    // A font's Name is stored only once it is no longer empty.
    EXPECT_FALSE(IsStoredProp(c.Font(), "Name"));
    c.Font()->Name = "Arial";
    EXPECT_TRUE(IsStoredProp(c.Font(), "Name"));
    // Asking whether a lazily made object exists never makes it.
    EXPECT_FALSE(IsPropPresent(&c, GetPropInfo(&c, "Lazy")));
    // HasLazy confirms that the presence check above did not make the object.
    EXPECT_FALSE(c.HasLazy());
    c.Lazy();
    EXPECT_TRUE(IsPropPresent(&c, GetPropInfo(&c, "Lazy")));
}

TEST_F(TypInfo, EnumerationNamesAndIdentifierMaps) {
    PTypeInfo align = TypeInfoOf(static_cast<TFxAlign*>(nullptr));
    struct Case {
        int value;
        const char* name;
    } cases[] = {{0, "faNone"}, {3, "faClient"}, {4, ""}, {-1, ""}};
    for (const Case& k : cases)
        EXPECT_EQ(GetEnumName(align, k.value), k.name) << k.value;
    EXPECT_EQ(GetEnumValue(align, "FATOP"), 1);
    EXPECT_EQ(GetEnumValue(align, "faLeft"), -1);
    EXPECT_EQ(GetEnumValue(TypeInfoBoolean(), "true"), 1);
    EXPECT_TRUE(GetTypeData(TypeInfoBoolean())->IsBoolean);
    // 0b101 has bits 0 and 2 set, giving foOne and foThree; true adds the brackets.
    EXPECT_EQ(SetToString(TypeInfoOf(static_cast<TFxOptions*>(nullptr)), 0b101, true), "[foOne,foThree]");
    int v = 0;
    String s;
    // TColor has maps both ways: "CLRED" matches in any case, and a value with no identifier
    // returns false. TCursor has no map, so its lookup is empty.
    ASSERT_TRUE(FindIdentToInt(TypeInfoTColor()));
    EXPECT_TRUE(FindIdentToInt(TypeInfoTColor())("CLRED", v));
    EXPECT_EQ(v, 0xFF);
    EXPECT_TRUE(FindIntToIdent(TypeInfoTColor())(0xFF0000, s));
    EXPECT_EQ(s, "clBlue");
    EXPECT_FALSE(FindIntToIdent(TypeInfoTColor())(0x123456, s));
    EXPECT_FALSE(FindIdentToInt(TypeInfoTCursor()));
}

// Every registered class: a new instance reports each declared default as its value, at every
// depth: the sub-objects it holds (a font, a pen) as its constructor leaves them, which may
// differ from what the sub-object's class makes alone.
void ExpectDeclaredDefaults(TObject* Object, const std::string& Path, int Depth) {
    // The cap bounds recursion through long or looping chains of sub-objects.
    if (Depth > 8) return;
    for (PPropInfo p : GetPropList(Object)) {
        const TTypeKind k = p->PropType->Kind;
        const std::string at = Path + "." + p->Name.toStdString();
        // Ordinal kinds are checked only when a default is declared; Int64 uses its HasDefault
        // flag instead of NoDefault.
        if ((k == tkInteger || k == tkEnumeration || k == tkSet || k == tkChar) && p->Default != NoDefault) {
            EXPECT_EQ(GetOrdProp(Object, p), p->Default) << at;
        }
        if (k == tkInt64 && p->HasDefault) {
            EXPECT_EQ(GetInt64Prop(Object, p), p->Default) << at;
        }
        // Presence is tested first so that the sweep never makes a lazily created sub-object.
        if (k != tkClass || !IsPropPresent(Object, p)) continue;
        TObject* sub = GetObjectProp(Object, p);
        // A component is referred to, not held; a collection's items are made apart.
        if (!sub || sub == Object || dynamic_cast<TComponent*>(sub) || dynamic_cast<TCollection*>(sub)) continue;
        ExpectDeclaredDefaults(sub, at, Depth + 1);
    }
}

TEST_F(TypInfo, NewInstancesHaveTheirDeclaredDefaults) {
    RegisterClass(TFxWideControl::StaticClass());
    for (TClass cls : RegisteredClasses()) {
        // The first factory the class has is used: component, then plain, then collection item;
        // classes with none are skipped.
        TObject* obj = cls->CreateComponent ? cls->CreateComponent(nullptr)
                       : cls->CreatePlain   ? cls->CreatePlain()
                       : cls->CreateItem    ? cls->CreateItem(nullptr)
                                            : nullptr;
        if (!obj) continue;
        ExpectDeclaredDefaults(obj, cls->Name, 0);
        // Each instance is freed before the next class is made.
        FreeObject(obj);
    }
}

// A property is found by its name in any case of its letters, and by nothing else: in a class
// whose names are all ASCII and in one with a name outside it.
TEST_F(TypInfo, PropertiesAreFoundByTheirNameInAnyCase) {
    const TClass wide = TFxWideControl::StaticClass();
    const TClass gauge = TFxGauge::StaticClass();
    const struct {
        TClass Class;
        QString Name;
        const char* Found; // the property's own name, or null when none is found
    } cases[] = {
        {wide, "Depth", "Depth"},
        {wide, "DEPTH", "Depth"},
        {wide, "dEpTh", "Depth"},
        {wide, "OnClick", "OnClick"},
        {wide, "Dept", nullptr},
        {wide, "Depths", nullptr},
        {wide, "", nullptr},
        {wide, QString::fromUtf8("D\xc3\xa9pth"), nullptr},
        {wide, QString::fromUtf8("\xef\xbc\xa4" "epth"), nullptr}, // a full-width D
        {gauge, "level", "Level"},
        {gauge, "LEFT", "Left"},
        {gauge, QString::fromLatin1("ST\xc4RKE"), "St\xe4rke"},
        {gauge, "Starke", nullptr},
    };
    // Only a change of letter case matches: a prefix, a longer name, the empty name, or a
    // look-alike letter outside ASCII all fail. The gauge's non-ASCII name is also found in
    // another case, while "Starke" is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        const PPropInfo p = GetPropInfo(c.Class, c.Name);
        if (!c.Found) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        // Expected names are byte strings, so they are read as Latin-1 to match how the name was
        // published.
        EXPECT_EQ(p->Name, QString::fromLatin1(c.Found));
    }
    // The redeclared property is the class's own, with its own default.
    EXPECT_EQ(GetPropInfo(wide, "ALIGN")->Default, faClient);
}
