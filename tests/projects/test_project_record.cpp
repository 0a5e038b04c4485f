// The project record info.txt: its layout, the copies between the record
// and the working tables, and whole-file round trips.

#include "memos/project_record.h"
#include "support/hostile_files.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace {

// Working tables of their own for each test.
struct Tables {
    // One slot per record name, and the table the copies read names from and write names into.
    NameSlot names[RecordNameSlots] = {};
    int32_t selectedMemo = 0;
    int32_t currentScenario[ScenarioPositions + 1] = {};
    int32_t scenarios[ScenarioRows][ScenarioPositions] = {};
    EffectState volume;

    // The view holds pointers into this struct's own arrays and fields, so the Tables object must
    // outlive any use of the view.
    ProjectRecordTables view() { return {names, &selectedMemo, currentScenario, scenarios, &volume}; }
};

// A record with every field set to values the program can hold: names of
// many lengths (one of 4 characters), traces and reserved areas full of
// bytes, scenario rows of two images and more, packed from row 0.
std::unique_ptr<ProjectInfosRecord> fullRecord()
{
    // The record is 3,217,172 bytes, so it lives on the heap and not on the stack.
    auto record = std::make_unique<ProjectInfosRecord>();
    // A fixed seed gives the same bytes on every run. Each byte of the struct is filled, padding
    // included, so the byte-for-byte comparison later covers all of it.
    std::mt19937 random(7);
    auto* bytes = reinterpret_cast<unsigned char*>(record.get());
    for (std::size_t k = 0; k < sizeof(ProjectInfosRecord); ++k)
        bytes[k] = static_cast<unsigned char>(random());
    for (int k = 0; k < RecordNameSlots; ++k) {
        std::memset(record->MemoNames[k], 0, NameSlotSize);
        // The slot is zeroed first and the copy takes name.size() bytes with no terminator, so the
        // zeros end the string. "é" takes two bytes in UTF-8.
        const QByteArray name = k == 3 ? QByteArray("robe") : QByteArray("Memo numéro ") + QByteArray::number(k);
        std::memcpy(record->MemoNames[k], name.constData(), std::size_t(name.size()));
    }
    record->SavedTraceCount = 2;
    record->ZoneGroupCount = 1;
    record->SelectedMemo = 3;
    for (int g = 0; g < ZoneGroups; ++g) {
        record->GroupTraceCounts[g] = g % 3;
        for (int s = 0; s < GroupTraceSlots; ++s)
            record->GroupTraces[g][s] = (g + s) % 4 == 0 ? EmptyGroupSlot : (g + s) % TraceSlots;
    }
    for (int p = 0; p < ScenarioPositions; ++p)
        record->CurrentScenario[p] = p % (HighestMemoNumber + 1);
    for (int r = 0; r < ScenarioRows; ++r)
        for (int p = 0; p < ScenarioPositions; ++p)
            record->Scenarios[r][p] = r < 5 && p >= 1 && p <= 2 + r ? (r + p) % HighestMemoNumber + 1 : 0;
    record->Scenarios[0][3] = 0;   // row 0: a scenario of two images
    for (int t = 0; t < TraceSlots; ++t)
        record->TraceAttenuate[t] = t % 2;
    return record;
}

// The raw bytes of the struct are what the record file holds. The test compares file contents
// against them.
QByteArray bytesOf(const ProjectInfosRecord& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), qsizetype(sizeof record));
}

} // namespace

TEST(ProjectRecord, FieldsLieWhereTheFileHasThem)
{
    // The record as bytes: a field written through the struct lands at its
    // file offset.
    auto record = std::make_unique<ProjectInfosRecord>();
    // With every byte zero, only the four fields written below can be nonzero.
    std::memset(static_cast<void*>(record.get()), 0, sizeof *record);
    record->SavedTraces[1][2][3] = 0x01020304;
    record->ZoneGroupCount = 0x0A0B0C0D;
    record->TraceAttenuate[19] = 0x11223344;
    record->Scenarios[19][59] = 0x55667788;
    const QByteArray bytes = bytesOf(*record);
    EXPECT_EQ(bytes.size(), 3217172);
    // Reads a little-endian 32-bit value. For example, 0x01020304 sits as bytes 04 03 02 01.
    auto at = [&](qsizetype offset) {
        return quint32(quint8(bytes[offset])) | quint32(quint8(bytes[offset + 1])) << 8
            | quint32(quint8(bytes[offset + 2])) << 16 | quint32(quint8(bytes[offset + 3])) << 24;
    };
    // SavedTraces starts at 7800. The first index steps 400,000 bytes, the second 20,000 and the
    // third 4, so [1][2][3] is at 447,812.
    EXPECT_EQ(at(7800 + 400000 * 1 + 20000 * 2 + 4 * 3), 0x01020304u);
    EXPECT_EQ(at(3208764), 0x0A0B0C0Du);
    EXPECT_EQ(at(3217092 + 4 * 19), 0x11223344u);
    // Scenarios rows are 60 positions of 4 bytes from 3,212,292. [19][59] is at 3,217,088, the
    // last four bytes before TraceAttenuate at 3,217,092.
    EXPECT_EQ(at(3212292 + 4 * (19 * 60 + 59)), 0x55667788u);
}

