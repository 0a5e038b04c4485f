// Every caption of the window in every interface language: once a language
// is applied, no control or menu item that language shows keeps its French
// caption (but the reviewed ones that read alike), and switching back to
// French brings every French caption back.

#include "shell/main_window_fixture.h"
#include "translations/language_test_support.h"

#include "canvas/canvas_state.h"
#include "translations/interface_texts.h"
#include "platform/tspeedbutton.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QRegularExpression>

#include <cstring>
#include <map>
#include <set>
#include <span>

using namespace langtest;
using qztest::MainWindowTest;
using translations::CaptionOf;
using translations::HintOf;

namespace {

// Captions that read the same in French and in a language (letters: e
// English, i Italian, g German, s Spanish), each reviewed.
struct SameCaption {
    // The object name of a control or menu item, as the first column of the controls fixture gives
    // it and as form->ControlNamed looks it up.
    const char* control;
    // Letters from e, i, g and s, in any order; reviewedIn only tests whether the language's
    // letter occurs, so a language left out keeps the check for that control.
    const char* languages;
    // Read by no code here; it only records why the matching text is accepted.
    const char* reason;
};

// The exceptions the caption test accepts. Each entry excuses a control only in its listed
// languages: C1 with "i" may keep its French caption in Italian, but an unchanged French caption
// in English, German or Spanish is still reported.
const SameCaption sameCaptions[] = {
    // Names, sizes, shortcuts and codes, written alike in every language.
    {"A3100", "igs", "paper size and scale"},
    {"Proportion751", "igs", "paper size and scale"},
    {"Proportion1001", "igs", "paper size and scale"},
    {"Proportion1502", "igs", "paper size and scale"},
    {"RadioButton10", "eigs", "page size in pixels"},
    {"GroupBox1", "eigs", "page size in pixels"},
    {"sLabel100", "eigs", "ruler read-out"},
    {"sLabel105", "eigs", "ruler read-out"},
    {"sSpeedButton111", "eigs", "a shortcut"},
    {"SpeedButton201", "eigs", "a shortcut"},
    {"sButton1", "eigs", "'Ok' reads alike"},
    {"sSpeedButton16000", "eigs", "'OK' reads alike"},
    {"SpeedButton208_gif", "eigs", "the name of the picture format"},
    {"sSpeedButton127", "eigs", "the name of the relief effect"},
    {"C1", "i", "'Diaporama' is Italian too; the companion program's name follows"},
    {"RceptionIllustratorA41", "igs", "names of programs and paper sizes"},
    {"RceptionIllustratorA31", "igs", "names of programs and paper sizes"},
    {"RceptionPhotoshopA41", "igs", "names of programs and paper sizes"},
    {"RceptionPhotoshopA31", "igs", "names of programs and paper sizes"},
    {"Aero121", "igs", "names of the airbrush stamps"},
    {"Aero131", "igs", "names of the airbrush stamps"},
    {"Aero201", "igs", "names of the airbrush stamps"},
    {"Aero221", "igs", "names of the airbrush stamps"},
    {"Aero231", "igs", "names of the airbrush stamps"},
    {"Aero31", "igs", "names of the airbrush stamps"},
    {"Aero41", "igs", "names of the airbrush stamps"},
    {"Aero51", "igs", "names of the airbrush stamps"},
    {"Aero61", "igs", "names of the airbrush stamps"},
    {"Aero71", "igs", "names of the airbrush stamps"},
    {"Aero81", "igs", "names of the airbrush stamps"},
    // Words that are the same in the language.
    {"Label10", "e", "'Face' is English too"},
    {"Label73", "e", "'Collection' is English too"},
    {"Impression2", "e", "'Impression' is the English caption this item is given"},
    {"RadioButton200", "e", "'Double' is English too"},
    {"RadioButton100", "e", "'Simple' is English too"},
    {"RadioButton6", "eg", "'Zone' is English and German too"},
    {"SpeedButton99", "eg", "'Zone' is English and German too"},
    {"sSpeedButton117", "eg", "'Zone' is English and German too"},
    {"sCheckBox7", "eg", "'Transparent' is English and German too"},
    {"sCheckBox9", "eigs", "'Base' reads alike"},
    {"sRadioButton10", "s", "'Elipse' is Spanish"},
    {"Crayons1", "g", "the German menu bar keeps the word 'Crayons' for its pencil menu"},
    {"Sauver1", "s", "the Spanish menu keeps the save item's French caption and shortcut"},
    // Texts that follow a state, written by their own commands.
    {"sLabel9", "eigs", "the memo state label, written by the memo list in the interface language"},
    {"Label100", "eigs", "written by its command"},
    {"Label31", "eigs", "the project filter's choice, written by the recall panel"},
    {"Label46", "eigs", "a file name"},
    {"Label49", "eigs", "a file name"},
    {"Label181", "eigs", "hidden"},
    {"Label232", "eigs", "written by the volume pane in French or English each time it opens"},
    {"Label241", "eigs", "written by the volume pane in French or English each time it opens"},
    {"Label244", "eigs", "written by the volume pane in French or English each time it opens"},
    {"Label245", "eigs", "written by the volume pane in French or English each time it opens"},
    {"DisplayoftheNameoftheFile1", "eigs", "an item of the hidden menu bar"},
    // English texts that the window shows in every language.
    {"last_memo", "eigs", "English caption in every language"},
    {"rappel_memo", "eigs", "English caption in every language"},
    {"sSpeedButton51", "eigs", "English caption in every language"},
    {"sCheckBox11", "eigs", "English caption in every language"},
    {"sCheckBox12", "eigs", "English caption in every language"},
    {"SpeedButton167", "eigs", "English caption in every language"},
    {"SpeedButton168", "eigs", "English caption in every language"},
    {"SpeedButton178", "eigs", "English caption in every language"},
    {"SpeedButton179", "eigs", "English caption in every language"},
    {"sSpeedButton119", "eigs", "English caption in every language"},
    {"SpeedButton186", "eigs", "English caption in every language"},
    {"SpeedButton188", "eigs", "English caption in every language"},
    {"SpeedButton760", "eigs", "English caption in every language"},
    {"sSpeedButton128_fermer", "eigs", "English caption in every language"},
    {"sSpeedButton129_sup", "eigs", "English caption in every language"},
    {"sSpeedButton138_sup", "eigs", "English caption in every language"},
    {"sSpeedButton160", "eigs", "English caption in every language"},
    {"sSpeedButton280", "eigs", "English caption in every language"},
    {"sSpeedButton75", "eigs", "English caption in every language"},
    {"sWebLabel4", "eigs", "English caption in every language"},
    {"sWebLabel5", "eigs", "English caption in every language"},
    {"Tosuppress1", "eigs", "English caption in every language"},
    {"Label189", "eigs", "English caption in every language"},
    {"Label192", "eigs", "English caption in every language"},
    {"Label197", "eigs", "English caption in every language"},
    {"Label198", "eigs", "English caption in every language"},
    {"bouton_fermer", "eigs", "the group pane's 'Close', English in every language"},
    {"sSpeedButton138", "eigs", "the scenario list's 'Close', English in every language"},
};

// A linear scan shared by the caption and hint lists. It is true when an entry's control equals
// the name exactly, with no prefix match, and its letters contain the language. Duplicate entries
// do no harm, since the first match returns.
bool reviewedIn(std::span<const SameCaption> list, const QString& control, char language)
{
    for (const SameCaption& s : list)
        if (control == QLatin1String(s.control) && std::strchr(s.languages, language))
            return true;
    // No entry names this control for this language, so an unchanged French text counts as a
    // failure.
    return false;
}

// The caption test's lookup; the hint test calls reviewedIn with sameHints directly.
bool reviewed(const QString& control, char language)
{
    return reviewedIn(sameCaptions, control, language);
}

// Reads the control names from the fixture table: the first line is a header and is skipped, and
// each other non-empty line contributes the text before its first tab.
QStringList fixtureControls()
{
    QStringList names;
    QFile f(qztest::sourceDir() + "/tests/fixtures/tform1_controls.tsv");
    // An unreadable fixture yields an empty list rather than a failure here; the callers' count
    // assertions report it instead.
    if (!f.open(QIODevice::ReadOnly))
        return names;
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Starts at 1 to pass the header. Empty lines, such as the one after a final newline, give no
    // name.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            names << QString::fromLatin1(lines[i].split('\t').value(0));
    return names;
}

} // namespace

