// What the program could not read at start and could not write during a
// session is told once: one box at the start for every record and folder it
// could not read, one box at the close for every record it could not write.

#include "shell/main_window_fixture.h"

#include "platform/safe_write.h"
#include "shell/state_records.h"
#include "support/hostile_files.h"
#include "translations/language_tables.h"

#include <QDate>
#include <QDir>

using qztest::MainWindowTest;
using translations::Language;

namespace {

class StartAndCloseBoxes : public MainWindowTest {
protected:
    // A data root with a collection of this year, so that the start asks
    // nothing.
    void prepareDataRoot()
    {
        QDir().mkpath(dataFile(QStringLiteral("Images/%1/Printemps").arg(QDate::currentDate().year())));
        QDir().mkpath(dataFile(QStringLiteral("Tissu")));
    }
};

TEST_F(StartAndCloseBoxes, WhatTheStartCouldNotReadIsToldInOneBox)
{
    prepareDataRoot();
    const QString records[] = {home_.file(QStringLiteral("Documents/para_windows_2.bin")),
                               dataFile(QStringLiteral("prog.inf")), dataFile(QStringLiteral("stat7.fig"))};
    for (const QString& record : records)
        ASSERT_TRUE(qztest::putHostileFile(record, qztest::HostileFile::Fifo));
    qztest::UnreadableFolder fabrics(dataFile(QStringLiteral("Tissu")));
    ASSERT_TRUE(fabrics.ok());

    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    buildWith(boxes);
    ASSERT_EQ(boxes.count(), 1u);
    const QString text = boxes.last().text;
    EXPECT_TRUE(text.startsWith(translations::Message("shell.files_not_read").arg(QString()))) << text.toStdString();
    for (const QString& record : records)
        EXPECT_TRUE(text.contains(QString::fromUtf8("Impossible de lire \"%1\" : ce n'est pas un fichier ordinaire")
                                      .arg(QFileInfo(record).fileName())))
            << text.toStdString();
    EXPECT_EQ(text.count(QString::fromUtf8("Impossible de lire \"Tissu\" : permission refusée")), 1) << text.toStdString();
    for (const QString& record : records)
        QFile::remove(record);
}

TEST_F(StartAndCloseBoxes, ASessionsFailedRecordWritesAreToldOnceAtTheClose)
{
    struct Reset {
        ~Reset() { platform::setWriteFault(platform::WriteFault::None); }
    } reset;
    prepareDataRoot();
    qztest::ScriptedBoxes none;
    TForm1* form = buildWith(none);

    // Three switches of language each write the settings, and cannot.
    platform::setWriteFault(platform::WriteFault::FlushFails);
    form->Anglais1Click();
    form->Italien1Click();
    form->Anglais1Click();
    EXPECT_EQ(none.count(), 0u);

    // The close cannot either: one box, each record once.
    qztest::ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->WriteRecordsAtClose();
    platform::setWriteFault(platform::WriteFault::None);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, translations::Message("shell.settings_not_saved")
                                     .arg(QStringLiteral("para_windows_2.bin: No space left on device\n"
                                                         "prog.inf: No space left on device\n"
                                                         "stat7.fig: No space left on device")));

    // A write that failed and then succeeded is not told.
    platform::setWriteFault(platform::WriteFault::FlushFails);
    form->Italien1Click();
    platform::setWriteFault(platform::WriteFault::None);
    qztest::ScriptedBoxes after;
    form->WriteRecordsAtClose();
    EXPECT_EQ(after.count(), 0u);
}

} // namespace
