// Every window of both programs opens whole on the screen's free area, its
// frame included, and shows its labels whole and apart in every language.
// The suite runs these tests on the test screen and again on a screen
// of 1280 x 800 and one of 1600 x 1000 (QZ_TEST_SCREEN, tests/CMakeLists.txt).

#include "shell/main_window_fixture.h"

#include "animbuilder/imageview.h"
#include "animbuilder/main_window.h"
#include "outside/choosers.h"
#include "platform/bitmap.h"
#include "platform/screen_fit.h"
#include "support/label_faults.h"
#include "support/scripted_dialogs.h"
#include "translations/flipreel_texts.h"
#include "translations/language.h"
#include "windows/about_box.h"
#include "windows/canvas_viewer.h"
#include "windows/examples_cleaner.h"
#include "windows/help_window.h"
#include "windows/picture_reception.h"
#include "windows/picture_view.h"
#include "windows/splash_window.h"
#include "windows/workbook_browser.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <memory>

using qztest::ScriptedDialogs;
using translations::Language;

namespace {

QRect freeArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Where `window` stands with the frame a window manager gives it.
QRect outerOf(const QWidget& window)
{
    const bool frameless = window.windowFlags().testFlag(Qt::FramelessWindowHint);
    return {window.pos(), window.size() + (frameless ? QSize(0, 0) : platform::WindowFrameAllowance)};
}

// The faults of `window` as it shows: beyond the free area, or a label cut
// or over another.
QStringList windowFaults(QWidget& window)
{
    QStringList faults = qztest::labelFaults(&window);
    const QRect outer = outerOf(window);
    if (!freeArea().contains(outer))
        faults << QStringLiteral("%1 x %2 at %3, %4 outside the free area %5 x %6")
                      .arg(outer.width())
                      .arg(outer.height())
                      .arg(outer.x())
                      .arg(outer.y())
                      .arg(freeArea().width())
                      .arg(freeArea().height());
    return faults;
}

struct SecondaryWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>(Language)> make;
};

class WindowsFitTheScreen : public ::testing::Test {
protected:
    qztest::TempHome home_;
    QString root() const { return home_.file(QStringLiteral("Documents/Couturaline")); }
};

} // namespace

// The secondary windows, each opened as the program opens it (modally).
TEST_F(WindowsFitTheScreen, SecondaryWindowsOpenWholeWithTheirLabelsWhole)
{
    QDir().mkpath(root());
    const TBitmap page(827, 1170);
    const SecondaryWindow windows[] = {
        {"about box", [](Language l) { return std::make_unique<TForm7>(l); }},
        {"examples cleaner", [this](Language l) { return std::make_unique<TForm11>(root(), l); }},
        {"large view", [&page](Language l) { return std::make_unique<TForm3>(page, l); }},
        {"canvas viewer",
         [&page](Language l) { return std::make_unique<TForm13>(page, QStringLiteral("canevas"), 827, 1170, l); }},
        {"workbook browser", [this](Language l) { return std::make_unique<TafficheForm>(root(), l); }},
        {"help window", [](Language) { return std::make_unique<TForm12>(QStringLiteral("about:blank")); }},
        {"picture reception",
         [](Language l) {
             // It speaks the interface language of the main window.
             Shell.LanguageId = l;
             return std::make_unique<TForm10>();
         }},
    };
    for (const SecondaryWindow& w : windows)
        for (const Language language : translations::Languages) {
            std::unique_ptr<QWidget> window = w.make(language);
            ScriptedDialogs dialogs;
            QStringList faults;
            dialogs.modal([&faults](QWidget& shown) {
                faults = windowFaults(shown);
                return mrCancel;
            });
            platform::showModal(*window);
            Shell.LanguageId = Language::French;
            EXPECT_TRUE(faults.isEmpty()) << w.name << " in language " << language << ":\n"
                                          << faults.join('\n').toStdString();
        }
}

// The choosers that stand in for the outside libraries.
TEST_F(WindowsFitTheScreen, ChoosersOpenWhole)
{
    QDir().mkpath(root());
    for (void (*chooser)() : {&Donetissu, &Doneaccessoires, &Donemannequin, &configure_outils}) {
        ScriptedDialogs dialogs;
        QStringList faults;
        QString name;
        dialogs.modal([&](QWidget& shown) {
            faults = windowFaults(shown);
            name = shown.objectName();
            return mrCancel;
        });
        dialogs.allowUnused();
        chooser();
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join('\n').toStdString();
    }
}

// The splash and the two programs' main windows, shown as the programs show
// them; the main window's normal size fits too, for a window manager that
// does not maximise it.
TEST_F(WindowsFitTheScreen, MainWindowsAndSplashOpenWhole)
{
    {
        TForm8 splash;
        splash.show();
        const QStringList faults = windowFaults(splash);
        EXPECT_TRUE(faults.isEmpty()) << "splash:\n" << faults.join('\n').toStdString();
    }
    {
        qztest::resetProgramState();
        platform::InstantDelays instant;
        qztest::ScriptedBoxes boxes;
        boxes.answer(IDNO);
        std::unique_ptr<TForm1> form(TForm1::StartUp(TForm1::RestOfForms::Now));
        const QRect normal(form->pos(), form->size() + platform::WindowFrameAllowance);
        EXPECT_TRUE(freeArea().contains(normal)) << normal.width() << " x " << normal.height();
        form->show();
        QApplication::processEvents();
        EXPECT_TRUE(freeArea().contains(form->frameGeometry()));
    }
    // Flipreel with a scenario of one picture.
    const QString scenario = root() + QStringLiteral("/Images_gif");
    QDir().mkpath(scenario);
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(scenario + QStringLiteral("/Image_1.jpg"), "JPG"));
    const QByteArray profile = qgetenv("USERPROFILE");
    qunsetenv("USERPROFILE");
    for (const Language language : translations::Languages) {
        qputenv(translations::FlipreelLanguageVariable, translations::FlipreelLanguageCode(language));
        TMainForm flipreel;
        flipreel.FormCreate();
        flipreel.show();
        QApplication::processEvents();
        const QStringList faults = windowFaults(flipreel);
        EXPECT_TRUE(faults.isEmpty()) << "Flipreel in language " << language << ":\n"
                                      << faults.join('\n').toStdString();
    }
    qunsetenv(translations::FlipreelLanguageVariable);
    if (!profile.isEmpty())
        qputenv("USERPROFILE", profile);
}