using InterfaceTexts = MainWindowTest;
using translations::Language;

// Records every fixture control's French caption, then applies each other language and reports
// captions left in French. After each language it switches back and demands the French captions
// exactly.
TEST_F(InterfaceTexts, NoShownCaptionKeepsItsFrenchTextAndFrenchComesBack)
{
    TForm1* form = build();
    Canvas.MannequinNumber = 0;   // no project texts in the way of the tables
    const QStringList names = fixtureControls();
    // A count this low means the fixture was not read, and every loop below would check nothing.
    ASSERT_GT(names.size(), 1000) << "tests/fixtures/tform1_controls.tsv not read";

    // Which actions belong to which menu bar; the loops use these sets to skip the bar a language
    // does not show and to judge the English bar by its words.
    std::set<const QObject*> frenchBar, englishBar;
    langtest::collectActions(form->MainMenu1->actions(), frenchBar);
    langtest::collectActions(form->MainMenu2->actions(), englishBar);

    // French is applied first so the recorded captions are the French ones every later comparison
    // is made against.
    runLanguage(form, French);
    // Keyed by name, so each language walks the controls in the same sorted order. Only names
    // ControlNamed resolves are kept, so the later lookups find a control.
    std::map<QString, QString> french;
    for (const QString& name : names)
        if (QObject* control = form->ControlNamed(name))
            french[name] = CaptionOf(control);

    // Accented letters or common French words. This is used only for the English bar, whose
    // captions are never French to begin with, so equality with the recorded caption cannot show a
    // missed translation there.
    static const QRegularExpression frenchWords(
        QStringLiteral("[éèêàçôû]|\\b(de|du|des|la|le|les|Copier|Coller|Rappel|Nettoyage|Dernier|Projets)\\b"));
    // Each language paired with the letter used in sameCaptions.languages.
    const std::pair<Language, char> languages[] = {{English, 'e'}, {Italian, 'i'}, {German, 'g'}, {Spanish, 's'}};
    for (const auto& [language, letter] : languages) {
        runLanguage(form, language);
        int looked = 0;
        for (const auto& [name, frenchCaption] : french) {
            QObject* control = form->ControlNamed(name);
            // A menu bar shows in its languages only.
            if ((language == English && frenchBar.count(control)) ||
                (language != English && englishBar.count(control)))
                continue;
            const QString caption = CaptionOf(control);
            // Captions without words are neither checked nor counted.
            if (!hasWords(caption))
                continue;
            // Only compared captions are counted, so the check at the end of the language shows
            // the skips did not leave the test nearly empty.
            ++looked;
            // The English bar's own captions are English: a French one
            // shows by its accents and words.
            const bool staysFrench = englishBar.count(control) ? frenchWords.match(caption).hasMatch()
                                                          : caption.trimmed() == frenchCaption.trimmed();
            // An unchanged caption fails only when no reviewed entry names this control for this
            // letter.
            if (staysFrench && !reviewed(name, letter)) {
                ADD_FAILURE() << name.toStdString() << " keeps its French caption \"" << caption.toStdString()
                              << "\" in language " << letter;
            }
        }
        // At least 401 captions with words must be compared in each language.
        EXPECT_GT(looked, 400) << letter;

        // Back in French (the English bar is not shown then).
        runLanguage(form, French);
        // After every language, each recorded caption must return exactly, not merely up to
        // surrounding spaces. English bar items are excluded, since that bar is hidden in French.
        for (const auto& [name, frenchCaption] : french) {
            QObject* control = form->ControlNamed(name);
            if (englishBar.count(control))
                continue;
            // Exact comparison, unlike the trimmed one used when looking for French captions, so
            // lost or added spaces also fail.
            EXPECT_EQ(CaptionOf(control), frenchCaption)
                << name.toStdString() << " after language " << letter << " and French again";
        }
    }
}