TEST(ProjectRecord, ReadAndWriteGiveTheFileBackByteForByte)
{
    qztest::TempHome home;
    const auto original = fullRecord();
    const QString source = home.file(QStringLiteral("source.txt"));
    ASSERT_TRUE(qztest::writeFile(source, bytesOf(*original)));

    auto record = std::make_unique<ProjectInfosRecord>();
    // The return value is the count of bytes read, here the whole record.
    ASSERT_EQ(ReadProjectInfosFile(source, *record), qsizetype(sizeof(ProjectInfosRecord)));
    auto tables = std::make_unique<Tables>();
    CopyRecordToTables(*record, tables->view());

    // A 4-character name is shown, and the two-image scenario comes back.
    EXPECT_STREQ(tables->names[3], "robe");
    EXPECT_EQ(tables->scenarios[0][1], original->Scenarios[0][1]);
    EXPECT_EQ(tables->scenarios[0][2], original->Scenarios[0][2]);
    // The scenario's third position keeps its 0, so a row of two images is not lengthened.
    EXPECT_EQ(tables->scenarios[0][3], 0);
    EXPECT_EQ(tables->volume.SavedTraceCount, 2);
    EXPECT_EQ(tables->selectedMemo, 3);

    CopyTablesToRecord(tables->view(), *record);
    const QString copy = home.file(QStringLiteral("copy.txt"));
    ASSERT_TRUE(WriteProjectInfosFile(copy, *record).ok());
    QByteArray written = qztest::readFile(copy);
    QByteArray expected = bytesOf(*original);
    ASSERT_EQ(written.size(), expected.size());
    // Bytes 3,210,372 to 3,210,451 are left to the volume effect's zone
    // group 20.
    written.replace(3210372, 80, QByteArray(80, '\0'));
    expected.replace(3210372, 80, QByteArray(80, '\0'));
    EXPECT_TRUE(written == expected);
}

TEST(ProjectRecord, StoredScenariosArePackedAndShortNamesNeverWritten)
{
    auto record = std::make_unique<ProjectInfosRecord>();
    std::memset(static_cast<void*>(record.get()), 0, sizeof *record);
    // Rows 0 and 2 of three images, row 1 of one image, row 3 empty, row 4
    // of two images.
    for (int p = 1; p <= 3; ++p) {
        record->Scenarios[0][p] = p;
        record->Scenarios[2][p] = 10 + p;
    }
    record->Scenarios[1][1] = 7;
    record->Scenarios[4][1] = 5;
    record->Scenarios[4][2] = 6;
    auto tables = std::make_unique<Tables>();
    // Rows with no image are dropped and later rows move up. Row 3 is empty, so row 4 (5, 6)
    // becomes row 3 and rows 4 onward are all zero.
    CopyRecordToTables(*record, tables->view());
    EXPECT_EQ(tables->scenarios[0][3], 3);
    EXPECT_EQ(tables->scenarios[1][1], 7);
    EXPECT_EQ(tables->scenarios[2][3], 13);
    EXPECT_EQ(tables->scenarios[3][2], 6);
    for (int r = 4; r < ScenarioRows; ++r)
        for (int p = 0; p < ScenarioPositions; ++p)
            ASSERT_EQ(tables->scenarios[r][p], 0) << r << " " << p;

    // Names of 5 characters or fewer leave the record's slot as it was;
    // longer ones replace it.
    std::strcpy(record->MemoNames[1], "Ancien nom");
    std::strcpy(record->MemoNames[2], "Ancien nom");
    std::strcpy(tables->names[1], "jupe");
    std::strcpy(tables->names[2], "Jupe longue");
    // An empty name counts as short, so record slot 5 keeps "Gardé".
    tables->names[5][0] = 0;
    std::strcpy(record->MemoNames[5], "Gardé");
    CopyTablesToRecord(tables->view(), *record);
    EXPECT_STREQ(record->MemoNames[1], "Ancien nom");
    EXPECT_STREQ(record->MemoNames[2], "Jupe longue");
    EXPECT_STREQ(record->MemoNames[5], "Gardé");
}

