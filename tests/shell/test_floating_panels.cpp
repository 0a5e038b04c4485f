// The floating panels in French and in English: every caption they show
// fits its control, no two of their buttons read the same, and their
// controls lie whole on their page, none over another.

#include "main_window_fixture.h"

#include "canvas/canvas_state.h"
#include "translations/language_test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

using qztest::MainWindowTest;

namespace {

// Is `w` shown as far as `top` (none of the widgets between is hidden)?
bool shownWithin(const QWidget* w, const QWidget* top)
{
    for (; w && w != top; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return w == top;
}

// The captions of `panel` that do not fit their control: a label or button
// narrower than its text, a wrapped label shorter than its lines; and the
// check boxes and radio buttons that show none.
QStringList clippedCaptions(QWidget* panel)
{
    QStringList faults;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!shownWithin(w, panel) || w->objectName().isEmpty())
            continue;
        QString text;
        QSize needed;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->pixmap().isNull() && !label->text().isEmpty()) {
                text = label->text();
                needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
            }
        } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
            // A check box or radio button without a caption says nothing,
            // but the recall panel's switch of the year list it stands by.
            if (box->text().isEmpty() && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                && w->objectName() != QStringLiteral("CheckBox15"))
                faults << w->objectName() + QStringLiteral(" shows no caption");
            if (!box->text().isEmpty()) {
                text = box->text();
                const int advance = box->fontMetrics().horizontalAdvance(text.split('\n').first());
                needed = (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                             ? box->sizeHint()
                             : QSize(advance + 2, 0);
            }
        }
        if (text.isEmpty())
            continue;
        if (needed.width() > w->width() || needed.height() > w->height())
            faults << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                          .arg(w->objectName(), text.left(30))
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(w->width())
                          .arg(w->height());
    }
    return faults;
}

// The captions that two shown buttons of `page` share, but the "All" of
// the traces row and of the groups row of the trace pane, each in its row.
QStringList repeatedButtonCaptions(QWidget* page)
{
    const QSet<QString> eachInItsRow{QStringLiteral("sSpeedButton129_sup"), QStringLiteral("sSpeedButton138_sup")};
    QStringList faults;
    QHash<QString, QString> seen;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        const QString caption = button->text().trimmed();
        if (caption.isEmpty() || !shownWithin(button, page))
            continue;
        if (seen.contains(caption) && !(eachInItsRow.contains(seen[caption]) && eachInItsRow.contains(button->objectName())))
            faults << QStringLiteral("%1 and %2 both read \"%3\"").arg(seen[caption], button->objectName(), caption);
        else
            seen.insert(caption, button->objectName());
    }
    return faults;
}

// The pages of a panel: each tab of a page control, or the panel itself.
QList<QWidget*> pagesOf(QWidget* panel)
{
    QList<QWidget*> pages;
    if (auto* tabs = qobject_cast<QTabWidget*>(panel)) {
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->widget(i);
    } else {
        pages << panel;
    }
    return pages;
}

} // namespace

using FloatingPanels = MainWindowTest;

TEST_F(FloatingPanels, CaptionsFitAndControlsStandWholeInFrenchAndEnglish)
{
    TForm1* form = build();
    Canvas.MannequinNumber = 0;
    form->show();
    // The floating panels not looked at before, and those whose captions
    // changed with the languages.
    const char* const panels[] = {
        "PageControl1", "PageControl4", "PageControl5", "PageControl6", "PageControl9", "PageControl12",
        "Panel12",      "sPanel9",      "sPanel10",     "sPanel15",     "sPanel16",     "sPanel17",
        "sPanel37",     "sPanel40",     "sPanel53",     "sPanel56",     "sPanel77",     "sPanel80",
        "sPanel83",     "sPanel86",     "sPanel89",     "sPanel90",     "sPanel91",     "sPanel92",
    };
    for (int language : {langtest::French, langtest::English}) {
        langtest::runLanguage(form, language);
        for (const char* name : panels) {
            auto* panel = qobject_cast<QWidget*>(form->ControlNamed(QString::fromLatin1(name)));
            ASSERT_NE(panel, nullptr) << name;
            panel->show();
            for (QWidget* page : pagesOf(panel)) {
                int count = 0;
                QStringList faults = clippedCaptions(page) + repeatedButtonCaptions(page);
                // The memo state label and its value take turns at one place.
                faults += qztest::placementFaults(page, page->rect(), {}, &count, [form](QWidget* a, QWidget* b) {
                    return QSet<QWidget*>{a, b} == QSet<QWidget*>{form->sLabel9, form->sLabel10};
                });
                EXPECT_TRUE(faults.isEmpty())
                    << name << " / " << page->objectName().toStdString() << " in language " << language << ":\n"
                    << faults.join('\n').toStdString();
            }
            panel->hide();
        }
    }
}
