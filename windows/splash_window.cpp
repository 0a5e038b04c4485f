#include "windows/splash_window.h"

#include "ui_splash_window.h"

#include "platform/font_choice.h"
#include "platform/lazy_icons.h"
#include "platform/paths.h"
#include "platform/screen_fit.h"
#include "platform/tcolor.h"
#include "shell/first_paint_report.h"
#include "shell/state_records.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

// The splash picture lives in the resources of a static library: they are
// registered by hand.
static void initIntroResources()
{
    Q_INIT_RESOURCE(intro);
}

namespace {

const QString SplashPictureFile = QStringLiteral(":/intro/splash.png");

// Buffers of the splash, kept for the program's life: the window-layout
// record it reads and the collection name it shows.
struct SplashBuffers {
    WindowLayoutRecord LayoutCopy = {};
    NameSlot ShownName = {};
};
SplashBuffers Splash;

// Makes the data root current, creating what is missing of it under the
// home folder. Returns false (the current folder unchanged or left in
// Documents) when it cannot be entered.
bool enterDataRoot()
{
    const QString documents = platform::documentsPath();
    if (documents.isEmpty())
        return false;
    if (!platform::setCurrentFolder(documents)) {
        // No Documents folder yet: create it under the home folder rather
        // than putting the data root anywhere else.
        if (!QDir().mkpath(documents) || !platform::setCurrentFolder(documents))
            return false;
    }
    const QString dataRoot = platform::dataRootPath();
    QDir().mkdir(dataRoot);   // usually exists already
    return platform::setCurrentFolder(dataRoot);
}

} // namespace

QString CollectionCaption(const NameSlot& nameSlot)
{
    CopySlot(Splash.ShownName, nameSlot);
    if (SlotCharacterCount(Splash.ShownName) >= MinShownCollectionLength)
        return SlotText(Splash.ShownName);
    return QString::fromUtf8(NoCollectionCaption);
}

TForm8::TForm8(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::TForm8>())
{
    initIntroResources();
    ui_->setupUi(this);
    Image1 = ui_->Image1;
    Label400 = ui_->Label400;
    setFixedSize(362, 558);
    // The system window colour behind everything, the system text colour
    // for the label.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(clWindow));
    colours.setColor(QPalette::WindowText, toQColor(clWindowText));
    setPalette(colours);
    Image1->setPixmap(platform::readPng(SplashPictureFile));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    platform::keepWindowOnScreen(*this);

    // The folder current at start (the installation folder) is current
    // again when the constructor returns.
    const QString startFolder = platform::currentFolder();
    Splash.LayoutCopy = {};
    if (enterDataRoot())
        ReadRecordFile(platform::findCaseInsensitive(platform::currentFolder() + QLatin1Char('/')
                                                     + QLatin1String(WindowLayoutFileName)),
                       &Splash.LayoutCopy, qsizetype(sizeof Splash.LayoutCopy));
    platform::setCurrentFolder(startFolder);

    // The label is the program's first text, in the window font.
    QFont labelFont;
    labelFont.setFamilies(platform::windowFontFamilies());
    labelFont.setPixelSize(13);
    Label400->setFont(labelFont);
    Label400->setText(CollectionCaption(Splash.LayoutCopy.CollectionName));
}

TForm8::~TForm8() = default;

std::unique_ptr<TForm8> ShowSplash()
{
    auto splash = std::make_unique<TForm8>();
    splash->show();
    splash->repaint();
    FirstPaintReport::firstWindowPainted();
    return splash;
}
