// Texts of the examples panel in the five interface languages, from the
// language tables.
#include "translations/panel_texts.h"

#include "translations/language_tables.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace translations {

const ExamplesPanelTexts& ExamplesPanel(int languageId)
{
    static ExamplesPanelTexts texts[LanguageCount];
    const int language = LanguageIndex(languageId);
    ExamplesPanelTexts& panel = texts[language];
    if (!panel.title)
        panel = {FindText(language, "examples.title"), FindText(language, "examples.steps"),
                 FindText(language, "examples.note")};
    return panel;
}

void ApplyExamplesPanelTexts(QWidget* panel, int languageId)
{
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
