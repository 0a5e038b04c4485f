#pragma once
// The help window: a resizable modal window whose web view loads one help
// page, chosen by the help topic when the window is created; the user then
// browses freely in it. Its one menu item closes it.

#include <QDialog>
#include <QString>

#include <memory>

class QAction;
class QMenuBar;
class TCppWebBrowser;
namespace Ui {
class TForm12;
}

// The topics the commands ask for.
namespace help_topic {
inline constexpr int Index = 1;          // the help index
inline constexpr int FromCommand = 2;    // the help request and the examples cleaner
inline constexpr int PatternExamples = 12;
inline constexpr int PatternMeasures = 16;
} // namespace help_topic

// The address of a help topic on the help site; empty for a topic that has
// no page. The commands' topic shows the help index.
QString HelpTopicAddress(int helpTopicId);

class TForm12 : public QDialog {
    Q_OBJECT

public:
    explicit TForm12(int helpTopicId, QWidget* parent = nullptr);
    // Opened on the help page of `address` (the help site's own address).
    explicit TForm12(const QString& address, QWidget* parent = nullptr);
    ~TForm12() override;

    QMenuBar* MainMenu1 = nullptr;
    QAction* Close1 = nullptr;
    TCppWebBrowser* CppWebBrowser1 = nullptr;

    void Close1Click();

private:
    std::unique_ptr<Ui::TForm12> ui_;
};