// Hints that read the same in French and in a language, each reviewed.
const SameCaption sameHints[] = {
    {"SpeedButton179", "eigs", "'New route', English in every language"},
    {"sSpeedButton126", "eigs", "'Put the image in grayscale', English in every language"},
    {"SpeedButton210", "eigs", "written by the automatic-scrolling switch in the interface language"},
    {"toutes_zone", "eigs", "written by the volume pane's group box in French or English"},
    {"ScrollBox1", "eigs", "written by the new-project command in the language of that time"},
    {"ScrollBox2", "eigs", "written by the new-project command in the language of that time"},
    {"ScrollBox4", "eigs", "written by the new-project command in the language of that time"},
    {"SpeedButton52", "eigs", "the name of the last fabric's file"},
    {"sSpeedButton69", "e", "'Violet' is English too"},
    {"UpDown1", "i", "' Up/Down ' is the Italian table's hint"},
    {"UpDown2", "i", "' Up/Down ' is the Italian table's hint"},
    {"UpDown9", "i", "' Up/Down ' is the Italian table's hint"},
};

// Same round trip as the caption test, applied to tool tips. Only widgets whose French hint has
// words are recorded, and menu items are left out by the QWidget cast.
TEST_F(InterfaceTexts, NoHintKeepsItsFrenchTextAndFrenchComesBack)
{
    TForm1* form = build();
    Canvas.MannequinNumber = 0;
    const QStringList names = fixtureControls();
    ASSERT_GT(names.size(), 1000);

    runLanguage(form, French);
    std::map<QString, QString> french;
    // The tool tips of the controls (a menu shows none of its items').
    for (const QString& name : names)
        if (auto* control = qobject_cast<QWidget*>(form->ControlNamed(name)); control && hasWords(HintOf(control)))
            french[name] = HintOf(control);
    // At least 301 hints must be recorded, or the loops below would check too little.
    ASSERT_GT(french.size(), 300u);

    // Every language gives every hint its own text.
    const std::pair<Language, char> languages[] = {{English, 'e'}, {Italian, 'i'}, {German, 'g'}, {Spanish, 's'}};
    for (const auto& [language, letter] : languages) {
        runLanguage(form, language);
        for (const auto& [name, frenchHint] : french) {
            const QString hint = HintOf(form->ControlNamed(name));
            // Trimmed comparison: a hint that differs from the French only by surrounding spaces
            // still counts as unchanged.
            if (hint.trimmed() == frenchHint.trimmed() && !reviewedIn(sameHints, name, letter))
                ADD_FAILURE() << name.toStdString() << " keeps its French hint \"" << hint.toStdString()
                              << "\" in language " << letter;
        }
        // Back to French before the next language, so each language starts from French and the
        // exact restoration is checked every round.
        runLanguage(form, French);
        for (const auto& [name, frenchHint] : french)
            EXPECT_EQ(HintOf(form->ControlNamed(name)), frenchHint)
                << name.toStdString() << " after language " << letter << " and French again";
    }
    // The undo buttons of the panes speak as the tables' undo button does.
    runLanguage(form, German);
    // Both undo buttons must carry the same text, and the next line pins that text to the German
    // words.
    EXPECT_EQ(form->SpeedButton110->toolTip(), form->SpeedButton50->toolTip());
    EXPECT_EQ(form->SpeedButton110->toolTip(), QString::fromUtf8("Löschen der letzten Änderung"));
}

