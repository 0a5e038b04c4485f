// The interface language builds no form: what it sets on the controls of a
// form not built yet goes on them when the form is built, so a window whose
// forms wait shows, once they are built, the texts of a window whose forms
// were all built first, whatever the languages chosen in between.

#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "projects/project_state.h"
#include "shell/state_records.h"
#include "translations/language_tables.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <memory>
#include <vector>

using namespace langtest;
using FormId = TForm1::FormId;
using translations::CaptionOf;
using translations::HintOf;

namespace {

QString flag(const char* name, bool on)
{
    return QString::fromLatin1(name) + (on ? QLatin1String("+ ") : QLatin1String("- "));
}

// What the language may set on an object: its texts, items, choices, place
// and states, on one line.
QString textsOf(const QObject* o)
{
    QString line = QString::fromLatin1(o->metaObject()->className()) + u' ' + o->objectName() +
                   QLatin1String(" caption=") + CaptionOf(o) + QLatin1String(" hint=") + HintOf(o) + u' ';
    if (auto* a = qobject_cast<const QAction*>(o)) {
        line += QLatin1String("status=") + a->statusTip() + u' ' + flag("checkable", a->isCheckable()) +
                flag("checked", a->isChecked()) + flag("visible", a->isVisible()) + flag("enabled", a->isEnabled());
        return line;
    }
    auto* w = qobject_cast<const QWidget*>(o);
    if (!w)
        return line;
    const QRect g = w->geometry();
    line += QStringLiteral("at %1,%2 %3x%4 ").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()) +
            flag("hidden", w->isHidden()) + flag("enabled", w->isEnabled());
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        line += flag("checked", b->isChecked());
    if (auto* list = qobject_cast<const QListWidget*>(w)) {
        for (int i = 0; i < list->count(); ++i)
            line += list->item(i)->text() + u'|';
        line += QString::number(list->currentRow());
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            line += combo->itemText(i) + u'|';
        line += QString::number(combo->currentIndex()) + u' ' + combo->currentText();
    }
    if (auto* tabs = qobject_cast<const QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i)
            line += tabs->tabText(i) + u'|';
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        line += edit->toPlainText();
    return line;
}

// Every named object of the window, each after its container, in its
// container's order.
void collectTexts(const QObject* o, QStringList& out)
{
    if (!o->objectName().isEmpty())
        out << textsOf(o);
    for (const QObject* child : o->children())
        collectTexts(child, out);
}

QStringList textsOfWindow(TForm1* form)
{
    QStringList out;
    collectTexts(form, out);
    return out;
}

// Compares line by line, so a failure names the first object that differs.
void expectSameTexts(const QStringList& shown, const QStringList& expected)
{
    ASSERT_EQ(shown.size(), expected.size());
    for (qsizetype k = 0; k < expected.size(); ++k)
        ASSERT_EQ(shown[k], expected[k]) << "object " << k;
}

std::vector<bool> formsBuilt(const TForm1& form)
{
    std::vector<bool> built;
    for (int k = 0; k < TForm1::FormCount; ++k)
        built.push_back(form.formBuilt(FormId(k)));
    return built;
}

// Builds windows with every form at once for as long as it lives.
class FormsAtOnce {
public:
    FormsAtOnce() { TForm1::FormsBuiltWhenUsed = false; }
    ~FormsAtOnce() { TForm1::FormsBuiltWhenUsed = true; }
};

// The state the languages read, as a fresh program has it, with counters
// and a mannequin so that the tab counters and the recall hint show.
void resetState()
{
    Shell = ShellState{};
    Canvas = CanvasState{};
    Memos = MemoState{};
    Effects = EffectState{};
    Banks = BanksState{};
    Projects = ProjectState{};
    Shell.NoModelProjectCount = 2;
    Shell.CategoryCounts[0] = 3;
    Shell.CategoryCounts[1] = 5;
    Canvas.MannequinNumber = 1;
}

} // namespace

