#pragma once
// Texts of the panels that the program builds itself, by interface
// language (0 French, 1 English, 2 Italian, 3 German, 4 Spanish).

#include <QString>

class QWidget;

namespace translations {

// Object names of the examples panel's own texts.
inline constexpr const char* ExamplesTitleName = "ExamplesTitle";
inline constexpr const char* ExamplesStepsName = "ExamplesSteps";
inline constexpr const char* ExamplesNoteName = "ExamplesNote";

struct ExamplesPanelTexts {
    const char* title;
    const char* steps;   // heading and the three steps, one per line
    const char* note;    // how the example projects are used
};

// The texts of `languageId`; French for a number outside 0 to 4.
const ExamplesPanelTexts& ExamplesPanel(int languageId);

// Sets the title, steps and note of the examples panel that `panel` holds
// (children found by their object names) in `languageId`.
void ApplyExamplesPanelTexts(QWidget* panel, int languageId);

} // namespace translations