// The memo state label reads "Etat :" until a memo is picked, then the lock
// state; both follow the language.
TEST_F(InterfaceTexts, TheMemoStateLabelFollowsTheLanguage)
{
    // The label's starting text and a memo's lock state are both translated, whichever language
    // wrote the current text.
    TForm1* form = build();
    runLanguage(form, English);
    EXPECT_EQ(form->sLabel9->text(), QStringLiteral("State:"));
    runLanguage(form, French);
    EXPECT_EQ(form->sLabel9->text(), QStringLiteral("Etat :"));
    // A locked memo's French text, set directly; the next switch must translate it rather than
    // leave it.
    form->sLabel9->setText(QString::fromUtf8("Etat du MEMO : Verrouillé"));
    runLanguage(form, German);
    // The expected German and Spanish texts keep leading and trailing spaces, so the translated
    // text must carry them too.
    EXPECT_EQ(form->sLabel9->text(), QString::fromUtf8(" Staat der MITTEILUNG: Schloß "));
    runLanguage(form, Spanish);
    EXPECT_EQ(form->sLabel9->text(), QString::fromUtf8(" Estado del MEMORÁNDUM: Cerrado con llave "));
    // English text set directly, so Italian and then French are reached from a text that was never
    // French.
    form->sLabel9->setText(QStringLiteral(" State of the MEMO: Free"));
    runLanguage(form, Italian);
    EXPECT_EQ(form->sLabel9->text(), QString::fromUtf8(" Stato del Memo: Liberato"));
    runLanguage(form, French);
    EXPECT_EQ(form->sLabel9->text(), QString::fromUtf8("Etat du MEMO : Libéré"));
}

// The mannequin label of a project without a mannequin follows the
// language; a mannequin's name stays.
TEST_F(InterfaceTexts, TheNoMannequinWordFollowsTheLanguage)
{
    TForm1* form = build();
    runLanguage(form, French);
    // The French word for no mannequin; each language in turn must replace it, ending back at
    // French.
    form->Label100->setText(QStringLiteral("Aucun"));
    const std::pair<Language, const char*> words[] = {
        {English, "None"}, {German, "Keine"}, {Spanish, "Ninguno"}, {Italian, "Nessuno"}, {French, "Aucun"}};
    for (const auto& [language, word] : words) {
        runLanguage(form, language);
        EXPECT_EQ(form->Label100->text(), QString::fromLatin1(word)) << language;
    }
    // A name missing from the tables must come through the switch unchanged.
    form->Label100->setText(QStringLiteral("femme_12"));
    runLanguage(form, English);
    EXPECT_EQ(form->Label100->text(), QStringLiteral("femme_12"));
}

