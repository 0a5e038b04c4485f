/*
 * Puts the effects texts that commands have already shown on the main window's built forms into a
 * newly applied interface language. EffectsTextIn finds a shown text by comparing its UTF-8 bytes
 * with every language's "effects." messages, and returns the same key's message in the target
 * language. ApplyEffectsLanguage runs it over the instruction memo and the state labels, and
 * rebuilds list items from their keys or their numbers. Each control is touched only when its form
 * is built, and the combo boxes change under signal blockers.
 */
#include "effects/effect_language.h"

#include "effects/effect_state.h"
#include "effects/scenarios.h"
#include "shell/TForm1.h"
#include "translations/language_tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <string_view>
#include <vector>

QString SavedTraceItem(int number)
{
    // The item text carries only the number: number 3 gives the message with its first placeholder
    // filled by 3.
    return translations::Message("effects.trace.item").arg(number);
}

QString EffectsTextIn(const QString& shown, translations::Language languageId)
{
    // The comparison uses UTF-8 bytes, matching the raw table texts; a text that matches no
    // effects message of any language comes back unchanged, so user texts and other texts survive.
    const QByteArray text = shown.toUtf8();
    // The first match in table order wins, so a text shared by two keys is translated through
    // whichever key is met first.
    for (const translations::Language language : translations::Languages)
        for (const translations::TextEntry& e : translations::LanguageTexts(language))
            if (e.property == translations::TextProperty::Message && std::string_view(e.key).starts_with("effects.")
                && text == e.text)
                return translations::Message(e.key, languageId);
    return shown;
}

void ApplyEffectsLanguage(TForm1& form, translations::Language languageId)
{
    // A control counts only when the form holding it has been built; controls of unbuilt forms are
    // skipped rather than read.
    const auto built = [&form](const auto& control) { return form.formBuilt(TForm1::formOf(control)); };
    const auto retranslate = [languageId](QLabel* label) {
        label->setText(EffectsTextIn(label->text(), languageId));
    };

    if (built(form.sMemo2)) {
        // The memo is rewritten only when the text really changes, so an untranslatable
        // instruction leaves the memo untouched.
        const QString instruction = EffectsTextIn(form.sMemo2->toPlainText(), languageId);
        if (instruction != form.sMemo2->toPlainText())
            form.sMemo2->setPlainText(instruction);
    }
    if (built(form.Label230))
        retranslate(form.Label230);
    if (built(form.Label280))
        retranslate(form.Label280);
    form.ShowToutesZoneCaption();
    // The background box says what a click does.
    if (built(form.sCheckBox14))
        form.sCheckBox14->setText(translations::Message(
            form.sCheckBox14->isChecked() ? "effects.background.remove" : "effects.background.with", languageId));

    if (built(form.ComboBox10)) {
        // The combo's signals are blocked while its placeholder, items and edit text change, so no
        // selection handler runs during the relabel.
        const QSignalBlocker quiet(form.ComboBox10);
        // The placeholder the volume panes' set-up gave, if they gave it.
        if (!form.ComboBox10->placeholderText().isEmpty())
            form.ComboBox10->setPlaceholderText(translations::Message("effects.selection", languageId));
        // Items are renumbered from 1 by position rather than translated from their text: the
        // third item becomes SavedTraceItem(3).
        for (int i = 0; i < form.ComboBox10->count(); ++i)
            form.ComboBox10->setItemText(i, SavedTraceItem(i + 1));
        // An empty list says so in its field.
        if (form.ComboBox10->count() == 0 && form.ComboBox10->isEditable())
            form.ComboBox10->setEditText(
                translations::MessageRetold(form.ComboBox10->currentText(), "memos.traces_empty", languageId));
    }
    // The list is rebuilt from keys only when its item count equals the size of ViewListKeys, so a
    // list filled any other way is left alone.
    if (built(form.sComboBox3) && form.sComboBox3->count() == int(std::size(ViewListKeys))) {
        const QSignalBlocker quiet(form.sComboBox3);
        for (int i = 0; i < form.sComboBox3->count(); ++i)
            form.sComboBox3->setItemText(i, translations::Message(ViewListKeys[i], languageId));
    }

    // The stored scenarios, one item a stored row, and the labels that show
    // one of them.
    const bool labels = built(form.Label288);
    if (built(form.ListBox10)) {
        // There is one entry for each stored scenario row holding at least one image, in table
        // order, so it pairs with the list's one item for each stored row.
        std::vector<int> images;
        for (const auto& row : Effects.ScenarioTable)
            if (const int count = storedScenarioImages(row); count > 0)
                images.push_back(count);
        // If the counts differ, the items cannot be paired with rows, so the list and its labels
        // stay as they are.
        if (int(images.size()) == form.ListBox10->count()) {
            for (int i = 0; i < form.ListBox10->count(); ++i) {
                const QString before = form.ListBox10->item(i)->text();
                const QString after = storedScenarioText(languageId, i + 1, images[std::size_t(i)]);
                // A label that shows this item's old text gets the new one. The comparison runs
                // before the item itself is changed, which keeps the labels in step with the list.
                if (labels)
                    for (QLabel* label : {form.Label288.get(), form.Label289.get()})
                        if (label->text() == before)
                            label->setText(after);
                form.ListBox10->item(i)->setText(after);
            }
        }
    }
    // Label289 is also translated by message lookup after the loop, which covers a text that
    // matched no list item.
    if (labels)
        retranslate(form.Label289);
}
