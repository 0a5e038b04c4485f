#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace qztest {

static std::optional<QByteArray> takeEnv(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

static void restoreEnv(const char* name, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

TempHome::TempHome()
    : oldHome_(takeEnv("HOME")), oldHomePath_(takeEnv("HOMEPATH")), oldCurrent_(QDir::currentPath())
{
    qputenv("HOME", QFile::encodeName(dir_.path()));
    qunsetenv("HOMEPATH");
    QDir::setCurrent(dir_.path());
}

TempHome::~TempHome()
{
    QDir::setCurrent(oldCurrent_);
    restoreEnv("HOME", oldHome_);
    restoreEnv("HOMEPATH", oldHomePath_);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString sourceDir()
{
    const QByteArray dir = qgetenv("QZ_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(QZ_DEFAULT_SOURCE_DIR) : QString::fromLocal8Bit(dir);
}

} // namespace qztest
