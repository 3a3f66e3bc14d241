#pragma once

#include "lookup/extensionrecord.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tavrel::build {

// Reads our own entries: UTF-8 files of TAB-separated lines with the nine
// fields 扩展名, 信息1..6, 特别鸣谢, 下载链接; "#" lines and empty lines are
// skipped. Files are read in name order. False and `error` (file:line) for a
// malformed line or a key given twice.
bool readEntries(const QString& directory, std::vector<ExtensionRecord>* out, QString* error);

// Reads the formats of a shared-mime-info XML file: one record per simple
// glob "*.ext" (no further dot or wildcard), described by its zh_CN name.
// Sorted by key; a key met twice (ignoring case) keeps its first type in
// type-name order.
bool readSharedMimeInfo(const QString& xmlPath, std::vector<ExtensionRecord>* out, QString* error);

// Our entries first, then imported ones whose key (ignoring case) we do not
// describe ourselves.
std::vector<ExtensionRecord> merge(const std::vector<ExtensionRecord>& own,
                                   const std::vector<ExtensionRecord>& imported);

// Writes a fresh database file (replacing any old one). Same records, same
// bytes.
bool writeDatabase(const QString& path, const std::vector<ExtensionRecord>& records, QString* error);

} // namespace tavrel::build
