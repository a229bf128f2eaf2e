// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/optionalmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace {

// The program's folder. The program loads its viewer module before any
// application object exists; the system's link to the running executable
// then tells where it lies.
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return self.isEmpty() ? QString() : QFileInfo(self).absolutePath();
}

QStringList searchFolders()
{
    QStringList folders;
    if (const QString app = programFolder(); !app.isEmpty()) {
        folders << app;
#ifdef MAVO_MODULES_FROM_BIN
        // An installed viewer keeps its modules in its own library folder.
        folders << QDir::cleanPath(QDir(app).filePath(QStringLiteral(MAVO_MODULES_FROM_BIN)));
#endif
    }
#ifdef MAVO_MODULE_BUILD_DIR
    folders << QStringLiteral(MAVO_MODULE_BUILD_DIR);
#endif
    return folders;
}

} // namespace

QFunctionPointer OptionalModule::resolve(const QString &name, const char *symbol, QString *error)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<QLibrary>> loaded;
    QMutexLocker lock(&mutex);
    std::shared_ptr<QLibrary> &library = loaded[name];
    if (!library) {
        QString reasons;
        for (const QString &folder : searchFolders()) {
            auto candidate = std::make_shared<QLibrary>(QDir(folder).filePath(name));
            if (candidate->load()) {
                library = candidate;
                break;
            }
            reasons = candidate->errorString();
        }
        if (!library) {
            loaded.remove(name);
            if (error)
                *error = reasons.isEmpty() ? QStringLiteral("%1 not found").arg(name) : reasons;
            return nullptr;
        }
    }
    const QFunctionPointer function = library->resolve(symbol);
    if (!function && error)
        *error = library->errorString();
    return function;
}
