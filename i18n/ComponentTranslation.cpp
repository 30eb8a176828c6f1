/*
 * Translates the string properties of a component tree through gettext and keeps what is needed to
 * translate the tree again after a language change. TranslateComponent walks a component only
 * once, then marks it with an owned child named by kMarkerName. That marker holds a retranslator
 * with the original values, and RetranslateComponent replays them. TranslateProperties walks
 * breadth-first over published properties, object properties, owned components, collection items
 * and string lists. Per-run rules (TP_ClassHandling, TP_IgnoreList) are consulted before global
 * ones. The per-run rules apply only to the next walk and are cleared when it ends.
 */
#include "i18n/ComponentTranslation.h"

#include "i18n/GettextExceptions.h"
#include "platform/classes/Collection.h"
#include "platform/classes/List.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/win/MessageBox.h"

#include <memory>
#include <unordered_set>

ORVO_IMPLEMENT_CLASS(TClassMode, TObject)
ORVO_IMPLEMENT_CLASS(TExecutable, TObject)
ORVO_IMPLEMENT_CLASS(TTP_RetranslatorItem, TObject)
ORVO_IMPLEMENT_CLASS(TTP_Retranslator, TExecutable)
ORVO_IMPLEMENT_CLASS(TGettextComponentMarker, TComponent)

namespace {

const QString kMarkerName = QStringLiteral("GettextMarker");

struct FreeDeleter {
    void operator()(TObject* o) const { FreeObject(o); }
};

// Inserts a rule before the first rule for one of its ancestors, so that the first rule
// that matches an object is always the most specific one.
void insertRule(TObjectList* list, TClassMode* mode) {
    for (int i = 0; i < list->Count(); ++i) {
        // For example, if the list holds a rule for class A and a rule for B, derived from A, is
        // added, the B rule goes in at A's position and is met first; a rule for an unrelated
        // class is appended.
        if (mode->HClass->InheritsFrom(static_cast<TClassMode*>(list->Items(i))->HClass)) {
            list->Insert(i, mode);
            return;
        }
    }
    list->Add(mode);
}

TClassMode* ruleOfClass(TObjectList* list, TClass cls) {
    for (int i = 0; i < list->Count(); ++i) {
        auto* mode = static_cast<TClassMode*>(list->Items(i));
        // Only an exact class match counts here, so duplicate checks are per class and ignore
        // inheritance.
        if (mode->HClass == cls) return mode;
    }
    return nullptr;
}

void addWholeClassRule(TObjectList* list, TClass cls, const TTranslator& handler) {
    // A rule whose PropertiesToIgnore is empty is a whole-class rule to findRule; for such a rule
    // the walk fires SpecialHandler instead of translating the object.
    auto* mode = new TClassMode();
    mode->HClass = cls;
    mode->SpecialHandler = handler;
    insertRule(list, mode);
}

void addPropertyRule(TObjectList* list, TClass cls, const String& property, bool skipDuplicate) {
    if (TClassMode* mode = ruleOfClass(list, cls)) {
        if (mode->SpecialHandler.Assigned())
            throw EGGProgrammingError(
                QStringLiteral("You cannot ignore a class property for a class that has a handler set."));
        // The global variant checks for the name first; the per-run one adds it regardless, so a
        // duplicate is left to PropertiesToIgnore's dupError setting.
        if (!skipDuplicate || mode->PropertiesToIgnore->IndexOf(property) < 0)
            mode->PropertiesToIgnore->Add(property);
        return;
    }
    auto* mode = new TClassMode();
    mode->HClass = cls;
    mode->PropertiesToIgnore->Add(property);
    insertRule(list, mode);
}

// Searches a rule list for obj: property rules add to excluded, and the first whole-class
// rule is returned.
TClassMode* findRule(TObjectList* list, TObject* obj, TStringList* excluded) {
    for (int i = 0; i < list->Count(); ++i) {
        auto* mode = static_cast<TClassMode*>(list->Items(i));
        if (!obj->InheritsFrom(mode->HClass)) continue;
        // Property rules met before the first whole-class rule still add their names. For example,
        // with rules [B: ignore Caption, A: whole class], a B object puts Caption into excluded
        // and returns the A rule.
        if (mode->PropertiesToIgnore->Count() == 0) return mode;
        excluded->AddStrings(mode->PropertiesToIgnore);
    }
    return nullptr;
}

bool copiesLines(TStrings* sl) {
    const TClass cls = sl->ClassType();
    // Base lists are matched by exact class and control-backed lists by class name, so a subclass
    // of TStringList is translated in place.
    return cls == TStrings::StaticClass() || cls == TStringList::StaticClass() ||
           sl->ClassNameIs(QStringLiteral("TMemoStrings")) ||
           sl->ClassNameIs(QStringLiteral("TComboBoxStrings")) ||
           sl->ClassNameIs(QStringLiteral("TListBoxStrings"));
}

} // namespace

