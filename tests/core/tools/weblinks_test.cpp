#include "core/app/buildinfo.h"
#include "core/files/gbk.h"
#include "core/tools/sysinfo.h"
#include "core/tools/weblinks.h"
#include "platform/fake/fakeplatform.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(WebLinks, ValuesTravelAsPercentEncodedGbk) {
    const struct {
        QString value;
        QString encoded;
    } cases[] = {
        {QStringLiteral("doc"), QStringLiteral("doc")},
        {QStringLiteral("a-b.c_d~"), QStringLiteral("a-b.c_d~")},
        {QStringLiteral("a b&c#d%e"), QStringLiteral("a%20b%26c%23d%25e")},
        {QStringLiteral("文档"), QStringLiteral("%CE%C4%B5%B5")},
        {QStringLiteral("x?y=z+1/2"), QStringLiteral("x%3Fy%3Dz%2B1%2F2")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::percentEncodeGbk(c.value), c.encoded) << c.value.toStdString();
    EXPECT_EQ(web::percentEncodeUtf8(QStringLiteral("a b&文档")),
              QStringLiteral("a%20b%26%E6%96%87%E6%A1%A3"));
}

TEST(WebLinks, SearchAddressesKeepTheirPathsAndQueryKeys) {
    const struct {
        WebService service;
        const char* address;
    } cases[] = {
        {WebService::Baidu, "http://www.baidu.com/baidu?cl=3&wd=7z"},
        {WebService::Google, "http://www.google.com/search?hl=zh-CN&lr=lang_zh-CN&ie=gb2312&q=7z"},
        {WebService::Yisou, "http://search.yahoo.com/search/search?p=7z"},
        {WebService::QQSousuo, "http://www.sogou.com/cgi-bin/search?word=7z"},
        {WebService::Zhongsou, "http://www.zhongsou.com/zspage.cgi?webid=&word=7z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::searchAddress(c.service, QStringLiteral("7z")), QLatin1String(c.address));
    EXPECT_EQ(web::searchAddress(WebService::Baidu, QString()),
              QStringLiteral("http://www.baidu.com/baidu?cl=3&wd="));
}

TEST(WebLinks, MailAndProcessAddresses) {
    EXPECT_EQ(web::submissionMailAddress(MailCharset::Gbk),
              QStringLiteral("mailto:") + buildinfo::makerMail() +
                  QStringLiteral("?subject=%CC%E1%BD%BB%C0%A9%D5%B9%C3%FB"));
    // RFC 6068: the subject's UTF-8 bytes, which mail programs on Linux read.
    EXPECT_EQ(web::submissionMailAddress(MailCharset::Utf8),
              QStringLiteral("mailto:") + buildinfo::makerMail() +
                  QStringLiteral("?subject=%E6%8F%90%E4%BA%A4%E6%89%A9%E5%B1%95%E5%90%8D"));
    EXPECT_EQ(web::contactMailAddress(), QStringLiteral("mailto:") + buildinfo::makerMail());
    EXPECT_EQ(web::processInfoAddress(QStringLiteral("my svc&x.exe")),
              QStringLiteral(
                  "http://process.tavrel.example.org/process/index.asp?sd=QWERZUMPYCB&action=yes&_searchkey="
                  "my%20svc%26x.exe"));
}

TEST(GetKeyValue, ReadsStringsWithOrWithoutTheirZeroAndDwords) {
    FakePlatform platform;
    const QString key = QStringLiteral("SOFTWARE\\Test");
    auto put = [&](const char* name, std::uint32_t type, const QByteArray& data) {
        platform.registry.insert(QString::number(kHkeyLocalMachine) + QLatin1Char('\\') + key +
                                     QLatin1Char('\\') + QLatin1String(name),
                                 RegistryValue{type, data});
    };
    put("withZero", 1, gbk::encode(QStringLiteral("C:\\工具\\a.exe")) + QByteArray(1, '\0'));
    put("withoutZero", 1, gbk::encode(QStringLiteral("C:\\工具\\a.exe")));
    put("empty", 1, QByteArray(1, '\0'));
    put("dword", 4, QByteArray::fromHex("2a010000"));
    put("binary", 3, QByteArray::fromHex("0102"));
    const struct {
        const char* name;
        bool found;
        QString text;
    } cases[] = {
        {"withZero", true, QStringLiteral("C:\\工具\\a.exe")},
        {"withoutZero", true, QStringLiteral("C:\\工具\\a.exe")},
        {"empty", true, QString()},
        {"dword", true, QStringLiteral("298")},
        {"binary", true, QStringLiteral("as passed")},
        {"missing", false, QString()},
    };
    for (const auto& c : cases) {
        QString out = QStringLiteral("as passed");
        EXPECT_EQ(GetKeyValue(platform, kHkeyLocalMachine, key, QLatin1String(c.name), &out), c.found)
            << c.name;
        EXPECT_EQ(out, c.text) << c.name;
    }
}

} // namespace
} // namespace tavrel