// The background picture's search button shows its glyph only, in every
// language.
TEST_F(InterfaceTexts, TheGlyphButtonOfTheBackgroundShowsNoCaption)
{
    TForm1* form = build();
    // German is applied repeatedly between other languages, so a caption that returned on a
    // repeated switch would be caught.
    for (const Language language : {French, German, Spanish, German, English, German, Italian}) {
        runLanguage(form, language);
        EXPECT_TRUE(form->sSpeedButton128->text().isEmpty()) << language;
        EXPECT_FALSE(form->sSpeedButton128->toolTip().isEmpty()) << language;
    }
}

TEST_F(InterfaceTexts, TheStatusBarsFileLineFollowsTheLanguage)
{
    TForm1* form = build();
    // The status bar panel that shows the file line.
    QLabel* line = form->StatusPanel(4);
    runLanguage(form, French);
    // With no file, each language shows its placeholder ending in "...".
    EXPECT_EQ(line->text(), QStringLiteral("Fichier-> ..."));
    runLanguage(form, English);
    EXPECT_EQ(line->text(), QStringLiteral("File-> ..."));
    // A French line naming a file; each language must swap only the prefix and keep "robe.jpg".
    line->setText(QStringLiteral("Fichier-> robe.jpg"));
    const std::pair<Language, const char*> lines[] = {
        {English, "File-> robe.jpg"}, {Spanish, "El archivo -> robe.jpg"}, {German, "Akte-> robe.jpg"},
        {Italian, "Schedario-> robe.jpg"}, {French, "Fichier-> robe.jpg"}};
    for (const auto& [language, text] : lines) {
        runLanguage(form, language);
        EXPECT_EQ(line->text(), QString::fromUtf8(text)) << language;
    }
    // Another text in the panel stays as it is.
    line->setText(QStringLiteral("Zone"));
    runLanguage(form, English);
    EXPECT_EQ(line->text(), QStringLiteral("Zone"));
}

// The file line is told by its prefix as this pattern reads it: any white
// space, a file word of a language, any white space, "->", any white space.
TEST(InterfaceTextsData, TheFileLineIsToldByItsPrefixAsThePatternReadsIt)
{
    // The rule FileLineIn must agree with, for any text and language. For example, "File->File->
    // robe.jpg" loses only its first "File->", leaving "File-> robe.jpg" after the language's file
    // word.
    static const QRegularExpression prefix(
        QStringLiteral("^\\s*(Fichier|File|Schedario|Akte|Kartei|El archivo|Archivo)\\s*->\\s*"));
    // With no prefix, the text is unchanged. An empty or "..." remainder gives the placeholder.
    // Otherwise the result is the file_line message plus the trimmed remainder, so "Archivo ->
    // robe.jpg " gives that message followed by "robe.jpg".
    const auto expected = [](const QString& shown, Language language) {
        const QRegularExpressionMatch match = prefix.match(shown);
        if (!match.hasMatch())
            return shown;
        const QString rest = shown.mid(match.capturedLength()).trimmed();
        if (rest.isEmpty() || rest == QLatin1String("..."))
            return translations::FileLinePlaceholder(language);
        return translations::Message("projects.file_line", language) + rest;
    };
    // Lines the pattern rejects are listed with those it accepts. "Filet", "File - >", "FILE", "el
    // archivo", "El  archivo" and "Fichier Fichier->" fail the anchored, case-sensitive match and
    // must pass through unchanged. The no-break-space lines hold FileLineIn to whatever the
    // pattern's \s accepts.
    const char* const lines[] = {
        "Fichier-> robe.jpg", "File-> robe.jpg", "Schedario-> a b.jpg", "Akte->x", "Kartei->...",
        "El archivo -> robe.jpg", "Archivo ->  robe.jpg ", " \t\r\n\v\fFile \t-> \f robe.jpg", "File->",
        "File->   ", "File -> ...", "Fichier->... ", "Filet -> robe.jpg", "File - > robe.jpg", "-> robe.jpg",
        "El  archivo -> robe.jpg", "el archivo -> robe.jpg", "FILE-> robe.jpg", "Zone", "", "File",
        "Fichier Fichier-> robe.jpg", "File->File-> robe.jpg", "\xc2\xa0" "File-> robe.jpg",
        "File\xc2\xa0-> robe.jpg", "File->\xc2\xa0robe.jpg", "File->\xc2\xa0...",
    };
    // Every line in every language, so the check covers every file word in the pattern and every
    // language's message.
    for (const char* line : lines)
        for (const Language language : translations::Languages) {
            const QString shown = QString::fromUtf8(line);
            EXPECT_EQ(translations::FileLineIn(shown, language), expected(shown, language))
                << line << " in " << language;
        }
}
