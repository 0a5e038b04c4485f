// The window side of the window-layout record (stat7.fig): the floating
// panels, the collection and year, the browser tab, the display mode and the
// page-format controls, read from and applied to the main window.
#include "shell/TForm1.h"

#include "shell/state_records.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Adapts the main window to WindowLayoutTarget for one save or restore call, with each record
// field read from or written to one widget of the form.
class MainWindowLayout final : public WindowLayoutTarget {
public:
    explicit MainWindowLayout(TForm1& form) : form_(form) {}

    // Qt's isHidden reports only an explicit hide, so a panel inside a hidden parent still counts
    // as visible here.
    bool panelVisible(int panel) const override { return !widget(panel)->isHidden(); }
    // In the coordinates of the panel's own parent, where it reopens.
    int panelLeft(int panel) const override { return form_.PlaceInItsHome(widget(panel)).x(); }
    int panelTop(int panel) const override { return form_.PlaceInItsHome(widget(panel)).y(); }
    // Moving before showing makes the panel appear straight at the saved spot rather than first at
    // its old position.
    void showPanelAt(int panel, int left, int top) override
    {
        QWidget* w = widget(panel);
        w->move(left, top);
        w->show();
    }
    int collectionItemIndex() const override { return form_.ListBox3->currentRow(); }
    void selectFirstCollectionItem() override
    {
        // An empty collection list is left with no current row.
        if (form_.ListBox3->count() > 0)
            form_.ListBox3->setCurrentRow(0);
    }
    QString selectedCollectionText() const override
    {
        const QListWidgetItem* item = form_.ListBox3->currentItem();
        // A list can have a current item that is not selected, and that case yields an empty
        // string, as does having no current item.
        return item && item->isSelected() ? item->text() : QString();
    }
    QString selectedYearText() const override
    {
        // An index of -1 means no year is chosen, and this returns an empty string rather than
        // whatever text the combo shows.
        return form_.ComboBox7->currentIndex() >= 0 ? form_.ComboBox7->currentText() : QString();
    }
    int activeBrowserTab() const override
    {
        const QWidget* page = form_.PageControl15->currentWidget();
        const QWidget* const tabs[] = {form_.TabSheet18, form_.TabSheet19, form_.TabSheet20, form_.TabSheet21};
        // Tabs are numbered 0 to 3 in the order TabSheet18 to TabSheet21; any other current page,
        // or none, gives -1.
        for (int k = 0; k < 4; ++k)
            if (page == tabs[k])
                return k;
        return -1;
    }
    bool modeMenuChecked() const override { return form_.ModeMenu1->isChecked(); }
    bool modeMenuImagesChecked() const override { return form_.ModeMenuImages1->isChecked(); }
    // Restoring goes through the click handlers so that the menu's own effects run, not just its
    // check mark.
    void applyModeMenu() override { form_.ModeMenu1Click(); }
    void applyModeMenuImages() override { form_.ModeMenuImages1Click(); }
    bool pageFormatRemembered() const override { return form_.CheckBox17->isChecked(); }
    void setPageFormatRemembered(bool on) override { form_.CheckBox17->setChecked(on); }
    void checkMannequinFormat() override { form_.RadioButton10->setChecked(true); }

private:
    // Record order: Panel13, sPanel12, sPanel15, sPanel59, sPanel10.
    QWidget* widget(int panel) const
    {
        // The panel must be 0 to FloatingPanelCount - 1, because the index is used without a
        // check.
        QWidget* const panels[FloatingPanelCount] = {form_.Panel13, form_.sPanel12, form_.sPanel15, form_.sPanel59,
                                                     form_.sPanel10};
        return panels[panel];
    }

    // Held by reference, so the adapter must not outlive the form.
    TForm1& form_;
};

} // namespace

void TForm1::SaveWindowLayout()
{
    // The global qualifier on the next line is needed because this member's name hides the free
    // function of the same name.
    MainWindowLayout layout(*this);
    ::SaveWindowLayout(layout);
}

void TForm1::RestoreWindowLayout()
{
    MainWindowLayout layout(*this);
    ::RestoreWindowLayout(layout);
}
