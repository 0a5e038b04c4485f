#pragma once
// Shared state of the memos, with its start values. A reset is
// `Memos = MemoState{};`.

#include "platform/name_slot.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// Memo slots: 0 the drawing as first stored, 1..20 the memos.
inline constexpr int MemoSlotCount = 21;
// Files listed from a project's OLD folder at most.
inline constexpr int OldMemoListCapacity = 100;

// A memo file as the last load read it: its bytes, and the picture its slot
// took from them, told by the pixels' cache key (QImage::cacheKey, which
// changes as soon as the pixels are drawn on or replaced).
struct ReadMemoFile {
    qint64 pictureKey = 0;
    QByteArray bytes;
    bool fromHistory = false;   // read from the history copies
};

struct MemoState {
    // A memorised picture is there: its recall and the memo thumbnail act
    // only while it is set.
    bool MemoImageAvailable = false;
    // Set by the memo commands when the page is stored; the start-up and a
    // project load clear it.
    bool MemoStoredFlag = false;

    // The memo names, index = memo number; filled from the memo list by the
    // save and read back from the project record.
    NameSlot MemoNameTable[30] = {};
    // The slot filled by the last memo store (-1 after a loader reset, so
    // that the first picture appended lands in slot 0) and the number of
    // memo stores since the last reset.
    int32_t CurrentMemoSlot = 0;
    int32_t MemoCounter = 0;
    // The memo list item selected when the memos were saved (kept in the
    // project record).
    int32_t InfoSelectedMemo = 0;
    // The project whose memos are shown: its drawing's name without
    // extension (a name holding "." is used less its last 4 characters).
    QString MemoProjectName;
    // The collection the memo routines work in (empty for the year folder).
    QString CollectionFolderName;
    // Files of the project's OLD folder (removed memos), at most
    // OldMemoListCapacity.
    QStringList OldMemoNames;
    int32_t OldMemoCount = 0;
    // The memo the page shows (0 the drawing as first stored, 1..20 the
    // memos); every store of the changed page writes into it.
    int32_t SelectedMemoIndex = 0;
    // Set after the preview stepper moved, cleared after the main stepper:
    // while it is set a selection in the memo list also shows the large preview.
    bool MemoPreviewStepping = false;
    // The selected memo was duplicated: the inflate command stops reminding.
    bool InflationMaskDuplicated = false;
    // The clipboard paste's transparent and reduced modes.
    bool PasteTransparent = false;
    bool PasteReduced = false;
    // The memo files of the last load, as read (one per memo slot at most);
    // changed only through keepReadMemoFile and forgetReadMemoFiles.
    QList<ReadMemoFile> ReadMemoFiles;
};

extern MemoState Memos;

// A memo that did not change since it was read is saved with the bytes it
// was read from: coded again, a JPEG changes a little at every save.
// Notes the file read for the slot picture of cache key `pictureKey`.
void keepReadMemoFile(qint64 pictureKey, QByteArray bytes, bool fromHistory);
// Forgets the files of the previous load (a load starts with it).
void forgetReadMemoFiles();
// The bytes the slot picture of cache key `pictureKey` was read from, when
// it was read from a file of the same kind (a memo file, or a history copy
// when `historyCopy`); null otherwise, and for a picture read from none.
const QByteArray* readMemoFileBytes(qint64 pictureKey, bool historyCopy);
