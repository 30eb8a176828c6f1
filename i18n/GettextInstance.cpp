/*
 * Translates message ids through per-name domain objects that are created on first use and kept in
 * a name-keyed list, all guarded by the DomainsCS critical section; the last domain looked up is
 * cached to skip the search. Singular and plural lookups return the ids themselves while disabled,
 * and only a found plural translation uses the current language's plural rule. Changing the
 * language pushes the new code to every existing domain and reselects the plural rule. 8-bit ids
 * are decoded with the design-time code page, and domains report debug lines to a log that lives
 * in a size-capped memory stream until DebugLogToFile moves it to a file.
 */
#include "i18n/GettextInstance.h"

#include "i18n/ComponentTranslation.h"
#include "i18n/Domain.h"
#include "i18n/GettextExceptions.h"
#include "i18n/ResourceTextTranslation.h"
#include "i18n/Utf8.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/classes/SyncObjs.h"
#include "platform/classes/Thread.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ResStrings.h"
#include "platform/win/Locale.h"
#include "platform/win/Process.h"

#include <QStringDecoder>

ORVO_IMPLEMENT_CLASS(TGettextInstance, TObject)

namespace {

// Beyond this size the in-memory debug log stops growing.
constexpr Int64 kMaxMemoryLog = 1000000;

} // namespace

// The lists and locks must exist before UseLanguage and bindtextdomain run, since both lock
// DomainsCS and walk or fill DomainList; the default domain is bound to the "locale" folder beside
// the program.
TGettextInstance::TGettextInstance() {
    FCreatorThread = GetCurrentThreadId();
    DesignTimeCodePage = 0;
    curGetPluralForm = GetPluralForm2EN;
    Enabled = true;
    curmsgdomain = QStringLiteral("default");

    DomainList = new TStringList();
    DomainsCS = new TCriticalSection();
    TP_IgnoreList = new TStringList();
    TP_IgnoreList->SetSorted(true);
    TP_GlobalClassHandling = new TObjectList();
    TP_ClassHandling = new TObjectList();
    DebugLogCS = new TMultiReadExclusiveWriteSynchronizer();
    DebugLog = new TMemoryStream();

    FDefaultDomainDirectory = IncludeTrailingPathDelimiter(ProgramFolder()) + QStringLiteral("locale");
    // An empty code makes UseLanguage take the language from the environment or the system locale.
    UseLanguage(String());
    bindtextdomain(QStringLiteral("default"), FDefaultDomainDirectory);
    textdomain(QStringLiteral("default"));

    TP_GlobalIgnoreClassProperty(TComponent::StaticClass(), QStringLiteral("Name"));
    TP_GlobalIgnoreClassProperty(TCollection::StaticClass(), QStringLiteral("PropName"));
}

TGettextInstance::~TGettextInstance() {
    delete TP_IgnoreList;
    delete TP_ClassHandling;
    delete TP_GlobalClassHandling;
    // Domains are owned through the list's object slots and freed here; deleting the list alone
    // would leak them.
    for (int i = 0; i < DomainList->Count(); ++i)
        delete DomainList->Objects(i);
    delete DomainList;
    delete DomainsCS;
    delete DebugLog;
    delete DebugLogCS;
}

// ---- lookups -------------------------------------------------------------------------------

TDomain* TGettextInstance::DomainByName(const String& name, const String& directory, const String& language) {
    // Internal callers that already hold DomainsCS go straight to DomainByNameLocked instead.
    TCriticalSectionLock lock(DomainsCS);
    return DomainByNameLocked(name, directory, language);
}

