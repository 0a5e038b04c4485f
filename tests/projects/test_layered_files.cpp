// The layered-file hand-off: the project path, Infos.txt and Infos1.txt,
// the opener's answer, and the companion programs played by small scripts
// in the installation folder.

#include "projects/layered_files.h"
#include "support/hostile_files.h"

#include "shell/main_window_fixture.h"

#include "platform/paths.h"
#include "platform/timage.h"
#include "memos/memo_state.h"
#include "shell/state_records.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>

using qztest::MainWindowTest;

namespace {

// The bytes of a name slot holding `name`, terminator included.
QByteArray slotWith(const QByteArray& name)
{
    QByteArray slot = name;
    slot.append('\0');
    return slot;
}

} // namespace

TEST(LayeredProjectPathRule, YearFolderCollectionAndEmptyFile)
{
    const QString root = QStringLiteral("/home/ana/Documents/Couturaline");
    EXPECT_EQ(LayeredProjectPath(root, QStringLiteral("2024"), QString(), QStringLiteral("robe.jpg")),
              QByteArray("/home/ana/Documents/Couturaline/Images/2024//robe.jpg"));
    EXPECT_EQ(LayeredProjectPath(root, QStringLiteral("2024"), QStringLiteral("Hiver"), QStringLiteral("robe.jpg")),
              QByteArray("/home/ana/Documents/Couturaline/Images/2024/Hiver/robe.jpg"));
    EXPECT_EQ(LayeredProjectPath(root, QStringLiteral("2024"), QStringLiteral("Hiver"), QString()),
              QByteArray("/home/ana/Documents/Couturaline/Images/2024/Hiver/"));
    // Cut to 259 bytes like a name slot.
    EXPECT_EQ(LayeredProjectPath(root, QStringLiteral("2024"), QString(), QString(300, QLatin1Char('r'))).size(), 259);
}

TEST(LayeredHandOffFiles, InfosCopiesTheRecordAndInfos1KeepsTheBufferTail)
{
    QByteArray record(ProjectInfosSize, '\0');
    record.replace(0, 40, QByteArray(40, 'm'));   // memo name 0
    record[300] = 'T';                             // memo name 1
    record[ProjectInfosSize - 1] = 'Z';
    const QByteArray before = record;
    const QByteArray path("/d/Images/2024//robe.jpg");
    const QByteArray handOff = InfosHandOff(record, path);
    EXPECT_EQ(record, before);
    ASSERT_EQ(handOff.size(), ProjectInfosSize);
    EXPECT_EQ(handOff.first(path.size() + 1), slotWith(path));
    EXPECT_EQ(handOff.mid(path.size() + 1, 40 - path.size() - 1), QByteArray(40 - path.size() - 1, 'm'));
    EXPECT_EQ(handOff.mid(40), record.mid(40));

    NameSlot buffer = {};
    PutPathInSaveBuffer(buffer, QByteArray("/d/Images/2024/Hiver/une_longue_robe.jpg"));
    PutPathInSaveBuffer(buffer, path);
    const QByteArray bytes(buffer, NameSlotSize);
    EXPECT_EQ(bytes.first(path.size() + 1), slotWith(path));
    EXPECT_EQ(bytes.mid(path.size() + 1, 5), QByteArray("longu"));
}

TEST(LayerOpenAnswerRule, ChoiceRieinMissingShortAndOverlong)
{
    QByteArray answer = slotWith("/c/robe.psd").leftJustified(NameSlotSize, '\0');
    answer += slotWith("abc").leftJustified(NameSlotSize, '\0');
    answer += slotWith("croquis2");
    const LayerOpenAnswer read = ReadLayerOpenAnswer(answer);
    EXPECT_EQ(read.chosen, QByteArray("/c/robe.psd"));
    EXPECT_EQ(read.names[1], QByteArray("abc"));
    EXPECT_EQ(read.names[2], QByteArray("croquis2"));
    EXPECT_TRUE(read.present[2]);
    EXPECT_FALSE(read.present[3]);

    EXPECT_TRUE(ReadLayerOpenAnswer(slotWith(NothingChosen)).chosen.isEmpty());
    EXPECT_TRUE(ReadLayerOpenAnswer(QByteArray()).chosen.isEmpty());
    EXPECT_TRUE(ReadLayerOpenAnswer(QByteArray("robe.ps")).chosen.isEmpty());   // cut before its end
    // A slot of 400 bytes without a terminator: bounded, and no choice.
    const LayerOpenAnswer overlong = ReadLayerOpenAnswer(QByteArray(400, 'a'));
    EXPECT_TRUE(overlong.chosen.isEmpty());
    EXPECT_EQ(overlong.names[0].size(), NameSlotSize - 1);
}

