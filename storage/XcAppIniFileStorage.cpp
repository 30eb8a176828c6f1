/*
 * Keeps application settings in an in-memory INI file, mapping each storage path onto a section
 * and a value name. A path is split into folder and name, and the folder becomes the section:
 * FDefaultSection is used when it is empty and is prefixed when it starts with '.', and nested
 * folders are sections joined by backslashes. Values go through ReadValue and WriteValue, which
 * call ReloadIfNeeded, apply the optional line-break escaping and blank quoting, and flush after a
 * change when AutoFlush is set and no update is running. TXcAppIniFileStorage ties the memory file
 * to a file on disk through Flush and Reload, optionally routed through Synchronize.
 */
#include "storage/XcAppIniFileStorage.h"

#include "platform/classes/MemIniFile.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/IntText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysMath.h"
#include "storage/support/XcStrUtils.h"

#include <QDebug>

ORVO_IMPLEMENT_CLASS(TXcAppIniStorageOptions, TXcAppStorageOptions)
ORVO_IMPLEMENT_CLASS(TXcCustomAppIniStorage, TXcCustomAppMemoryFileStorage)
ORVO_IMPLEMENT_CLASS(TXcAppIniFileStorage, TXcCustomAppIniStorage)

ORVO_PUBLISHED(TXcAppIniStorageOptions) {
    using T = TXcAppIniStorageOptions;
    P.Property("ReplaceCRLF", &T::ReplaceCRLF, &T::SetReplaceCRLF).Default(false);
    P.Property("PreserveLeadingTrailingBlanks", &T::PreserveLeadingTrailingBlanks,
               &T::SetPreserveLeadingTrailingBlanks)
        .Default(false);
    P.Property("FloatAsString", &T::FloatAsString, &T::SetFloatAsString).Default(false);
}

ORVO_PUBLISHED(TXcAppIniFileStorage) {
    using T = TXcAppIniFileStorage;
    P.Property("AutoFlush", &T::AutoFlush, &T::SetAutoFlush).Default(false);
    P.Property("AutoReload", &T::AutoReload, &T::SetAutoReload).Default(false);
    P.Property("FileName", &T::FileName, &T::SetFileName);
    P.Property("FlushOnDestroy", &T::FlushOnDestroy, &T::SetFlushOnDestroy).Default(true);
    P.Property("Location", &T::Location, &T::SetLocation).Default(flExeFile);
    P.Property("DefaultSection", &T::DefaultSection, &T::SetDefaultSection);
    P.Property("SubStorages", &T::SubStorages, &T::SetSubStorages);
    P.Property("OnGetFileName", &T::OnGetFileName, &T::SetOnGetFileName);
    P.Property("SynchronizeFlushReload", &T::SynchronizeFlushReload, &T::SetSynchronizeFlushReload)
        .Default(false);
    P.Property(
         "ReadOnly", [](T* t) { return t->ReadOnly(); }, &T::SetReadOnly)
        .Default(false);
}