TDomain* TGettextInstance::DomainByNameLocked(const String& name, const String& directory,
                                              const String& language) {
    // The cached pointer stays valid because nothing here frees a domain before destruction.
    if (LastDomain && name == LastDomainName) return LastDomain;
    TDomain* d;
    const int i = DomainList->IndexOf(name);
    if (i >= 0) {
        d = static_cast<TDomain*>(DomainList->Objects(i));
    } else {
        // Directory and language are applied only to a new domain; an existing one keeps its own
        // and the arguments are ignored.
        d = new TDomain();
        // The logger captures this, which holds because the destructor frees every domain before
        // the instance is gone.
        d->DebugLogger = [this](const AnsiString& line) { WriteDebugLine(line); };
        d->Domain = name;
        d->SetDirectory(directory);
        d->SetLanguageCode(language);
        DomainList->AddObject(name, d);
    }
    LastDomain = d;
    LastDomainName = name;
    return d;
}

String TGettextInstance::Lookup(const String* szDomain, const String& szMsgId, bool& Found) {
    Found = false;
    // While disabled the id comes back unchanged and Found stays false.
    if (!Enabled) return szMsgId;
    TCriticalSectionLock lock(DomainsCS);
    TDomain* domain =
        DomainByNameLocked(szDomain ? *szDomain : curmsgdomain, FDefaultDomainDirectory, curlang);
    return domain->TranslateText(szMsgId, Found);
}

String TGettextInstance::PluralLookup(const String* szDomain, const String& singular, const String& plural,
                                      Int64 Number) {
    // While disabled the English rule picks the form: form 0 gives the singular id, any other form
    // the plural id.
    if (!Enabled) return GetPluralForm2EN(Number) == 0 ? singular : plural;
    TCriticalSectionLock lock(DomainsCS);
    TDomain* domain =
        DomainByNameLocked(szDomain ? *szDomain : curmsgdomain, FDefaultDomainDirectory, curlang);
    const TDomain::TPluralForms& forms = domain->TranslatePlural(singular, plural);
    // Only a translation found in the catalogue follows the language's rule; the ids
    // themselves have the English forms. A form beyond the catalogue's gives its last one.
    const int index = forms.Found ? curGetPluralForm(Number) : GetPluralForm2EN(Number);
    // For example, a rule giving form 2 against a catalogue with two forms yields index 1, and a
    // negative form yields 0; this relies on Forms holding at least one entry.
    const std::size_t i = index < 0 ? 0 : std::min(std::size_t(index), forms.Forms.size() - 1);
    return forms.Forms[i];
}

String TGettextInstance::dgettext(const String& szDomain, const String& szMsgId) {
    bool found;
    return Lookup(&szDomain, szMsgId, found);
}

String TGettextInstance::dgettext(const String& szDomain, const AnsiString& szMsgId) {
    return dgettext(szDomain, ansi2wide(szMsgId));
}

String TGettextInstance::gettext(const String& szMsgId) {
    bool found;
    return Lookup(nullptr, szMsgId, found);
}

String TGettextInstance::gettext(const AnsiString& szMsgId) {
    return gettext(ansi2wide(szMsgId));
}

String TGettextInstance::dngettext(const String& szDomain, const String& singular, const String& plural,
                                   Int64 Number) {
    return PluralLookup(&szDomain, singular, plural, Number);
}

String TGettextInstance::dngettext(const String& szDomain, const AnsiString& singular,
                                   const AnsiString& plural, Int64 Number) {
    return dngettext(szDomain, ansi2wide(singular), ansi2wide(plural), Number);
}

String TGettextInstance::ngettext(const String& singular, const String& plural, Int64 Number) {
    return PluralLookup(nullptr, singular, plural, Number);
}

String TGettextInstance::ngettext(const AnsiString& singular, const AnsiString& plural, Int64 Number) {
    return ngettext(ansi2wide(singular), ansi2wide(plural), Number);
}

// ---- domains and languages -----------------------------------------------------------------

void TGettextInstance::textdomain(const String& szDomain) {
    {
        TCriticalSectionLock lock(DomainsCS);
        // Only the assignment is locked, so the DomainChanged hook runs without DomainsCS held.
        curmsgdomain = szDomain;
    }
    DomainChanged(szDomain);
}