TEST(ProjectRecord, ValuesThatCountOrIndexAreBroughtWithinTheirRanges)
{
    auto record = std::make_unique<ProjectInfosRecord>();
    std::memset(static_cast<void*>(record.get()), 0, sizeof *record);
    record->SavedTraceCount = 21;
    record->ZoneGroupCount = -4;
    record->SelectedMemo = 1000;
    record->GroupTraceCounts[0] = 21;
    record->GroupTraceCounts[1] = 20;
    record->GroupTraces[0][0] = 20;
    record->GroupTraces[0][1] = 19;
    record->CurrentScenario[1] = 21;
    record->CurrentScenario[2] = -1;
    record->CurrentScenario[3] = 20;
    record->Scenarios[0][1] = 99;
    record->Scenarios[0][2] = 4;
    record->TraceAttenuate[0] = 7;
    auto tables = std::make_unique<Tables>();
    // Set to 5 beforehand, so the expected TraceSlots shows the bound comes from the table and not
    // from the earlier value.
    tables->volume.SavedTraceCount = 5;
    CopyRecordToTables(*record, tables->view());
    // Counts beyond their tables are bounded by them.
    EXPECT_EQ(tables->volume.SavedTraceCount, TraceSlots);
    // A negative count becomes 0.
    EXPECT_EQ(tables->volume.ZoneGroupCount, 0);
    // A memo index past its range becomes 0.
    EXPECT_EQ(tables->selectedMemo, 0);
    EXPECT_EQ(tables->volume.GroupTraceCounts[0], GroupTraceSlots);
    EXPECT_EQ(tables->volume.GroupTraceCounts[1], 20);
    // A trace index of 20 is out of range and becomes the empty-slot marker, while 19 is kept.
    EXPECT_EQ(tables->volume.GroupTraces[0][0], EmptyGroupSlot);
    EXPECT_EQ(tables->volume.GroupTraces[0][1], 19);
    // An out-of-range entry in the current scenario becomes 0: 21 and -1 both give 0, and 20 is
    // kept.
    EXPECT_EQ(tables->currentScenario[1], 0);
    EXPECT_EQ(tables->currentScenario[2], 0);
    EXPECT_EQ(tables->currentScenario[3], 20);
    // Image 99 becomes 0 where it stands. Image 4 stays at position 2 and is not moved down.
    EXPECT_EQ(tables->scenarios[0][1], 0);
    EXPECT_EQ(tables->scenarios[0][2], 4);
    // Any nonzero attenuation byte reads as true.
    EXPECT_TRUE(tables->volume.TraceAttenuate[0]);
}

TEST(ProjectRecord, AMissingOrShortFileGivesZerosAndCreatesNothing)
{
    qztest::TempHome home;
    auto record = std::make_unique<ProjectInfosRecord>();
    // Filling with 0x5A shows the read zeroes the whole record, not just leaves it alone.
    std::memset(static_cast<void*>(record.get()), 0x5A, sizeof *record);
    const QString missing = home.file(QStringLiteral("Infos/info.txt"));
    // A missing file reads as 0 bytes. Neither the file nor its Infos folder is created.
    EXPECT_EQ(ReadProjectInfosFile(missing, *record), 0);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("Infos"))));
    EXPECT_TRUE(bytesOf(*record) == QByteArray(qsizetype(sizeof(ProjectInfosRecord)), '\0'));

    // A short file: what it holds, then zeros (not the previous content).
    std::memset(static_cast<void*>(record.get()), 0x5A, sizeof *record);
    const QString shortFile = home.file(QStringLiteral("short.txt"));
    ASSERT_TRUE(qztest::writeFile(shortFile, QByteArray("Robe rouge")));
    // Only the 10 bytes of the file are read. They carry no terminator, and the zeros after them
    // end the name.
    EXPECT_EQ(ReadProjectInfosFile(shortFile, *record), 10);
    EXPECT_STREQ(record->MemoNames[0], "Robe rouge");
    EXPECT_EQ(record->SavedTraceCount, 0);
}

TEST(ProjectRecord, AFileThatIsNotARecordIsRefusedAtOnceWithItsReason)
{
    qztest::TempHome home;
    auto record = std::make_unique<ProjectInfosRecord>();
    const QString path = home.file(QStringLiteral("Infos/info.txt"));
    for (const qztest::HostileFile kind : qztest::HostileFiles) {
        SCOPED_TRACE(qztest::hostileFileName(kind));
        ASSERT_TRUE(qztest::putHostileFile(path, kind));
        // The record is filled with 0x5A again for each kind, so each refusal must zero it once
        // more.
        std::memset(static_cast<void*>(record.get()), 0x5A, sizeof *record);
        platform::FileFailure refusal;
        qsizetype read = 0;
        // The refusal must come before any work that grows with the file, which matters for the
        // sparse huge file most of all.
        qztest::expectCheap(qztest::measureWork([&] { read = ReadProjectInfosFile(path, *record, &refusal); }));
        EXPECT_EQ(read, -1);
        // A sparse huge file is refused for its size. Every other hostile kind is refused as not a
        // regular file, and the refusal carries the path it was given.
        EXPECT_EQ(refusal.kind, kind == qztest::HostileFile::SparseHuge ? platform::FailureKind::FileTooLarge
                                                                         : platform::FailureKind::NotRegularFile)
            << refusal;
        EXPECT_EQ(refusal.path, path);
        EXPECT_TRUE(bytesOf(*record) == QByteArray(qsizetype(sizeof(ProjectInfosRecord)), '\0'));
    }
    // A record with a few bytes more than its size is still read from its start.
    const QByteArray whole = bytesOf(*fullRecord());
    // The 100 trailing bytes are ignored. The read stops at the record's size and the record
    // matches the first bytes of the file.
    ASSERT_TRUE(qztest::writeFile(path, whole + QByteArray(100, 'x')));
    EXPECT_EQ(ReadProjectInfosFile(path, *record), qsizetype(sizeof(ProjectInfosRecord)));
    EXPECT_TRUE(bytesOf(*record) == whole);
}
