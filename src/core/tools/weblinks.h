#pragma once

#include <QString>

namespace tavrel {

// The search services whose addresses take the last looked-up extension.
enum class WebService { Baidu, Google, Yisou, QQSousuo, Zhongsou };

namespace web {

// The GBK bytes of `value`, every byte but the unreserved ASCII characters
// (letters, digits, "-", ".", "_", "~") written as %XX. A space, "&", "#",
// "%" or a Chinese character can then no longer change or cut an address,
// and the service still receives the same GBK bytes.
QString percentEncodeGbk(const QString& value);

// "http://" + host + fixed path and query + the extension, encoded.
QString searchAddress(WebService service, const QString& lastExtension);

QString homePageAddress();
QString submissionMailAddress();
QString contactMailAddress();
// The process-information query for a file name (without its folder).
QString processInfoAddress(const QString& fileName);
QString processInfoHost();

} // namespace web
} // namespace tavrel
