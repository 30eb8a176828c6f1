// Objects written to a settings storage with default values left out, read back into new
// objects: every published setting at any depth comes back, where a class's constructor (or its
// owner's) starts with another value than the declared default, a float with another than 0 or
// a string with another than "". The settings and the values they are set to are generated
// from the type information: a boolean both ways, an enumeration's every value, a number as 0
// and others, a string empty and plain, a set's elements switched.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/TypInfo.h"
#include "storage/XcAppIniFileStorage.h"
#include "storage/XcAppStorageOptions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum TSnStyle { snSolid, snClear, snHatched };
ORVO_DECLARE_ENUM_TYPE(TSnStyle)
ORVO_IMPLEMENT_ENUM_TYPE(TSnStyle, "snSolid", "snClear", "snHatched")

// A fill declared clear and made clear; its owner makes it hatched.
class TSnFill : public TPersistent {
    ORVO_CLASS(TSnFill, TPersistent)
public:
    int Color = 0;
    TSnStyle Style = snClear;
};
ORVO_IMPLEMENT_CLASS(TSnFill, TPersistent)
ORVO_PUBLISHED(TSnFill) {
    P.Property("Color", &TSnFill::Color).Default(0);
    P.Property("Style", &TSnFill::Style).Default(snClear);
}

// Settings made with other values than those declared.
class TSnSettings : public TComponent {
    ORVO_CLASS(TSnSettings, TComponent)
public:
    explicit TSnSettings(TComponent* AOwner) : TComponent(AOwner) { FBack.Style = snHatched; }
    bool Shown = false;                         // declared True
    int Depth = 10;                             // declared 4
    double Ratio = 2.5;                         // a float: 0 left out
    String Title = QStringLiteral("Settings"); // a string: "" left out
    TSnFill* Back() { return &FBack; }

private:
    TSnFill FBack;
};
ORVO_IMPLEMENT_CLASS(TSnSettings, TComponent)
ORVO_PUBLISHED(TSnSettings) {
    P.Property("Shown", &TSnSettings::Shown).Default(true);
    P.Property("Depth", &TSnSettings::Depth).Default(4);
    P.Property("Ratio", &TSnSettings::Ratio);
    P.Property("Title", &TSnSettings::Title);
    P.Property("Back", &TSnSettings::Back);
}

namespace {

// The objects the storage writes here: by their class, made new.
struct TStoredClass {
    const char* Name;
    std::function<std::unique_ptr<TPersistent>()> Make;
};

const std::vector<TStoredClass>& StoredClasses() {
    static const std::vector<TStoredClass> classes = {
        {"settings made unlike their declared defaults",
         [] { return std::unique_ptr<TPersistent>(new TSnSettings(nullptr)); }},
        {"a storage's options", [] { return std::unique_ptr<TPersistent>(new TXcAppStorageOptions); }},
        {"an INI storage's options", [] { return std::unique_ptr<TPersistent>(new TXcAppIniStorageOptions); }},
    };
    return classes;
}

// Calls Visit for Object's every setting (a writable published value that is not an object
// or a handler) and, by their path, those of its sub-objects.
void ForEachSetting(TPersistent* Object, const std::function<void(TPersistent*, PPropInfo, const std::string&)>& Visit,
                    const std::string& Path = {}) {
    for (PPropInfo p : GetPropList(Object)) {
        const TTypeKind kind = PropType(p)->Kind;
        if (kind == tkClass) {
            if (auto* sub = dynamic_cast<TPersistent*>(GetObjectProp(Object, p));
                sub && !dynamic_cast<TComponent*>(sub))
                ForEachSetting(sub, Visit, Path + p->Name.toStdString() + ".");
        } else if (kind != tkMethod && p->Writable()) {
            Visit(Object, p, Path + p->Name.toStdString());
        }
    }
}

std::string ValueText(TPersistent* Object, PPropInfo Prop) {
    switch (PropType(Prop)->Kind) {
    case tkFloat:
        return std::to_string(double(GetFloatProp(Object, Prop)));
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return "'" + GetStrProp(Object, Prop).toStdString() + "'";
    case tkInt64:
        return std::to_string(GetInt64Prop(Object, Prop));
    default:
        return std::to_string(GetOrdProp(Object, Prop));
    }
}

std::string Settings(TPersistent* Object) {
    std::string text;
    ForEachSetting(Object, [&](TPersistent* O, PPropInfo P, const std::string& Path) {
        text += Path + " = " + ValueText(O, P) + "\n";
    });
    return text;
}

using TValue = std::variant<Int64, Extended, String>;

// The Index-th value a setting is set to, away from New's (what a new object holds), or none.
std::optional<TValue> ValueFor(TPersistent* New, PPropInfo Prop, std::size_t Index) {
    const PTypeInfo type = PropType(Prop);
    switch (type->Kind) {
    case tkEnumeration: {
        const Int64 low = type->Data.MinValue, count = type->Data.MaxValue - low + 1;
        return low + (GetOrdProp(New, Prop) - low + 1 + Int64(Index)) % count;
    }
    case tkInteger:
    case tkInt64: {
        const Int64 now = PropType(Prop)->Kind == tkInt64 ? GetInt64Prop(New, Prop) : GetOrdProp(New, Prop);
        return std::vector<Int64>{0, now + 7}[Index % 2];
    }
    case tkSet: {
        if (!type->Data.CompType) return std::nullopt;
        const Int64 e = Index % 2 ? type->Data.CompType->Data.MinValue
                                  : std::min<Int64>(type->Data.CompType->Data.MaxValue, 63);
        return GetOrdProp(New, Prop) ^ (Int64(1) << e);
    }
    case tkFloat:
        return std::vector<Extended>{0, GetFloatProp(New, Prop) + Extended(2.5)}[Index % 2];
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
        std::vector<String> values = {String(), QStringLiteral("Plain text")};
        if (GetStrProp(New, Prop).isEmpty()) std::swap(values[0], values[1]);
        return values[Index % 2];
    }
    default:
        return std::nullopt;
    }
}

