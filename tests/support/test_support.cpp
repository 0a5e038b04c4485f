/*
 * Scoped helpers that put global state back in their destructors: TempHome for HOME, HOMEPATH and
 * the current folder, InstalledScript for the installation folder, ScreenDialogs for the six
 * dialog hooks. Alongside them sit the file helpers and the default hooks that fail any dialog.
 * Each constructor saves the old value before changing it and each destructor restores it, so
 * nested instances must end in reverse order of creation, which scoping gives.
 */
#include "support/test_support.h"

#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace qztest {

// A nullopt tells an unset variable from one set to an empty value, so restoreEnv can unset it
// again rather than set it empty.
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
    // The current folder goes back first; the dir_ member then removes the temporary folder as the
    // object finishes destruction.
    QDir::setCurrent(oldCurrent_);
    restoreEnv("HOME", oldHome_);
    restoreEnv("HOMEPATH", oldHomePath_);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made first; if that fails, the open below fails too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure.
    return f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

InstalledScript::InstalledScript(const QString& folder, const QString& program, const QByteArray& script)
    : previous_(platform::installFolder())
{
    const QString path = folder + QLatin1Char('/') + program;
    // The installation folder changes even when the script could not be made; ok_ tells the test.
    ok_ = QDir().mkpath(folder) && writeFile(path, script) &&
          QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::setInstallFolder(folder);
}

InstalledScript::~InstalledScript()
{
    platform::setInstallFolder(previous_);
}

QString sourceDir()
{
    const QByteArray dir = qgetenv("QZ_SOURCE_DIR");
    // An empty QZ_SOURCE_DIR is treated as unset and falls back to the build-time default.
    return dir.isEmpty() ? QStringLiteral(QZ_DEFAULT_SOURCE_DIR) : QString::fromLocal8Bit(dir);
}

void installUnansweredDialogs()
{
    platform::setMessageBoxResponder([](const platform::MessageBoxRequest& request) {
        ADD_FAILURE() << "unanswered message box \"" << request.title.toStdString() << "\": "
                      << request.text.toStdString();
        return IDCANCEL;
    });
    platform::setModalRunner([](QWidget& window) {
        ADD_FAILURE() << "unanswered modal window " << window.metaObject()->className() << " \""
                      << window.windowTitle().toStdString() << "\"";
        return mrCancel;
    });
    platform::setFileDialogRunner([](platform::FileDialog& dialog) {
        ADD_FAILURE() << "unanswered file dialog \"" << dialog.title.toStdString() << "\" ("
                      << dialog.filter.toStdString() << ")";
        return false;
    });
    platform::setColorDialogRunner([](platform::ColorDialog&) {
        ADD_FAILURE() << "unanswered colour dialog";
        return false;
    });
    platform::setFontDialogRunner([](platform::FontDialog&) {
        ADD_FAILURE() << "unanswered font dialog";
        return false;
    });
    platform::setPrinterSetupRunner([](QPrinter&) {
        ADD_FAILURE() << "unanswered printer setup";
        return false;
    });
}

// Each setter gets an empty function, which installs no hook, and returns the previous one for the
// destructor to put back.
ScreenDialogs::ScreenDialogs()
    : box_(platform::setMessageBoxResponder({})),
      modal_(platform::setModalRunner({})),
      file_(platform::setFileDialogRunner({})),
      color_(platform::setColorDialogRunner({})),
      font_(platform::setFontDialogRunner({})),
      printer_(platform::setPrinterSetupRunner({}))
{
}

ScreenDialogs::~ScreenDialogs()
{
    platform::setMessageBoxResponder(std::move(box_));
    platform::setModalRunner(std::move(modal_));
    platform::setFileDialogRunner(std::move(file_));
    platform::setColorDialogRunner(std::move(color_));
    platform::setFontDialogRunner(std::move(font_));
    platform::setPrinterSetupRunner(std::move(printer_));
}

} // namespace qztest
