// The memo list: locks, the reorder by drag, renaming, removal to the trash
// and for good, the trash page and the lock reminder.
#include "memo_fixture.h"

#include "platform/picture_files.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QProgressBar>
#include <QSet>
#include <QTimer>

using qztest::MemoTest;
using qztest::ScriptedBoxes;

namespace {

class MemoList : public MemoTest {
protected:
    // Clicks the lock column on item k.
    void clickLock(int k)
    {
        form->sListBox3->setCurrentRow(k);
        form->sListBox3Click();
    }
    // A project whose folder and trash folder exist; the trash's path.
    QString trash()
    {
        Memos.MemoProjectName = QStringLiteral("robe2024");
        QDir().mkpath(form->ProjectParentFolder() + QStringLiteral("/robe2024"));
        const QString old = form->EnterTrashFolder();
        EXPECT_FALSE(old.isEmpty());
        return old;
    }
    QStringList trashFiles(const QString& old) { return QDir(old).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(MemoList, TwoLocksEnableSupperposerAndTheFirstItemNeverChangesItsLock)
{
    makeMemos(4);
    lock(0);
    form->CheckBox7->setEnabled(false);
    clickLock(3);
    EXPECT_TRUE(locked(3));
    EXPECT_TRUE(form->CheckBox7->isEnabled());
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(form->UpDown4->Position(), 3);
    form->CheckBox7->setChecked(true);
    clickLock(3);
    EXPECT_FALSE(locked(3));
    EXPECT_FALSE(form->CheckBox7->isEnabled());
    EXPECT_FALSE(form->CheckBox7->isChecked());
    clickLock(0);
    EXPECT_TRUE(locked(0));
    EXPECT_EQ(selected(), 0);
}

TEST_F(MemoList, SelectingAMemoShowsItAndItsLockState)
{
    makeMemos(3);
    lock(2);
    setInterfaceLanguage(translations::Language::English);
    form->CheckListBox6->setCurrentRow(2);
    form->CheckListBox6Click();
    EXPECT_EQ(form->sLabel9->text(), QStringLiteral(" State of the MEMO: Locked "));
    EXPECT_EQ(Memos.CurrentMemoSlot, 2);
    EXPECT_EQ(form->sListBox3->currentRow(), 2);
    EXPECT_EQ(pixelOf(form->Image10, 2, 2), RGB(2, 0, 0));
    EXPECT_FALSE(form->SpeedButton97->isEnabled());
    // A ticked memo may be removed.
    form->CheckListBox6->item(1)->setCheckState(Qt::Checked);
    form->CheckListBox6->setCurrentRow(1);
    form->CheckListBox6Click();
    EXPECT_TRUE(form->SpeedButton97->isEnabled());
    EXPECT_EQ(form->sLabel9->text(), QStringLiteral(" State of the MEMO: Free"));
    EXPECT_TRUE(form->SpeedButton90->isEnabled());
}

TEST_F(MemoList, DraggingMemoTwoOntoFiveMovesPicturesAndCaptionsButNotLocks)
{
    makeMemos(6);
    lock(3);
    form->CheckListBox6->setCurrentRow(2);
    form->CheckListBox6StartDrag();
    form->CheckListBox6DragDrop(5);
    const int want[] = {1, 3, 4, 5, 2, 6};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(slotMark(k), RGB(want[k - 1], 0, 0)) << k;
        EXPECT_EQ(caption(k), QStringLiteral("Memo N-%1").arg(want[k - 1])) << k;
        EXPECT_EQ(locked(k), k == 3) << k;
    }
    // Drags from item 0, onto item 0 and below the list move nothing.
    for (auto [from, to] : {std::pair{0, 3}, {3, 0}, {3, -1}}) {
        form->CheckListBox6->setCurrentRow(from);
        form->CheckListBox6StartDrag();
        form->CheckListBox6DragDrop(to);
    }
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(slotMark(k), RGB(want[k - 1], 0, 0)) << k;
    EXPECT_EQ(items(), 7);
}

TEST_F(MemoList, RenamingKeepsEveryItemInItsPlace)
{
    makeMemos(3);
    form->CheckListBox6->setCurrentRow(2);
    form->Reno->trigger();
    EXPECT_FALSE(form->sPanel64->isHidden());
    EXPECT_EQ(form->champ_memo->text(), QStringLiteral("Memo N-2"));
    EXPECT_EQ(form->champ_memo->maxLength(), 18);
    form->champ_memo->setText(QStringLiteral("jupon"));   // 5 characters: too short
    form->sButton1Click();
    EXPECT_EQ(caption(2), translations::Message("memos.invalid_name"));
    EXPECT_TRUE(form->sPanel64->isHidden());

    form->CheckListBox6->item(1)->setText(QStringLiteral("abc"));
    form->CheckListBox6->setCurrentRow(3);
    form->champ_memo->setText(QStringLiteral("robe12"));
    form->sButton1Click();
    ASSERT_EQ(items(), 4);
    EXPECT_EQ(caption(1), translations::Message("memos.invalid_name"));
    EXPECT_EQ(caption(3), QStringLiteral("robe12"));
    EXPECT_EQ(SlotText(Memos.MemoNameTable[3]), QStringLiteral("robe12"));
    EXPECT_TRUE(Projects.ProjectModified);
}

// A picture without a project folder has no trash: showing the memo pages
// makes no folder, in the collection folder or beside the picture.
TEST_F(MemoList, APictureWithoutAProjectFolderHasNoTrashAndGetsNoFolder)
{
    const QString parent = form->ProjectParentFolder();
    const QStringList before = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Memos.MemoProjectName = QStringLiteral("robe2024.jpg");
    EXPECT_TRUE(form->EnterTrashFolder().isEmpty());
    form->PageControl4->setCurrentWidget(form->TabSheet5);
    form->PageControl4->setCurrentWidget(form->TabSheet3);
    form->ListOldMemos();
    EXPECT_EQ(Memos.OldMemoCount, 0);
    EXPECT_EQ(form->sListBox4->count(), 0);
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(MemoList, TrashingMemoFourOfSixWritesTheNextTrashFileAndShiftsTheMemos)
{
    const QString old = trash();
    QImage kept(8, 8, QImage::Format_RGB32);
    kept.fill(Qt::white);
    ASSERT_TRUE(platform::saveJpeg(kept, old + QStringLiteral("/sauvegarde_MEMO_1.JPG"), 100, nullptr));
    makeMemos(6);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->CheckListBox6->setCurrentRow(4);
    form->SpeedButton97->Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("MEMO 4"));
    EXPECT_EQ(boxes.last().text,
              QString::fromUtf8("Etes vous sûre de vouloir déplacer ce MEMO\ndans la poubelle de ce projet ?"));
    EXPECT_EQ(trashFiles(old),
              (QStringList{QStringLiteral("sauvegarde_MEMO_1.JPG"), QStringLiteral("sauvegarde_MEMO_2.JPG")}));
    const QColor removed = QColor::fromRgb(platform::loadPicture(old + QStringLiteral("/sauvegarde_MEMO_2.JPG")).pixel(5, 5));
    EXPECT_LT(std::abs(removed.red() - 4), 6);
    ASSERT_EQ(items(), 6);
    EXPECT_EQ(slotMark(4), RGB(5, 0, 0));
    EXPECT_EQ(slotMark(5), RGB(6, 0, 0));
    EXPECT_EQ(caption(4), QStringLiteral("Memo N-4"));
    EXPECT_EQ(caption(5), QStringLiteral("Memo N-5"));
    EXPECT_EQ(form->sListBox3->count(), 6);
    EXPECT_EQ(selected(), 4);
    EXPECT_EQ(pageMark(), RGB(5, 0, 0));
    EXPECT_EQ(form->sListBox4->count(), 2);
    EXPECT_TRUE(form->SpeedButton195->isEnabled());
    EXPECT_EQ(pixelOf(form->ZoneBackupImage, 5, 5), RGB(4, 0, 0));

    // The last removed memo comes back as a new memo.
    form->SpeedButton195->Click();
    EXPECT_EQ(items(), 7);
    EXPECT_EQ(slotMark(6), RGB(4, 0, 0));
    EXPECT_FALSE(form->SpeedButton195->isEnabled());
}

TEST_F(MemoList, TheFirstMemoAProjectMovesToTheTrashIsKept)
{
    // A project whose trash was never opened has no OLD folder yet.
    const QString old = trash();
    ASSERT_TRUE(QDir(old).removeRecursively());
    makeMemos(3);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->CheckListBox6->setCurrentRow(2);
    form->SpeedButton97->Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(trashFiles(old), QStringList{QStringLiteral("sauvegarde_MEMO_1.JPG")});
    const QColor removed = QColor::fromRgb(platform::loadPicture(old + QStringLiteral("/sauvegarde_MEMO_1.JPG")).pixel(5, 5));
    EXPECT_LT(std::abs(removed.red() - 2), 6);
    EXPECT_EQ(form->sListBox4->count(), 1);
}

// A project opened by its full path, in a folder whose name holds a full
// stop (a collection "coll.2026"): its trash is its own folder's, and no
// folder of a cut name is made beside it.
TEST_F(MemoList, TheTrashOfAProjectInAFolderNamedWithAFullStopIsItsOwn)
{
    const QString collection = form->ProjectParentFolder() + QStringLiteral("/coll.2026");
    ASSERT_TRUE(QDir().mkpath(collection + QStringLiteral("/robe2024")));
    // As the openers of a drawing named by its full path leave the names.
    Projects.ProjectFile = collection + QStringLiteral("/robe2024.jpg");
    Memos.MemoProjectName = collection + QStringLiteral("/robe2024");
    makeMemos(3);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->CheckListBox6->setCurrentRow(2);
    form->SpeedButton97->Click();
    ASSERT_EQ(boxes.count(), 1u);
    const QString old = collection + QStringLiteral("/robe2024/OLD");
    EXPECT_EQ(trashFiles(old), QStringList{QStringLiteral("sauvegarde_MEMO_1.JPG")});
    EXPECT_EQ(QDir(collection).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("robe2024")});
    EXPECT_EQ(QDir(form->EnterTrashFolder()).canonicalPath(), QDir(old).canonicalPath());
    form->ListOldMemos();
    EXPECT_EQ(Memos.OldMemoCount, 1);
}

TEST_F(MemoList, TheDeleteWritesNoFileAndAsksInTheInterfaceLanguage)
{
    const QString old = trash();
    makeMemos(3);
    setInterfaceLanguage(translations::Language::French);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->CheckListBox6->setCurrentRow(2);
    form->SpeedButton216_sup->Click();
    EXPECT_EQ(boxes.last().text,
              QString::fromUtf8("Êtes-vous sûr de vouloir supprimer définitivement\nce dessin rattaché à ce projet ?"));
    EXPECT_TRUE(trashFiles(old).isEmpty());
    EXPECT_EQ(items(), 3);
    EXPECT_EQ(slotMark(2), RGB(3, 0, 0));
    EXPECT_TRUE(form->SpeedButton195->isEnabled());
    EXPECT_EQ(form->PageControl4->tabText(form->PageControl4->indexOf(form->TabSheet5)), QStringLiteral("(0)"));

    // Item 0 selected: nothing is removed and nothing is asked.
    form->CheckListBox6->setCurrentRow(0);
    form->SpeedButton97->Click();
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(items(), 3);
    EXPECT_TRUE(trashFiles(old).isEmpty());

    // With a scenario being built, No to its warning ends the removal.
    form->sUpDown9->setMax(3);
    boxes.answer(IDNO);
    form->CheckListBox6->setCurrentRow(1);
    form->SpeedButton97->Click();
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Supprimer un dessin rique")));
    EXPECT_EQ(items(), 3);
}

TEST_F(MemoList, TheTrashPageDeletesARemovedMemoForGood)
{
    const QString old = trash();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const char* name : {"sauvegarde_MEMO_1.JPG", "sauvegarde_MEMO_2.JPG"})
        ASSERT_TRUE(platform::saveJpeg(picture, old + QLatin1Char('/') + QLatin1String(name), 100, nullptr));
    form->PageControl4->setCurrentWidget(form->TabSheet5);
    ASSERT_EQ(form->sListBox4->count(), 2);
    EXPECT_EQ(form->PageControl4->width(), 617);
    ScriptedBoxes boxes;
    boxes.answer(IDYES);
    form->sListBox4->setCurrentRow(0);
    form->SpeedButton106Click();
    EXPECT_EQ(boxes.last().title, QStringLiteral("sauvegarde_MEMO_1.JPG"));
    EXPECT_EQ(trashFiles(old), QStringList{QStringLiteral("sauvegarde_MEMO_2.JPG")});
    EXPECT_FALSE(form->SpeedButton106->isEnabled());
    EXPECT_TRUE(form->sSpeedButton78->isEnabled());
    boxes.answer(IDYES);
    form->SpeedButton106Click();
    EXPECT_TRUE(trashFiles(old).isEmpty());
    EXPECT_FALSE(form->sSpeedButton78->isEnabled());
    EXPECT_EQ(form->PageControl4->tabText(form->PageControl4->indexOf(form->TabSheet5)), QStringLiteral("(0)"));
}