// Sets every setting of Object to its Index-th value; a value refused leaves it.
void SetSettings(TPersistent* Object, TPersistent* New, std::size_t Index) {
    std::vector<std::pair<std::string, TValue>> values;
    ForEachSetting(New, [&](TPersistent* O, PPropInfo P, const std::string& Path) {
        if (const std::optional<TValue> v = ValueFor(O, P, Index)) values.emplace_back(Path, *v);
    });
    std::size_t i = 0;
    ForEachSetting(Object, [&](TPersistent* O, PPropInfo P, const std::string& Path) {
        if (i >= values.size() || values[i].first != Path) return;
        const TValue& v = values[i++].second;
        try {
            if (const auto* n = std::get_if<Int64>(&v))
                PropType(P)->Kind == tkInt64 ? SetInt64Prop(O, P, *n) : SetOrdProp(O, P, *n);
            else if (const auto* f = std::get_if<Extended>(&v))
                SetFloatProp(O, P, *f);
            else
                SetStrProp(O, P, std::get<String>(v));
        } catch (const Exception&) {
        }
    });
}

} // namespace

TEST(StorageComparedWithNew, EverySettingReadsBackIntoANewObject) {
    QTemporaryDir dir;
    for (const TStoredClass& cls : StoredClasses()) {
        // Enough cases for every value of the widest enumeration.
        for (std::size_t index = 0; index < 8; ++index) {
            for (const bool storeDefaults : {false, true}) {
                SCOPED_TRACE(std::string(cls.Name) + ", values " + std::to_string(index) +
                             (storeDefaults ? ", defaults stored" : ", defaults left out"));
                const std::unique_ptr<TPersistent> saved = cls.Make(), fresh = cls.Make(), read = cls.Make();
                SetSettings(saved.get(), fresh.get(), index);
                TXcAppIniFileStorage storage(nullptr);
                storage.SetLocation(flCustom);
                storage.SetFileName(dir.path() + QStringLiteral("/s.ini"));
                storage.StorageOptions()->SetStoreDefaultValues(storeDefaults);
                storage.DeleteSubTree(QStringLiteral("Saved"));
                storage.WritePersistent(QStringLiteral("Saved"), saved.get());
                storage.ReadPersistent(QStringLiteral("Saved"), read.get());
                EXPECT_EQ(Settings(read.get()), Settings(saved.get()));
            }
        }
    }
}

// What an INI file written before holds reads as it did: a value left out keeps what the object
// read into holds, one written is read.
TEST(StorageComparedWithNew, AFileWrittenBeforeReadsAsBefore) {
    QTemporaryDir dir;
    TXcAppIniFileStorage storage(nullptr);
    storage.SetLocation(flCustom);
    storage.SetFileName(dir.path() + QStringLiteral("/s.ini"));
    storage.WriteString(QStringLiteral("Saved\\Depth"), QStringLiteral("3"));
    storage.WriteString(QStringLiteral("Saved\\Back\\Color"), QStringLiteral("5"));
    TSnSettings read(nullptr);
    storage.ReadPersistent(QStringLiteral("Saved"), &read);
    EXPECT_EQ(Settings(&read), "Name = ''\nTag = 0\nShown = 0\nDepth = 3\nRatio = 2.500000\nTitle = 'Settings'\nBack.Color = 5\n"
                               "Back.Style = 2\n");
}
