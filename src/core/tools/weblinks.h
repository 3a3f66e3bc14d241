#pragma once

#include <QString>

namespace tavrel {

// The search services whose addresses take the last looked-up extension.
enum class WebService { Baidu, Google, Yisou, QQSousuo, Zhongsou };

// The bytes behind the percent signs of a mailto: subject: GBK, which mail
// programs on Chinese Windows (code page 936) read, or UTF-8, which RFC 6068
// asks for and the mail programs of other systems read.
enum class MailCharset { Gbk, Utf8 };

namespace web {

// The GBK bytes of `value`, every byte but the unreserved ASCII characters
// (letters, digits, "-", ".", "_", "~") written as %XX. A space, "&", "#",
// "%" or a Chinese character can then no longer change or cut an address,
// and the service still receives the same GBK bytes.
QString percentEncodeGbk(const QString& value);
// The same with the UTF-8 bytes of `value`.
QString percentEncodeUtf8(const QString& value);

// "http://" + host + fixed path and query + the extension, encoded.
QString searchAddress(WebService service, const QString& lastExtension);

QString homePageAddress();
QString submissionMailAddress(MailCharset charset);
QString contactMailAddress();
// The process-information query for a file name (without its folder).
QString processInfoAddress(const QString& fileName);
QString processInfoHost();

// The short message for an address or file that the system could not open:
// what it was (a web address, a mail address, a file) and the address
// itself on a line of its own, to be copied. A mail address is shown without
// "mailto:" and its parameters.
QString cannotOpenMessage(const QString& target);

} // namespace web
} // namespace tavrel
