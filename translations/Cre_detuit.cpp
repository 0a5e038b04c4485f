// The five language tables of the main window. Each applies its rows of
// texts (texts_<language>.cpp), then the entries whose form all languages
// share: label positions, the three list refills, the outline check box and
// the project-browser tab counters.
#include "shell/TForm1.h"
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
#include <QTabWidget>

namespace translations {

namespace {

// A tab sheet's caption is its page's text in the owning page control.
QTabWidget* tabOwner(const QWidget* page, int* index)
{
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

QObject* NameLookup::operator()(const char* name)
{
    // The key keeps its room from one name to the next.
    key_.resize(0);
    key_.append(QLatin1StringView(name));
    return byName_.value(key_);
}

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

struct TForm1::LanguageTable {
    std::span<const TextEntry> texts;
    // Left of Label69, Label103, Label99, Label102; -1 leaves it.
    int positions[4];
    const char* accessories[12];
    const char* mannequinKinds[3];
    const char* projectFilters[5];
    const char* outlineAny;        // CheckBox8 checked
    const char* outlineSelected;   // CheckBox8 unchecked
};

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

QHash<QString, QObject*> TForm1::ControlsByName()
{
    // The forms nothing has used yet are named too.
    buildAllForms();
    // The first object of each name in the order of the children, a menu
    // only while nothing else carries its name.
    const QList<QObject*> all = findChildren<QObject*>();
    QHash<QString, QObject*> byName;
    // Room for every name at once: a few thousand, which growing by
    // doubling would rehash many times over.
    byName.reserve(all.size());
    for (QObject* o : all) {
        const QString n = o->objectName();
        if (n.isEmpty())
            continue;
        QObject*& found = byName[n];
        if (!found || (qobject_cast<QMenu*>(found) && !qobject_cast<QMenu*>(o)))
            found = o;
    }
    return byName;
}

void TForm1::applyLanguageTable(const LanguageTable& table)
{
    const QHash<QString, QObject*> byName = namesForLanguage();
    translations::NameLookup named(byName);
    for (const TextEntry& e : table.texts) {
        QObject* control = named(e.control);
        // The tables name menu items, never the menus that carry their names.
        if (!control || qobject_cast<QMenu*>(control))
            continue;
        const QString text = QString::fromUtf8(e.text);
        if (e.property == TextProperty::Caption)
            translations::SetCaption(control, text);
        else
            translations::SetHint(control, text);
    }

    QLabel* const positioned[4] = {Label69, Label103, Label99, Label102};
    for (int i = 0; i < 4; ++i)
        if (table.positions[i] >= 0 && positioned[i])
            positioned[i]->move(table.positions[i], positioned[i]->y());

    // Refills select without running the lists' change handlers.
    if (ListBox5) {
        const QSignalBlocker quiet(ListBox5);
        ListBox5->clear();
        for (const char* item : table.accessories)
            ListBox5->addItem(QString::fromUtf8(item));
        ListBox5->setCurrentRow(0);
    }
    if (ComboBox3) {
        const QSignalBlocker quiet(ComboBox3);
        ComboBox3->clear();
        for (const char* item : table.mannequinKinds)
            ComboBox3->addItem(QString::fromUtf8(item));
        ComboBox3->setCurrentIndex(-1);
        if (ComboBox3->isEditable())
            ComboBox3->setEditText(QString());
    }
    if (ComboBox1) {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        for (const char* item : table.projectFilters)
            ComboBox1->addItem(QString::fromUtf8(item));
        ComboBox1->setCurrentIndex(0);
    }

    if (CheckBox8) {
        const bool any = CheckBox8->isChecked();
        CheckBox8->setText(QString::fromUtf8(any ? table.outlineAny : table.outlineSelected));
        if (Shape4)
            Shape4->setEnabled(!any);
        if (SpeedButton32)
            SpeedButton32->setEnabled(!any);
    }

    const int32_t counts[4] = {Shell.NoModelProjectCount, Shell.CategoryCounts[2], Shell.CategoryCounts[1],
                               Shell.CategoryCounts[0]};
    QWidget* const tabs[4] = {TabSheet21, TabSheet20, TabSheet19, TabSheet18};
    for (int i = 0; i < 4; ++i)
        if (tabs[i])
            translations::SetCaption(tabs[i], QString::number(counts[i]) +
                                                  translations::CounterWord(Shell.LanguageId, i));
}

void TForm1::TranslateToFrench()
{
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
