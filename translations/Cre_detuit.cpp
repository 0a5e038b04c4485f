// The five language tables of the main window. Each applies its rows of
// texts (texts_<language>.cpp), then the entries whose form all languages
// share: label positions, the three list refills, the outline check box and
// the project-browser tab counters.
#include "shell/TForm1.h"
#include "translations/language_pass.h"
#include "translations/language_tables.h"

#include "platform/tspeedbutton.h"
#include "platform/tshape.h"
#include "shell/Qz6.h"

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

#include <array>
#include <functional>

namespace translations {

namespace {

// A tab sheet's caption is its page's text in the owning page control.
QTabWidget* tabOwner(const QWidget* page, int* index)
{
    // Walks up from the page through QStackedWidget parents only, since a QTabWidget keeps its
    // pages in one; any other ancestor ends the search, and a page the tab widget does not list
    // yields null.
    for (QObject* p = page->parent(); p; p = p->parent()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            *index = tabs->indexOf(const_cast<QWidget*>(page));
            return *index >= 0 ? tabs : nullptr;
        }
        if (!qobject_cast<QStackedWidget*>(p))
            break;
    }
    return nullptr;
}

} // namespace

// Checks run in a fixed order: action text, label text, button text, group-box title, then the tab
// text of a tab page; any other object yields an empty string.
QString CaptionOf(const QObject* control)
{
    if (auto* a = qobject_cast<const QAction*>(control))
        return a->text();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(control))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(control))
        return g->title();
    if (auto* w = qobject_cast<const QWidget*>(control)) {
        int index = -1;
        if (QTabWidget* tabs = tabOwner(w, &index))
            return tabs->tabText(index);
    }
    return {};
}

// Same dispatch as CaptionOf; objects of no listed kind, and widgets that are not tab pages, are
// left unchanged.
void SetCaption(QObject* control, const QString& text)
{
    if (auto* a = qobject_cast<QAction*>(control))
        a->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else if (auto* w = qobject_cast<QWidget*>(control)) {
        int index = -1;
        if (QTabWidget* tabs = tabOwner(w, &index))
            tabs->setTabText(index, text);
    }
}

// byName_ yields null for a name it does not hold.
QObject* NameLookup::operator()(const char* name)
{
    // The key keeps its room from one name to the next.
    key_.resize(0);
    key_.append(QLatin1StringView(name));
    return byName_.value(key_);
}

// Actions and widgets give their tool tip; any other object gives an empty string.
QString HintOf(const QObject* control)
{
    if (auto* a = qobject_cast<const QAction*>(control))
        return a->toolTip();
    if (auto* w = qobject_cast<const QWidget*>(control))
        return w->toolTip();
    return {};
}

void SetHint(QObject* control, const QString& text)
{
    // An action's status tip takes the same text as its tool tip.
    if (auto* a = qobject_cast<QAction*>(control)) {
        a->setToolTip(text);
        a->setStatusTip(text);
    } else if (auto* w = qobject_cast<QWidget*>(control)) {
        // A widget is told of every tool tip set, even one it already
        // shows; the languages' texts mostly find theirs in place.
        if (w->toolTip() != text)
            w->setToolTip(text);
    }
}

// languageId picks a row from 0 to 4 and tab a column from 0 to 3; out-of-range input gives an
// empty word, so the counter caption becomes the bare number.
QString CounterWord(int languageId, int tab)
{
    static const char* const words[5][4] = {
        {" (Sans)", " Enfant(s)", " Femme(s)", " Homme(s)"},
        {" (Without)", " (Children)", " (Wom)", " (Man)"},
        {" (Senza)", "(Bambini)", " (Donna)", " (Uomo)"},
        {"(Nein)", "Child (n)", "Frau (en)", "menschliche (s)"},
        {"(No)", "Niño (s)", "Mujer (s)", "humana (s)"},
    };
    if (languageId < 0 || languageId > 4 || tab < 0 || tab > 3)
        return {};
    return QString::fromUtf8(words[languageId][tab]);
}

} // namespace translations

using translations::TextEntry;
using translations::TextProperty;