// ---- rule and retranslation objects --------------------------------------------------------

TClassMode::TClassMode() {
    PropertiesToIgnore = new TStringList();
    PropertiesToIgnore->SetSorted(true);
    PropertiesToIgnore->SetDuplicates(dupError);
}

TClassMode::~TClassMode() {
    delete PropertiesToIgnore;
}

TTP_Retranslator::TTP_Retranslator() = default;

TTP_Retranslator::~TTP_Retranslator() {
    // The retranslator owns its items but not the objects they point to.
    for (TTP_RetranslatorItem* item : List)
        delete item;
}

void TTP_Retranslator::Remember(TObject* obj, const String& PropName, const String& OldValue) {
    // This stores the object pointer, so Execute later writes into that same object, which must
    // still exist when RetranslateComponent runs.
    auto* item = new TTP_RetranslatorItem();
    item->obj = obj;
    item->Propname = PropName;
    item->OldValue = OldValue;
    List.push_back(item);
}

void TTP_Retranslator::Execute() {
    for (TTP_RetranslatorItem* item : List) {
        // Replay always starts from the untranslated value: a list's remembered text is split into
        // lines again and translated, and any other object has its property looked up by name and
        // set to the translation of its original value.
        if (auto* lines = dynamic_cast<TStrings*>(item->obj)) {
            TStringList sl;
            sl.SetText(item->OldValue);
            Instance->TranslateLines(&sl, TextDomain);
            lines->BeginUpdate();
            try {
                lines->Assign(&sl);
            } catch (...) {
                lines->EndUpdate();
                throw;
            }
            lines->EndUpdate();
        } else if (PPropInfo p = GetPropInfo(item->obj, item->Propname)) {
            SetStrProp(item->obj, p, Instance->dgettext(TextDomain, item->OldValue));
        }
    }
}

TGettextComponentMarker::TGettextComponentMarker(TComponent* AOwner) : TComponent(AOwner) {}

TGettextComponentMarker::~TGettextComponentMarker() {
    // The marker owns the retranslator that was made for its component's walk.
    delete Retranslator;
}

// ---- the instance's component translation --------------------------------------------------

TExecutable* TGettextInstance::NewRetranslator() {
    auto* r = new TTP_Retranslator();
    r->Instance = this;
    // TranslateProperties and TranslateOneProperty record into TP_Retranslator; RunEnd clears it
    // after the walk, while the marker keeps the object.
    TP_Retranslator = r;
    return r;
}

void TGettextInstance::TranslateComponent(TComponent* AnObject, const String& TextDomain) {
    TComponent* found = AnObject->FindComponent(kMarkerName);
    auto* marker = found ? As<TGettextComponentMarker>(found) : nullptr;
    if (!marker) {
        // The unique_ptr owns the marker until InsertComponent hands it to AnObject.
        std::unique_ptr<TGettextComponentMarker, FreeDeleter> made(new TGettextComponentMarker(nullptr));
        made->AfterConstruction();
        made->SetName(kMarkerName);
        made->Retranslator = NewRetranslator();
        // The marker joins the component only after the walk, so it is never walked itself;
        // a failed walk frees it with everything it remembered.
        TranslateProperties(AnObject, TextDomain);
        AnObject->InsertComponent(made.get());
        marker = made.release();
    } else if (marker->LastLanguage != GetCurrentLanguage()) {
        MessageBox(
            nullptr,
            QStringLiteral("This application tried to switch the language, but in an incorrect way. The "
                           "programmer needs to replace a call to TranslateComponent with a call to "
                           "RetranslateComponent(). The programmer should see the changelog of gettext for "
                           "more information."),
            QStringLiteral("Error"), MB_OK);
    }
    // RetranslateComponent compares against this value and replays only when it differs.
    marker->LastLanguage = GetCurrentLanguage();
}