TEST(LayeredPictureNameRule, PictureBesideTheChosenFileInTheCollectionOnly)
{
    qztest::TempHome home;
    const QString collection = home.file(QStringLiteral("Images/2024/Hiver"));
    ASSERT_TRUE(QDir().mkpath(collection + QStringLiteral("/a.b")));
    EXPECT_EQ(LayeredPictureName("robe.psd", collection), QStringLiteral("robe.jpg"));
    EXPECT_EQ(LayeredPictureName((collection + QStringLiteral("/robe.v2.psd")).toUtf8(), collection),
              QStringLiteral("robe.jpg"));
    EXPECT_EQ(LayeredPictureName("robe", collection), QStringLiteral("robe.jpg"));
    EXPECT_EQ(LayeredPictureName(".robe.psd", collection), QStringLiteral(".robe.jpg"));
    // Anything that would leave the collection folder opens nothing.
    EXPECT_TRUE(LayeredPictureName("../robe.psd", collection).isEmpty());
    EXPECT_TRUE(LayeredPictureName("/etc/passwd", collection).isEmpty());
    EXPECT_TRUE(LayeredPictureName("a.b/robe.psd", collection).isEmpty());
    EXPECT_TRUE(LayeredPictureName("", collection).isEmpty());
}

namespace {

class LayeredTools : public MainWindowTest {
protected:
    // A fake companion in the installation folder (the home): it writes its
    // working folder into records/<name>; the layer opener also copies the
    // test's answer file (when there is one) to Test.txt where it runs.
    void writeCompanion(const QString& name)
    {
        const QByteArray record = QFile::encodeName(recordPath(name));
        const QByteArray answer = QFile::encodeName(answerPath());
        QByteArray script = "#!/bin/sh\nexec >/dev/null 2>&1\n";
        if (name == QLatin1String(layer_tool::Open))
            script += "[ -f '" + answer + "' ] && cp '" + answer + "' Test.txt\nsleep 0.3\n";
        script += "pwd > '" + record + ".tmp'\nmv '" + record + ".tmp' '" + record + "'\n";
        const QString path = home_.file(name);
        ASSERT_TRUE(qztest::writeFile(path, script));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    }

    QString recordPath(const QString& name) const { return home_.file(QStringLiteral("records/") + name); }
    QString answerPath() const { return home_.file(QStringLiteral("answer.bin")); }

    // The folder a companion started in; empty when it did not run within
    // ten seconds.
    QString waitForRecord(const QString& name) const
    {
        const QString record = recordPath(name);
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(record) && timer.elapsed() < 10000)
            QThread::msleep(20);
        const QString folder = QString::fromUtf8(qztest::readFile(record)).trimmed();
        QFile::remove(record);
        return QDir(folder).canonicalPath();
    }

    TForm1* buildWithTools()
    {
        EXPECT_TRUE(QDir().mkpath(home_.file(QStringLiteral("records"))));
        for (const char* name : {layer_tool::Import, layer_tool::Export, layer_tool::Save, layer_tool::Open,
                                 layer_tool::PatternMaker})
            writeCompanion(QString::fromLatin1(name));
        TForm1* form = build();
        form->show();
        // The work year the start chose (this year).
        EXPECT_FALSE(Shell.WorkYear.isEmpty());
        EXPECT_TRUE(QDir().mkpath(collection()));
        form->ComboBox5->clear();
        form->ComboBox5->addItems({QStringLiteral("(Aucune collection)"), QStringLiteral("Hiver")});
        form->ComboBox5->setCurrentIndex(1);
        return form;
    }

    QString dataRoot() const { return QDir(SlotText(Shell.DataRootPath)).canonicalPath(); }
    QString collection() const { return dataFile(QStringLiteral("Images/%1/Hiver").arg(Shell.WorkYear)); }
    QString expectedPath(const QString& file) const
    {
        return SlotText(Shell.DataRootPath) + QStringLiteral("/Images/%1/Hiver/").arg(Shell.WorkYear) + file;
    }
};

} // namespace