// One language's data; applyLanguageTable reads every field on each call.
struct TForm1::LanguageTable {
    // Rows passed to setLanguageText, unless the tables are deferred.
    std::span<const TextEntry> texts;
    // Left of Label69, Label103, Label99, Label102; -1 leaves it.
    int positions[4];
    // The 12 items that refill ListBox5, in order.
    const char* accessories[12];
    // The 3 items that refill ComboBox3.
    const char* mannequinKinds[3];
    // The 5 items that refill ComboBox1.
    const char* projectFilters[5];
    const char* outlineAny;        // CheckBox8 checked
    const char* outlineSelected;   // CheckBox8 unchecked
};

// An empty name returns null before any form is built. Otherwise findChildren searches all
// descendants by object name; the first match that is not a QMenu wins, and a menu is returned
// only when nothing else carries the name.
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

void TForm1::applyLanguageTable(const LanguageTable& table)
{
    // pass lives for the whole call, covering the text rows and every step handed on below.
    const LanguagePass pass(*this);
    // With languageTablesLater_ set, the text rows are skipped here, while the remaining steps
    // still run.
    if (!languageTablesLater_)
        for (const TextEntry& e : table.texts)
            setLanguageText(e.control, e.property, e.text);

    using Label = qz::FormControl<QLabel> TForm1::*;
    const Label positioned[4] = {&TForm1::Label69, &TForm1::Label103, &TForm1::Label99, &TForm1::Label102};
    // A negative position leaves that label where it is; otherwise only its left edge changes and
    // its y is kept.
    for (int i = 0; i < 4; ++i) {
        if (table.positions[i] < 0)
            continue;
        const qz::FormControl<QLabel>& label = std::invoke(positioned[i], this);
        // label refers to a member of this form, so the step stays valid for as long as the form
        // exists, whenever it runs.
        whenLanguageFormBuilt(label, [&label, left = table.positions[i]] { label->move(left, label->y()); });
    }

    // Refills select without running the lists' change handlers.
    whenLanguageFormBuilt(ListBox5, [this, items = std::to_array(table.accessories)] {
        // std::to_array copies the table's string pointers into each lambda, and the blocker holds
        // until the lambda returns, so clearing, adding and selecting emit no signals.
        const QSignalBlocker quiet(ListBox5);
        ListBox5->clear();
        for (const char* item : items)
            ListBox5->addItem(QString::fromUtf8(item));
        ListBox5->setCurrentRow(0);
    });
    whenLanguageFormBuilt(ComboBox3, [this, items = std::to_array(table.mannequinKinds)] {
        const QSignalBlocker quiet(ComboBox3);
        ComboBox3->clear();
        for (const char* item : items)
            ComboBox3->addItem(QString::fromUtf8(item));
        // ComboBox3 is left with no item chosen, and with empty text when editable, while the
        // other two lists select their first entry.
        ComboBox3->setCurrentIndex(-1);
        if (ComboBox3->isEditable())
            ComboBox3->setEditText(QString());
    });
    whenLanguageFormBuilt(ComboBox1, [this, items = std::to_array(table.projectFilters)] {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        for (const char* item : items)
            ComboBox1->addItem(QString::fromUtf8(item));
        ComboBox1->setCurrentIndex(0);
    });

    // The outline check box, its colour and its button share a pane.
    whenLanguageFormBuilt(CheckBox8, [this, any = table.outlineAny, selected = table.outlineSelected] {
        // The caption follows the current checked state; Shape4 and SpeedButton32 are enabled only
        // while the box is unchecked.
        const bool onAny = CheckBox8->isChecked();
        CheckBox8->setText(QString::fromUtf8(onAny ? any : selected));
        Shape4->setEnabled(!onAny);
        SpeedButton32->setEnabled(!onAny);
    });

    // The order pairs each count with a tab: the no-model count with TabSheet21 and counter word
    // 0, CategoryCounts[2] with TabSheet20 and word 1, CategoryCounts[1] with TabSheet19,
    // CategoryCounts[0] with TabSheet18.
    const int32_t counts[4] = {Shell.NoModelProjectCount, Shell.CategoryCounts[2], Shell.CategoryCounts[1],
                               Shell.CategoryCounts[0]};
    using Tab = qz::FormControl<QWidget> TForm1::*;
    const Tab tabs[4] = {&TForm1::TabSheet21, &TForm1::TabSheet20, &TForm1::TabSheet19, &TForm1::TabSheet18};
    for (int i = 0; i < 4; ++i) {
        const qz::FormControl<QWidget>& tab = std::invoke(tabs[i], this);
        // The caption is built when the table is applied, from the current counts and
        // Shell.LanguageId; with 3 projects and language 1, tab 0 reads "3 (Without)".
        whenLanguageFormBuilt(tab, [&tab, caption = QString::number(counts[i]) +
                                                     translations::CounterWord(Shell.LanguageId, i)] {
            translations::SetCaption(tab, caption);
        });
    }
}