void TGettextInstance::RetranslateComponent(TComponent* AnObject, const String& TextDomain) {
    (void)TextDomain;
    TComponent* found = AnObject->FindComponent(kMarkerName);
    if (!found)
        throw EGGProgrammingError(QStringLiteral(
            "Retranslate was called on an object that has not been translated before. Please use "
            "TranslateComponent() before RetranslateComponent()."));
    auto* marker = As<TGettextComponentMarker>(found);
    if (marker->LastLanguage != GetCurrentLanguage() && marker->Retranslator) marker->Retranslator->Execute();
    marker->LastLanguage = GetCurrentLanguage();
}

void TGettextInstance::TranslateProperties(TObject* AnObject, String TextDomain) {
    // The per-run rules and the retranslator end with this run, however it ends.
    struct RunEnd {
        TGettextInstance* self;
        ~RunEnd() {
            self->TP_ClassHandling->Clear();
            self->TP_IgnoreList->Clear();
            self->TP_Retranslator = nullptr;
        }
    } runEnd{this};

    // The domain chosen here is stored in the retranslator, so every later replay uses this same
    // domain.
    if (TextDomain.isEmpty()) TextDomain = getcurrenttextdomain();
    auto* retranslator = dynamic_cast<TTP_Retranslator*>(TP_Retranslator);
    if (retranslator) retranslator->TextDomain = TextDomain;

    TStringList pending;
    // An object that is reached twice, for example as an owned component and through an object
    // property, is translated only once.
    std::unordered_set<const TObject*> visited;
    TStringList excluded;
    excluded.SetSorted(true);
    excluded.SetDuplicates(dupIgnore);
    pending.AddObject(String(), AnObject);

    while (pending.Count() > 0) {
        // The name is the owned component's Name; it is empty for the root, for collection items
        // and for object-property sub-objects.
        const String name = pending.Strings(0);
        TObject* obj = pending.Objects(0);
        pending.Delete(0);
        if (!obj || !Is<TPersistent>(obj)) continue;
        if (!visited.insert(obj).second) continue;

        excluded.Clear();
        TClassMode* rule = findRule(TP_ClassHandling, obj, &excluded);
        if (!rule) rule = findRule(TP_GlobalClassHandling, obj, &excluded);
        if (rule) {
            // A whole-class rule replaces the object's translation: the names collected so far are
            // dropped, and neither its properties nor its owned components are walked.
            excluded.Clear();
            rule->SpecialHandler.FireOrStop(this, obj);
            continue;
        }

        for (PPropInfo p : GetPropList(obj)) {
            // Entries are matched as name.property. For example, TP_Ignore(self, '.Caption')
            // matches the Caption of the root or of any unnamed object, since their name is empty.
            if (TP_IgnoreList->IndexOf(name + QLatin1Char('.') + p->Name) >= 0) continue;
            if (excluded.IndexOf(p->Name) >= 0) continue;
            TranslateOneProperty(obj, p, &pending, TextDomain);
        }

        if (auto* lines = dynamic_cast<TStrings*>(obj)) {
            // The text is remembered before it is translated; an empty list is not remembered.
            if (lines->Count() > 0 && retranslator)
                retranslator->Remember(obj, QStringLiteral("Text"), lines->Text());
            TranslateLines(lines, TextDomain);
        }
        if (auto* collection = dynamic_cast<TCollection*>(obj)) {
            for (int i = 0; i < collection->Count(); ++i)
                pending.AddObject(String(), collection->Items(i));
        }
        if (auto* component = dynamic_cast<TComponent*>(obj)) {
            for (int i = 0; i < component->ComponentCount(); ++i) {
                TComponent* owned = component->Components(i);
                // An owned component whose bare name is in TP_IgnoreList is skipped together with
                // everything under it.
                if (TP_IgnoreList->IndexOf(owned->Name()) < 0) pending.AddObject(owned->Name(), owned);
            }
        }
    }
}