namespace {
// A value without CR or LF is returned unchanged. Otherwise backslashes are doubled, so a literal
// backslash-n already in the text is not read back as a line break.
String EscapeLineBreaks(const String& s) {
    if (!s.contains(u'\r') && !s.contains(u'\n')) return s;
    String out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'\r') {
            // CRLF, a lone CR and a lone LF each become one "\n"; for example "a\r\nb" is stored
            // as "a\nb" with a literal backslash.
            out += QStringLiteral("\\n");
            if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

String UnescapeLineBreaks(const String& s) {
    String out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Only a backslash followed by a backslash or 'n' is an escape; a backslash before
        // anything else, or at the end, is kept as it stands.
        if (s[i] == u'\\' && i + 1 < s.size() && (s[i + 1] == u'\\' || s[i + 1] == u'n')) {
            out += s[i + 1] == u'n' ? QString::fromLatin1(sLineBreak) : QStringLiteral("\\");
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

String QuoteBlanks(const String& s) {
    if (s.isEmpty()) return s;
    // A value already wrapped in quotes is quoted again, so UnquoteBlanks strips only the added
    // pair: '"x"' is stored as '""x""' and read back as '"x"'.
    const bool blanks = s.front() == u' ' || s.back() == u' ';
    const bool quoted = s.front() == u'"' && s.back() == u'"';
    return blanks || quoted ? u'"' + s + u'"' : s;
}

String UnquoteBlanks(const String& s) {
    // Only one outer pair is removed, and a lone '"' is kept because it is shorter than two
    // characters.
    if (s.size() >= 2 && s.front() == u'"' && s.back() == u'"') return s.mid(1, s.size() - 2);
    return s;
}

bool SectionBelow(const String& Section, const String& Path) {
    // Section must be Path, compared case-insensitively, followed by a backslash: "A\B" is below
    // "a", but "AB" and "A" are not.
    return Section.size() > Path.size() && Section[Path.size()] == u'\\' &&
           Section.startsWith(Path, Qt::CaseInsensitive);
}
} // namespace

void TXcAppIniStorageOptions::Assign(TPersistent* Source) {
    // Self-assignment is skipped, but the base Assign still runs so the inherited options are
    // copied.
    if (auto* s = dynamic_cast<TXcAppIniStorageOptions*>(Source); s && s != this) {
        FReplaceCRLF = s->FReplaceCRLF;
        FPreserveLeadingTrailingBlanks = s->FPreserveLeadingTrailingBlanks;
    }
    TXcAppStorageOptions::Assign(Source);
}

// ---- TXcCustomAppIniStorage -------------------------------------------------------------

TXcCustomAppIniStorage::TXcCustomAppIniStorage(TComponent* AOwner) : TXcCustomAppMemoryFileStorage(AOwner) {
    // The storage owns the memory file; the methods below check FIniFile for null before using it.
    FIniFile = new TMemIniFile(Name());
}

TXcCustomAppIniStorage::~TXcCustomAppIniStorage() {
    delete FIniFile;
    FIniFile = nullptr;
}

TXcAppStorageOptionsClass TXcCustomAppIniStorage::StorageOptionsClass() const {
    return TXcAppIniStorageOptions::StaticClass();
}

void TXcCustomAppIniStorage::ReportError(const String& Text) {
    OnError.FireOrStop(this, this, Text);
}

void TXcCustomAppIniStorage::SplitValuePath(const String& Path, String& FolderPath, String& ValueName) {
    TXcCustomAppMemoryFileStorage::SplitValuePath(Path, FolderPath, ValueName);
    // A bare value name with no folder goes to the default section.
    if (FolderPath.isEmpty()) FolderPath = FDefaultSection;
}

String TXcCustomAppIniStorage::SectionOfPath(const String& KeyPath) const {
    String section = KeyPath;
    // A leading '.' makes the path relative to the default section, so "Main" and ".Sub" give
    // "Main.Sub". When the default section is empty too, the result is still empty or starts with
    // '.', and the read or write throws.
    if (section.isEmpty() || section.startsWith(u'.')) section = FDefaultSection + section;
    if (section.isEmpty() || section.startsWith(u'.'))
        throw EXCLAppStorageError(QStringLiteral("TXcAppIniFileStorage.ReadValue: Section undefined"));
    return section;
}

unsigned TXcCustomAppIniStorage::Encoding() const {
    return FIniFile ? FIniFile->Encoding() : 0;
}

void TXcCustomAppIniStorage::SetEncoding(unsigned CodePage) {
    if (FIniFile) FIniFile->SetEncoding(CodePage);
}

bool TXcCustomAppIniStorage::ValueExists(const String& Section, const String& Key) {
    return FIniFile && FIniFile->ValueExists(Section, Key);
}

void TXcCustomAppIniStorage::FlushAfterChange() {
    // No flush is done while an update is in progress.
    if (AutoFlush() && !IsUpdating()) Flush();
}

String TXcCustomAppIniStorage::ReadValue(const String& KeyPath, const String& ValueName) {
    if (!FIniFile) return String();
    ReloadIfNeeded();
    String v = FIniFile->ReadString(SectionOfPath(KeyPath), ValueName, String());
    // The options are checked on every read, so text written while an option was off is decoded if
    // the option is now on; for example a hand-written '"a"' loses its quotes.
    if (StorageOptions()->ReplaceCRLF()) v = UnescapeLineBreaks(v);
    if (StorageOptions()->PreserveLeadingTrailingBlanks()) v = UnquoteBlanks(v);
    return v;
}

void TXcCustomAppIniStorage::WriteValue(const String& KeyPath, const String& ValueName, const String& Value) {
    if (!FIniFile) return;
    ReloadIfNeeded();
    String v = Value;
    if (StorageOptions()->ReplaceCRLF()) v = EscapeLineBreaks(v);
    if (StorageOptions()->PreserveLeadingTrailingBlanks()) v = QuoteBlanks(v);
    FIniFile->WriteString(SectionOfPath(KeyPath), ValueName, v);
    FlushAfterChange();
}

void TXcCustomAppIniStorage::RemoveValue(const String& KeyPath, const String& ValueName) {
    if (!FIniFile) return;
    ReloadIfNeeded();
    const String section = SectionOfPath(KeyPath);
    bool removed = false;
    // The name is first looked up as a value. If no such value exists, a section named
    // section\name is erased, so deleting a path can remove a folder's own section, though not the
    // sections below it.
    if (FIniFile->ValueExists(section, ValueName)) {
        FIniFile->DeleteKey(section, ValueName);
        removed = true;
    } else if (FIniFile->SectionExists(section + u'\\' + ValueName)) {
        FIniFile->EraseSection(section + u'\\' + ValueName);
        removed = true;
    }
    // A flush follows only when something was actually removed.
    if (removed) FlushAfterChange();
}

String TXcCustomAppIniStorage::AsString() {
    if (!FIniFile) return String();
    TStringList lines;
    // AsString and SetAsString exchange the whole INI text; SetAsString triggers no flush.
    FIniFile->GetStrings(&lines);
    return lines.Text();
}

void TXcCustomAppIniStorage::SetAsString(const String& Value) {
    if (!FIniFile) return;
    TStringList lines;
    lines.SetText(Value);
    FIniFile->SetStrings(&lines);
}

// ---- the primitives ---------------------------------------------------------------------

bool TXcCustomAppIniStorage::StoreValueStored(const String& Path) {
    String folder, name;
    SplitValuePath(Path, folder, name);
    ReloadIfNeeded();
    // The same section resolution as ReadValue is used, so the existence check and the read agree.
    return ValueExists(SectionOfPath(folder), name);
}

void TXcCustomAppIniStorage::StoreDeleteValue(const String& Path) {
    String folder, name;
    SplitValuePath(Path, folder, name);
    RemoveValue(folder, name);
}

bool TXcCustomAppIniStorage::StorePathExists(const String& Path) {
    if (!FIniFile) return false;
    ReloadIfNeeded();
    String p = Path;
    // Sections are kept without the leading backslash that marks an absolute path.
    if (p.startsWith(u'\\')) p.remove(0, 1);
    return FIniFile->SectionExists(p);
}

bool TXcCustomAppIniStorage::ReadStoredText(const String& Path, String& Text) {
    String folder, name;
    SplitValuePath(Path, folder, name);
    ReloadIfNeeded();
    // ValueExists tells a missing value from an empty one; ReadValue alone returns empty for both.
    if (!ValueExists(SectionOfPath(folder), name)) return false;
    Text = ReadValue(folder, name);
    return true;
}

void TXcCustomAppIniStorage::WriteStoredText(const String& Path, const String& Text) {
    String folder, name;
    SplitValuePath(Path, folder, name);
    WriteValue(folder, name, Text);
}

int TXcCustomAppIniStorage::StoreReadInteger(const String& Path, int Default) {
    String t;
    if (!ReadStoredText(Path, t)) return Default;
    // A stored empty value exists, so it reads as 0, not as Default.
    return t.isEmpty() ? 0 : StrToInt(t);
}

void TXcCustomAppIniStorage::StoreWriteInteger(const String& Path, int Value) {
    WriteStoredText(Path, IntToStr(Value));
}

Extended TXcCustomAppIniStorage::StoreReadFloat(const String& Path, Extended Default) {
    String t;
    if (!ReadStoredText(Path, t)) return Default;
    Extended v = 0;
    // The hex form written by StoreWriteFloat is tried first.
    if (HexToExtended(t, v)) return v;
    // A value written in text form, or edited by hand, is read as a number when it is
    // one; anything else gives the default instead of an error.
    if (TryStrToFloat(t, v)) return v;
    return Default;
}

void TXcCustomAppIniStorage::StoreWriteFloat(const String& Path, Extended Value) {
    WriteStoredText(Path, ExtendedToHex(Value));
}

String TXcCustomAppIniStorage::StoreReadString(const String& Path, const String& Default) {
    String t;
    return ReadStoredText(Path, t) ? t : Default;
}

void TXcCustomAppIniStorage::StoreWriteString(const String& Path, const String& Value) {
    WriteStoredText(Path, Value);
}

int TXcCustomAppIniStorage::StoreReadBinary(const String& Path, void* Buf, int BufSize) {
    String t;
    if (!ReadStoredText(Path, t)) return 0;
    // A missing value fills nothing and answers 0; otherwise the result is whatever
    // HexTextToBuffer returns.
    return HexTextToBuffer(t, Buf, BufSize);
}

void TXcCustomAppIniStorage::StoreWriteBinary(const String& Path, const void* Buf, int BufSize) {
    WriteStoredText(Path, BufferToHexText(Buf, BufSize));
}

void TXcCustomAppIniStorage::StoreEnumValues(const String& Path, TStrings* Strings, bool ReportListAsValue) {
    Strings->Clear();
    if (!FIniFile) return;
    ReloadIfNeeded();
    String section = AbsolutePath(Path);
    if (section.isEmpty()) section = FDefaultSection;
    TStringList keys;
    FIniFile->ReadSection(section, &keys);
    // In a list section, Count and the list item names collapse into a single empty entry at the
    // position of the first of them; for example Count, two item names and Color give "" and
    // Color.
    const bool isList = ReportListAsValue && keys.IndexOf(QStringLiteral("Count")) >= 0;
    bool listAdded = false;
    for (int i = 0; i < keys.Count(); ++i) {
        const String k = keys[i];
        if (isList && (SameText(k, QStringLiteral("Count")) || IsListItemName(k))) {
            if (!listAdded) Strings->Add(String());
            listAdded = true;
            continue;
        }
        Strings->Add(k);
    }
}

void TXcCustomAppIniStorage::StoreEnumFolders(const String& Path, TStrings* Strings, bool ReportListAsValue) {
    Strings->Clear();
    if (!FIniFile) return;
    ReloadIfNeeded();
    const String path = AbsolutePath(Path);
    TStringList sections;
    FIniFile->ReadSections(&sections);
    for (int i = 0; i < sections.Count(); ++i) {
        String s = sections[i];
        if (!path.isEmpty()) {
            // Only sections below path count, and each one contributes its first level after
            // "path\": for path "A", both "A\B" and "A\B\C" give "B", added once.
            if (!SectionBelow(s, path)) continue;
            // With ReportListAsValue set, a subsection holding Count is a list, so it is reported
            // as a value rather than as a folder.
            if (ReportListAsValue && FIniFile->ValueExists(s, QStringLiteral("Count"))) continue;
            s = s.mid(path.size() + 1);
        } else if (ReportListAsValue && FIniFile->ValueExists(s, QStringLiteral("Count"))) {
            continue;
        }
        const String folder = s.section(u'\\', 0, 0);
        // At the root, the default section is left out of the folder list.
        if (path.isEmpty() && SameText(folder, FDefaultSection)) continue;
        if (!folder.isEmpty() && Strings->IndexOf(folder) < 0) Strings->Add(folder);
    }
}

bool TXcCustomAppIniStorage::StoreIsFolder(const String& Path, bool ListIsValue) {
    if (!FIniFile) return false;
    ReloadIfNeeded();
    String section = AbsolutePath(Path);
    if (section.isEmpty()) section = FDefaultSection;
    // A section that does not exist still counts as a folder when some section lies below it; for
    // example, a lone "A\B" makes "A" a folder.
    if (!FIniFile->SectionExists(section)) {
        TStringList sections;
        FIniFile->ReadSections(&sections);
        for (int i = 0; i < sections.Count(); ++i)
            if (SectionBelow(sections[i], section)) return true;
        return false;
    }
    // Without ListIsValue, or without a Count key, an existing section is a folder. A list section
    // is a folder only when enumeration shows at least two names and none of them is Count or a
    // list item name.
    if (!ListIsValue || !FIniFile->ValueExists(section, QStringLiteral("Count"))) return true;
    TStringList names;
    StoreEnumValues(u'\\' + section, &names, true);
    if (names.Count() < 2) return false;
    for (int i = 0; i < names.Count(); ++i)
        if (SameText(names[i], QStringLiteral("Count")) || IsListItemName(names[i])) return false;
    return true;
}

void TXcCustomAppIniStorage::StoreDeleteSubTree(const String& Path) {
    if (!FIniFile) return;
    // This calls Reload directly, not ReloadIfNeeded, but only when AutoReload is set and no
    // update is running.
    if (AutoReload() && !IsUpdating()) Reload();
    const String path = AbsolutePath(Path);
    TStringList sections;
    FIniFile->ReadSections(&sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const String s = sections[i];
        // An empty path erases every section; otherwise the path's own section and every section
        // below it are erased, compared case-insensitively.
        if (path.isEmpty() || SameText(s, path) || SectionBelow(s, path)) FIniFile->EraseSection(s);
    }
    // The flush after the change runs even when no section matched.
    FlushAfterChange();
}

// ---- TXcAppIniFileStorage ---------------------------------------------------------------

TXcAppIniFileStorage::TXcAppIniFileStorage(TComponent* AOwner) : TXcCustomAppIniStorage(AOwner) {}

TXcAppIniFileStorage::~TXcAppIniFileStorage() {
    // Flush's own guards still apply here, so a read-only or unnamed storage writes nothing.
    if (FlushOnDestroy()) Flush();
}

void TXcAppIniFileStorage::Flush() {
    // Nothing is written when there is no file name, the storage is read-only, it is design time,
    // or there is no INI file.
    if (FullFileName().isEmpty() || ReadOnly() || Designing() || !IniFile()) return;
    auto write = [this] {
        // Parent folders are created first. Rename is passed false here, while Reload passes true
        // when it takes in the file's contents.
        ForceDirectories(ExtractFileDir(FullFileName()));
        IniFile()->Rename(FullFileName(), false);
        IniFile()->UpdateFile();
    };
    try {
        // With SynchronizeFlushReload set, the write goes through Synchronize, keyed by the full
        // file name.
        if (SynchronizeFlushReload())
            Synchronize(FullFileName(), TNotifyEvent([&](TObject*) { write(); }));
        else
            write();
    } catch (const Exception& e) {
        // The values stay in memory; the failure must not go unnoticed.
        qWarning().noquote()
            << QStringLiteral("Settings file %1 not written: %2").arg(FullFileName(), e.Message);
        // After the warning, the message is also passed to ReportError.
        ReportError(e.Message);
    }
}

void TXcAppIniFileStorage::Reload() {
    // No reload happens during an update or at design time.
    if (IsUpdating() || Designing() || !IniFile()) return;
    TXcCustomAppMemoryFileStorage::Reload();
    auto load = [this] {
        // When the file is missing, memory is cleared, so values removed on disk disappear here as
        // well.
        if (!FileExists(FullFileName()))
            IniFile()->Clear();
        else
            IniFile()->Rename(FullFileName(), true);
    };
    if (SynchronizeFlushReload())
        Synchronize(FullFileName(), TNotifyEvent([&](TObject*) { load(); }));
    else
        load();
}