// The trash page's refresh button lists the memos removed since it was shown.
TEST_F(MemoList, TheTrashPagesRefreshButtonListsTheTrashAgain)
{
    const QString old = trash();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(platform::saveJpeg(picture, old + QStringLiteral("/sauvegarde_MEMO_1.JPG"), 100, nullptr));
    form->PageControl4->setCurrentWidget(form->TabSheet5);
    ASSERT_EQ(form->sListBox4->count(), 1);
    ASSERT_TRUE(platform::saveJpeg(picture, old + QStringLiteral("/sauvegarde_MEMO_2.JPG"), 100, nullptr));
    form->SpeedButton105->Click();
    EXPECT_EQ(form->sListBox4->count(), 2);
}

TEST_F(MemoList, TheLockReminderEndsAfter541Ticks)
{
    form->sLabel9->hide();
    form->sLabel10->move(90, form->sLabel10->y());
    form->sLabel10->show();
    form->Timer9->start();
    for (int tick = 0; tick < 540; ++tick)
        form->Timer9Timer();
    EXPECT_FALSE(form->sLabel10->isHidden());
    EXPECT_TRUE(form->Timer9->isActive());
    form->Timer9Timer();
    EXPECT_TRUE(form->sLabel10->isHidden());
    EXPECT_FALSE(form->Timer9->isActive());
    EXPECT_FALSE(form->sLabel9->isHidden());
}