String TGettextInstance::getcurrenttextdomain() const {
    TCriticalSectionLock lock(DomainsCS);
    return curmsgdomain;
}

void TGettextInstance::bindtextdomain(const String& szDomain, const String& szDirectory) {
    {
        TCriticalSectionLock lock(DomainsCS);
        // An unknown domain is created here with the default directory, which is then replaced by
        // szDirectory.
        DomainByNameLocked(szDomain, FDefaultDomainDirectory, curlang)->SetDirectory(szDirectory);
    }
    DomainDirectoryChanged(szDomain, szDirectory);
}

void TGettextInstance::bindtextdomainToFile(const String& szDomain, const String& Filename) {
    TCriticalSectionLock lock(DomainsCS);
    DomainByNameLocked(szDomain, FDefaultDomainDirectory, curlang)->SetFilename(Filename);
}

void TGettextInstance::UseLanguage(String LanguageCode) {
    // An empty code means detect the language; an explicit code is used as given.
    if (LanguageCode.isEmpty()) {
        // The user's choice for messages in the POSIX order: LC_ALL overrides everything,
        // LC_MESSAGES the base that LANG gives; the system's locale when none is set.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            LanguageCode = LocaleProvider().Environment(name);
            if (!LanguageCode.isEmpty()) break;
        }
        if (LanguageCode.isEmpty()) LanguageCode = LanguageFromLocale();
        // The codeset suffix is cut off, so "de_DE.UTF-8" becomes "de_DE".
        const qsizetype dot = LanguageCode.indexOf(QLatin1Char('.'));
        if (dot >= 0) LanguageCode.truncate(dot);
    }
    {
        TCriticalSectionLock lock(DomainsCS);
        curlang = LanguageCode;
        // Every existing domain switches now; a domain created later takes curlang when
        // DomainByNameLocked creates it.
        for (int i = 0; i < DomainList->Count(); ++i)
            static_cast<TDomain*>(DomainList->Objects(i))->SetLanguageCode(curlang);
        curGetPluralForm = PluralRuleForLanguage(curlang);
    }
    LanguageChanged(LanguageCode);
}

String TGettextInstance::GetCurrentLanguage() const {
    TCriticalSectionLock lock(DomainsCS);
    return curlang;
}

String TGettextInstance::GetTranslationProperty(const String& PropertyName) {
    TCriticalSectionLock lock(DomainsCS);
    return DomainByNameLocked(curmsgdomain, FDefaultDomainDirectory, curlang)
        ->GetTranslationProperty(PropertyName);
}

String TGettextInstance::GetTranslatorNameAndEmail() {
    return GetTranslationProperty(QStringLiteral("LAST-TRANSLATOR"));
}

void TGettextInstance::GetListOfLanguages(const String& domain, TStrings* List) {
    TCriticalSectionLock lock(DomainsCS);
    DomainByNameLocked(domain, FDefaultDomainDirectory, curlang)->GetListOfLanguages(List);
}

// Empty hooks, each called after DomainsCS has been released.
void TGettextInstance::LanguageChanged(const String&) {}
void TGettextInstance::DomainChanged(const String&) {}
void TGettextInstance::DomainDirectoryChanged(const String&, const String&) {}

// ---- 8-bit texts ---------------------------------------------------------------------------

String TGettextInstance::ansi2wide(const AnsiString& s) const {
    // Code pages 0 and 65001 are decoded as UTF-8. 28591 uses Latin-1, and any other number n is
    // looked up as the codec "windows-n", e.g. 1252 as "windows-1252".
    if (DesignTimeCodePage == 0 || DesignTimeCodePage == 65001) return String::fromStdString(s);
    if (s.empty()) return String();
    QStringDecoder decoder;
    if (DesignTimeCodePage == 28591)
        decoder = QStringDecoder(QStringConverter::Latin1);
    else
        decoder = QStringDecoder(QByteArray("windows-") + QByteArray::number(DesignTimeCodePage));
    String result;
    if (decoder.isValid()) result = decoder.decode(QByteArrayView(s.data(), qsizetype(s.size())));
    // An unknown codec, a decode error, or a non-empty input that decodes to nothing all raise,
    // with the raw bytes shown as Latin-1.
    if (result.isEmpty() || decoder.hasError())
        throw EGGAnsi2WideConvError(QStringLiteral("Cannot convert AnsiString to UnicodeString:\r\n") +
                                    String::fromLatin1(s.data(), qsizetype(s.size())));
    return result;
}

