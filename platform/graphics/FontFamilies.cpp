#include "platform/graphics/FontFamilies.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

struct Alias {
    const char* windowsName;
    const char* family;
    int weight;
    // Whether the screen's font list names it (the Windows text families; the digital faces
    // are added by the code that loads them).
    bool listed;
};

constexpr Alias kAliases[] = {
    {"Arial", "Liberation Sans", 0, true},
    {"Tahoma", "Liberation Sans", 0, true},
    {"MS Sans Serif", "Liberation Sans", 0, true},
    {"Segoe UI", "Liberation Sans", 0, true},
    {"Segoe UI Semibold", "Liberation Sans", 600, true},
    {"Times New Roman", "Liberation Serif", 0, true},
    {"Courier New", "Liberation Mono", 0, true},
    {"DS-Digital", "DSEG7 Classic", 0, false},
    {"Elektra", "DSEG14 Classic", 0, false},
    {"Liberation Sans", "Liberation Sans", 0, false},
    {"Liberation Serif", "Liberation Serif", 0, false},
    {"Liberation Mono", "Liberation Mono", 0, false},
    {"DSEG7 Classic", "DSEG7 Classic", 0, false},
    {"DSEG14 Classic", "DSEG14 Classic", 0, false},
    {"DejaVu Sans", "DejaVu Sans", 0, false},
};

constexpr const char* kFallbackFamily = "DejaVu Sans";

// Ids of the fonts added from memory (user-interface thread only).
std::vector<int>& privateFonts() {
    static std::vector<int> ids;
    return ids;
}

} // namespace

TFontMapping MapFontFamily(const String& WindowsName) {
    const QString name = WindowsName.trimmed();
    for (const Alias& a : kAliases) {
        if (name.compare(QLatin1String(a.windowsName), Qt::CaseInsensitive) == 0)
            return {QString::fromLatin1(a.family), a.weight};
    }
    // Families added from memory are drawn by their own name.
    for (int id : privateFonts())
        for (const QString& f : QFontDatabase::applicationFontFamilies(id))
            if (f.compare(name, Qt::CaseInsensitive) == 0) return {f, 0};
    return {QString::fromLatin1(kFallbackFamily), 0};
}

QStringList ScreenFonts() {
    QStringList list = QFontDatabase::families();
    // The Windows families the program's forms and charts name are drawn by installed
    // stand-ins: they are on the list, so that a font named so is found on it.
    for (const Alias& a : kAliases)
        if (a.listed && list.contains(QLatin1String(a.family), Qt::CaseInsensitive) &&
            !list.contains(QLatin1String(a.windowsName), Qt::CaseInsensitive))
            list << QString::fromLatin1(a.windowsName);
    list.sort(Qt::CaseInsensitive);
    return list;
}

namespace {
std::atomic<unsigned> fontSetChanges{0};
} // namespace

unsigned FontSetChanges() {
    return fontSetChanges.load(std::memory_order_acquire);
}

HANDLE_FONTRES AddFontMemResourceEx(const void* Data, DWORD Size, void*, DWORD* Count) {
    if (!Data || Size == 0) return nullptr;
    const int id =
        QFontDatabase::addApplicationFontFromData(QByteArray(static_cast<const char*>(Data), int(Size)));
    if (id < 0) return nullptr;
    fontSetChanges.fetch_add(1, std::memory_order_release);
    privateFonts().push_back(id);
    if (Count) *Count = DWORD(QFontDatabase::applicationFontFamilies(id).size());
    // The handle is the font id plus one, so that a valid handle is never null.
    return reinterpret_cast<HANDLE_FONTRES>(static_cast<std::intptr_t>(id) + 1);
}

BOOL RemoveFontMemResourceEx(HANDLE_FONTRES Handle) {
    if (!Handle) return FALSE;
    const int id = int(reinterpret_cast<std::intptr_t>(Handle) - 1);
    auto& ids = privateFonts();
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return FALSE;
    ids.erase(it);
    const bool removed = QFontDatabase::removeApplicationFont(id);
    fontSetChanges.fetch_add(1, std::memory_order_release);
    return removed ? TRUE : FALSE;
}
