/*
 * Holds the one shared MemoState and the memo files the last load read. Each file is found again
 * by its picture's cache key and by whether it is a history copy.
 */
#include "memos/memo_state.h"

#include <utility>

MemoState Memos;

void keepReadMemoFile(qint64 pictureKey, QByteArray bytes, bool fromHistory)
{
    Memos.ReadMemoFiles.append({pictureKey, std::move(bytes), fromHistory});
}

void forgetReadMemoFiles()
{
    Memos.ReadMemoFiles.clear();
}

const QByteArray* readMemoFileBytes(qint64 pictureKey, bool historyCopy)
{
    if (pictureKey == 0)
        return nullptr;   // no picture
    // A linear search. When two entries share a key and kind, the one appended first is returned.
    for (const ReadMemoFile& file : Memos.ReadMemoFiles)
        if (file.pictureKey == pictureKey && file.fromHistory == historyCopy)
            return &file.bytes;
    return nullptr;
}
