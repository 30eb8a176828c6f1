/*
 * Answers the Windows special-folder queries from the XDG environment variables, falling back to
 * HOME and then the user's passwd entry for the user folders. The folder helpers return paths
 * without a trailing delimiter, except TempPath, which adds one. LocalAppDataFolder is the only
 * one that creates its folder; when it cannot, it answers empty and logs that settings stay in
 * memory. CreateDirectoryA maps mkdir's errno onto Windows error codes through SetLastError.
 */
#include "platform/win/Folders.h"

#include "platform/win/LastError.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
Q_LOGGING_CATEGORY(lcFolders, "orvo.platform.folders")

String WithoutTrailingDelimiter(String path) {
    // The size check keeps one character, so "/" stays the root instead of turning empty, while
    // "/a//" becomes "/a".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

String HomeFolder() {
    String home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) return home;
    // Used when HOME is unset or empty; an entry whose pw_dir is empty counts as none.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return String::fromLocal8Bit(pw->pw_dir);
    // An empty home makes UserAppDataFolder and PersonalFolder answer empty too.
    return String();
}
} // namespace

String UserAppDataFolder() {
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and ignored; honouring it would
    // put the settings wherever the program happened to be started.
    String config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.startsWith(u'/')) return WithoutTrailingDelimiter(config);
    String home = HomeFolder();
    // For example, HOME "/home/u/" gives "/home/u/.config".
    return home.isEmpty() ? String() : WithoutTrailingDelimiter(home) + QLatin1String("/.config");
}

String LocalAppDataFolder() {
    String folder = UserAppDataFolder();
    if (folder.isEmpty()) {
        qCInfo(lcFolders) << "No home folder: settings are kept in memory only";
        return folder;
    }
    // A folder that cannot be created cannot hold settings either: answer none, as the
    // Windows call with its create flag fails, so the settings stay in memory.
    if (!QDir().mkpath(folder)) {
        qCInfo(lcFolders) << "Cannot create the settings folder" << folder
                          << "- settings are kept in memory only";
        return String();
    }
    return folder;
}

String WindowsFolder() {
    String dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // Takes the text before the first colon, so "/etc/a:/etc/b" gives "/etc/a"; an unset variable
    // or a leading colon gives empty, and then /etc/xdg.
    String first = dirs.section(u':', 0, 0);
    return first.isEmpty() ? QStringLiteral("/etc/xdg") : WithoutTrailingDelimiter(first);
}

String TempFolder() {
    String tmp = qEnvironmentVariable("TMPDIR");
    return tmp.isEmpty() ? QStringLiteral("/tmp") : WithoutTrailingDelimiter(tmp);
}

String TempPath() {
    String t = TempFolder();
    // TempFolder ends in '/' only when it is "/" itself, so this check keeps that case from
    // becoming "//".
    return t.endsWith(u'/') ? t : t + u'/';
}

String CurrentFolder() {
    return QDir::currentPath();
}

String PersonalFolder() {
    const String documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location is used only when it exists as a folder; otherwise the home folder is
    // used.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return WithoutTrailingDelimiter(documents);
    const String home = HomeFolder();
    return home.isEmpty() ? home : WithoutTrailingDelimiter(home);
}

BOOL CreateDirectoryA(const char* path, void*) {
    // A null or empty path fails without calling mkdir.
    if (!path || !*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (::mkdir(path, 0777) == 0) {
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    // EEXIST and ENOENT get the two codes named in the header; any other errno goes through
    // WinErrorFromErrno.
    SetLastError(errno == EEXIST   ? ERROR_ALREADY_EXISTS
                 : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                   : WinErrorFromErrno(errno));
    return FALSE;
}