TEST_F(LayeredTools, ImportAndExportHandOverACopyOfTheRecord)
{
    TForm1* form = buildWithTools();
    Projects.ProjectFile = QStringLiteral("robe.jpg");
    StoreInSlot(reinterpret_cast<char*>(&ProjectInfos), NameSlotSize, "croquis de la robe", 18);
    reinterpret_cast<char*>(&ProjectInfos)[ProjectInfosSize - 1] = 'Z';
    const QByteArray path = expectedPath(QStringLiteral("robe.jpg")).toUtf8();

    for (QAction* item : {form->I2, form->E2}) {
        const bool import = item == form->I2;
        form->Timer3->start();
        QFile::remove(dataFile(QStringLiteral("Infos.txt")));
        item->trigger();
        EXPECT_EQ(waitForRecord(QString::fromLatin1(import ? layer_tool::Import : layer_tool::Export)), dataRoot());
        const QByteArray infos = qztest::readFile(dataFile(QStringLiteral("Infos.txt")));
        ASSERT_EQ(infos.size(), ProjectInfosSize);
        EXPECT_EQ(infos.first(path.size() + 1), slotWith(path));
        EXPECT_EQ(infos.back(), 'Z');
        // Memo name 0 in memory is untouched.
        EXPECT_STREQ(ProjectInfos.MemoNames[0], "croquis de la robe");
        EXPECT_EQ(form->Edit1->text(), QStringLiteral("Hiver"));
        EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]),
                  QString::fromLatin1(import ? layer_tool::Import : layer_tool::Export));
        // The timers run as before; after the export the data root stays
        // current (the import lists the project browser again, which moves
        // to the work year's folder).
        EXPECT_TRUE(form->Timer3->isActive());
        if (!import) {
            EXPECT_EQ(QDir(platform::currentFolder()).canonicalPath(), dataRoot());
        }
    }
}

TEST_F(LayeredTools, SaveWritesThePathAloneAndStartsInTheInstallationFolder)
{
    TForm1* form = buildWithTools();
    Projects.ProjectFile = QStringLiteral("manteau_201.jpg");
    form->S1->trigger();
    EXPECT_EQ(waitForRecord(QString::fromLatin1(layer_tool::Save)), QDir(home_.path()).canonicalPath());
    const QByteArray infos1 = qztest::readFile(dataFile(QStringLiteral("Infos1.txt")));
    ASSERT_EQ(infos1.size(), NameSlotSize);
    const QByteArray path = expectedPath(QStringLiteral("manteau_201.jpg")).toUtf8();
    EXPECT_EQ(infos1.first(path.size() + 1), slotWith(path));
    EXPECT_EQ(QDir(platform::currentFolder()).canonicalPath(), dataRoot());
}

TEST_F(LayeredTools, OpenerAnswerOpensThePictureOfTheChosenFile)
{
    TForm1* form = buildWithTools();
    QImage robe(64, 48, QImage::Format_RGB32);
    robe.fill(Qt::darkCyan);
    ASSERT_TRUE(robe.save(collection() + QStringLiteral("/robe.jpg"), "JPG"));

    QByteArray answer = slotWith("robe.psd").leftJustified(NameSlotSize, '\0');
    answer += slotWith("croquis7");
    ASSERT_TRUE(qztest::writeFile(answerPath(), answer));
    form->O1->trigger();
    EXPECT_TRUE(form->Timer10->isActive());
    EXPECT_EQ(waitForRecord(QString::fromLatin1(layer_tool::Open)), QDir(collection()).canonicalPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer10->isActive(); }, 10000));

    EXPECT_EQ(Projects.ProjectFile, QStringLiteral("robe.jpg"));
    // The project opener took the picture as the project.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("robe.jpg"));
    EXPECT_EQ(form->Image1->Picture().Width(), 64);
    // The opened project's own record then gives the memo names: robe has
    // no project folder, so the answer's names do not outlive the opening.
    EXPECT_STREQ(Memos.MemoNameTable[0], "");
    EXPECT_STREQ(Memos.MemoNameTable[1], "");
    EXPECT_TRUE(form->S1->isEnabled());
    EXPECT_FALSE(Projects.OpeningLayeredFile);
}

