// Texts of the examples panel in the five interface languages, from the
// language tables.
#include "translations/panel_texts.h"

#include "translations/language_tables.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace translations {

// Fills a language's entry on its first call and returns that same entry after.
const ExamplesPanelTexts& ExamplesPanel(Language languageId)
{
    // The static array starts with all pointers null and lives until exit, so the reference
    // returned stays valid.
    static ExamplesPanelTexts texts[LanguageCount];
    ExamplesPanelTexts& panel = texts[LanguageIndex(languageId)];
    // A null title marks an unfilled entry; if the table has no examples.title, the title stays
    // null and the look-up runs again on each call.
    if (!panel.title)
        panel = {FindText(languageId, "examples.title"), FindText(languageId, "examples.steps"),
                 FindText(languageId, "examples.note")};
    return panel;
}

void ApplyExamplesPanelTexts(QWidget* panel, Language languageId)
{
    // findChild searches `panel` at any depth, and each missing child is skipped, so a panel may
    // hold any subset of the three texts.
    if (!panel)
        return;
    const ExamplesPanelTexts& texts = ExamplesPanel(languageId);
    if (auto* title = panel->findChild<QLabel*>(QString::fromLatin1(ExamplesTitleName)))
        title->setText(QString::fromUtf8(texts.title));
    if (auto* steps = panel->findChild<QLabel*>(QString::fromLatin1(ExamplesStepsName)))
        steps->setText(QString::fromUtf8(texts.steps));
    if (auto* note = panel->findChild<QPlainTextEdit*>(QString::fromLatin1(ExamplesNoteName)))
        note->setPlainText(QString::fromUtf8(texts.note));
}

} // namespace translations
