#pragma once
// Texts of the panels that the program builds itself, by interface
// language.

#include "translations/language.h"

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

// The texts of `languageId`.
const ExamplesPanelTexts& ExamplesPanel(Language languageId);

// Sets the title, steps and note of the examples panel that `panel` holds
// (children found by their object names) in `languageId`.
void ApplyExamplesPanelTexts(QWidget* panel, Language languageId);

} // namespace translations