void TGettextInstance::TranslateOneProperty(TObject* AnObject, const TPropInfo* PropInfo, TStrings* TodoList,
                                            const String& TextDomain) {
    try {
        String value;
        // Only string kinds are translated; an object property queues its object for the walk, and
        // every other kind is left alone.
        switch (PropInfo->PropType->Kind) {
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            value = GetStrProp(AnObject, PropInfo);
            break;
        case tkClass:
            // Optional sub-objects made on first read are left alone while they do not exist.
            if (IsPropPresent(AnObject, PropInfo))
                if (TObject* o = GetObjectProp(AnObject, PropInfo)) TodoList->AddObject(String(), o);
            return;
        default:
            return;
        }
        // Empty values and properties without a setter are neither translated nor remembered.
        if (value.isEmpty() || !PropInfo->SetStr) return;
        if (auto* r = dynamic_cast<TTP_Retranslator*>(TP_Retranslator))
            r->Remember(AnObject, PropInfo->Name, value);
        const String translated = dgettext(TextDomain, value);
        // A property is written back only when gettext changed its value.
        if (translated != value)
            if (PPropInfo p = GetPropInfo(AnObject, PropInfo->Name)) SetStrProp(AnObject, p, translated);
    } catch (const std::exception& e) {
        // Any failure is raised again as EGGComponentError naming the class and property, which
        // ends the whole walk; RunEnd still clears the per-run rules.
        const auto* ex = dynamic_cast<const Exception*>(&e);
        const String reason = ex ? ex->Message : String::fromUtf8(e.what());
        throw EGGComponentError(QStringLiteral("Property cannot be translated.\r\n"
                                               "Add TP_GlobalIgnoreClassProperty(") +
                                AnObject->ClassName() + QStringLiteral(", '") + PropInfo->Name +
                                QStringLiteral("') to your source code or use\r\n"
                                               "TP_Ignore (self, '.") +
                                PropInfo->Name + QStringLiteral("') to prevent this message.\r\nReason: ") +
                                reason);
    }
}

void TGettextInstance::TranslateLines(TStrings* sl, const String& TextDomain) {
    if (sl->Count() == 0) return;
    sl->BeginUpdate();
    try {
        // Lists of these classes are translated in a copy that replaces them as a whole.
        TStringList copy;
        TStrings* target = sl;
        if (copiesLines(sl)) {
            copy.Assign(sl);
            target = &copy;
        }
        for (int i = 0; i < target->Count(); ++i) {
            const String line = target->Strings(i);
            // Empty lines are kept as they are, not looked up.
            if (!line.isEmpty()) target->SetStrings(i, dgettext(TextDomain, line));
        }
        // The list is replaced as a whole from the translated copy.
        if (target != sl) sl->Assign(&copy);
    } catch (...) {
        sl->EndUpdate();
        throw;
    }
    sl->EndUpdate();
}

// ---- rules ---------------------------------------------------------------------------------

void TGettextInstance::TP_Ignore(TObject* AnObject, const String& Name) {
    (void)AnObject;
    // Names are matched against the walk's name.property keys and owned component names; AnObject
    // is not used.
    TP_IgnoreList->Add(Name);
}

void TGettextInstance::TP_IgnoreClass(TClass IgnClass) {
    // Adding the same class twice to the per-run list is refused.
    if (ruleOfClass(TP_ClassHandling, IgnClass))
        throw EGGProgrammingError(
            QStringLiteral("You cannot add a class to the ignore List that is already on that List: ") +
            IgnClass->ClassName() + QStringLiteral("."));
    addWholeClassRule(TP_ClassHandling, IgnClass, TTranslator());
}

void TGettextInstance::TP_IgnoreClassProperty(TClass IgnClass, const String& PropertyName) {
    addPropertyRule(TP_ClassHandling, IgnClass, PropertyName, false);
}

void TGettextInstance::TP_GlobalIgnoreClass(TClass IgnClass) {
    if (ruleOfClass(TP_GlobalClassHandling, IgnClass))
        throw EGGProgrammingError(
            QStringLiteral("You cannot add a class to the ignore List that is already on that List: ") +
            IgnClass->ClassName() +
            QStringLiteral(". You should keep all TP_Global functions in one place in your source code."));
    addWholeClassRule(TP_GlobalClassHandling, IgnClass, TTranslator());
}

void TGettextInstance::TP_GlobalIgnoreClassProperty(TClass IgnClass, const String& PropertyName) {
    // The global variant skips a property name that is already listed instead of adding it again.
    addPropertyRule(TP_GlobalClassHandling, IgnClass, PropertyName, true);
}

void TGettextInstance::TP_GlobalHandleClass(TClass HClass, TTranslator Handler) {
    if (ruleOfClass(TP_GlobalClassHandling, HClass))
        throw EGGProgrammingError(
            QStringLiteral("You cannot set a handler for a class that has already been assigned otherwise."));
    addWholeClassRule(TP_GlobalClassHandling, HClass, Handler);
}
