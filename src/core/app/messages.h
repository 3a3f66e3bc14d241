#pragma once

#include <QString>

// Message-box titles and texts that more than one window shows.
namespace tavrel::messages {

// The two titles of the program's notices: with an ASCII colon, and without.
inline const QString kNoticeTitleColon = QStringLiteral("温馨提示:");
inline const QString kNoticeTitle = QStringLiteral("温馨提示");
// A layer change takes effect at the next start.
inline const QString kRestartNotice = QStringLiteral("为了能让本软件的设置生效建议您重新运行本软件！");

} // namespace tavrel::messages
