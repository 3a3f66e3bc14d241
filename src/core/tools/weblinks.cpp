#include "core/tools/weblinks.h"

#include "core/app/buildinfo.h"
#include "core/files/gbk.h"

namespace tavrel::web {

namespace {
struct Service {
    WebService id;
    const char* host;
    const char* pathAndQuery;
};

// Every host the program sends users to, in one place.
constexpr Service kServices[] = {
    {WebService::Baidu, "www.baidu.com", "/baidu?cl=3&wd="},
    {WebService::Google, "www.google.com", "/search?hl=zh-CN&lr=lang_zh-CN&ie=gb2312&q="},
    {WebService::Yisou, "search.yahoo.com", "/search/search?p="},
    {WebService::QQSousuo, "www.sogou.com", "/cgi-bin/search?word="},
    {WebService::Zhongsou, "www.zhongsou.com", "/zspage.cgi?webid=&word="},
};
constexpr const char* kProcessInfoHost = "process.tavrel.example.org";

const Service& service(WebService id) {
    for (const Service& s : kServices)
        if (s.id == id) return s;
    return kServices[0];
}

QString percentEncode(const QByteArray& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += QLatin1Char(char(byte));
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[byte >> 4]);
            out += QLatin1Char(hex[byte & 0x0F]);
        }
    }
    return out;
}
} // namespace

QString percentEncodeGbk(const QString& value) {
    return percentEncode(gbk::encode(value));
}

QString percentEncodeUtf8(const QString& value) {
    return percentEncode(value.toUtf8());
}

QString searchAddress(WebService id, const QString& lastExtension) {
    const Service& s = service(id);
    return QStringLiteral("http://") + QLatin1String(s.host) + QLatin1String(s.pathAndQuery) +
           percentEncodeGbk(lastExtension);
}

QString homePageAddress() {
    return buildinfo::homePage();
}

QString submissionMailAddress(MailCharset charset) {
    const QString subject = QStringLiteral("提交扩展名");
    return QStringLiteral("mailto:") + buildinfo::makerMail() + QStringLiteral("?subject=") +
           (charset == MailCharset::Gbk ? percentEncodeGbk(subject) : percentEncodeUtf8(subject));
}

QString contactMailAddress() {
    return QStringLiteral("mailto:") + buildinfo::makerMail();
}

QString processInfoHost() {
    return QString::fromLatin1(kProcessInfoHost);
}

QString cannotOpenMessage(const QString& target) {
    const QString scheme = target.section(QLatin1Char(':'), 0, 0).toLower();
    if (scheme == QLatin1String("mailto"))
        return QStringLiteral("没有可以发送邮件的程序。请把邮件发到：\r\n") +
               target.mid(7).section(QLatin1Char('?'), 0, 0);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return QStringLiteral("无法打开网页。请复制下面的网址，在浏览器中打开：\r\n") + target;
    return QStringLiteral("无法打开文件：\r\n") + target;
}

QString processInfoAddress(const QString& fileName) {
    return QStringLiteral("http://") + processInfoHost() +
           QStringLiteral("/process/index.asp?sd=QWERZUMPYCB&action=yes&_searchkey=") +
           percentEncodeGbk(fileName);
}

} // namespace tavrel::web
