/*
 * Opens a modal help window whose web view first loads the page that HelpTopicAddress gives for a
 * topic, or an address passed in directly. The topic constructor forwards to the address
 * constructor, so both set the window up the same way.
 */
#include "windows/help_window.h"

#include "ui_help_window.h"

#include "outside/web_view.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "translations/language_tables.h"
#include "windows/window_support.h"

#include <QAction>
#include <QMenuBar>

// Index and FromCommand both lead to the help index; any other topic not listed gives an empty
// address.
QString HelpTopicAddress(int helpTopicId)
{
    switch (helpTopicId) {
    case help_topic::Index:
    case help_topic::FromCommand:
        return TForm1::HelpPageAddress(QStringLiteral("/aide/index.html"));
    case help_topic::PatternMeasures:
        return TForm1::HelpPageAddress(QStringLiteral("/aide/outil_patron.htm#mesureP"));
    case help_topic::PatternExamples:
        return TForm1::HelpPageAddress(QStringLiteral("/exemples_patron.html"));
    default:
        return {};
    }
}

// The address is worked out before delegating.
TForm12::TForm12(int helpTopicId, QWidget* parent) : TForm12(HelpTopicAddress(helpTopicId), parent) {}

TForm12::TForm12(const QString& address, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinMaxButtonsHint),
      ui_(std::make_unique<Ui::TForm12>())
{
    windows::initWindowResources();
    ui_->setupUi(this);
    MainMenu1 = ui_->MainMenu1;
    Close1 = ui_->Close1;
    CppWebBrowser1 = ui_->CppWebBrowser1;
    resize(windows::clientSizeForOuter(728, 442));
    setWindowTitle(translations::Message("windows.help.title"));
    windows::setTexts({{Close1, "windows.help.close", nullptr}}, Shell.LanguageId);
    windows::centreOnScreen(*this);

    // The help site's root address and the :/help resources are handed to the web view before the
    // first page is loaded.
    CppWebBrowser1->setLocalSite(TForm1::HelpPageAddress(QString()), QStringLiteral(":/help"));
    connect(Close1, &QAction::triggered, this, &TForm12::Close1Click);
    CppWebBrowser1->Navigate(address);
}

TForm12::~TForm12() = default;

void TForm12::Close1Click() { close(); }