TEST_F(LayeredTools, NothingChosenMissingOrOverlongAnswerOpensNothing)
{
    TForm1* form = buildWithTools();
    // A picture of the collection that an answer naming robe would open.
    QImage robe(64, 48, QImage::Format_RGB32);
    robe.fill(Qt::darkCyan);
    ASSERT_TRUE(robe.save(collection() + QStringLiteral("/robe.jpg"), "JPG"));
    const struct {
        const char* what;
        QByteArray answer;   // empty: the opener writes no answer
        const char* memoName0;
    } cases[] = {
        // The answer's names become the memo names, "riein" included.
        {"riein", slotWith(NothingChosen), "riein"},
        {"missing", QByteArray(), "robe"},
        {"over-long", QByteArray(NameSlotSize + 40, 'r'), "robe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Projects.ProjectFile = QStringLiteral("avant.jpg");
        StoreInSlot(Memos.MemoNameTable[0], NameSlotSize, "robe", 4);
        QFile::remove(answerPath());
        if (!c.answer.isEmpty()) {
            ASSERT_TRUE(qztest::writeFile(answerPath(), c.answer));
        }
        // An answer left by an earlier opener is not taken for this one's.
        ASSERT_TRUE(qztest::writeFile(collection() + QStringLiteral("/Test.txt"), slotWith("robe.psd")));
        const QSize page = form->Image1->Picture().image().size();
        form->O1->trigger();
        EXPECT_FALSE(waitForRecord(QString::fromLatin1(layer_tool::Open)).isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer10->isActive(); }, 10000));
        EXPECT_EQ(form->Image1->Picture().image().size(), page);
        EXPECT_NE(form->windowTitle(), QStringLiteral("robe.jpg"));
        // The page made before the opener started stays: a new, unnamed
        // project.
        EXPECT_TRUE(Projects.ProjectFile.isEmpty());
        EXPECT_FALSE(Projects.OpeningLayeredFile);
        EXPECT_STREQ(Memos.MemoNameTable[0], c.memoName0);
    }
}

TEST_F(LayeredTools, PatternMakerTakesTheInstallationTableOrItsDefault)
{
    TForm1* form = buildWithTools();
    // The data root's table, read first from the data root made current.
    QByteArray held(int(sizeof(ProgInfRecord)), '\0');
    held.replace(6 * NameSlotSize, 9, "heldslot6");
    ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("prog.inf")), held));
    platform::setCurrentFolder(dataRoot());
    // The installation folder's table with a slot 6 of three characters.
    QByteArray table(int(sizeof(ProgInfRecord)), '\0');
    table.replace(6 * NameSlotSize, 3, "abc");
    ASSERT_TRUE(qztest::writeFile(home_.file(QStringLiteral("prog.inf")), table));
    form->patternmaker2018->trigger();
    EXPECT_EQ(waitForRecord(QString::fromLatin1(layer_tool::PatternMaker)), QDir(home_.path()).canonicalPath());
    EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]), QString::fromLatin1(layer_tool::PatternMaker));
    // The table held for the data root keeps its slot 6.
    EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[6]), QStringLiteral("heldslot6"));
    EXPECT_EQ(QDir(platform::currentFolder()).canonicalPath(), dataRoot());
}

// The opener's answer and the installation folder's launch table are read
// only when they are regular files within a record's size: a link to a
// device, a FIFO or a file of gigabytes in their place opens nothing,
// leaves the launch table held as it was, and costs nothing.
TEST_F(LayeredTools, AnAnswerOrATableThatIsNotAFileIsRefusedAtOnce)
{
    TForm1* form = buildWithTools();
    for (const qztest::HostileFile kind : qztest::HostileFiles) {
        SCOPED_TRACE(qztest::hostileFileName(kind));
        Projects.ProjectFile = QStringLiteral("avant.jpg");
        StoreInSlot(Memos.MemoNameTable[0], NameSlotSize, "robe", 4);
        ASSERT_TRUE(qztest::putHostileFile(collection() + QStringLiteral("/Test.txt"), kind));
        form->LayerOpenFolder = collection();
        qztest::expectCheap(qztest::measureWork([&] { form->ReadLayerOpenResult(); }));
        EXPECT_EQ(Projects.ProjectFile, QStringLiteral("avant.jpg"));
        EXPECT_STREQ(Memos.MemoNameTable[0], "robe");
        EXPECT_FALSE(Projects.OpeningLayeredFile);

        // A refused installation table is no table: slot 6 of the table
        // held starts (here another companion), not what the file holds.
        ASSERT_TRUE(qztest::putHostileFile(home_.file(QStringLiteral("prog.inf")), kind));
        SetSlot(Shell.ProgInf.ProgramSlots[6], QString::fromLatin1(layer_tool::Save));
        qztest::expectCheap(qztest::measureWork([&] { form->patternmaker2018->trigger(); }));
        EXPECT_EQ(waitForRecord(QString::fromLatin1(layer_tool::Save)), QDir(home_.path()).canonicalPath());
        EXPECT_EQ(SlotText(Shell.ProgInf.ProgramSlots[9]), QString::fromLatin1(layer_tool::Save));
    }
}