// At the pane's height of 600 (where a new or opened project puts it) every
// control of the memo page stands whole above the bar along its bottom edge,
// none lies over another, and the lock column runs beside the memo list, row
// for row.
TEST_F(MemoList, EveryControlOfTheMemoPageIsWithinReachAndTheLocksStandBesideTheList)
{
    form->show();
    form->SpeedButton291->Click();
    ASSERT_FALSE(form->PageControl4->isHidden());
    form->PageControl4->resize(180, 600);
    QApplication::processEvents();
    const QRect page = form->TabSheet3->rect();
    const QRect bar = form->sSpeedButton5300->geometry();
    ASSERT_EQ(bar.bottom(), page.bottom());
    // The rename panel and the merge's progress show only while in use:
    // they are checked shown.
    form->sPanel64->show();
    form->ProgressBar1->show();
    // The rename panel lies over the print and import panels while a name is
    // typed; the lock reminder scrolls over the state label, which it hides
    // meanwhile.
    const auto mayOverlap = [this](QWidget* one, QWidget* other) {
        const QSet<QWidget*> pair{one, other};
        return pair.contains(form->sPanel64) || pair == QSet<QWidget*>{form->sLabel9, form->sLabel10};
    };
    int controls = 0;
    const QStringList faults = qztest::placementFaults(form->TabSheet3, page.adjusted(0, 0, 0, -bar.height()),
                                                       {form->sSpeedButton5300}, &controls, mayOverlap);
    EXPECT_GT(controls, 30);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    const QRect list = form->CheckListBox6->geometry();
    const QRect locks = form->sListBox3->geometry();
    EXPECT_EQ(locks.left(), list.right() + 1);
    EXPECT_EQ(locks.top(), list.top());
    EXPECT_EQ(locks.height(), list.height());
    EXPECT_EQ(locks.width(), 22);

    // With twenty memos the list scrolls, and the locks with it.
    makeMemos(20);
    ASSERT_EQ(items(), 21);
    ASSERT_EQ(form->sListBox3->count(), 21);
    QApplication::processEvents();
    for (int row : {20, 0, 11}) {
        form->CheckListBox6->scrollToItem(form->CheckListBox6->item(row));
        QApplication::processEvents();
        for (int k : {0, 10, 20}) {
            const QRect memo = form->CheckListBox6->visualItemRect(form->CheckListBox6->item(k));
            const QRect lock = form->sListBox3->visualItemRect(form->sListBox3->item(k));
            EXPECT_EQ(memo.top(), lock.top()) << "row " << k << " after scrolling to " << row;
            EXPECT_EQ(memo.height(), lock.height()) << "row " << k;
        }
    }
}