TEST(LanguageWhenBuilt, SwitchesWhileFormsWaitGiveTheTextsOfAWindowBuiltFirst)
{
    qztest::TempHome home;
    // Each language writes the settings record there.
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("Documents"))));
    struct Case {
        const char* name;
        std::vector<int> languages;
        // Uses forms after the first language, before the next ones.
        void (*useBetween)(TForm1*);
    };
    const Case cases[] = {
        {"French", {French}, nullptr},
        {"English", {English}, nullptr},
        {"Italian", {Italian}, nullptr},
        {"German", {German}, nullptr},
        {"Spanish", {Spanish}, nullptr},
        // English moves Label69 and shows its own menu bar; Italian lays
        // itself over French.
        {"Italian, German, English", {Italian, German, English}, nullptr},
        {"English, Spanish, French", {English, Spanish, French}, nullptr},
        // Forms built between two languages: the later one finds them
        // built, the earlier one's texts waiting for the rest.
        {"German, then the twins' forms, Italian",
         {German, Italian},
         [](TForm1* form) {
             for (QWidget* pane : std::initializer_list<QWidget*>{form->sPanel83, form->sPanel26, form->sPanel24,
                                                                  form->PageControl3})
                 EXPECT_NE(pane, nullptr);
         }},
        {"English, then the copies' forms, Spanish",
         {English, Spanish},
         [](TForm1* form) {
             for (QWidget* pane : std::initializer_list<QWidget*>{form->sPanel69, form->sPanel82, form->sPanel90,
                                                                  form->PageControl1})
                 EXPECT_NE(pane, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&c](TForm1* form, bool checkWaiting) {
            for (std::size_t k = 0; k < c.languages.size(); ++k) {
                const std::vector<bool> before = formsBuilt(*form);
                runLanguage(form, c.languages[k]);
                if (checkWaiting)
                    EXPECT_EQ(formsBuilt(*form), before) << "a language built a form";
                if (k == 0 && c.useBetween)
                    c.useBetween(form);
            }
        };
        QStringList atOnce;
        {
            FormsAtOnce eager;
            resetState();
            std::unique_ptr<TForm1> form(new TForm1);
            run(form.get(), false);
            atOnce = textsOfWindow(form.get());
        }
        resetState();
        std::unique_ptr<TForm1> form(new TForm1);
        ASSERT_FALSE(form->formBuilt(FormId::sPanel83));
        ASSERT_FALSE(form->formBuilt(FormId::PageControl1));
        run(form.get(), true);
        form->buildAllForms();
        expectSameTexts(textsOfWindow(form.get()), atOnce);
    }
}

// The texts the program starts with in each saved language, its forms
// built as they are used, are those of a start that builds every form first.
class LanguageWhenBuiltAtStart : public qztest::MainWindowTest {};

TEST_F(LanguageWhenBuiltAtStart, TheSavedLanguageGivesTheTextsOfAStartThatBuildsEveryFormFirst)
{
    for (int language : {French, English, Italian, German, Spanish}) {
        SCOPED_TRACE(language);
        QStringList atOnce;
        {
            qztest::TempHome home;
            SettingsRecord record{};
            record.LanguageId = language;
            ASSERT_TRUE(qztest::writeFile(home.file(QStringLiteral("Documents/para_windows_2.bin")),
                                          QByteArray(reinterpret_cast<const char*>(&record), sizeof record)));
            FormsAtOnce eager;
            build();
            atOnce = textsOfWindow(form_.get());
            form_.reset();
        }
        qztest::TempHome home;
        SettingsRecord record{};
        record.LanguageId = language;
        ASSERT_TRUE(qztest::writeFile(home.file(QStringLiteral("Documents/para_windows_2.bin")),
                                      QByteArray(reinterpret_cast<const char*>(&record), sizeof record)));
        build();
        ASSERT_EQ(Shell.LanguageId, language);
        expectSameTexts(textsOfWindow(form_.get()), atOnce);
        form_.reset();
    }
}

// The table of names tells the form of every object a form names without
// building it: each such object stands in that form, and nothing else does.
TEST(LanguageWhenBuilt, EveryNameOfTheFormsTellsItsForm)
{
    qztest::TempHome home;
    std::unique_ptr<TForm1> form(new TForm1);
    EXPECT_EQ(TForm1::formOfName("Label69"), FormId::PageControl1);
    EXPECT_EQ(TForm1::formOfName("sPanel82"), FormId::sPanel82);   // a form's root
    EXPECT_EQ(TForm1::formOfName("A1"), FormId::MainMenu1);         // an item with a submenu
    EXPECT_EQ(TForm1::formOfName("A1_menu"), FormId::MainMenu1);    // its submenu
    EXPECT_EQ(TForm1::formOfName("MenuItem313"), FormId::MainMenu2);
    EXPECT_FALSE(TForm1::formOfName("sStatusBar1_Panel0"));        // made by the program
    EXPECT_FALSE(TForm1::formOfName(""));
    EXPECT_FALSE(TForm1::formOfName("Label"));   // a prefix of names, no name itself
    EXPECT_FALSE(form->formBuilt(FormId::PageControl1));

    form->buildAllForms();
    int named = 0;
    for (QObject* o : form->findChildren<QObject*>()) {
        const std::optional<FormId> of = TForm1::formOfName(o->objectName().toStdString());
        if (!of || *of == FormId::Window)
            continue;
        ++named;
        const QObject* root = form->findChild<QObject*>(QString::fromLatin1(TForm1::formName(*of)));
        ASSERT_NE(root, nullptr) << TForm1::formName(*of);
        const QObject* up = o;
        while (up && up != root)
            up = up->parent();
        EXPECT_EQ(up, root) << o->objectName().toStdString() << " is not in " << TForm1::formName(*of);
    }
    EXPECT_GT(named, 1000);
}
