// The main window's openers of the secondary windows: each window is created
// when its command opens it, with what it needs handed in, shown modally and
// freed when it closes.
#include "shell/TForm1.h"

#include "banks/bank_scan.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"
#include "windows/about_box.h"
#include "windows/canvas_viewer.h"
#include "windows/examples_cleaner.h"
#include "windows/help_window.h"
#include "windows/picture_view.h"
#include "windows/workbook_browser.h"

void TForm1::ShowHelpWindow(const QString& address)
{
    TForm12 help(address.isEmpty() ? HelpTopicAddress(Shell.HelpTopicId) : address);
    platform::showModal(help);
}

void TForm1::ShowAboutBox()
{
    TForm7 about(Shell.LanguageId);
    platform::showModal(about);
}

void TForm1::OpenLargePictureView()
{
    TForm3 view(Shell.ViewerPicture->Picture(), Shell.LanguageId);
    view.move(50, -20);
    platform::showModal(view);
}

void TForm1::OpenCanvasViewer(const QString& name, int width, int height)
{
    TForm13 viewer(Shell.ViewerPicture->Picture(), name, width, height, Shell.LanguageId);
    platform::showModal(viewer);
}

void TForm1::OpenWorkbookBrowser()
{
    // The browser starts at the Images folder of the data root, whatever
    // folder is current; it leaves current the last folder it showed.
    TafficheForm browser(platform::findCaseInsensitive(DataRootFolder() + QStringLiteral("/Images")), Shell.LanguageId);
    platform::showModal(browser);
}

void TForm1::OpenExamplesCleaner()
{
    TForm11 cleaner(DataRootFolder(), Shell.LanguageId);
    platform::showModal(cleaner);
}
