// The language pass: the interface language's texts go on the controls of
// the forms built, and wait for each form not built yet, which a pass never
// builds.
#include "translations/language_pass.h"

#include <QMenu>


namespace {

// Names `o` in `byName` unless an object met before carries its name; a
// menu only while nothing else carries it (a menu item with a submenu is
// the menu's action, which carries the name).
void nameObject(QHash<QString, QObject*>& byName, QObject* o)
{
    const QString n = o->objectName();
    if (n.isEmpty())
        return;
    QObject*& found = byName[n];
    if (!found || (qobject_cast<QMenu*>(found) && !qobject_cast<QMenu*>(o)))
        found = o;
}

// The tables name controls and menu items, never the menus that carry the
// names of their items.
void setLanguageTextOn(QObject* control, translations::TextProperty property, const QString& text)
{
    if (!control || qobject_cast<QMenu*>(control))
        return;
    if (property == translations::TextProperty::Caption)
        translations::SetCaption(control, text);
    else
        translations::SetHint(control, text);
}

int formsBuiltOf(const TForm1& form)
{
    int built = 0;
    for (int k = 0; k < TForm1::FormCount; ++k)
        built += form.formBuilt(TForm1::FormId(k)) ? 1 : 0;
    return built;
}

} // namespace

TForm1::LanguagePass::LanguagePass(TForm1& form) : form_(form), outermost_(!form.languagePass_)
{
    if (!outermost_)
        return;
    form_.languagePass_ = this;
}

TForm1::LanguagePass::~LanguagePass()
{
    if (outermost_)
        form_.languagePass_ = nullptr;
}

QHash<QString, QObject*> TForm1::namedObjectsBuilt()
{
    const QList<QObject*> all = findChildren<QObject*>();
    QHash<QString, QObject*> byName;
    // Room for every name at once: a few thousand, which growing by
    // doubling would rehash many times over.
    byName.reserve(all.size());
    for (QObject* o : all)
        nameObject(byName, o);
    // A form not built yet is not named by its root: its texts wait for it.
    for (int k = 0; k < FormCount; ++k)
        if (QWidget* root = formRoots_[k]; root && !formBuilt_[k]) {
            const auto named = byName.constFind(root->objectName());
            if (named != byName.cend() && *named == root)
                byName.erase(named);
        }
    return byName;
}

QObject* TForm1::languageTarget(const char* name, std::optional<FormId>& waitingForm)
{
    // A name of a form not built yet waits for it: none of its objects
    // exists (its root is not named), so the names are not looked in.
    const std::optional<FormId> form = formOfName(name);
    if (form && !formBuilt(*form)) {
        waitingForm = form;
        return nullptr;
    }
    LanguagePass& pass = *languagePass_;
    if (!pass.namedOnce_) {
        pass.names_ = namedObjectsBuilt();
        pass.formsBuiltWhenNamed_ = formsBuiltOf(*this);
        pass.namedOnce_ = true;
    }
    if (QObject* found = pass.named_(name))
        return found;
    if (!form)
        return nullptr;
    // A form built since the pass named the objects has them now.
    if (formsBuiltOf(*this) == pass.formsBuiltWhenNamed_)
        return nullptr;
    pass.names_ = namedObjectsBuilt();
    pass.formsBuiltWhenNamed_ = formsBuiltOf(*this);
    return pass.named_(name);
}

TForm1::DeferredLanguageTexts& TForm1::deferredLanguageTexts(FormId form)
{
    LanguagePass::Waiting& waiting = languagePass_->waiting_[int(form)];
    const std::vector<std::function<void()>>& queued = formHooks_[int(form)];
    if (!waiting.texts || queued.size() != waiting.queuedAs) {
        waiting.texts = std::make_shared<DeferredLanguageTexts>();
        whenFormWired(form, [this, form, texts = waiting.texts] { applyDeferredLanguageTexts(form, *texts); });
        waiting.queuedAs = queued.size();
    }
    return *waiting.texts;
}

void TForm1::setLanguageText(const char* control, translations::TextProperty property, const char* text)
{
    std::optional<FormId> waiting;
    if (QObject* target = languageTarget(control, waiting)) {
        setLanguageTextOn(target, property, QString::fromUtf8(text));
    } else if (waiting) {
        using Kind = DeferredLanguageTexts::Kind;
        deferredLanguageTexts(*waiting).entries.push_back(
            {property == translations::TextProperty::Caption ? Kind::Caption : Kind::Hint, 0, control, text});
    }
}

void TForm1::whenLanguageFormBuilt(FormId form, std::function<void()> step)
{
    if (formBuilt(form)) {
        step();
        return;
    }
    DeferredLanguageTexts& texts = deferredLanguageTexts(form);
    texts.entries.push_back({DeferredLanguageTexts::Kind::Step, std::uint32_t(texts.steps.size()), nullptr, nullptr});
    texts.steps.push_back(std::move(step));
}

void TForm1::applyDeferredLanguageTexts(FormId form, const DeferredLanguageTexts& texts)
{
    QWidget* root = formRoots_[int(form)];
    QHash<QString, QObject*> byName;
    nameObject(byName, root);
    for (QObject* o : root->findChildren<QObject*>())
        nameObject(byName, o);
    translations::NameLookup named(byName);
    using Kind = DeferredLanguageTexts::Kind;
    using translations::TextProperty;
    for (const DeferredLanguageTexts::Entry& e : texts.entries) {
        switch (e.kind) {
        case Kind::Caption: setLanguageTextOn(named(e.control), TextProperty::Caption, QString::fromUtf8(e.text)); break;
        case Kind::Hint: setLanguageTextOn(named(e.control), TextProperty::Hint, QString::fromUtf8(e.text)); break;
        case Kind::Step: texts.steps[e.index](); break;
        }
    }
}
