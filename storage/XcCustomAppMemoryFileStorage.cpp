/*
 * Works out where a memory-file storage's file lives and whether that file is read-only on disk.
 * The full name comes from the translated file name and the chosen location: a fixed system
 * folder, the program folder, the user's application data folder, or whatever the OnGetFileName
 * handler returns. Changing the name, the location or the handler flushes the old file first,
 * rebuilds the full name, then reloads, but only outside loading and updates. Every rebuild of the
 * name ends by re-reading the file attribute, so the physical read-only flag always matches the
 * current full name.
 */
#include "storage/XcCustomAppMemoryFileStorage.h"

#include "platform/rtl/FileUtils.h"
#include "platform/win/Folders.h"
#include "platform/win/Process.h"
#include "storage/support/SclPaths.h"
#include "storage/support/XcTranslateString.h"

ORVO_IMPLEMENT_CLASS(TXcCustomAppMemoryFileStorage, TXcCustomAppStorage)
ORVO_IMPLEMENT_ENUM_TYPE(TFileLocation, "flCustom", "flWindows", "flTemp", "flExeFile", "flUserFolder")

namespace {
String InFolder(const String& Folder, const String& Name) {
    return AppendPathDelimiter(Folder) + Name;
}
} // namespace

String TXcCustomAppMemoryFileStorage::CustomFullFileName(const String& Name) {
    String result = Name;
    // The handler receives the translated name and may replace it; whatever it leaves in result
    // becomes the full name.
    FOnGetFileName.FireOrStop(this, this, result);
    return result;
}

void TXcCustomAppMemoryFileStorage::UpdateFullFileName() {
    // An empty name clears the full name for every fixed location, but flCustom still asks the
    // handler, which may supply a name on its own.
    if (FFileName.isEmpty() && FLocation != flCustom) {
        FFullFileName.clear();
    } else {
        const String name = ActiveTranslateStringEngine()->TranslateString(FFileName);
        const String file = ExtractFileName(name);
        switch (FLocation) {
        case flCustom:
            FFullFileName = CustomFullFileName(name);
            break;
        case flWindows:
            FFullFileName = InFolder(WindowsFolder(), file);
            break;
        case flTemp:
            FFullFileName = InFolder(TempFolder(), file);
            break;
        case flExeFile:
            FFullFileName = InFolder(ProgramFolder(), file);
            break;
        case flUserFolder:
            // Here a relative name keeps its subfolders: "sub\a.ini" becomes
            // "<appdata>\sub\a.ini". An absolute name is cut to its file part.
            FFullFileName = InFolder(UserAppDataFolder(), IsAbsolutePath(name) ? file : name);
            break;
        }
    }
    RecomputePhysicalReadOnly();
}

void TXcCustomAppMemoryFileStorage::RecomputePhysicalReadOnly() {
    FPhysicalReadOnly = false;
    if (FFullFileName.isEmpty()) return;
    const int attr = FileGetAttr(FFullFileName);
    // An attribute of -1 (for example, no file yet) counts as writable, and so does a directory.
    FPhysicalReadOnly = attr != -1 && (attr & faDirectory) == 0 && (attr & faReadOnly) != 0;
}

void TXcCustomAppMemoryFileStorage::SetFileName(const String& Value) {
    if (Value == FFileName) return;
    if (!LoadingOrUpdating()) Flush();
    // A name without an extension gets the storage's own extension.
    FFileName = ExtractFileExt(Value).isEmpty() ? AddFileExtension(Value, StorageFileExtension()) : Value;
    UpdateFullFileName();
    if (!LoadingOrUpdating()) Reload();
}

void TXcCustomAppMemoryFileStorage::SetLocation(TFileLocation Value) {
    if (Value == FLocation) return;
    if (!LoadingOrUpdating()) Flush();
    FLocation = Value;
    UpdateFullFileName();
    if (!LoadingOrUpdating()) Reload();
}

void TXcCustomAppMemoryFileStorage::SetOnGetFileName(const TXcAppStorageGetFileNameEvent& Value) {
    if (!LoadingOrUpdating()) Flush();
    FOnGetFileName = Value;
    UpdateFullFileName();
    if (!LoadingOrUpdating()) Reload();
}

bool TXcCustomAppMemoryFileStorage::ReloadNeeded() {
    if (IsUpdating()) return false;
    // A reload is due when nothing has been loaded yet or auto-reload is on, and never inside an
    // update.
    return !FFileLoaded || AutoReload();
}

void TXcCustomAppMemoryFileStorage::Reload() {
    if (IsUpdating() || Designing()) return;
    FFileLoaded = true;
    RecomputePhysicalReadOnly();
}