void TForm1::TranslateToFrench()
{
    // Built once, on the first call, and reused by every later switch to this language.
    static const LanguageTable table{
        translations::FrenchTexts(),
        {74, 88, 74, 74},
        {"Boutons", "Bottes", "Boucles", "Ceintures", "Chapeaux", "Chaussures", "Colliers",
         "Cravates", "Foulards", "Lunettes", "Noeud", "Sacs"},
        {"Homme", "Femme", "Enfant"},
        {"Tous les Projets", "Type homme", "Type femme", "Type enfant", "Sans mannequin"},
        "Quelconque",
        "Sélection",
    };
    applyLanguageTable(table);
}

void TForm1::TranslateToItalian()
{
    static const LanguageTable table{
        translations::ItalianTexts(),
        {80, 88, 74, 82},
        {" Bottoni ", " Stivali ", " Ricci ", " Cinture ", " Cappelli ", " Scarpe ", " Collane ",
         " Cravatte ", " Foulard ", " Occhiali ", " Nodo ", " Borse "},
        {" Uomo ", " Donna ", " Bambino "},
        {" Tutti i Progetti ", " Tipo uomo ", " Tipo donna ", " Tipo bambino ", " Senza modello "},
        "Qualsiasi",
        "Selezione",
    };
    applyLanguageTable(table);
}

void TForm1::TranslateToEnglish()
{
    // Label69 is placed by the English switch before the table runs.
    static const LanguageTable table{
        translations::EnglishTexts(),
        {-1, 88, 82, 90},
        {"Put", "Boots", "Buckles", "Belts", "Hats", "Shoes", "Necklaces", "Ties", "Scarfs",
         "Glasses", "Knot", "Bags"},
        {"Man", "Woman", "Child"},
        {"All Projects", "Type man", "Type woman", "Type child", " Without model "},
        "Any",
        "Selection",
    };
    applyLanguageTable(table);
}

void TForm1::TranslateToGerman()
{
    static const LanguageTable table{
        translations::GermanTexts(),
        {74, 80, 82, 90},
        {"Buttons", "Boot", "Loops", "Gürtel", "Cap", "Schuhe", "Colliers", "Tie", "Schale",
         "Brille", "Knoten", "Taschen"},
        {"Man", "Frau", "Child"},
        {"Alle Projekte", "Typ Mann", "Typ Frau", "Type Kind", "Ohne Modell"},
        "Any",
        "Auswahl",
    };
    applyLanguageTable(table);
}

void TForm1::TranslateToSpanish()
{
    static const LanguageTable table{
        translations::SpanishTexts(),
        {74, 88, 82, 90},
        {"el Botón ", "la Bota ", "las Vueltas ", "Gürtel ", "el Capotillo ", "Schuhe ",
         "los Collares ", "el Lazo ", "Schale ", "los Brillos ", "Knoten ", "Taschen "},
        {"Hombre", "Mujer", "Niño"},
        {"Todos los proyectos", "Tipo de hombre", "Tipo de mujer", "Tipo de niño", "Sin maniquí"},
        "Cualquiera ",
        "la Selección ",
    };
    applyLanguageTable(table);
}
