#pragma once
// A pass of the interface language over the main window (translations/
// language_pass.cpp): the objects that exist, by name, and the texts of the
// pass waiting for each form not built yet.

#include "shell/TForm1.h"
#include "translations/language_tables.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What a pass sets on the controls of one form not built yet, in the pass's
// order; set on the form's controls, found by name, once it is built.
struct TForm1::DeferredLanguageTexts {
    enum class Kind : std::uint8_t {
        Caption,   // `text`, UTF-8
        Hint,      // `text`, UTF-8
        Step,      // steps[index]
    };
    struct Entry {
        Kind kind;
        std::uint32_t index;
        const char* control;
        const char* text;
    };
    std::vector<Entry> entries;
    std::vector<std::function<void()>> steps;
};

class TForm1::LanguagePass {
public:
    explicit LanguagePass(TForm1& form);
    ~LanguagePass();
    LanguagePass(const LanguagePass&) = delete;
    LanguagePass& operator=(const LanguagePass&) = delete;

private:
    friend class TForm1;
    TForm1& form_;
    const bool outermost_;
    // The objects that exist, named at the pass's first look-up (a pass
    // may look none up) and once for the whole pass; named again when a
    // form is built during the pass.
    QHash<QString, QObject*> names_;
    bool namedOnce_ = false;
    int formsBuiltWhenNamed_ = 0;
    translations::NameLookup named_{names_};
    // The texts of the pass waiting for each form, while they are still its
    // last waiting work (otherwise the next text opens new ones after it).
    struct Waiting {
        std::shared_ptr<DeferredLanguageTexts> texts;
        std::size_t queuedAs = 0;   // the form's waiting work then
    };
    Waiting waiting_[FormCount];
};
