// The language pass of the main window: the captions and hints of a
// language's table (texts_<language>.cpp), then the label positions, the
// three list refills, the outline check box and the project-browser tab
// counters, which take their words from the table too.
#include "shell/TForm1.h"
#include "translations/language_pass.h"
#include "translations/language_tables.h"

#include "platform/tspeedbutton.h"
#include "platform/tshape.h"
#include "shell/shell_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QSignalBlocker>
#include <QTabWidget>

#include <functional>

namespace translations {

QObject* NameLookup::operator()(const char* name)
{
    // The key keeps its room from one name to the next.
    key_.resize(0);
    key_.append(QLatin1StringView(name));
    return byName_.value(key_);
}

} // namespace translations

using translations::TextEntry;
using translations::TextProperty;

namespace {

// Left of Label69, Label103, Label99, Label102 by language; -1 leaves it
// (English places Label69 before its table runs).
constexpr int LabelPositions[translations::LanguageCount][4] = {
    {74, 88, 74, 74}, {-1, 88, 82, 90}, {80, 88, 74, 82}, {74, 80, 82, 90}, {74, 88, 82, 90},
};

// The counter words of the project-browser tabs, in the order of TabSheet21
// (no model), TabSheet20 (child), TabSheet19 (woman), TabSheet18 (man).
constexpr const char* CounterKeys[4] = {"TabSheet21.counter", "TabSheet20.counter", "TabSheet19.counter",
                                        "TabSheet18.counter"};

} // namespace

QObject* TForm1::ControlNamed(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    // The forms nothing has used yet are searched too.
    buildAllForms();
    // Menu items with a submenu are the menus' actions; they carry the name.
    const QList<QObject*> all = findChildren<QObject*>(name);
    for (QObject* o : all)
        if (!qobject_cast<QMenu*>(o))
            return o;
    return all.isEmpty() ? nullptr : all.first();
}

void TForm1::TranslateTo(translations::Language languageId)
{
    const LanguagePass pass(*this);
    if (!languageTablesLater_)
        for (const TextEntry& e : translations::LanguageTexts(languageId))
            if (e.property == TextProperty::Caption || e.property == TextProperty::Hint)
                setLanguageText(e.key, e.property, e.text);

    using Label = qz::FormControl<QLabel> TForm1::*;
    const Label positioned[4] = {&TForm1::Label69, &TForm1::Label103, &TForm1::Label99, &TForm1::Label102};
    for (int i = 0; i < 4; ++i) {
        const int left = LabelPositions[translations::LanguageIndex(languageId)][i];
        if (left < 0)
            continue;
        const qz::FormControl<QLabel>& label = std::invoke(positioned[i], this);
        whenLanguageFormBuilt(label, [&label, left] { label->move(left, label->y()); });
    }

    // Refills select without running the lists' change handlers.
    whenLanguageFormBuilt(ListBox5, [this, items = translations::Items("ListBox5", languageId)] {
        const QSignalBlocker quiet(ListBox5);
        ListBox5->clear();
        ListBox5->addItems(items);
        ListBox5->setCurrentRow(0);
    });
    // The mannequin kind chosen for a new mannequin stays chosen: "Créer"
    // applies the language again before the figure is drawn and saved
    // under its kind.
    whenLanguageFormBuilt(ComboBox3, [this, items = translations::Items("ComboBox3", languageId)] {
        const int kind = ComboBox3->currentIndex();
        const QSignalBlocker quiet(ComboBox3);
        ComboBox3->clear();
        ComboBox3->addItems(items);
        ComboBox3->setCurrentIndex(kind < items.size() ? kind : -1);
        if (ComboBox3->isEditable() && ComboBox3->currentIndex() < 0)
            ComboBox3->setEditText(QString());
    });
    // The project filter's label beside it keeps naming the filter the
    // projects were listed with, in the new language.
    whenLanguageFormBuilt(ComboBox1, [this, items = translations::Items("ComboBox1", languageId)] {
        const int listedWith = ComboBox1->findText(Label31->text());
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(items);
        ComboBox1->setCurrentIndex(0);
        if (listedWith >= 0 && listedWith < items.size())
            Label31->setText(items[listedWith]);
    });

    // The outline check box, its colour and its button share a pane.
    whenLanguageFormBuilt(CheckBox8, [this, any = translations::Message("CheckBox8.any", languageId),
                                      selected = translations::Message("CheckBox8.selected", languageId)] {
        const bool onAny = CheckBox8->isChecked();
        CheckBox8->setText(onAny ? any : selected);
        Shape4->setEnabled(!onAny);
        SpeedButton32->setEnabled(!onAny);
    });

    // The counters take the words of the language the switch has set.
    const int32_t counts[4] = {Shell.NoModelProjectCount, Shell.CategoryCounts[2], Shell.CategoryCounts[1],
                               Shell.CategoryCounts[0]};
    using Tab = qz::FormControl<QWidget> TForm1::*;
    const Tab tabs[4] = {&TForm1::TabSheet21, &TForm1::TabSheet20, &TForm1::TabSheet19, &TForm1::TabSheet18};
    for (int i = 0; i < 4; ++i) {
        const qz::FormControl<QWidget>& tab = std::invoke(tabs[i], this);
        whenLanguageFormBuilt(tab, [&tab, caption = QString::number(counts[i]) +
                                                     translations::Message(CounterKeys[i], Shell.LanguageId)] {
            translations::SetCaption(tab, caption);
        });
    }
}
