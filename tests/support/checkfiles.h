#pragma once

#include <QByteArray>
#include <QString>

namespace tavrel::test {

// Small samples of real formats: just the bytes content identification
// looks at.
QByteArray pngBytes();
QByteArray zipBytes();  // a ZIP archive holding one text file
QByteArray docxBytes(); // a ZIP archive that opens with [Content_Types].xml
QByteArray windowsProgramBytes();

// The file names of the strange-files folder.
namespace checkfiles {
inline const QString kPngAsDoc = QStringLiteral("照片.doc");
inline const QString kZipNoExtension = QStringLiteral("收到的文件");
inline const QString kProgramAsPdf = QStringLiteral("说明书.pdf");
inline const QString kDoubleExtension = QStringLiteral("发票.pdf.exe");
inline const QString kRightToLeft = QStringLiteral("简历\u202Egpj.exe");
inline const QString kDocx = QStringLiteral("合同.docx");
inline const QString kEmpty = QStringLiteral("空文件.txt");
inline const QString kGbkText = QStringLiteral("笔记.txt");
inline const QString kUnreadable = QStringLiteral("不让读.txt");
} // namespace checkfiles

// Fills `folder` with one file of each kind named in `checkfiles`. The
// unreadable one has no permissions at all (root still reads it).
void makeCheckFiles(const QString& folder);

} // namespace tavrel::test