// ---- resource strings ----------------------------------------------------------------------

String TGettextInstance::LoadResString(const TResStringRec* ResStringRec) {
    if (ResStringRec == nullptr || ResStringRec->Text == nullptr) return String();
    const String text = String::fromUtf8(ResStringRec->Text);
    // Only the thread that created the instance gets translated resource strings; any other thread
    // gets the stored text as is.
    if (GetCurrentThreadId() != FCreatorThread) return text;
    return TranslateResourceText(text);
}

// ---- debug log -----------------------------------------------------------------------------

void TGettextInstance::DebugLogToFile(const String& Filename, bool append) {
    DebugLogCS->BeginWrite();
    try {
        // Unless appending to an existing file, creating and freeing a stream first creates or
        // empties the file, so the write-mode open below succeeds.
        if (!(append && FileExists(Filename))) delete new TFileStream(Filename, fmCreate);
        auto* file = new TFileStream(Filename, fmOpenWrite | fmShareDenyWrite);
        try {
            if (append) file->Seek(0, soEnd);
            // The separator rule is written only when appending to a file that already has
            // content.
            if (file->Position() != 0) {
                const AnsiString rule = "\r\n" + AnsiString(75, '=') + "\r\n";
                file->WriteBuffer(rule.data(), int(rule.size()));
            }
            // Lines logged so far in memory are carried over into the file; if the log is already
            // a file stream, nothing is copied and that stream is closed below.
            if (auto* memory = dynamic_cast<TMemoryStream*>(DebugLog)) {
                if (memory->Size() > 0) file->WriteBuffer(memory->Memory(), int(memory->Size()));
            }
        } catch (...) {
            delete file;
            throw;
        }
        // From here on each line is written straight to the file, which has no size cap.
        delete DebugLog;
        DebugLog = file;
    } catch (...) {
        DebugLogCS->EndWrite();
        throw;
    }
    DebugLogCS->EndWrite();
}

void TGettextInstance::DebugLogPause(bool PauseEnabled) {
    DebugLogCS->BeginWrite();
    DebugLogOutputPaused = PauseEnabled;
    DebugLogCS->EndWrite();
}

void TGettextInstance::WriteDebugLine(const AnsiString& Line) {
    DebugLogCS->BeginWrite();
    try {
        if (!DebugLogOutputPaused) {
            // With a handler assigned, discard starts true and the handler decides whether the
            // line is also stored; without one, every line is stored.
            bool discard = true;
            if (OnDebugLine.Assigned())
                OnDebugLine.FireOrStop(this, this, Line, discard);
            else
                discard = false;
            if (!discard && DebugLog) {
                AnsiString text = Line + "\r\n";
                // Once a memory log passes 1,000,000 bytes, the halt notice is written in place of
                // the line and output is paused, so the memory log stops near that size.
                if (Is<TMemoryStream>(DebugLog) && DebugLog->Position() > kMaxMemoryLog) {
                    text = "\r\n\r\nThe debug log was halted because its memory use grew too much.\r\n"
                           "Give a file name with DebugLogToFile to keep the whole log.\r\n\r\n";
                    DebugLogOutputPaused = true;
                }
                DebugLog->WriteBuffer(text.data(), int(text.size()));
            }
        }
    } catch (...) {
        DebugLogCS->EndWrite();
        throw;
    }
    DebugLogCS->EndWrite();
}
