#include "support/checkfiles.h"

#include "core/files/gbk.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>

namespace tavrel::test {

namespace {
void put16(QByteArray* b, quint16 v) {
    b->append(char(v & 0xFF)).append(char(v >> 8));
}
void put32(QByteArray* b, quint32 v) {
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

// A stored (uncompressed) ZIP entry with its central directory.
QByteArray zipWith(const QByteArray& name, const QByteArray& data) {
    QByteArray b("PK\x03\x04", 4);
    put16(&b, 20);
    put16(&b, 0);
    put16(&b, 0); // stored
    put32(&b, 0);
    put32(&b, 0); // the crc is not what identification looks at
    put32(&b, quint32(data.size()));
    put32(&b, quint32(data.size()));
    put16(&b, quint16(name.size()));
    put16(&b, 0);
    b += name + data;
    const quint32 central = quint32(b.size());
    b += QByteArray("PK\x01\x02", 4);
    put16(&b, 20);
    put16(&b, 20);
    put16(&b, 0);
    put16(&b, 0);
    put32(&b, 0);
    put32(&b, 0);
    put32(&b, quint32(data.size()));
    put32(&b, quint32(data.size()));
    put16(&b, quint16(name.size()));
    put16(&b, 0);
    put16(&b, 0);
    put16(&b, 0);
    put16(&b, 0);
    put32(&b, 0);
    put32(&b, 0);
    b += name;
    const quint32 centralSize = quint32(b.size()) - central;
    b += QByteArray("PK\x05\x06", 4);
    put16(&b, 0);
    put16(&b, 0);
    put16(&b, 1);
    put16(&b, 1);
    put32(&b, centralSize);
    put32(&b, central);
    put16(&b, 0);
    return b;
}
} // namespace

QByteArray pngBytes() {
    return QByteArray::fromHex(
        "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
        "1f15c4890000000d49444154789c6360000002000001e221bc330000000049454e44ae426082");
}

QByteArray zipBytes() {
    return zipWith("readme.txt", "hello\n");
}

QByteArray docxBytes() {
    return zipWith("[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>");
}

QByteArray windowsProgramBytes() {
    // The DOS header with its "MZ" mark and the offset of the PE header.
    QByteArray b(128, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    b[0x3C] = char(0x40);
    b.replace(0x40, 4, QByteArray("PE\0\0", 4));
    return b;
}

void makeCheckFiles(const QString& folder) {
    using namespace checkfiles;
    const QDir dir(folder);
    writeFile(dir.filePath(kPngAsDoc), pngBytes());
    writeFile(dir.filePath(kZipNoExtension), zipBytes());
    writeFile(dir.filePath(kProgramAsPdf), windowsProgramBytes());
    writeFile(dir.filePath(kDoubleExtension), windowsProgramBytes());
    writeFile(dir.filePath(kRightToLeft), windowsProgramBytes());
    writeFile(dir.filePath(kDocx), docxBytes());
    writeFile(dir.filePath(kEmpty), {});
    writeFile(dir.filePath(kGbkText), gbk::encode(QStringLiteral("今天的会议记录：\r\n一、预算\r\n")));
    writeFile(dir.filePath(kUnreadable), "secret\n");
    QFile::setPermissions(dir.filePath(kUnreadable), QFileDevice::Permissions());
}

} // namespace tavrel::test
